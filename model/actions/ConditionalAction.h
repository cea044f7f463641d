/*
 * Declares a conditional action for an object, with typed factories that create nested actions
 * directly in either branch. Each factory hands the action's own fixed owner to the new item, so a
 * whole tree of nested conditions refers to one object. The factories come in pairs: one takes a
 * position, the other appends by passing the current count. Condition access, list editing,
 * checking and notifications come from the base template.
 */
#ifndef TAVIK_CONDITIONALACTION_H
#define TAVIK_CONDITIONALACTION_H

#include "model/actions/ConditionalOf.h"
#include "model/core/Action.h"
#include "model/core/ActionListMember.h"
#include "model/core/ArchiveBuilt.h"
#include "runtime/ConditionalActionRunner.h"

namespace Tavik {

// Declarations are enough, since the factories below only pass pointers along; the source file
// includes the full types.
class DestroyAction;
class NextAnimationChangeAction;
class Object;
class VarChangeAction;

// Runs its if-actions when the condition is not zero, else its else-actions.
class ConditionalAction : public ConditionalOf<Action, Object, ActionItemList>
{
public:
    // The null default leaves the owner unset until load or copy supplies one. The condition's
    // variable names are read through the owner, so it must be set before check or compile.
    explicit ConditionalAction(Object const* object = nullptr);
    ConditionalAction(ConditionalAction const& other);
    ConditionalAction& operator=(ConditionalAction const& other);
    ~ConditionalAction() override;

    using Action::compile;
    // Returns a new runner that the caller must take over. The using declaration keeps the base's
    // other compile overloads visible, which this one would otherwise hide.
    ConditionalActionRunner* compile(ObjectRunner* objectRunner) const override;

    // Replaces owner, condition and both branches. It has no self-check of its own; operator=
    // makes that test before calling it.
    void copy(ConditionalAction const& other);
    void linkToObject() override;
    // The object is referred to, not owned, and it may be null.
    Object const* getObjectFixedReference() const { return fixedOwner; }

    // Goes through the list rather than building the action here, so the list holds the new item
    // and the returned pointer is for editing it.
    ConditionalAction* getIfActionsNewConditionalActionItem(unsigned int i)
    {
        return ifActions.newConditional(i, fixedOwner);
    }
    VarChangeAction* getIfActionsNewVarChangeActionItem(unsigned int i)
    {
        return ifActions.newVarChange(i, fixedOwner);
    }
    NextAnimationChangeAction* getIfActionsNewNextAnimationChangeActionItem(unsigned int i)
    {
        return ifActions.newNextAnimationChange(i, fixedOwner);
    }
    DestroyAction* getIfActionsNewDestroyActionItem(unsigned int i)
    {
        return ifActions.newDestroy(i, fixedOwner);
    }
    // Appending is inserting at the end: with two if-actions present, count() is 2 and the new
    // item is requested at index 2.
    ConditionalAction* getIfActionsNewConditionalActionItem()
    {
        return getIfActionsNewConditionalActionItem(ifActions.count());
    }
    VarChangeAction* getIfActionsNewVarChangeActionItem()
    {
        return getIfActionsNewVarChangeActionItem(ifActions.count());
    }
    NextAnimationChangeAction* getIfActionsNewNextAnimationChangeActionItem()
    {
        return getIfActionsNewNextAnimationChangeActionItem(ifActions.count());
    }
    DestroyAction* getIfActionsNewDestroyActionItem()
    {
        return getIfActionsNewDestroyActionItem(ifActions.count());
    }

    // The else-branch factories mirror those above with the same owner but work on the other list,
    // so an index counts only within elseActions.
    ConditionalAction* getElseActionsNewConditionalActionItem(unsigned int i)
    {
        return elseActions.newConditional(i, fixedOwner);
    }
    VarChangeAction* getElseActionsNewVarChangeActionItem(unsigned int i)
    {
        return elseActions.newVarChange(i, fixedOwner);
    }
    NextAnimationChangeAction* getElseActionsNewNextAnimationChangeActionItem(unsigned int i)
    {
        return elseActions.newNextAnimationChange(i, fixedOwner);
    }
    DestroyAction* getElseActionsNewDestroyActionItem(unsigned int i)
    {
        return elseActions.newDestroy(i, fixedOwner);
    }
    ConditionalAction* getElseActionsNewConditionalActionItem()
    {
        return getElseActionsNewConditionalActionItem(elseActions.count());
    }
    VarChangeAction* getElseActionsNewVarChangeActionItem()
    {
        return getElseActionsNewVarChangeActionItem(elseActions.count());
    }
    NextAnimationChangeAction* getElseActionsNewNextAnimationChangeActionItem()
    {
        return getElseActionsNewNextAnimationChangeActionItem(elseActions.count());
    }
    DestroyAction* getElseActionsNewDestroyActionItem()
    {
        return getElseActionsNewDestroyActionItem(elseActions.count());
    }

    TAVIK_ARCHIVE_MEMBERS
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::ConditionalAction)
TAVIK_ARCHIVE_BUILT(Tavik::ConditionalAction)

#endif
