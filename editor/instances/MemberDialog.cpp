/*
 * Makes the dialog on construction, runs it around a given panel, and on close clears the pointer,
 * so that dialogWindow() then answers null.
 */
#include "editor/instances/MemberDialog.h"

#include "editor/list/ItemDialog.h"

#include <wx/dialog.h>

namespace Tavik {

ValueDialogBase::ValueDialogBase(wxWindow* parent, wxString const& title)
    : dialog(createItemDialog(parent, title))
{}

bool ValueDialogBase::runWith(wxWindow* panel) { return runItemDialog(dialog, panel); }

void ValueDialogBase::close()
{
    deleteItemDialog(dialog);
    dialog = nullptr;
}

wxWindow* ValueDialogBase::dialogWindow() const { return dialog; }

} // namespace Tavik
