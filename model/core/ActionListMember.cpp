/*
 * Edits and walks the action lists of a model item. Changes to a list go through the list
 * operations with the owner and the member name, while checking, compiling and linking only
 * iterate over the handles. The free functions work on any list passed in; ActionItemList binds
 * one list to its owner and name, so its callers give little more than an index.
 */
#include "model/core/ActionListMember.h"

#include "model/actions/ConditionalAction.h"
#include "model/actions/DestroyAction.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/core/ListMember.h"
#include "runtime/ActionRunner.h"

#include "foundation/Exception.h"
#include "foundation/String.h"

namespace Tavik {

namespace {

// Keeps the typed pointer beside the handle, so the caller gets the new action as its own kind
// without a cast. That pointer does not own the action; the handle passed to the list does.
template <class Kind>
Kind* newActionItem(Linkable& owner, ActionList& list, std::string const& member, unsigned int index,
                    Object const* object)
{
    Kind* action = new Kind(object);
    listAddNew<My::IPoly<Action>>(owner, list, member, index, new My::Poly<Action, Kind>(action));
    return action;
}

} // namespace

VarChangeAction* newVarChangeActionItem(Linkable& owner, ActionList& list, std::string const& member,
                                        unsigned int index, Object const* object)
{
    return newActionItem<VarChangeAction>(owner, list, member, index, object);
}

NextAnimationChangeAction* newNextAnimationChangeActionItem(Linkable& owner, ActionList& list,
                                                            std::string const& member, unsigned int index,
                                                            Object const* object)
{
    return newActionItem<NextAnimationChangeAction>(owner, list, member, index, object);
}

ConditionalAction* newConditionalActionItem(Linkable& owner, ActionList& list, std::string const& member,
                                            unsigned int index, Object const* object)
{
    return newActionItem<ConditionalAction>(owner, list, member, index, object);
}

DestroyAction* newDestroyActionItem(Linkable& owner, ActionList& list, std::string const& member,
                                    unsigned int index, Object const* object)
{
    return newActionItem<DestroyAction>(owner, list, member, index, object);
}

Action* duplicateActionItem(Linkable& owner, ActionList& list, std::string const& member, unsigned int index)
{
    auto* copy = new My::IPoly<Action>(list[index]);
    // The copy goes directly after its source: duplicating item 2 inserts at 3, and the items from
    // 3 on move up by one.
    listAddNew<My::IPoly<Action>>(owner, list, member, index + 1, copy);
    return copy->get();
}

void linkActionItemsToObject(ActionList const& list)
{
    // The call is virtual, so a kind that holds actions of its own can pass it on to them; the
    // base version does nothing.
    for (unsigned int i = 0; i < list.getSize(); ++i)
        list[i].get()->linkToObject();
}

void checkActionItems(ActionList const& list, std::string const& member)
{
    for (unsigned int i = 0; i < list.getSize(); ++i) {
        try {
            list[i].get()->check();
        } catch (My::Exception const& e) {
            // Puts the place in front of the message: "x" thrown by item 2 of member "actions"
            // becomes "<actions>[2]::x". Throwing from here ends the loop, so later items go
            // unchecked.
            throw My::Exception("<" + member + ">[" + My::toString<unsigned int>(i) + "]::" + e.what());
        }
    }
}

void compileActionItems(ActionList const& list, ObjectRunner* objectRunner, ActionRunnerList& runners)
{
    // Adds one runner handle per action, in list order. The target is not emptied first, so
    // runners it already holds stay.
    for (unsigned int i = 0; i < list.getSize(); ++i)
        runners.addOwn(compileAction(list[i].get(), objectRunner));
}

void replaceActionItems(Linkable& owner, ActionList& list, std::string const& member, ActionItems items)
{
    // Takes the items out one at a time, so that listRemove handles each of them for the owner.
    // Index 0 stays valid as long as the list is not empty.
    while (list.getSize() != 0)
        listRemove(owner, list, member, 0);
    // The list is empty at the start, so i equals its current size and the order is kept. Each
    // release ends the vector's ownership, as listInsert takes a raw handle.
    for (unsigned int i = 0; i < items.size(); ++i)
        listInsert(owner, list, member, i, items[i].release());
}

void copyActionItems(Linkable& owner, ActionList& list, std::string const& member, ActionList const& other)
{
    while (list.getSize() != 0)
        listRemove(owner, list, member, 0);
    // Makes a new handle for each item, so the other list keeps its own.
    for (unsigned int i = 0; i < other.getSize(); ++i)
        listInsert(owner, list, member, i, new My::IPoly<Action>(other[i]));
}

VarChangeAction* ActionItemList::newVarChange(unsigned int index, Object const* object)
{
    return newVarChangeActionItem(owner, list, name, index, object);
}

NextAnimationChangeAction* ActionItemList::newNextAnimationChange(unsigned int index, Object const* object)
{
    return newNextAnimationChangeActionItem(owner, list, name, index, object);
}

ConditionalAction* ActionItemList::newConditional(unsigned int index, Object const* object)
{
    return newConditionalActionItem(owner, list, name, index, object);
}

DestroyAction* ActionItemList::newDestroy(unsigned int index, Object const* object)
{
    return newDestroyActionItem(owner, list, name, index, object);
}

void ActionItemList::remove(unsigned int index) { listRemove(owner, list, name, index); }

void ActionItemList::move(unsigned int from, unsigned int to) { listMove(owner, list, name, from, to); }

// Unlike remove, returns the handle, in the form that insert accepts.
My::IPoly<Action>* ActionItemList::cut(unsigned int index) { return listCut(owner, list, name, index); }

void ActionItemList::insert(unsigned int index, My::IPoly<Action>* item)
{
    listInsert(owner, list, name, index, item);
}

void ActionItemList::reannounceChange(Linkable const* sender) const
{
    listReannounceChange(owner, list, name, sender);
}

void ActionItemList::breakLinks()
{
    // Breaks only the owner's links to the actions; the items stay in the list.
    for (unsigned int i = 0; i < list.getSize(); ++i)
        owner.breakLink(list[i].get());
}

} // namespace Tavik
