/*
 * Lays out a row with a member's name, its expression and an Edit button, and refreshes the
 * expression when an event reports a change. The constructor leaves the expression blank, so
 * show() must run once before the row displays anything.
 */
#include "editor/instances/ExpressionRow.h"

#include "editor/kit/Guard.h"
#include "editor/kit/ModelText.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Tavik {

ExpressionRowBase::ExpressionRowBase(wxWindow* parent, char const* member, int buttonId)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(130, 20), wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      member(member)
{
    auto* label = new wxStaticText(this, wxID_ANY, member, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    text = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxST_NO_AUTORESIZE | wxSUNKEN_BORDER, "staticText");
    auto* button = new wxButton(this, buttonId, "Edit", wxDefaultPosition, wxSize(30, 20), 0,
                                wxDefaultValidator, "button");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Label and text share the width left beside the button 2 to 3: of 100 pixels, 40 and 60, if
    // their minimum sizes allow.
    row->Add(label, 2, wxEXPAND | wxFIXED_MINSIZE, 0);
    row->Add(text, 3, wxEXPAND | wxFIXED_MINSIZE, 0);
    row->Add(button, 0, wxEXPAND | wxFIXED_MINSIZE, 0);
    row->Layout();
    SetSizerAndFit(row, true);
    // Bound on the button itself: nested panels reuse the same small ids.
    button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { guarded(this, [this] { edit(); }); });
}

void ExpressionRowBase::show()
{
    wxString const shownText = fromModelText(expressionText());
    text->SetLabelText(shownText); // an "&" of the expression is no mnemonic
    text->SetToolTip(shownText);
}

bool ExpressionRowBase::follow(Event const& event)
{
    // For a member "speed" only "speed_changed" matches; other events leave the text alone and
    // answer false.
    if (event.name != member + "_changed")
        return false;
    show();
    return true;
}

} // namespace Tavik
