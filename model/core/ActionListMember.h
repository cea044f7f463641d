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

} // namespace Tavik

#endif
