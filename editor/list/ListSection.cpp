#include "editor/list/ListSection.h"

#include "editor/kit/ControlSize.h"
#include "editor/kit/Guard.h"
#include "editor/kit/ModelText.h"
#include "editor/kit/Prompts.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <array>

namespace Tavik {

ListSectionBase::ListSectionBase(wxWindow* parent, std::string member)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(200, 150), wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      member(std::move(member))
{
    auto* box = new wxStaticBox(this, wxID_ANY, shownText(this->member), wxDefaultPosition, wxSize(300, 300),
                                0, "groupBox");
    // Two buttons a row: a stack of six GTK buttons made the dialogs holding
    // several lists taller than a small screen.
    auto* grid = new wxGridSizer(2, 0, 0);
    struct Button
    {
        char const* label;
        void (ListSectionBase::*handler)();
    };
    // Created, and stacked, in this order.
    Button const buttons[] = {{"New", &ListSectionBase::onNew},     {"Edit", &ListSectionBase::onEdit},
                              {"Clone", &ListSectionBase::onClone}, {"Delete", &ListSectionBase::onDelete},
                              {"Up", &ListSectionBase::onUp},       {"Down", &ListSectionBase::onDown}};
    for (Button const& b : buttons) {
        auto* button = wholeText(new wxButton(this, wxID_ANY, b.label, wxDefaultPosition, wxSize(40, 20), 0,
                                              wxDefaultValidator, "button"));
        grid->Add(button, 0, wxEXPAND | wxFIXED_MINSIZE, 0);
        // Bound on the button itself: nested panels reuse the same small ids,
        // and the click goes nowhere else.
        void (ListSectionBase::*handler)() = b.handler;
        button->Bind(wxEVT_BUTTON,
                     [this, handler](wxCommandEvent&) { guarded(this, [&] { (this->*handler)(); }); });
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxFIXED_MINSIZE, 0);
    column->AddStretchSpacer(1);
    list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(200, 100), 0, nullptr,
                         wxLB_SINGLE | wxLB_NEEDED_SB | wxLB_HSCROLL, wxDefaultValidator, "listBox");
    auto* boxSizer = new wxStaticBoxSizer(box, wxHORIZONTAL);
    boxSizer->Add(column, 0, wxEXPAND | wxFIXED_MINSIZE, 0);
    boxSizer->Add(list, 1, wxEXPAND | wxFIXED_MINSIZE, 0);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(boxSizer, 1, wxEXPAND | wxFIXED_MINSIZE, 0);
    outer->Layout();
    SetSizer(outer, true);
}

void ListSectionBase::fill()
{
    withRowsHeld(std::array<ListSectionBase*, 1>{this}, [this] {
        for (unsigned int i = 0; i < itemCount(); ++i)
            handleListEvent(Event(member + "_newItem", static_cast<int>(i), -1));
    });
}

void ListSectionBase::releaseRows()
{
    if (held == 0 || --held != 0 || !rowsPending)
        return;
    rowsPending = false;
    refreshRows();
}

void ListSectionBase::rowsChanged()
{
    if (held != 0)
        rowsPending = true;
    else
        refreshRows();
}

bool ListSectionBase::handleListEvent(Event const& event)
{
    std::string const& name = event.name;
    if (name.size() <= member.size() || name.compare(0, member.size(), member) != 0)
        return false;
    std::string const suffix = name.substr(member.size());
    int const rows = static_cast<int>(list->GetCount());
    int const i = event.index;
    // Rows come and go only here; should that ever change, rows not known
    // are compared with the list box as they show.
    if (rowTexts.size() != static_cast<std::size_t>(rows))
        rowTexts.resize(static_cast<std::size_t>(rows), std::string(1, '\0'));
    if (suffix == "_newItem") {
        if (i < 0 || i > rows || static_cast<unsigned int>(i) >= itemCount())
            return true;
        std::string text = itemText(static_cast<unsigned int>(i));
        list->Insert(shownText(text), static_cast<unsigned int>(i));
        rowTexts.insert(rowTexts.begin() + i, std::move(text));
        list->SetSelection(i);
        rowsChanged();
    } else if (suffix == "_removedItem") {
        if (i < 0 || i >= rows)
            return true;
        list->Delete(static_cast<unsigned int>(i));
        rowTexts.erase(rowTexts.begin() + i);
        rowsChanged();
    } else if (suffix == "_movedItem") {
        handleListEvent(Event(member + "_removedItem", event.index, -1));
        handleListEvent(Event(member + "_newItem", event.toIndex, -1));
    } else if (suffix == "_changedItem") {
        if (i < 0 || i >= rows || static_cast<unsigned int>(i) >= itemCount())
            return true;
        rowTexts[static_cast<unsigned int>(i)] = itemText(static_cast<unsigned int>(i));
        list->SetString(static_cast<unsigned int>(i), shownText(rowTexts[static_cast<unsigned int>(i)]));
    } else {
        return false;
    }
    return true;
}

// An item's text may depend on its place or on other lists (a starter shows
// its object's name): every row is compared, not trusted; the list box is
// read back only for a row whose item text changed.
void ListSectionBase::refreshRows()
{
    unsigned int const rows = list->GetCount();
    for (unsigned int j = 0; j < rows && j < itemCount() && j < rowTexts.size(); ++j) {
        std::string text = itemText(j);
        if (text == rowTexts[j])
            continue;
        wxString const shown = shownText(text);
        rowTexts[j] = std::move(text);
        if (list->GetString(j) != shown)
            list->SetString(j, shown);
    }
}

namespace {

// The selected row when it stands for an item, else -1.
int selectedItem(wxListBox* list, unsigned int count)
{
    int const sel = list->GetSelection();
    return sel >= 0 && static_cast<unsigned int>(sel) < count ? sel : -1;
}

} // namespace

void ListSectionBase::onNew()
{
    if (kindLabels.empty())
        return;
    int const sel = selectedItem(list, itemCount());
    int const index = sel >= 0 ? sel + 1 : static_cast<int>(itemCount());
    std::size_t kind = 0;
    if (kindLabels.size() > 1) {
        wxArrayString choices;
        for (wxString const& label : kindLabels)
            choices.Add(label);
        int const answer = askSingleChoice(kindPrompt, "Message", choices, this);
        if (answer < 0 || static_cast<std::size_t>(answer) >= kindLabels.size())
            return;
        kind = static_cast<std::size_t>(answer);
    }
    newItem(kind, index);
}

void ListSectionBase::onEdit()
{
    int const sel = selectedItem(list, itemCount());
    if (sel >= 0)
        editItem(sel);
}

void ListSectionBase::onClone()
{
    int const sel = selectedItem(list, itemCount());
    if (sel >= 0)
        cloneItem(sel);
}

void ListSectionBase::onDelete()
{
    int const sel = selectedItem(list, itemCount());
    if (sel < 0)
        return;
    if (showMessage("Really delete?", "Message", wxYES_NO | wxICON_QUESTION, this) == wxYES)
        deleteItem(sel);
}

void ListSectionBase::onUp()
{
    int const sel = selectedItem(list, itemCount());
    if (sel > 0)
        moveItem(sel, sel - 1);
}

void ListSectionBase::onDown()
{
    // Signed: on an empty list the last row is -1, not a huge number.
    int const sel = selectedItem(list, itemCount());
    int const last = static_cast<int>(list->GetCount()) - 1;
    if (sel >= 0 && sel < last)
        moveItem(sel, sel + 1);
}

} // namespace Tavik
