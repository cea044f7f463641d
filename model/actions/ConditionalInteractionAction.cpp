/*
 * Implements the conditional action that belongs to an interaction, from construction and copying
 * to archiving and compiling. It differs from the object kind in its scope: conditions here may
 * also call the functions the interaction offers, so compile passes these declarations next to the
 * variable names. Branch items go through the interaction family's own helpers for compiling,
 * saving and loading. Loading collects the complete record in locals and replaces the members only
 * afterwards.
 */
#include "model/actions/ConditionalInteractionAction.h"

#include "model/actions/VarChangeInteractionAction.h"
#include "model/archive/Archive.h"
#include "model/core/ListMember.h"
#include "model/interaction/Interaction.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"

#include <boost/serialization/base_object.hpp>

#include <memory>

namespace Tavik {

ConditionalInteractionAction::ConditionalInteractionAction(Interaction const* interaction)
    : ConditionalOf(interaction)
{}

// Starts from an empty base, with no owner and no link to the condition; copy then sets up both.
ConditionalInteractionAction::ConditionalInteractionAction(ConditionalInteractionAction const& other)
    : ConditionalOf(other)
{
    copy(other);
}

ConditionalInteractionAction&
ConditionalInteractionAction::operator=(ConditionalInteractionAction const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

ConditionalInteractionAction::~ConditionalInteractionAction() { releaseConditional(); }

ConditionalInteractionActionRunner*
ConditionalInteractionAction::compile(InteractionRunner* interactionRunner) const
{
    // If compiling the condition or a branch throws, the unique_ptr deletes the partly filled
    // runner. On success release hands it to the caller.
    auto runner = std::make_unique<ConditionalInteractionActionRunner>();
    runner->interactionRunner = interactionRunner;
    // Takes the same declarations that check uses through the base, so a condition is compiled
    // against the functions it was checked with.
    My::List<My::NumExpr::FuncDecl> const funcs = getConditionPossibleFuncDecls();
    runner->condition.set(condition.get()->compile(getConditionPossibleVarNames(), funcs));
    // The helper fills the runner's list passed as its last argument, one call for each branch, so
    // the two branches stay apart.
    compileInteractionActionItems(ifActions.items(), interactionRunner, runner->ifActions);
    compileInteractionActionItems(elseActions.items(), interactionRunner, runner->elseActions);
    return runner.release();
}

// The owner pointer is shared, not cloned: afterwards both actions refer to the same interaction,
// while the condition and items are held by each action itself.
void ConditionalInteractionAction::copy(ConditionalInteractionAction const& other)
{
    fixedOwner = other.fixedOwner;
    condition = other.condition;
    // A copy made through the copy constructor has no link yet; without this one, edits to its
    // condition would not be announced by the action.
    linkTo(condition.get());
    announceReconstructed(*this, "condition");
    ifActions.copyFrom(other.ifActions);
    elseActions.copyFrom(other.elseActions);
}

// Owner, condition, if-list and else-list are written in the order load expects. Both sides use
// the same branchActionsTags, which must stay in step for old records to remain readable.
template <class Archive> void ConditionalInteractionAction::save(Archive& ar, unsigned int) const
{
    NestingLevel<Archive> level(ar);
    ar << boost::serialization::base_object<InteractionAction>(*this);
    Interaction const* interaction = fixedOwner;
    VarExpr const* c = condition.get();
    writePointer(ar, interaction);
    writePointer(ar, c);
    saveInteractionActionItems(ar, ifActions.items(), branchActionsTags);
    saveInteractionActionItems(ar, elseActions.items(), branchActionsTags);
}

template <class Archive> void ConditionalInteractionAction::load(Archive& ar, unsigned int)
{
    try {
        // A damaged archive could name this action inside its own lists.
        LoadingItem<Archive> loading(ar, this);
        NestingLevel<Archive> level(ar);
        ar >> boost::serialization::base_object<InteractionAction>(*this);
        // Everything is read and validated before anything is replaced.
        Interaction* interaction = readInteractionParent(ar, "interactionFixedReference");
        std::unique_ptr<VarExpr> newCondition = readOwned<VarExpr>(ar, "condition");
        // Kept apart from ifActions until the else-list has been read too, so a failure there
        // cannot leave one new branch beside one old branch.
        LoadedInteractionActions newIfActions =
            loadInteractionActionItems(ar, branchActionsTags, "ifActions");
        LoadedInteractionActions newElseActions =
            loadInteractionActionItems(ar, branchActionsTags, "elseActions");
        fixedOwner = interaction;
        replaceOwned(*this, condition, std::move(newCondition));
        announceReconstructed(*this, "condition");
        ifActions.replaceWith(std::move(newIfActions));
        elseActions.replaceWith(std::move(newElseActions));
    } catch (...) {
        // Runs for a failure at any point of the read, after which the same exception goes on to
        // the caller.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(ConditionalInteractionAction)

} // namespace Tavik
