#ifndef TAVIK_ITEMLIST_H
#define TAVIK_ITEMLIST_H

// A list member of items owned by a model item: one class serves every such
// list, the owner keeping the operations' public names as one-line
// forwarders. Each operation changes the list, then the owner announces
// "<member>_newItem", "_removedItem", "_movedItem" or "_changedItem" and
// "changed", then links are made or broken (ListMember.h). A list that does
// more on an operation (an icon kept linked while cut, a loop step, the
// starters' index) gets hooks from its owner. New items are made as
// `new T(parent)`, or `new T()` for a Parent of void. Instantiated explicitly
// for the item classes (see the owner's .cpp), so that this header stays
// light.

#include "model/core/Event.h"

#include "foundation/List.h"

#include <memory>
#include <string>
#include <vector>

namespace Tavik {

// What an owner adds to the operations of one of its lists. Every hook runs
// while the owner is whole; the defaults do nothing.
template <class T> class ItemListHooks
{
public:
    // Before an item enters the list: made new, a copy, or inserted.
    virtual void entering(T&) {}
    // Before an item leaves the list, removed or cut.
    virtual void leaving(unsigned int) {}
    // After a new item (not a copy) entered and was announced.
    virtual void madeNew(T&) {}
    // After the copy of `source` entered and was announced.
    virtual void duplicated(T const&, T&) {}
    // After an item was cut and announced its "cut".
    virtual void cutOut(T&) {}
    // After an item was inserted and announced its "inserted".
    virtual void inserted(T&) {}

protected:
    ~ItemListHooks() = default;
};

template <class T, class Parent = void> class ItemList
{
public:
    // Out of line, as every operation: the item class may be incomplete here.
    ItemList(Linkable& owner, char const* member, ItemListHooks<T>* hooks = nullptr);
    ~ItemList();
    ItemList(ItemList const&) = delete;
    ItemList& operator=(ItemList const&) = delete;

    char const* member() const { return name; }
    My::List<T>& items() { return list; }
    My::List<T> const& items() const { return list; }

    unsigned int count() const;
    T* item(unsigned int index) const;
    // Throws "'<name>' not found in '<member>'!".
    T* item(std::string const& itemName) const;

    T* addNew(unsigned int index);
    T* addNew() { return addNew(count()); }
    void remove(unsigned int index);
    void move(unsigned int from, unsigned int to);
    // The item leaves the list but lives on: the caller owns it.
    T* cut(unsigned int index);
    void insert(unsigned int index, T* item);
    // A copy of the item right after it; a named item's copy takes the first
    // free name_2, name_3, ...
    T* duplicate(unsigned int index);
    // Whether the item is one of the list's.
    bool holds(T const* item) const;

    // Announces "<member>_changedItem" and "changed" for an item that changed.
    void reannounceChange(Linkable const* sender) const;
    // The owner's links to the items, broken before the owner ends.
    void breakLinks();
    // Every item removed one by one, then each of `read` inserted in order.
    void replaceWith(std::vector<std::unique_ptr<T>>& read);
    // Every item removed one by one, then a new copy of each of `other`'s.
    void copyFrom(ItemList const& other);
    // insert for a load that nothing outside can hear (ListMember.h).
    void insertBuilding(unsigned int index, T* item);

private:
    T* make();

    Linkable& owner;
    char const* name;
    ItemListHooks<T>* hooks;
    My::List<T> list;
};

} // namespace Tavik

#endif
