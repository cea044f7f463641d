#ifndef TAVIK_ITEMLISTDEFS_H
#define TAVIK_ITEMLISTDEFS_H

// The definitions of ItemList, for the .cpp files that instantiate it.

#include "model/core/ItemList.h"
#include "model/core/ListMember.h"
#include "model/core/NameString.h"

#include "foundation/Exception.h"

namespace Tavik {

template <class T> ItemList<T>::ItemList(Linkable& owner, char const* member) : owner(owner), name(member) {}

template <class T> ItemList<T>::~ItemList() = default;

template <class T> unsigned int ItemList<T>::count() const { return list.getSize(); }

template <class T> T* ItemList<T>::item(unsigned int index) const { return &list[index]; }

template <class T> T* ItemList<T>::item(std::string const& itemName) const
{
    for (unsigned int i = 0; i < list.getSize(); ++i)
        if (list[i].getName()->get() == itemName)
            return &list[i];
    throw My::Exception("'" + itemName + "' not found in '" + name + "'!");
}

template <class T> T* ItemList<T>::addNew(unsigned int index, T* made)
{
    return listAddNew(owner, list, name, index, made);
}

template <class T> void ItemList<T>::remove(unsigned int index) { listRemove(owner, list, name, index); }

template <class T> void ItemList<T>::move(unsigned int from, unsigned int to)
{
    listMove(owner, list, name, from, to);
}

template <class T> T* ItemList<T>::cut(unsigned int index) { return listCut(owner, list, name, index); }

template <class T> void ItemList<T>::insert(unsigned int index, T* item)
{
    listInsert(owner, list, name, index, item);
}

template <class T> T* ItemList<T>::duplicate(unsigned int index, T* blank)
{
    std::unique_ptr<T> copy(blank);
    *copy = list[index];
    copy->getName()->set(freeCopyName(list, list[index].getName()->get()));
    return listAddNew(owner, list, name, index + 1, copy.release());
}

template <class T> void ItemList<T>::reannounceChange(Linkable const* sender) const
{
    listReannounceChange(owner, list, name, sender);
}

template <class T> void ItemList<T>::breakLinks()
{
    for (unsigned int i = 0; i < list.getSize(); ++i)
        owner.breakLink(&list[i]);
}

template <class T> void ItemList<T>::replaceWith(std::vector<std::unique_ptr<T>>& read)
{
    while (list.getSize() != 0)
        remove(0);
    for (unsigned int i = 0; i < read.size(); ++i)
        insert(i, read[i].release());
}

} // namespace Tavik

#endif
