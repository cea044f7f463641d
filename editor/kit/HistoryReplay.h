#ifndef TAVIK_HISTORYREPLAY_H
#define TAVIK_HISTORYREPLAY_H

// Replaying the private history of a confirmed dialog, as its one step of the
// panel does on Undo and Redo.

#include "editor/UndoManager.h"

#include "foundation/List.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"

namespace Tavik {

// Executes the undo steps of `held` on the item that `target()` gives,
// newest first, and answers (adopted) the history of what they returned.
// Half a dialog is worse than none: when a step throws, the applied ones are
// taken back, newest first, and what takes them back again replaces them in
// `held`, so that the held objects stay whole (an executed insert has given
// its item away); then the failure goes on.
template <class K, class Target> UndoManager<K>* replayHistory(UndoManager<K>& held, Target const& target)
{
    unsigned int const count = held.getNbUndoCommands();
    My::Owner<UndoManager<K>> applied(new UndoManager<K>(-1));
    unsigned int next = count; // steps next..count-1 are applied
    try {
        for (; next > 0; --next)
            applied.get()->pushUndoCommand(held.getUndoCommand(next - 1)->execute(target()));
    } catch (...) {
        My::List<My::IPoly<UMCommand<K>>> again;
        bool restored = true;
        try {
            UndoManager<K>& done = *applied.get();
            while (done.getNbUndoCommands() != 0) {
                again.addOwn(done.getUndoCommand(done.getNbUndoCommands() - 1)->execute(target()));
                done.popUndoCommand();
            }
        } catch (...) {
            restored = false; // nothing sound is left to rebuild
        }
        if (restored) {
            for (unsigned int i = count; i > next; --i)
                held.popUndoCommand();
            while (!again.isEmpty())
                held.pushUndoCommand(again.release(0));
        }
        throw;
    }
    return applied.let();
}

} // namespace Tavik

#endif
