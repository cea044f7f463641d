#ifndef TAVIK_EDITOR_ONESTEPEDIT_H
#define TAVIK_EDITOR_ONESTEPEDIT_H

// "Edit in a dialog, record it as one step": the item dialogs of lists,
// members and the scene diagram all run this way.
//
//   editAsOneStep(item,
//       [&](UndoManagerBase<Item>* steps) { return ItemDialog<Item>(this, title, item, steps).run(); },
//       [&](UndoManager<Item>* steps) { record a command that adopts steps; });

#include "editor/UndoManager.h"

#include <memory>

namespace Tavik {

// Runs `edit` on a private history of `item`. When edit answers true after
// recording steps, `record` adopts that history, to put it on the owner's
// history as one step; otherwise the steps are taken back, after a failure
// too. Answers whether a step was recorded.
template <class Item, class Edit, class Record> bool editAsOneStep(Item* item, Edit&& edit, Record&& record)
{
    auto steps = std::make_unique<UndoManager<Item>>(-1);
    bool confirmed = false;
    try {
        confirmed = edit(static_cast<UndoManagerBase<Item>*>(steps.get()));
    } catch (...) {
        steps->undoAll(item);
        throw;
    }
    if (!confirmed || steps->getNbUndoCommands() == 0) {
        steps->undoAll(item);
        return false;
    }
    record(steps.release());
    return true;
}

} // namespace Tavik

#endif
