#ifndef TAVIK_EDITOR_CONTROLSIZE_H
#define TAVIK_EDITOR_CONTROLSIZE_H

// GTK draws buttons and texts larger than the sizes the panels ask for (a
// 40x20 "Delete" button is cut): a size a panel gives a control is a
// minimum, and the control always has room for its whole text.

class wxWindow;

namespace Tavik {

void growToBestSize(wxWindow* control);

// The same through a whole panel, innermost windows first: every button,
// every label that sizes itself to its text, and every window laid out by a
// sizer or holding pages grows to what it needs, so that a control grown
// inside is not cut by the fixed size of what holds it.
void growToBestSizes(wxWindow* panel);

// new wxButton(...) wrapped: wholeText(new wxButton(...)).
template <class Control> Control* wholeText(Control* control)
{
    growToBestSize(control);
    return control;
}

} // namespace Tavik

#endif
