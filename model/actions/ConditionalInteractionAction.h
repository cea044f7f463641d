/*
 * Declares the interaction's counterpart of the object's conditional action. It supplies the
 * factories for the two kinds that can be nested here, conditional and variable change, and gives
 * them the same interaction as owner. Adding at a given index and appending both go through the
 * branch list, which keeps the item. The rest of the editing interface is inherited from the
 * shared template.
 */
#ifndef TAVIK_CONDITIONALINTERACTIONACTION_H
#define TAVIK_CONDITIONALINTERACTIONACTION_H

#include "model/actions/ConditionalOf.h"
#include "model/core/ArchiveBuilt.h"
#include "model/core/InteractionAction.h"
#include "model/core/InteractionActionList.h"
#include "runtime/ConditionalInteractionActionRunner.h"

#include "foundation/List.h"
#include "foundation/NumExpr.h"

namespace Tavik {

// Used here only as pointers, so the full definitions are left to the source file.
class Interaction;
class VarChangeInteractionAction;

// Runs one of two lists of interaction actions, as its condition over the
// interaction's scope is not zero or zero.
class ConditionalInteractionAction
    : public ConditionalOf<InteractionAction, Interaction, InteractionActionItemList>
{
public:
    // With no argument the owner stays null, as for an action about to be filled by load or copy.
    explicit ConditionalInteractionAction(Interaction const* interaction = nullptr);
    ConditionalInteractionAction(ConditionalInteractionAction const& other);
    ConditionalInteractionAction& operator=(ConditionalInteractionAction const& other);
    ~ConditionalInteractionAction() override;

    using InteractionAction::compile;
    // The result is a newly allocated runner whose ownership passes to the caller. The narrower
    // return type spares callers a cast.
    ConditionalInteractionActionRunner* compile(InteractionRunner* interactionRunner) const override;

    void copy(ConditionalInteractionAction const& other);
    Interaction const* getInteractionFixedReference() const { return fixedOwner; }
    // Opens the base's protected function scope to outside callers; the object kind has no such
    // accessor because its function list is empty.
    My::List<My::NumExpr::FuncDecl> getConditionPossibleFuncDecls() const { return conditionFuncs(); }

    // The new condition gets this action's interaction, so it sees the same variables and
    // functions as the enclosing one.
    ConditionalInteractionAction* getIfActionsNewConditionalInteractionActionItem(unsigned int index)
    {
        return ifActions.newConditional(index, fixedOwner);
    }
    // Appends by using the count as index: on an empty branch that is index 0.
    ConditionalInteractionAction* getIfActionsNewConditionalInteractionActionItem()
    {
        return ifActions.newConditional(ifActions.count(), fixedOwner);
    }
    VarChangeInteractionAction* getIfActionsNewVarChangeInteractionActionItem(unsigned int index)
    {
        return ifActions.newVarChange(index, fixedOwner);
    }
    VarChangeInteractionAction* getIfActionsNewVarChangeInteractionActionItem()
    {
        return ifActions.newVarChange(ifActions.count(), fixedOwner);
    }

    // Same rules as for the if-branch, but the index refers to elseActions, whose length is
    // independent of ifActions.
    ConditionalInteractionAction* getElseActionsNewConditionalInteractionActionItem(unsigned int index)
    {
        return elseActions.newConditional(index, fixedOwner);
    }
    ConditionalInteractionAction* getElseActionsNewConditionalInteractionActionItem()
    {
        return elseActions.newConditional(elseActions.count(), fixedOwner);
    }
    VarChangeInteractionAction* getElseActionsNewVarChangeInteractionActionItem(unsigned int index)
    {
        return elseActions.newVarChange(index, fixedOwner);
    }
    VarChangeInteractionAction* getElseActionsNewVarChangeInteractionActionItem()
    {
        return elseActions.newVarChange(elseActions.count(), fixedOwner);
    }

    TAVIK_ARCHIVE_MEMBERS
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::ConditionalInteractionAction)
TAVIK_ARCHIVE_BUILT(Tavik::ConditionalInteractionAction)

#endif
