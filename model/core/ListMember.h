#ifndef TAVIK_LISTMEMBER_H
#define TAVIK_LISTMEMBER_H

// The operations that every list member of a model item shares: the list
// changes first, then the owner announces, then links are made or broken.

#include "model/core/Action.h"
#include "model/core/Event.h"

#include "foundation/List.h"
#include "foundation/Poly.h"
#include "foundation/String.h"

#include <string>

namespace Tavik {

// What the owner links to: the item itself, or the action inside a handle.
inline Linkable* linkedPart(Linkable* item) { return item; }
inline Linkable* linkedPart(My::IPoly<Action>* handle) { return handle->get(); }

template <class T> unsigned int findLinkedPart(My::List<T> const& list, Linkable const* sender)
{
    for (unsigned int i = 0; i < list.getSize(); ++i)
        if (linkedPart(&list[i]) == sender)
            return i;
    return My::List<T>::notFound;
}

template <class T>
T* listAddNew(Linkable& owner, My::List<T>& list, std::string const& member, unsigned int index, T* item)
{
    list.insertOwn(index, item);
    announceJoined(owner, member, "_newItem", static_cast<int>(index));
    announce(owner, "changed");
    owner.linkTo(linkedPart(item));
    return item;
}

template <class T>
void listRemove(Linkable& owner, My::List<T>& list, std::string const& member, unsigned int index)
{
    list.remove(index);
    announceJoined(owner, member, "_removedItem", static_cast<int>(index));
    announce(owner, "changed");
}

template <class T>
void listMove(Linkable& owner, My::List<T>& list, std::string const& member, unsigned int from,
              unsigned int to)
{
    T* item = list.release(from);
    list.insertOwn(to, item);
    announceJoined(owner, member, "_movedItem", static_cast<int>(from), static_cast<int>(to));
    announce(owner, "changed");
}

template <class T>
T* listCut(Linkable& owner, My::List<T>& list, std::string const& member, unsigned int index)
{
    T* item = list.release(index);
    announceJoined(owner, member, "_removedItem", static_cast<int>(index));
    announce(owner, "changed");
    owner.breakLink(linkedPart(item));
    announce(*linkedPart(item), "cut");
    return item;
}

template <class T>
void listInsert(Linkable& owner, My::List<T>& list, std::string const& member, unsigned int index, T* item)
{
    list.insertOwn(index, item);
    announceJoined(owner, member, "_newItem", static_cast<int>(index));
    announce(owner, "changed");
    announce(*linkedPart(item), "inserted");
    owner.linkTo(linkedPart(item));
}

// listInsert for an item read by the load of a scene that is building (see
// Scene::isBuilding): the list takes the item and links to it, and the item
// announces "inserted" to its own links, but the owner does not announce the
// new item to the items it already holds, since nothing else could hear it.
template <class T> void listInsertBuilding(Linkable& owner, My::List<T>& list, unsigned int index, T* item)
{
    list.insertOwn(index, item);
    announce(*linkedPart(item), "inserted");
    owner.linkTo(linkedPart(item));
}

// Whether the sender can be an item of a list of T at all: a holder hears
// "changed" from many more than its items.
template <class T> bool mayBeItem(T const*, Linkable const* sender)
{
    return dynamic_cast<T const*>(sender) != nullptr;
}
template <class T> bool mayBeItem(My::IPoly<T> const*, Linkable const*) { return true; }

// Announces the changedItem event when a list item announced "changed".
// The member is a plain text: the event name is made only for a match, since
// every "changed" heard from anywhere comes through here.
template <class T>
void listReannounceChange(Linkable& owner, My::List<T> const& list, char const* member,
                          Linkable const* sender)
{
    if (!mayBeItem(static_cast<T const*>(nullptr), sender))
        return;
    // An item is listed once: it is looked for from the end, where the newest
    // items are. Only a handler that moved it makes the rest worth reading.
    unsigned int i = list.getSize();
    while (i != 0 && linkedPart(const_cast<T*>(&list[i - 1])) != sender)
        --i;
    if (i == 0)
        return;
    for (--i; i < list.getSize(); ++i)
        if (linkedPart(const_cast<T*>(&list[i])) == sender) {
            announceJoined(owner, member, "_changedItem", static_cast<int>(i));
            announce(owner, "changed");
            if (i < list.getSize() && linkedPart(const_cast<T*>(&list[i])) == sender)
                return;
        }
}

// The first of name_2, name_3, ... that no item of the list carries.
template <class T> std::string freeCopyName(My::List<T> const& list, std::string const& name)
{
    for (unsigned int n = 2;; ++n) {
        std::string const candidate = name + "_" + My::toString<unsigned int>(n);
        bool taken = false;
        for (unsigned int i = 0; i < list.getSize() && !taken; ++i)
            taken = list[i].getName()->get() == candidate;
        if (!taken)
            return candidate;
    }
}

} // namespace Tavik

#endif
