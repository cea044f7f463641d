/*
 * Measures a live window and reports, as readable lines, the controls that are too small, cut off
 * or too close to a neighbour. undersizedControls lets the window settle, then eachPage runs check
 * on it and on the further pages of its notebooks; check walks down the children and appends to
 * one shared list. Sizes of list rows come from GTK's own tree view, called through looked-up
 * function pointers. The window must be shown on screen, since hidden windows are skipped, and
 * measuring can change it: trees are left expanded.
 */
#include "tests/editor/support/Layout.h"

#include "tests/editor/support/EditorTest.h"

#include <wx/aui/auibook.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>

#include <dlfcn.h>

#include <algorithm>
#include <sstream>

namespace EditorTest {

// Mind the names: listRowNeeds gives the width and height a row needs, listRowsNeed only that
// width.
wxSize listRowNeeds(wxListBox* list);
wxSize listRowsArea(wxListBox* list);

namespace {

// GTK's own calls, found in the toolkit already loaded: the tests build
// without GTK's headers.
template <class F> F gtkCall(char const* name) { return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name)); }

// GTK writes into this through a pointer, so its size and member order must match GTK's own
// struct.
struct GtkIter // GtkTreeIter
{
    int stamp;
    void* data[3];
};

std::string where(wxWindow* control)
{
    // Reads the parent without a check, so it is not for top-level windows.
    return "'" + shown(control->GetLabel()) + "' in " + shown(control->GetParent()->GetName()) + " of '" +
           shown(wxGetTopLevelParent(control)->GetLabel()) + "'";
}

std::string sizeText(wxSize size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }

std::string describe(wxWindow* control, char const* kind)
{
    return std::string(kind) + " " + where(control) + ": " + sizeText(control->GetSize()) + " < best " +
           sizeText(control->GetBestSize());
}

bool smaller(wxWindow* control)
{
    wxSize const size = control->GetSize();
    wxSize const best = control->GetBestSize();
    // One short side is enough: 90x20 against a best size of 80x24 counts as smaller, since 20 <
    // 24.
    return size.x < best.x || size.y < best.y;
}

// Null means that the best size is not checked for this window. Subclasses count as their base;
// lists and trees are measured by their contents in check instead.
char const* sizedKind(wxWindow* window)
{
    if (dynamic_cast<wxButton*>(window))
        return "button";
    if (dynamic_cast<wxStaticText*>(window))
        return "static text";
    if (dynamic_cast<wxChoice*>(window))
        return "choice";
    if (dynamic_cast<wxCheckBox*>(window))
        return "check box";
    return nullptr;
}

// The part of the control that the client areas of the windows holding it
// leave on the screen. Inside a scrolled window, what is hidden can be
// scrolled to: the control counts as whole there.
bool cutByHolder(wxWindow* control, wxRect& left)
{
    wxRect const whole = control->GetScreenRect();
    left = whole;
    for (wxWindow* up = control->GetParent(); up; up = up->GetParent()) {
        // This holds even if a holder further in has already cut the control, so left has a
        // meaning only when the result is true.
        if (dynamic_cast<wxScrollHelperBase*>(up))
            return false;
        // Everything is compared in screen coordinates. A control 100 px wide, starting 50 px into
        // a client area 120 px wide, keeps 70 px.
        left.Intersect(wxRect(up->ClientToScreen(wxPoint(0, 0)), up->GetClientSize()));
        if (up->IsTopLevel())
            break;
    }
    return left != whole;
}

// Where the label's text ends, in its parent's coordinates.
int textEnd(wxStaticText* label)
{
    wxClientDC dc(label);
    dc.SetFont(label->GetFont());
    wxSize const text = dc.GetMultiLineTextExtent(label->GetLabelText());
    wxRect const box = label->GetRect();
    // GetRight is the last pixel inside the box, so the end is one further.
    if (label->HasFlag(wxALIGN_RIGHT))
        return box.GetRight() + 1;
    // Half the spare width lies left of the text. With x 10, width 100 and text 40 wide, the text
    // runs from 50 to 10 + 140 / 2 = 80.
    if (label->HasFlag(wxALIGN_CENTRE_HORIZONTAL))
        return box.x + (box.width + text.x) / 2;
    return box.x + text.x;
}

// The label's text and the nearest control right of it on its line: at least a space between.
void checkGap(wxStaticText* label, std::vector<std::string>& found)
{
    if (label->GetLabelText().empty())
        return;
    wxRect const box = label->GetRect();
    wxWindow* next = nullptr;
    for (wxWindow* other : label->GetParent()->GetChildren()) {
        if (other == label || other->IsTopLevel() || !other->IsShown())
            continue;
        wxRect const r = other->GetRect();
        // Sharing a single pixel row is enough: a label on rows 10 to 29 and a control starting at
        // row 25 are on one line.
        bool const sameLine = r.y <= box.GetBottom() && box.y <= r.GetBottom();
        // Compares left edges, so a control that starts at or before the label's own left edge is
        // not a right neighbour.
        if (sameLine && r.x > box.x && (!next || r.x < next->GetRect().x))
            next = other;
    }
    if (!next)
        return;
    int const space = label->GetTextExtent(" ").x;
    // Negative when the text runs under the neighbour: text ending at 80 before a control at 78
    // gives -2.
    int const gap = next->GetRect().x - textEnd(label);
    if (gap < space)
        found.push_back("label " + where(label) + " ends " + std::to_string(gap) + " px before '" +
                        shown(next->GetLabel()) + "' (" +
                        wxString(next->GetClassInfo()->GetClassName()).utf8_string() +
                        "), less than a space (" + std::to_string(space) + " px)");
}

void check(wxWindow* window, std::vector<std::string>& found)
{
    // Skips the children as well. Pages of a notebook that are not selected end here until
    // eachPage selects them.
    if (!window->IsShownOnScreen())
        return;
    if (auto* toolbar = dynamic_cast<wxToolBar*>(window)) {
        if (smaller(toolbar))
            found.push_back(describe(toolbar, "toolbar"));
    } else if (char const* kind = sizedKind(window)) {
        if (smaller(window))
            found.push_back(describe(window, kind));
    }
    wxRect left;
    // A static box's own position is that of its frame, below its label: its
    // controls are checked themselves.
    if (!window->IsTopLevel() && dynamic_cast<wxControl*>(window) && !dynamic_cast<wxStaticBox*>(window) &&
        cutByHolder(window, left))
        found.push_back(std::string("control ") + where(window) + " (" +
                        wxString(window->GetClassInfo()->GetClassName()).utf8_string() +
                        "): " + sizeText(window->GetSize()) + " of which " + sizeText(left.GetSize()) +
                        " inside what holds it");
    if (dynamic_cast<wxButton*>(window) && !window->IsTopLevel()) {
        // Flush with the window's edge, a button's frame reads as cut by it.
        wxWindow* top = wxGetTopLevelParent(window);
        // Both rectangles are in screen coordinates and GetRight is inclusive. In a client area
        // covering 0 to 399, a button whose last pixel is 399 touches the edge and one ending at
        // 398 does not. The top edge is not tested.
        wxRect const client(top->ClientToScreen(wxPoint(0, 0)), top->GetClientSize());
        wxRect const button = window->GetScreenRect();
        if (button.x <= client.x || button.GetRight() >= client.GetRight() ||
            button.GetBottom() >= client.GetBottom())
            found.push_back("button " + where(window) + " touches the edge of its window");
    }
    if (auto* label = dynamic_cast<wxStaticText*>(window))
        checkGap(label, found);
    if (auto* list = dynamic_cast<wxListBox*>(window)) {
        int const need = listRowsNeed(list);
        int const rows = listRowsShown(list);
        if (need > rows)
            found.push_back("list " + where(list) + ": its widest row needs " + std::to_string(need) +
                            " px, the rows show " + std::to_string(rows) + " px");
    }
    if (auto* tree = dynamic_cast<wxTreeCtrl*>(window)) {
        // Expands the whole tree and scrolls it to the left, and leaves it so.
        int const reach = treeTextsReach(tree);
        int const client = tree->GetClientSize().x;
        if (reach > client)
            found.push_back("tree " + where(tree) + ": item texts reach " + std::to_string(reach) +
                            " px, its client is " + std::to_string(client) + " px wide");
    }
    // A toolbar is judged as a whole by its best size above, so its children are not visited.
    if (dynamic_cast<wxToolBar*>(window))
        return;
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            check(child, found);
}

// GTK places the rows of a list when it draws the window: waits for that.
void settle(wxWindow* root)
{
    flushEvents();
    std::vector<wxListBox*> const lists = allOf<wxListBox>(root);
    runUntil(
        [&] {
            // Hidden lists are passed over, since GTK would not place their rows. A widget that
            // GTK has not placed yet has a width of 1, so only more than that counts.
            return std::all_of(lists.begin(), lists.end(), [](wxListBox* list) {
                return !list->IsShownOnScreen() || listRowsShown(list) > 1;
            });
        },
        5000);
}

// The window as it is, then each further page of each notebook in turn; the
// notebooks are left on the pages they showed.
void eachPage(wxWindow* root, std::vector<std::string>& found)
{
    check(root, found);
    // Collected before any page is changed, nested notebooks included, because the match returns
    // false throughout.
    std::vector<wxWindow*> books;
    findWindow(root, [&](wxWindow* w) {
        if (dynamic_cast<wxBookCtrlBase*>(w) || dynamic_cast<wxAuiNotebook*>(w))
            books.push_back(w);
        return false;
    });
    for (wxWindow* book : books) {
        // At least one of the two casts succeeds for what was collected above; where both do,
        // plain is used.
        auto* plain = dynamic_cast<wxBookCtrlBase*>(book);
        auto* aui = dynamic_cast<wxAuiNotebook*>(book);
        size_t const pages = plain ? plain->GetPageCount() : aui->GetPageCount();
        int const first = plain ? plain->GetSelection() : aui->GetSelection();
        for (size_t page = 0; page < pages; ++page) {
            // The selected page was checked along with the window that holds it.
            if (int(page) == first)
                continue;
            if (plain)
                plain->SetSelection(page);
            else
                aui->SetSelection(page);
            // The lists of a page get their places only once it shows, so they must be waited for
            // again.
            settle(book);
            check(plain ? plain->GetPage(page) : aui->GetPage(page), found);
        }
        // A selection of -1 means that no page was selected, so there is none to go back to.
        if (first >= 0) {
            if (plain)
                plain->SetSelection(first);
            else
                aui->SetSelection(first);
        }
    }
}

// The tree view that shows the list's rows (inside the list's scrolled window).
void* rowsView(wxListBox* list)
{
    auto child = gtkCall<void* (*)(void*)>("gtk_bin_get_child");
    // The pointer is borrowed from GTK and must not be released. It is null without a native
    // handle or the GTK call.
    return child && list->GetHandle() ? child(list->GetHandle()) : nullptr;
}

} // namespace

wxSize listRowNeeds(wxListBox* list)
{
    auto columns = gtkCall<int (*)(void*)>("gtk_tree_view_get_n_columns");
    auto column = gtkCall<void* (*)(void*, int)>("gtk_tree_view_get_column");
    auto model = gtkCall<void* (*)(void*)>("gtk_tree_view_get_model");
    auto nth = gtkCall<int (*)(void*, GtkIter*, GtkIter*, int)>("gtk_tree_model_iter_nth_child");
    auto setData =
        gtkCall<void (*)(void*, void*, GtkIter*, int, int)>("gtk_tree_view_column_cell_set_cell_data");
    auto cellSize =
        gtkCall<void (*)(void*, void*, int*, int*, int*, int*)>("gtk_tree_view_column_cell_get_size");
    auto style = gtkCall<void (*)(void*, char const*, ...)>("gtk_widget_style_get");
    void* view = rowsView(list);
    // The empty size returned here makes the needed width 0, so check adds no second report about
    // this list.
    if (!view || !columns || !column || !model || !nth || !setData || !cellSize || !style) {
        ADD_FAILURE() << "no rows view in list " << where(list);
        return wxSize();
    }
    // The tree view pads every row's cells by its separators.
    int across = 0;
    int down = 0;
    // The call takes name and pointer pairs and needs the closing null to find their end.
    style(view, "horizontal-separator", &across, "vertical-separator", &down, nullptr);
    void* rows = model(view);
    wxSize widest;
    for (unsigned int row = 0; row < list->GetCount(); ++row) {
        GtkIter iter{};
        // A null parent asks for a top-level row. The loop ends early if the model has fewer rows
        // than the list reports.
        if (!rows || !nth(rows, &iter, nullptr, int(row)))
            break;
        int width = across;
        int height = 0;
        for (int c = 0; c < columns(view); ++c) {
            void* col = column(view, c);
            // Loads this row's values into the column's cells. Without it cellSize would measure
            // whatever row was loaded last.
            setData(col, rows, &iter, 0, 0);
            int w = 0;
            int h = 0;
            cellSize(col, nullptr, nullptr, nullptr, &w, &h);
            // Widths add up over the columns, while the height is that of the tallest cell. With
            // separators of 2, cells of 20x18 and 90x16 make a row of 112x20.
            width += w;
            height = std::max(height, h + down);
        }
        // Each side grows separately, so the result may fit no single row: 112x20 and 90x24 give
        // 112x24.
        widest.IncTo(wxSize(width, height));
    }
    return widest;
}

int listRowsNeed(wxListBox* list) { return listRowNeeds(list).x; }

int listRowsShown(wxListBox* list) { return listRowsArea(list).x; }

wxSize listRowsArea(wxListBox* list)
{
    auto width = gtkCall<int (*)(void*)>("gtk_widget_get_allocated_width");
    auto height = gtkCall<int (*)(void*)>("gtk_widget_get_allocated_height");
    void* view = rowsView(list);
    // An empty size stands for rows that cannot be measured, and settle treats it as not placed
    // yet.
    return view && width && height ? wxSize(width(view), height(view)) : wxSize();
}

int listRowsWhole(wxListBox* list)
{
    int const row = listRowNeeds(list).y;
    // Counts by the tallest row and drops a partly visible one: an area 100 px high with rows of
    // 24 px gives 4. An empty list has a row height of 0, which must not be divided by.
    return row > 0 ? listRowsArea(list).y / row : 0;
}

int treeTextsReach(wxTreeCtrl* tree)
{
    wxTreeItemId const root = tree->GetRootItem();
    if (!root.IsOk())
        return 0;
    // Items under a closed parent have no place on the screen to measure.
    tree->ExpandAll();
    if (auto* scrolled = dynamic_cast<wxScrollHelperBase*>(tree))
        scrolled->Scroll(0, -1);
    flushEvents(); // the tree places its items at idle time
    int reach = 0;
    // Items still to visit. Their order does not matter, as only the largest right edge is kept.
    std::vector<wxTreeItemId> items{root};
    while (!items.empty()) {
        wxTreeItemId const item = items.back();
        items.pop_back();
        wxRect text;
        // The last argument asks for the text alone, not the full row. A hidden root has no text
        // on screen, but its children are still visited below.
        if (!(item == root && tree->HasFlag(wxTR_HIDE_ROOT)) && tree->GetBoundingRect(item, text, true))
            reach = std::max(reach, text.GetRight() + 1);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
             child = tree->GetNextChild(item, cookie))
            items.push_back(child);
    }
    return reach;
}

std::vector<std::string> undersizedControls(wxWindow* root)
{
    std::vector<std::string> found;
    // Must come before the checks: rows not yet placed would look too narrow. An empty result
    // means that nothing was found.
    settle(root);
    eachPage(root, found);
    return found;
}

} // namespace EditorTest
