#include "editor/instances/MappingEditor.h"

#include "editor/kit/ControlSize.h"
#include "editor/kit/Guard.h"
#include "editor/kit/ModelText.h"

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace Tavik {

MappingEditorBase::Entry::~Entry()
{
    if (wxWindow* window = view.get())
        window->Destroy(); // a child window: deleted now, not at idle time
}

MappingEditorBase::MappingEditorBase(wxWindow* parent, wxString const& title, int listId, std::string member)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 120), wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      member(std::move(member))
{
    auto* label = new wxStaticText(this, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE,
                                   "staticText");
    list = new wxListBox(this, listId, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                         wxLB_SINGLE | wxLB_NEEDED_SB | wxLB_HSCROLL, wxDefaultValidator, "listBox");
    valuePane = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    valueSizer = new wxBoxSizer(wxVERTICAL);
    valuePane->SetSizer(valueSizer);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(label, 0, wxEXPAND | wxFIXED_MINSIZE, 0);
    // The chosen entry's editor has the room it needs, the list the rest.
    list->SetMinSize(wxSize(150, -1));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(list, 1, wxEXPAND, 0);
    row->Add(valuePane, 0, wxEXPAND, 0);
    sizer->Add(row, 1, wxEXPAND | wxFIXED_MINSIZE, 0);
    SetSizer(sizer); // not fitted: the block keeps its start size, and grows for an editor
    // Bound on the list itself: nested panels reuse the same small ids.
    list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { guarded(this, [this] { showSelected(); }); });
}

MappingEditorBase::~MappingEditorBase()
{
    // The value views go first, then the forwarding managers they used.
    DestroyChildren();
    entries.clear();
}

void MappingEditorBase::fill()
{
    rebuild();
    if (list->GetCount() != 0) {
        list->SetSelection(0);
        showSelected();
    }
}

MappingEditorBase::Entry* MappingEditorBase::entryAt(unsigned int row) const
{
    return row < list->GetCount() ? static_cast<Entry*>(list->GetClientData(row)) : nullptr;
}

wxWindow* MappingEditorBase::getValueWindow(unsigned int entry) const
{
    Entry* found = entryAt(entry);
    return found ? found->view.get() : nullptr;
}

void MappingEditorBase::hideShown()
{
    if (wxWindow* view = shown.get()) {
        valueSizer->Detach(view);
        view->Hide();
    }
    shown = nullptr;
}

void MappingEditorBase::showSelected()
{
    int const row = list->GetSelection();
    if (row == wxNOT_FOUND) {
        hideShown();
        return;
    }
    hideShown();
    Entry* entry = entryAt(static_cast<unsigned int>(row));
    wxWindow* view = entry ? entry->view.get() : nullptr;
    if (!view)
        return;
    shown = view;
    view->Show();
    valueSizer->Add(view, 1, wxEXPAND | wxALL | wxFIXED_MINSIZE, 3);
    valuePane->InvalidateBestSize();
    growToBestSizes(this);
    Layout();
    // A window laid out before the view was shown (a New dialog, whose keys
    // come with the object chosen in it) grows to hold it whole, as a dialog
    // made with it shown is.
    if (wxWindow* top = wxGetTopLevelParent(this); top && top->GetSizer())
        growForNewText(this);
    else if (wxWindow* parent = GetParent(); parent && parent->GetSizer())
        parent->Layout();
}

void MappingEditorBase::drop(Entry* entry)
{
    if (shown.get() && entry->view.get() == shown.get())
        hideShown();
    auto found = std::find_if(entries.begin(), entries.end(),
                              [entry](std::unique_ptr<Entry> const& held) { return held.get() == entry; });
    if (found != entries.end())
        entries.erase(found); // the view, then its forwarding manager
}

MappingEditorBase::Entry* MappingEditorBase::selected() const
{
    int const row = list->GetSelection();
    return row == wxNOT_FOUND ? nullptr : entryAt(static_cast<unsigned int>(row));
}

// The toolkit does not always carry a selection over rows inserted or
// deleted before it: the selected key is found again by its entry.
void MappingEditorBase::select(Entry* entry)
{
    if (!entry)
        return;
    for (unsigned int row = 0; row < list->GetCount(); ++row)
        if (entryAt(row) == entry) {
            list->SetSelection(static_cast<int>(row));
            return;
        }
}

bool MappingEditorBase::handleMappingEvent(Event const& event)
{
    std::string const prefix = member + "Keys_source";
    std::string const& name = event.name;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    std::string const kind = name.substr(prefix.size());
    int const rows = static_cast<int>(list->GetCount());
    int const i = event.index;
    if (kind == "Changed") {
        rebuild();
    } else if (kind == "NewItem") {
        insertKey(i);
    } else if (kind == "RemovedItem") {
        removeKey(i);
    } else if (kind == "MovedItem") {
        moveKey(i, event.toIndex);
    } else if (kind == "ChangedItem") {
        if (i >= 0 && i < rows && static_cast<unsigned int>(i) < keyCount())
            list->SetString(static_cast<unsigned int>(i),
                            shownText(keyText(static_cast<unsigned int>(i))));
    } else {
        return false;
    }
    return true;
}

void MappingEditorBase::rebuild()
{
    hideShown();
    while (list->GetCount() != 0) {
        Entry* entry = entryAt(0);
        list->Delete(0);
        drop(entry);
    }
    for (unsigned int k = 0; k < keyCount(); ++k)
        insertKey(static_cast<int>(k));
}

void MappingEditorBase::insertKey(int index)
{
    if (index < 0 || index > static_cast<int>(list->GetCount()) ||
        static_cast<unsigned int>(index) >= keyCount())
        return;
    std::unique_ptr<Entry> entry = makeEntry(valuePane, static_cast<unsigned int>(index));
    Entry* held = entry.get();
    entries.push_back(std::move(entry));
    Entry* kept = selected();
    list->Insert(shownText(keyText(static_cast<unsigned int>(index))), static_cast<unsigned int>(index),
                 static_cast<void*>(held));
    select(kept);
    relabel();
}

void MappingEditorBase::removeKey(int index)
{
    if (index < 0 || index >= static_cast<int>(list->GetCount()))
        return;
    Entry* entry = entryAt(static_cast<unsigned int>(index));
    Entry* kept = selected();
    list->Delete(static_cast<unsigned int>(index));
    if (kept != entry)
        select(kept);
    showSelected(); // the pane follows the selection as it now stands
    drop(entry);
    relabel();
}

void MappingEditorBase::moveKey(int from, int to)
{
    int const rows = static_cast<int>(list->GetCount());
    if (from < 0 || from >= rows || to < 0 || to >= rows || static_cast<unsigned int>(to) >= keyCount())
        return;
    Entry* kept = selected();
    Entry* entry = entryAt(static_cast<unsigned int>(from));
    list->Delete(static_cast<unsigned int>(from));
    list->Insert(shownText(keyText(static_cast<unsigned int>(to))), static_cast<unsigned int>(to),
                 static_cast<void*>(entry));
    // The selected key stays selected, wherever it now stands, beside its shown view.
    select(kept);
    relabel();
}

void MappingEditorBase::relabel()
{
    unsigned int const keys = keyCount();
    for (unsigned int k = 0; k < list->GetCount() && k < keys; ++k) {
        wxString const text = shownText(keyText(k));
        if (list->GetString(k) != text)
            list->SetString(k, text);
    }
}

void MappingEditorBase::rescope()
{
    for (unsigned int row = 0; row < list->GetCount(); ++row)
        if (Entry* entry = entryAt(row))
            setValidator(*entry);
}

} // namespace Tavik
