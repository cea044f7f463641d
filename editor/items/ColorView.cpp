/*
 * Shows a colour on a swatch and lets the user replace it through a chooser. The button handler
 * records a command and leaves the swatch alone; the swatch is repainted when the model reports
 * "changed".
 */
#include "editor/items/ColorView.h"

#include "editor/kit/ControlSize.h"
#include "editor/kit/Prompts.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Tavik {

namespace {

// Drops the stored alpha: a model colour of 200, 30, 0 with alpha 0 is shown as 200, 30, 0 with
// alpha 255. The same conversion gives the chooser its starting colour.
wxColour shownColour(My::Color const& colour)
{
    return wxColour(colour.getR(), colour.getG(), colour.getB(), 255);
}

} // namespace

ColorView::ColorView(wxWindow* parent, Color* model, UndoManagerBase<Color>* undoManager, bool withToolbar)
    : EditorPanel(parent, model, undoManager, withToolbar)
{
    if (!model)
        return;
    swatch = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(100, 20),
                              wxBORDER_SIMPLE | wxST_NO_AUTORESIZE, "staticText");
    auto* choose = wholeText(
        new wxButton(this, 2, "...", wxDefaultPosition, wxSize(20, 20), 0, wxDefaultValidator, "button"));
    Bind(wxEVT_BUTTON, &ColorView::onEditColor, this, 2);
    auto* content = new wxBoxSizer(wxHORIZONTAL);
    content->Add(swatch, 1, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    content->Add(choose, 0, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    addRow(content, 1);
    // Paints the first colour; the swatch has to exist by then.
    handleNotification(model, Event("changed", -1, -1));
    finishLayout();
}

void ColorView::handleNotification(Linkable const* sender, Event event)
{
    if (sender != getModel() || event.name != "changed")
        return;
    swatch->SetBackgroundColour(shownColour(getModel()->get()));
    // Setting the background colour alone need not redraw a window that is already visible.
    swatch->Refresh();
}

void ColorView::onEditColor(wxCommandEvent&)
{
    wxColour const chosen = askColour(shownColour(getModel()->get()), wxEmptyString, this);
    // An invalid colour means that nothing was chosen, so no undo step is recorded.
    if (!chosen.IsOk())
        return;
    EditCommand command(My::Color(chosen.Red(), chosen.Green(), chosen.Blue(), 0));
    record(command);
}

} // namespace Tavik
