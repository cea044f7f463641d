#include "editor/kit/ControlSize.h"

#include <wx/aui/auibook.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>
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

int controlGap() { return wxSizerFlags::GetDefaultBorder(); }

void growToRows(wxListBox* list, unsigned int most)
{
    // GTK pads a row beyond its text (the cell's padding and the view's
    // separator) by more than the toolkit's best size allows for: half a
    // line a row covers it.
    int const row = list->GetCharHeight() * 3 / 2;
    int const rows = static_cast<int>(std::min<unsigned int>(std::max(list->GetCount(), 1u), most));
    wxSize const best = list->GetBestSize();
    wxSize const size = list->GetSize();
    int const frame = 2 * list->GetWindowBorderSize().y + 4; // the list's own frame and focus line
    list->SetInitialSize(wxSize(std::max(size.x, best.x), std::max({size.y, best.y, rows * row + frame})));
}

void growForNewText(wxWindow* control)
{
    control->InvalidateBestSize();
    growToBestSize(control);
    wxWindow* window = control;
    while (!window->IsTopLevel() && window->GetParent()) {
        window = window->GetParent();
        window->InvalidateBestSize();
        if (window->GetSizer() && !window->IsTopLevel())
            growToBestSize(window);
    }
    if (wxSizer* sizer = window->GetSizer()) {
        wxSize const need = sizer->ComputeFittingClientSize(window);
        wxSize const has = window->GetClientSize();
        window->SetMinClientSize(need);
        if (need.x > has.x || need.y > has.y)
            window->SetClientSize(wxSize(std::max(need.x, has.x), std::max(need.y, has.y)));
    }
    window->Layout();
}

void growToShow(wxTreeCtrl* tree, wxArrayString const& path)
{
    wxTreeItemId const root = tree->GetRootItem();
    if (!root.IsOk() || path.IsEmpty())
        return;
    bool const rootOpen = tree->IsExpanded(root);
    // The item itself, shown for a moment: the tree measures it as it draws it.
    wxTreeItemId first;
    wxTreeItemId item = root;
    for (wxString const& text : path) {
        item = tree->AppendItem(item, text);
        if (!first.IsOk())
            first = item;
    }
    for (wxTreeItemId up = tree->GetItemParent(item); up.IsOk(); up = tree->GetItemParent(up))
        tree->Expand(up);
    tree->InvalidateBestSize();
    int const need = tree->GetBestSize().x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, tree);
    tree->Delete(first);
    if (!rootOpen)
        tree->Collapse(root);
    tree->InvalidateBestSize();
    wxSize const size = tree->GetSize();
    tree->SetInitialSize(wxSize(std::max(size.x, need), size.y));
}

} // namespace Tavik
