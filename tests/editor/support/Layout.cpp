#include "tests/editor/support/Layout.h"

#include "tests/editor/support/EditorTest.h"

#include <wx/aui/auibook.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <sstream>

namespace EditorTest {

namespace {

std::string describe(wxWindow* control, char const* kind)
{
    std::ostringstream text;
    wxSize const size = control->GetSize();
    wxSize const best = control->GetBestSize();
    text << kind << " '" << shown(control->GetLabel()) << "' in " << shown(control->GetParent()->GetName())
         << " of '" << shown(wxGetTopLevelParent(control)->GetLabel()) << "': " << size.x << "x" << size.y
         << " < best " << best.x << "x" << best.y;
    return text.str();
}

bool smaller(wxWindow* control)
{
    wxSize const size = control->GetSize();
    wxSize const best = control->GetBestSize();
    return size.x < best.x || size.y < best.y;
}

void check(wxWindow* window, std::vector<std::string>& found)
{
    if (!window->IsShownOnScreen())
        return;
    if (auto* toolbar = dynamic_cast<wxToolBar*>(window)) {
        if (smaller(toolbar))
            found.push_back(describe(toolbar, "toolbar"));
        return;
    }
    if (dynamic_cast<wxButton*>(window) && smaller(window))
        found.push_back(describe(window, "button"));
    if (dynamic_cast<wxStaticText*>(window) && smaller(window))
        found.push_back(describe(window, "static text"));
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            check(child, found);
}

// The window as it is, then each further page of each notebook in turn; the
// notebooks are left on the pages they showed.
void eachPage(wxWindow* root, std::vector<std::string>& found)
{
    check(root, found);
    std::vector<wxWindow*> books;
    findWindow(root, [&](wxWindow* w) {
        if (dynamic_cast<wxBookCtrlBase*>(w) || dynamic_cast<wxAuiNotebook*>(w))
            books.push_back(w);
        return false;
    });
    for (wxWindow* book : books) {
        auto* plain = dynamic_cast<wxBookCtrlBase*>(book);
        auto* aui = dynamic_cast<wxAuiNotebook*>(book);
        size_t const pages = plain ? plain->GetPageCount() : aui->GetPageCount();
        int const first = plain ? plain->GetSelection() : aui->GetSelection();
        for (size_t page = 0; page < pages; ++page) {
            if (int(page) == first)
                continue;
            if (plain)
                plain->SetSelection(page);
            else
                aui->SetSelection(page);
            flushEvents();
            check(plain ? plain->GetPage(page) : aui->GetPage(page), found);
        }
        if (first >= 0) {
            if (plain)
                plain->SetSelection(first);
            else
                aui->SetSelection(first);
        }
    }
}

} // namespace

std::vector<std::string> undersizedControls(wxWindow* root)
{
    std::vector<std::string> found;
    flushEvents();
    eachPage(root, found);
    return found;
}

} // namespace EditorTest
