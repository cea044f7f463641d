#ifndef TAVIK_CANCELEDITMEMBERCOMMAND_H
#define TAVIK_CANCELEDITMEMBERCOMMAND_H

// The one undo step of a dialog that edited a member of an item (the
// collision masks of a step): it owns the dialog's history and, executed on
// the item, replays that history's undo commands on the member, newest
// first, answering the command that replays their inverses. A replay that
// fails half way takes back what it applied.

#include "editor/UndoManager.h"
#include "editor/kit/MemberForwarding.h"

#include "foundation/Exception.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"

namespace Tavik {

template <class M> class CancelEditMemberCommand : public UMCommand<typename M::Item>
{
public:
    using Item = typename M::Item;
    using Type = typename M::Type;

    // Adopts `history`.
    explicit CancelEditMemberCommand(UndoManager<Type>* history, M reach = M()) : reach(reach)
    {
        this->history.set(history);
    }
    CancelEditMemberCommand(CancelEditMemberCommand const& other) = default; // the history is copied deeply

    My::IPoly<UMCommand<Item>>* execute(Item* item) override
    {
        Type* member = reach.of(item);
        if (!member)
            throw My::Exception("The edited member no longer exists!");
        UndoManager<Type>& held = *history.get();
        My::Owner<UndoManager<Type>> fresh(new UndoManager<Type>(-1));
        try {
            for (unsigned int n = held.getNbUndoCommands(); n > 0; --n)
                fresh.get()->pushUndoCommand(held.getUndoCommand(n - 1)->execute(member));
        } catch (...) {
            fresh.get()->undoAll(member);
            throw;
        }
        return new My::Poly<UMCommand<Item>, CancelEditMemberCommand>(
            new CancelEditMemberCommand(fresh.let(), reach));
    }

    UndoManager<Type>* getHistory() { return history.get(); }

private:
    M reach;
    My::Owner<UndoManager<Type>> history;
};

} // namespace Tavik

#endif
