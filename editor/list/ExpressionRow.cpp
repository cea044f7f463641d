#include "editor/list/ExpressionRow.h"

#include "editor/kit/ControlSize.h"
#include "editor/kit/Guard.h"
#include "editor/kit/ModelText.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Tavik {

ExpressionRowBase::ExpressionRowBase(wxWindow* parent, int editId, std::string member,
                                     std::string const& caption)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(130, 20), wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      member(std::move(member))
{
    auto* label = new wxStaticText(this, wxID_ANY, shownText(caption.empty() ? this->member : caption),
                                   wxDefaultPosition, wxDefaultSize, 0, "staticText");
    value = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxST_NO_AUTORESIZE | wxSUNKEN_BORDER, "staticText");
    // As small as GTK draws "Edit": below its natural width it only warns.
    editButton = new wxButton(this, editId, "Edit", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT,
                              wxDefaultValidator, "button");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label, 2, wxEXPAND | wxFIXED_MINSIZE | wxRIGHT, controlGap());
    row->Add(value, 3, wxEXPAND | wxFIXED_MINSIZE, 0);
    row->Add(editButton, 0, wxEXPAND | wxFIXED_MINSIZE, 0);
    row->Layout();
    SetSizerAndFit(row, true);
    // Bound on the button itself: nested panels reuse the same small ids.
    editButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { guarded(this, [this] { edit(); }); });
}

bool ExpressionRowBase::follow(Event const& event)
{
    // A load replaces the expression itself: its text is new too.
    if (event.name != member + "_changed" && event.name != member + "_reconstructed")
        return false;
    show();
    return true;
}

void ExpressionRowBase::show()
{
    wxString const text = shownText(memberText());
    // As text, not as a label: "a && b" keeps both ampersands.
    value->SetLabelText(text);
    value->SetToolTip(text);
}

} // namespace Tavik
