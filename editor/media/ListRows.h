#ifndef TAVIK_LISTROWS_H
#define TAVIK_LISTROWS_H

// Rows inserted into or deleted from a list box while the selection stays on
// its item: the GTK list box drops the selection when a row before it goes.

#include <wx/listbox.h>

namespace Tavik {

// The deleted row's selection is dropped; a selection after it moves up.
inline void deleteRow(wxListBox* list, unsigned int row)
{
    int const selected = list->GetSelection();
    list->Delete(row);
    if (selected < 0 || static_cast<unsigned int>(selected) == row)
        return;
    list->SetSelection(static_cast<unsigned int>(selected) > row ? selected - 1 : selected);
}

// A selection at or after the new row moves down with its item.
inline void insertRow(wxListBox* list, wxString const& text, unsigned int row)
{
    int const selected = list->GetSelection();
    list->Insert(text, row);
    if (selected >= 0)
        list->SetSelection(static_cast<unsigned int>(selected) >= row ? selected + 1 : selected);
}

// The selection follows its item: the moved row, or a row that shifts.
inline void moveRow(wxListBox* list, unsigned int from, unsigned int to, wxString const& text)
{
    int const selected = list->GetSelection();
    list->Delete(from);
    list->Insert(text, to);
    if (selected < 0)
        return;
    unsigned int follows = static_cast<unsigned int>(selected);
    if (follows == from) {
        follows = to;
    } else {
        if (follows > from)
            --follows;
        if (follows >= to)
            ++follows;
    }
    list->SetSelection(static_cast<int>(follows));
}

} // namespace Tavik

#endif
