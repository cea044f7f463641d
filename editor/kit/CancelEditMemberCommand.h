#ifndef TAVIK_CANCELEDITMEMBERCOMMAND_H
#define TAVIK_CANCELEDITMEMBERCOMMAND_H

// The one undo step of a dialog that edited a member of an item (the
// collision masks of a step): it owns the dialog's history and, executed on
// the item, replays that history's undo commands on the member, newest
// first, answering the command that replays their inverses. A replay that
// fails half way takes back what it applied and keeps its steps whole.

#include "editor/UndoManager.h"
#include "editor/kit/HistoryReplay.h"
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
        UndoManager<Type>* fresh = replayHistory(*history.get(), [member] { return member; });
        return new My::Poly<UMCommand<Item>, CancelEditMemberCommand>(new CancelEditMemberCommand(fresh, reach));
    }

    UndoManager<Type>* getHistory() { return history.get(); }

private:
    M reach;
    My::Owner<UndoManager<Type>> history;
};

} // namespace Tavik

#endif
