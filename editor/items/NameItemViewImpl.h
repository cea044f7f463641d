/*
 * Contains the member bodies of NameItemView, kept apart so that ordinary users of the panel don't
 * compile them.
 */
#ifndef TAVIK_EDITOR_NAMEITEMVIEWIMPL_H
#define TAVIK_EDITOR_NAMEITEMVIEWIMPL_H

// For the .cpp files that instantiate NameItemView.

#include "editor/items/NameItemView.h"

namespace Tavik {

template <class Item>
NameItemView<Item>::NameItemView(wxWindow* parent, Item* item, UndoManagerBase<Item>* undoManager,
                                 bool withToolbar)
    : EditorPanel<Item>(parent, item, undoManager, withToolbar)
{
    if (!item)
        return;
    // "this->" is required: the base class depends on Item, so a bare addMember would not be
    // looked up there.
    this->addMember(name);
    this->finishLayout();
}

template <class Item> void NameItemView<Item>::handleNotification(Linkable const* sender, Event event)
{
    name.follow(sender, event);
}

} // namespace Tavik

#endif
