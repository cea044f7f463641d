/*
 * Creates, runs and deletes the modal dialog around an item's panel. The caller creates the
 * dialog, makes the panel as its child, and then runs it. Deletion is a separate step, so the
 * panel still exists when the answer comes back.
 */
#include "editor/list/ItemDialog.h"

#include "editor/kit/ControlSize.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

namespace Tavik {

wxDialog* createItemDialog(wxWindow* parent, wxString const& title)
{
    return new wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER, "dialog");
}

bool runItemDialog(wxDialog* dialog, wxWindow* itemPanel)
{
    // The standard ids let the toolkit end the modal loop: wxID_OK first runs the validators and
    // stays open if one refuses.
    auto* ok = wholeText(new wxButton(dialog, wxID_OK, "Ok", wxDefaultPosition, wxSize(80, 20), 0,
                                      wxDefaultValidator, "button"));
    auto* cancel = wholeText(new wxButton(dialog, wxID_CANCEL, "Cancel", wxDefaultPosition, wxSize(80, 20), 0,
                                          wxDefaultValidator, "button"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer(1);
    buttons->Add(ok, 0, wxALL | wxFIXED_MINSIZE, 3);
    buttons->Add(cancel, 0, wxALL | wxFIXED_MINSIZE, 3);
    buttons->AddStretchSpacer(1);
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 gives the panel all extra height, while the button row keeps its own.
    top->Add(itemPanel, 1, wxEXPAND | wxFIXED_MINSIZE | wxLEFT | wxRIGHT, controlGap());
    top->Add(buttons, 0, wxEXPAND | wxFIXED_MINSIZE, 0);
    top->Layout();
    dialog->SetSizerAndFit(top, true);
    dialog->Centre(wxBOTH);
    // Closing the window another way counts as Cancel.
    return dialog->ShowModal() == wxID_OK;
}

void deleteItemDialog(wxDialog* dialog)
{
    // At once, not at idle time as Destroy() would: what the item's panel
    // borrows may be freed as soon as the caller goes on.
    delete dialog;
}

} // namespace Tavik
