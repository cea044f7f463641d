#ifndef TAVIK_ACTIONLISTMEMBER_H
#define TAVIK_ACTIONLISTMEMBER_H

// The action list members of objects, animations and animation steps: the
// per-kind factories, duplicate, check, compile and refilling.

#include "model/core/Action.h"
#include "model/core/ActionList.h"
#include "model/core/Event.h"

#include "foundation/List.h"
#include "foundation/Poly.h"

#include <string>
#include <utility>

namespace Tavik {

class ActionRunner;
class ConditionalAction;
class DestroyAction;
class NextAnimationChangeAction;
class Object;
class ObjectRunner;
class VarChangeAction;

using ActionList = My::List<My::IPoly<Action>>;
using ActionRunnerList = My::List<My::IPoly<ActionRunner>>;

VarChangeAction* newVarChangeActionItem(Linkable& owner, ActionList& list, std::string const& member,
                                        unsigned int index, Object const* object);
NextAnimationChangeAction* newNextAnimationChangeActionItem(Linkable& owner, ActionList& list,
                                                            std::string const& member, unsigned int index,
                                                            Object const* object);
ConditionalAction* newConditionalActionItem(Linkable& owner, ActionList& list, std::string const& member,
                                            unsigned int index, Object const* object);
DestroyAction* newDestroyActionItem(Linkable& owner, ActionList& list, std::string const& member,
                                    unsigned int index, Object const* object);
Action* duplicateActionItem(Linkable& owner, ActionList& list, std::string const& member, unsigned int index);

// Throws "<member>[i]::" followed by the first failing action's message.
void checkActionItems(ActionList const& list, std::string const& member);
void compileActionItems(ActionList const& list, ObjectRunner* objectRunner, ActionRunnerList& runners);
// Links every action of the list, nested ones included, to its object.
void linkActionItemsToObject(ActionList const& list);

// Empties the list through its remove operation, then inserts the items.
void replaceActionItems(Linkable& owner, ActionList& list, std::string const& member, ActionItems items);
// Empties the list, then inserts copies of the other list's items.
void copyActionItems(Linkable& owner, ActionList& list, std::string const& member, ActionList const& other);

// An action list member: the list of action handles and the operations that
// the owner forwards under its own names, each announcing as ListMember.h
// says. The factories take the object the new action belongs to.
class ActionItemList
{
public:
    ActionItemList(Linkable& owner, char const* member) : owner(owner), name(member) {}
    ActionItemList(ActionItemList const&) = delete;
    ActionItemList& operator=(ActionItemList const&) = delete;

    char const* member() const { return name; }
    ActionList& items() { return list; }
    ActionList const& items() const { return list; }

    unsigned int count() const { return list.getSize(); }
    Action* item(unsigned int index) const { return list[index].get(); }
    VarChangeAction* newVarChange(unsigned int index, Object const* object);
    NextAnimationChangeAction* newNextAnimationChange(unsigned int index, Object const* object);
    ConditionalAction* newConditional(unsigned int index, Object const* object);
    DestroyAction* newDestroy(unsigned int index, Object const* object);
    void remove(unsigned int index);
    void move(unsigned int from, unsigned int to);
    My::IPoly<Action>* cut(unsigned int index);
    void insert(unsigned int index, My::IPoly<Action>* item);
    Action* duplicate(unsigned int index) { return duplicateActionItem(owner, list, name, index); }

    void reannounceChange(Linkable const* sender) const;
    void breakLinks();
    void replaceWith(ActionItems items) { replaceActionItems(owner, list, name, std::move(items)); }
    void copyFrom(ActionItemList const& other) { copyActionItems(owner, list, name, other.list); }

private:
    Linkable& owner;
    char const* name;
    ActionList list;
};

} // namespace Tavik

#endif
