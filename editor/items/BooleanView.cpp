/*
 * Keeps a check box and a Boolean in step in both directions. A click is recorded as an edit
 * command, while a "changed" event from the model sets the box. The constructor sends itself such
 * an event to fill in the first state.
 */
#include "editor/items/BooleanView.h"

#include "editor/kit/ControlSize.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

namespace Tavik {

BooleanView::BooleanView(wxWindow* parent, Boolean* model, UndoManagerBase<Boolean>* undoManager,
                         bool withToolbar)
    : EditorPanel(parent, model, undoManager, withToolbar)
{
    // Without a model no box is created and nothing is bound, so check stays null.
    if (!model)
        return;
    check = wholeText(new wxCheckBox(this, 2, "Click to toggle (True/False)", wxDefaultPosition,
                                     wxSize(200, 20), wxBORDER_SIMPLE, wxDefaultValidator, "check"));
    Bind(wxEVT_CHECKBOX, &BooleanView::onCheckBoxValueChange, this, 2);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(check, 1, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    addRow(content, 1);
    // Must come after the box is created, as the handler uses check without testing it.
    handleNotification(model, Event("changed", -1, -1));
    finishLayout();
}

void BooleanView::handleNotification(Linkable const* sender, Event event)
{
    if (sender != getModel() || event.name != "changed")
        return;
    if (check->GetValue() != getModel()->get())
        check->SetValue(getModel()->get()); // raises no click
}

void BooleanView::onCheckBoxValueChange(wxCommandEvent&)
{
    // A click always changes the box, which showed the model before it.
    EditCommand command(check->IsChecked());
    // The box has already flipped by now. If record() yields false, it is set back from the model:
    // with the model at false and the box just ticked, the tick disappears again.
    if (!record(command))
        handleNotification(getModel(), Event("changed", -1, -1));
}

} // namespace Tavik
