/*
 * Carries text between a NameString and a text control. Typing is converted to model text and
 * recorded; a "changed" event from the model goes through showModelText back to the control. Two
 * comparisons keep this loop quiet: one skips rewriting equal text, the other skips recording it.
 */
#include "editor/items/NameStringView.h"

#include "editor/kit/ModelText.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace Tavik {

void showModelText(wxTextCtrl* text, std::string const& value)
{
    wxString const shown = fromModelText(value);
    // While the user types, the model's event arrives with the text already on display. Turning
    // "ac" into "abc" would otherwise throw the caret from behind the "b" to the end.
    if (text->GetValue() != shown) {
        // ChangeValue, unlike SetValue, sends no wxEVT_TEXT, so showing a model text does not come
        // back as an edit.
        text->ChangeValue(shown);
        text->SetInsertionPointEnd();
    }
}

NameStringView::NameStringView(wxWindow* parent, NameString* model, UndoManagerBase<NameString>* undoManager,
                               bool withToolbar)
    : EditorPanel(parent, model, undoManager, withToolbar)
{
    if (!model)
        return;
    text = new wxTextCtrl(this, 2, wxEmptyString, wxDefaultPosition, wxSize(200, 20), 0, wxDefaultValidator,
                          "text");
    Bind(wxEVT_TEXT, &NameStringView::onTextCtrlValueChange, this, 2);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(text, 1, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    addRow(content, 1);
    handleNotification(model, Event("changed", -1, -1));
    finishLayout();
}

void NameStringView::handleNotification(Linkable const* sender, Event event)
{
    if (sender != getModel() || event.name != "changed")
        return;
    showModelText(text, getModel()->get());
}

void NameStringView::onTextCtrlValueChange(wxCommandEvent& event)
{
    std::string const typed = toModelText(event.GetString());
    // Text equal to the model's is not an edit and must not add an empty undo step.
    if (typed == getModel()->get())
        return;
    EditCommand command(typed);
    record(command);
}

} // namespace Tavik
