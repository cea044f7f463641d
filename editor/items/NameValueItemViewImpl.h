/*
 * Builds the two-row panel and hands each notification to both fields. The constructor adds name,
 * then value, which fixes their order from top to bottom; finishLayout() comes last because it
 * measures the rows already added.
 */
#ifndef TAVIK_EDITOR_NAMEVALUEITEMVIEWIMPL_H
#define TAVIK_EDITOR_NAMEVALUEITEMVIEWIMPL_H

// For the .cpp files that instantiate NameValueItemView.

#include "editor/items/NameValueItemView.h"

namespace Tavik {

template <class Item, class Value>
NameValueItemView<Item, Value>::NameValueItemView(wxWindow* parent, Item* item,
                                                  UndoManagerBase<Item>* undoManager, bool withToolbar)
    : EditorPanel<Item>(parent, item, undoManager, withToolbar)
{
    // A null item leaves the fields unbuilt.
    if (!item)
        return;
    this->addMember(name);
    this->addMember(value);
    this->finishLayout();
}

template <class Item, class Value>
void NameValueItemView<Item, Value>::handleNotification(Linkable const* sender, Event event)
{
    name.follow(sender, event);
    value.follow(sender, event);
}

} // namespace Tavik

#endif
