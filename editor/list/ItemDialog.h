#ifndef TAVIK_ITEMDIALOG_H
#define TAVIK_ITEMDIALOG_H

// The modal New or Edit dialog of one list item: the panel of the item's kind
// (with its own toolbar, a private history and its validator) above "Ok" and
// "Cancel". The panel and validator of a kind are those its header names for
// EditorOf (editor/kit/MemberForwarding.h), next to the panel's class:
//
//   template <> struct EditorOf<Image>
//   {
//       using View = ImageView; // ImageView(wxWindow*, Image*, UndoManagerBase<Image>*, bool)
//       static wxValidator* validator(Image* image) { return new ImageViewValidator(image); }
//   };
//
// ListSection runs these dialogs and records their outcome as one step
// (editAsOneStep, OneStepEdit.h); a panel that needs one by hand does the same:
//
//   editAsOneStep(image,
//       [&](UndoManagerBase<Image>* steps) { return ItemDialog<Image>(this, title, image, steps).run(); },
//       [&](UndoManager<Image>* steps) { ... record a command that adopts steps ... });
//
// run() destroys the dialog, synchronously, before it returns: the item's
// panel borrows the item and the history, which the caller may free next.

#include "editor/UndoManager.h"
#include "editor/kit/MemberForwarding.h"

#include "foundation/Owner.h"

#include <wx/string.h>
#include <wx/validate.h>

#include <memory>

class wxDialog;
class wxWindow;

namespace Tavik {

// The empty dialog, and its layout and modal run once the item's panel is in
// it; answers whether "Ok" ended it. Not templates: the toolkit code is
// compiled once.
wxDialog* createItemDialog(wxWindow* parent, wxString const& title);
bool runItemDialog(wxDialog* dialog, wxWindow* itemPanel);

template <class K> class ItemDialog
{
public:
    using View = typename EditorOf<K>::View;

    ItemDialog(wxWindow* parent, wxString const& title, K* item)
        : ItemDialog(parent, title, item, EditorOf<K>::validator(item))
    {}
    // With a validator of the caller's, adopted (a member checked in its
    // owner's scope).
    ItemDialog(wxWindow* parent, wxString const& title, K* item, wxValidator* adopted)
        : ItemDialog(parent, title, item, nullptr, adopted)
    {}
    // Recording every change on a history of the caller's, borrowed: the
    // dialog then has no history of its own.
    ItemDialog(wxWindow* parent, wxString const& title, K* item, UndoManagerBase<K>* recorder)
        : ItemDialog(parent, title, item, recorder, EditorOf<K>::validator(item))
    {}
    // Both: the caller's history and validator.
    ItemDialog(wxWindow* parent, wxString const& title, K* item, UndoManagerBase<K>* recorder,
               wxValidator* adopted)
        : history(recorder ? nullptr : new UndoManager<K>(-1)), dialog(createItemDialog(parent, title))
    {
        std::unique_ptr<wxValidator> validator(adopted);
        try {
            panel = new View(dialog, item, recorder ? recorder : history.get(), true);
            panel->SetValidator(*validator); // the window keeps a clone
        } catch (...) {
            close();
            throw;
        }
    }
    ItemDialog(ItemDialog const&) = delete;
    ItemDialog& operator=(ItemDialog const&) = delete;
    ~ItemDialog() { close(); }

    // Shows the dialog modally and destroys it; true when "Ok" ended it.
    bool run()
    {
        bool const ok = runItemDialog(dialog, panel);
        close();
        return ok;
    }

    // The steps recorded in the dialog (null once released, or when they
    // went to the caller's history).
    UndoManager<K>* getHistory() { return history.get(); }
    UndoManager<K>* releaseHistory() { return history.let(); }

private:
    void close();

    My::Owner<UndoManager<K>> history;
    wxDialog* dialog;
    View* panel = nullptr;
};

void deleteItemDialog(wxDialog* dialog);

template <class K> void ItemDialog<K>::close()
{
    deleteItemDialog(dialog);
    dialog = nullptr;
    panel = nullptr;
}

} // namespace Tavik

#endif
