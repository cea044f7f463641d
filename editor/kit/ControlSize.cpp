#include "editor/kit/ControlSize.h"

#include <wx/aui/auibook.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <algorithm>

namespace Tavik {

void growToBestSize(wxWindow* control)
{
    wxSize const asked = control->GetSize();
    wxSize const best = control->GetBestSize();
    // Its size as well as its minimum: a sizer item with wxFIXED_MINSIZE
    // takes the window's size when it is added as the minimum.
    control->SetInitialSize(wxSize(std::max(asked.x, best.x), std::max(asked.y, best.y)));
}

void growToBestSizes(wxWindow* panel)
{
    for (wxWindow* child : panel->GetChildren())
        if (!child->IsTopLevel())
            growToBestSizes(child);
    // A label of fixed width (a value field) keeps it: its text may be long.
    bool const sizedByText = dynamic_cast<wxButton*>(panel) ||
                             (dynamic_cast<wxStaticText*>(panel) && !panel->HasFlag(wxST_NO_AUTORESIZE));
    bool const holder =
        panel->GetSizer() || dynamic_cast<wxBookCtrlBase*>(panel) || dynamic_cast<wxAuiNotebook*>(panel);
    if (!sizedByText && !holder)
        return;
    panel->InvalidateBestSize();
    growToBestSize(panel);
}

} // namespace Tavik
