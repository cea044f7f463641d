#ifndef TAVIK_ITEMLIST_H
#define TAVIK_ITEMLIST_H

// A list member of named items owned by a model item: one class serves every
// such list, the owner keeping the operations' public names as one-line
// forwarders. Each operation changes the list, then the owner announces
// "<member>_newItem", "_removedItem", "_movedItem" or "_changedItem" and
// "changed", then links are made or broken (ListMember.h). Instantiated
// explicitly for the item classes (see the owner's .cpp), so that this header
// stays light.

#include "model/core/Event.h"

#include "foundation/List.h"

#include <memory>
#include <string>
#include <vector>

namespace Tavik {

template <class T> class ItemList
{
public:
    // Out of line, as every operation: the item class may be incomplete here.
    ItemList(Linkable& owner, char const* member);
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

    // Takes `made` at `index` and answers it.
    T* addNew(unsigned int index, T* made);
    void remove(unsigned int index);
    void move(unsigned int from, unsigned int to);
    // The item leaves the list but lives on: the caller owns it.
    T* cut(unsigned int index);
    void insert(unsigned int index, T* item);
    // `blank` becomes a copy of the item, under the first free name_2, name_3,
    // ..., right after it.
    T* duplicate(unsigned int index, T* blank);

    // Announces "<member>_changedItem" and "changed" for an item that changed.
    void reannounceChange(Linkable const* sender) const;
    // The owner's links to the items, broken before the owner ends.
    void breakLinks();
    // Every item removed one by one, then each of `read` inserted in order.
    void replaceWith(std::vector<std::unique_ptr<T>>& read);

private:
    Linkable& owner;
    char const* name;
    My::List<T> list;
};

} // namespace Tavik

#endif
