/*
 * Carries out the operations of ItemList by wrapping the free functions of ListMember.h in the
 * owner's hooks. A change typically runs the entering or leaving hook first, lets the free
 * function alter the list, announce and link or unlink, and then calls the hook for the finished
 * step. The list, the owner and the member name are shared by them all, and the name becomes the
 * front part of the event names.
 */
#ifndef TAVIK_ITEMLISTDEFS_H
#define TAVIK_ITEMLISTDEFS_H

// The definitions of ItemList, for the .cpp files that instantiate it.

#include "model/core/ItemList.h"
#include "model/core/ListMember.h"
#include "model/core/NameString.h"

#include "foundation/Exception.h"

#include <type_traits>
#include <utility>

namespace Tavik {

namespace ItemListDetail {

template <class T, class = void> struct Named : std::false_type
{
};
// Chosen when getName()->get() compiles for T, as it does for the NamedItem classes; other types
// fall back to the false case above. It decides at compile time whether lookup by name and
// renaming of copies exist.
template <class T>
struct Named<T, std::void_t<decltype(std::declval<T&>().getName()->get())>> : std::true_type
{
};

} // namespace ItemListDetail

template <class T, class P>
ItemList<T, P>::ItemList(Linkable& owner, char const* member, ItemListHooks<T>* hooks)
    : owner(owner), name(member), hooks(hooks)
{}

template <class T, class P> ItemList<T, P>::~ItemList() = default;

template <class T, class P> T* ItemList<T, P>::make()
{
    // The downcast is unchecked, so the owner passed to the constructor must really be a P.
    if constexpr (std::is_void_v<P>)
        return new T();
    else
        return new T(static_cast<P*>(&owner));
}

template <class T, class P> unsigned int ItemList<T, P>::count() const { return list.getSize(); }

template <class T, class P> T* ItemList<T, P>::item(unsigned int index) const { return &list[index]; }

template <class T, class P> T* ItemList<T, P>::item(std::string const& itemName) const
{
    // For a T without names the loop is compiled out and every lookup throws. Among equal names
    // the lowest index wins.
    if constexpr (ItemListDetail::Named<T>::value)
        for (unsigned int i = 0; i < list.getSize(); ++i)
            if (list[i].getName()->get() == itemName)
                return &list[i];
    throw My::Exception("'" + itemName + "' not found in '" + name + "'!");
}

template <class T, class P> T* ItemList<T, P>::addNew(unsigned int index)
{
    // Held here until the entering hook returns, so a hook that throws does not leak the item.
    std::unique_ptr<T> made(make());
    if (hooks)
        hooks->entering(*made);
    T* item = listAddNew(owner, list, name, index, made.release());
    if (hooks)
        hooks->madeNew(*item);
    return item;
}

template <class T, class P> void ItemList<T, P>::remove(unsigned int index)
{
    // Runs first because the index still names the departing item; afterwards it names its
    // successor, if there is one.
    if (hooks)
        hooks->leaving(index);
    listRemove(owner, list, name, index);
}

template <class T, class P> void ItemList<T, P>::move(unsigned int from, unsigned int to)
{
    // The target index counts in the list without the moved item: with A B C, move(0, 2) first
    // leaves B C, then puts A at 2, giving B C A. No hook runs.
    listMove(owner, list, name, from, to);
}

template <class T, class P> T* ItemList<T, P>::cut(unsigned int index)
{
    if (hooks)
        hooks->leaving(index);
    T* item = listCut(owner, list, name, index);
    if (hooks)
        hooks->cutOut(*item);
    return item;
}

template <class T, class P> void ItemList<T, P>::insert(unsigned int index, T* item)
{
    if (hooks)
        hooks->entering(*item);
    listInsert(owner, list, name, index, item);
    if (hooks)
        hooks->inserted(*item);
}

template <class T, class P> T* ItemList<T, P>::duplicate(unsigned int index)
{
    // With "door" at index 1 and a "door_2" elsewhere, the copy lands at index 2 as "door_3".
    // Copying "door_2" itself starts from its whole name and tries "door_2_2".
    std::unique_ptr<T> copy(make());
    T const& source = list[index];
    *copy = source;
    // Named before it is linked: the rename reaches no one.
    if constexpr (ItemListDetail::Named<T>::value)
        copy->getName()->set(freeCopyName(list, source.getName()->get()));
    if (hooks)
        hooks->entering(*copy);
    T* added = listAddNew(owner, list, name, index + 1, copy.release());
    // The copy went in after its source, so the index still names the source here.
    if (hooks)
        hooks->duplicated(list[index], *added);
    return added;
}

template <class T, class P> bool ItemList<T, P>::holds(T const* item) const
{
    return item && list.findIndex(item) != My::List<T>::notFound;
}

template <class T, class P> void ItemList<T, P>::reannounceChange(Linkable const* sender) const
{
    listReannounceChange(owner, list, name, sender);
}

template <class T, class P> void ItemList<T, P>::breakLinks()
{
    for (unsigned int i = 0; i < list.getSize(); ++i)
        owner.breakLink(&list[i]);
}

template <class T, class P> void ItemList<T, P>::replaceWith(std::vector<std::unique_ptr<T>>& read)
{
    // Going through remove runs the leaving hook and announces each item; three items give three
    // "_removedItem" events, all with index 0.
    while (list.getSize() != 0)
        remove(0);
    for (unsigned int i = 0; i < read.size(); ++i)
        insert(i, read[i].release());
}

template <class T, class P> void ItemList<T, P>::copyFrom(ItemList const& other)
{
    while (list.getSize() != 0)
        remove(0);
    // Each item is announced and linked with its default content first, so the assignment reaches
    // the owner as a change to an item it already holds. The madeNew hook runs, not duplicated.
    for (unsigned int i = 0; i < other.list.getSize(); ++i)
        *addNew(i) = other.list[i];
}

template <class T, class P> void ItemList<T, P>::insertBuilding(unsigned int index, T* item)
{
    // The entering hook runs as for insert, but the inserted hook does not.
    if (hooks)
        hooks->entering(*item);
    listInsertBuilding(owner, list, index, item);
}

} // namespace Tavik

#endif
