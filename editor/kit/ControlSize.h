#ifndef TAVIK_EDITOR_CONTROLSIZE_H
#define TAVIK_EDITOR_CONTROLSIZE_H

// GTK draws buttons and texts larger than the sizes the panels ask for (a
// 40x20 "Delete" button is cut): a size a panel gives a control is a
// minimum, and the control always has room for its whole text.

#include <wx/arrstr.h>

class wxListBox;
class wxTreeCtrl;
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

// The room the toolkit puts between controls: between a label and the value
// or field beside it, and around the content of a dialog, whose edge would
// otherwise take a button's frame.
int controlGap();

// A text rewritten after the layout was made (a label following its model):
// the control, the windows that hold it and, when it no longer fits, its
// window grow so that it shows whole. Nothing shrinks under the user.
void growForNewText(wxWindow* control);

// A list tall enough to show its rows whole, up to `most` rows (a longer list
// scrolls), and wide enough for the widest.
void growToRows(wxListBox* list, unsigned int most);

// A tree at least as wide as it needs to show an item of this path (the
// texts from the root's child down to the item) whole, beside its vertical
// scroll bar; what is wider is reached by the horizontal one.
void growToShow(wxTreeCtrl* tree, wxArrayString const& path);

} // namespace Tavik

#endif
