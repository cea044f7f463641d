/*
 * Builds a captioned panel and swaps the editor window below the caption. makeField must run
 * first, as place uses its sizer; drop must precede a second place, which would otherwise add
 * another editor beside the old one.
 */
#include "editor/kit/MemberEditor.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Tavik {

void MemberField::makeField(wxWindow* parent, char const* caption)
{
    field = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
                        "panel");
    auto* label = new wxStaticText(field, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE,
                                   "staticText");
    sizer = new wxBoxSizer(wxVERTICAL);
    field->SetSizer(sizer);
    sizer->Add(label, 0, wxEXPAND | wxFIXED_MINSIZE, 0);
}

void MemberField::place(wxWindow* newEditor, bool fit)
{
    editor = newEditor;
    sizer->Add(newEditor, 0, wxEXPAND | wxFIXED_MINSIZE, 0);
    sizer->Layout();
    if (fit)
        sizer->SetSizeHints(field);
}

void MemberField::drop()
{
    wxWindow* old = editor.get();
    if (!old)
        return;
    // Cleared first, so current() already answers null while the old window is being destroyed.
    editor = nullptr;
    sizer->Detach(old); // the field lives while its child does
    old->Destroy();     // a child window: deleted now, not at idle time
}

} // namespace Tavik
