#ifndef TAVIK_MEMBERDIALOG_H
#define TAVIK_MEMBERDIALOG_H

// The modal dialog "Edit <member>" of one member of a panel's model (an
// expression, the scene's system...): the member's editor (EditorOf) with its
// own Undo and Redo on a private history, above "Ok" and "Cancel". Ok after
// recorded steps records one CancelEditMemberCommand owning that history;
// anything else takes the steps back. The member is described as for a
// member editor (MemberForwarding.h):
//
//   struct System : MemberOf<Scene, Tavik::System> {
//       static constexpr char const* name = "system";
//       static Tavik::System* of(Scene* scene) { return scene->getSystem(); }
//   };
//   using CancelEditSystemCommand = CancelEditMemberCommand<System>;
//   editMemberInDialog<System>(this, scene, undoManager); // in a guarded handler
//
// The dialog checks the member with the validator that the description gives
// (MemberOf::validator: the editor's own unless the description hides it).
// The member is found through the model whenever a step runs, so a member
// that the model replaced since is edited as it is now.

#include "editor/UndoManager.h"
#include "editor/kit/MemberForwarding.h"
#include "editor/list/ListCommands.h"

#include "foundation/Owner.h"
#include "foundation/Poly.h"

#include <wx/string.h>

#include <memory>

class wxDialog;
class wxValidator;
class wxWindow;

namespace Tavik {

// A member seen as a list of one item, so that a member's dialog history is
// replayed (and rolled back on failure) as a list item's is.
template <class M> struct MemberAsList
{
    using Model = typename M::Item;
    using Item = typename M::Type;
    static char const* member() { return M::name; }
    static unsigned int count(Model const&) { return 1; }
    static Item* item(Model const& model, unsigned int) { return M::of(const_cast<Model*>(&model)); }
};

// Owns the history of one confirmed member dialog: executing it replays that
// history on the member, newest step first, and returns the command that
// replays the inverses.
template <class M>
class CancelEditMemberCommand
    : public CancelEditItemCommand<MemberAsList<M>, typename M::Type, CancelEditMemberCommand<M>>
{
    using Base = CancelEditItemCommand<MemberAsList<M>, typename M::Type, CancelEditMemberCommand<M>>;

public:
    // Adopts `history`.
    explicit CancelEditMemberCommand(UndoManager<typename M::Type>* history) : Base(0, history) {}
    CancelEditMemberCommand(int, UndoManager<typename M::Type>* history) : Base(0, history) {}

    static char const* className() { return "CancelEditMemberCommand"; }
    static char const* kindName() { return M::name; }
};

// Records a change already made: its undo step goes on the history unexecuted.
template <class X, class C> void recordDone(UndoManagerBase<X>* undoManager, std::unique_ptr<C> inverse)
{
    std::unique_ptr<My::IPoly<UMCommand<X>>> step(new My::Poly<UMCommand<X>, C>(inverse.get()));
    inverse.release();
    undoManager->clearRedoCommands();
    undoManager->pushUndoCommand(step.get());
    step.release();
    undoManager->notifyChange();
}

// The modal dialog of one value with a validator of the caller's: the
// value's editor (EditorOf) with its own toolbar on a private history. run()
// destroys the dialog before it returns.
class ValueDialogBase
{
public:
    ValueDialogBase(ValueDialogBase const&) = delete;
    ValueDialogBase& operator=(ValueDialogBase const&) = delete;

protected:
    ValueDialogBase(wxWindow* parent, wxString const& title);
    ~ValueDialogBase() { close(); }

    bool runWith(wxWindow* panel);
    void close();

    wxWindow* dialogWindow() const;

private:
    wxDialog* dialog;
};

template <class K> class ValueDialog : public ValueDialogBase
{
public:
    using View = typename EditorOf<K>::View;

    // Adopts `validator`.
    ValueDialog(wxWindow* parent, wxString const& title, K* value, wxValidator* validator)
        : ValueDialogBase(parent, title), history(new UndoManager<K>(-1))
    {
        std::unique_ptr<wxValidator> owned(validator);
        panel = new View(dialogWindow(), value, history.get(), true);
        panel->SetValidator(*owned); // the window keeps a clone
    }
    ~ValueDialog() { close(); } // the panel goes before the history it borrows

    // Shows the dialog modally and destroys it; true when "Ok" ended it.
    bool run()
    {
        bool const ok = runWith(panel);
        panel = nullptr;
        close();
        return ok;
    }

    View* getPanel() const { return panel; }
    UndoManager<K>* getHistory() { return history.get(); }
    UndoManager<K>* releaseHistory() { return history.let(); }

private:
    My::Owner<UndoManager<K>> history;
    View* panel = nullptr;
};

// Runs the dialog "Edit <member>" on member M of `model` and records its
// outcome on `undoManager`.
template <class M>
void editMemberInDialog(wxWindow* parent, typename M::Item* model,
                        UndoManagerBase<typename M::Item>* undoManager)
{
    using Type = typename M::Type;
    Type* member = M::of(model);
    ValueDialog<Type> dialog(parent, wxString("Edit <") + M::name + ">", member,
                             M::validator(*model, *member));
    if (dialog.run() && dialog.getHistory()->getNbUndoCommands() != 0) {
        std::unique_ptr<UndoManager<Type>> history(dialog.releaseHistory());
        auto command = std::make_unique<CancelEditMemberCommand<M>>(history.get());
        history.release();
        recordDone(undoManager, std::move(command));
    } else {
        dialog.getHistory()->undoAll(member);
    }
}

} // namespace Tavik

#endif
