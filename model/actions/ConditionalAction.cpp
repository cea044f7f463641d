/*
 * Builds, copies, saves and loads the object-side conditional action, and turns it into a runner.
 * The condition and the two branch lists live in the shared base, and here they get the steps that
 * depend on the concrete type. Copying and loading follow one pattern: the new branch contents are
 * prepared in locals, then owner, condition and lists are swapped in. Compiling walks the same
 * members and yields a separate runner tree, so the model itself stays unchanged.
 */
#include "model/actions/ConditionalAction.h"

#include "model/actions/DestroyAction.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/archive/Archive.h"
#include "model/core/ActionListMember.h"
#include "model/object/Object.h"

#include "foundation/Exception.h"
#include "foundation/String.h"

#include <boost/serialization/base_object.hpp>

#include <memory>

namespace Tavik {

ConditionalAction::ConditionalAction(Object const* object) : ConditionalOf(object) {}

// The base copy constructor takes nothing from its source and leaves the owner null, so copy has
// to fill in every member.
ConditionalAction::ConditionalAction(ConditionalAction const& other) : ConditionalOf(other) { copy(other); }

// Assignment in the base is deleted, so all the work goes through copy; assigning an action to
// itself does nothing.
ConditionalAction& ConditionalAction::operator=(ConditionalAction const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

// Has to be called from this destructor: once a base destructor runs, the object no longer counts
// as a ConditionalAction for virtual calls.
ConditionalAction::~ConditionalAction() { releaseConditional(); }

ConditionalActionRunner* ConditionalAction::compile(ObjectRunner* objectRunner) const
{
    // Held by a unique_ptr so that an exception from compiling the condition or a nested action
    // frees the half-built runner. The caller owns the result after release.
    auto runner = std::make_unique<ConditionalActionRunner>();
    runner->objectRunner = objectRunner;
    // The empty function list matches what the base uses when it checks an object's condition, so
    // check and compile work with the same scope.
    runner->condition.set(
        condition.get()->compile(getConditionPossibleVarNames(), My::List<My::NumExpr::FuncDecl>()));
    for (unsigned int i = 0; i < ifActions.count(); ++i)
        runner->ifActions.addOwn(compileAction(ifActions.item(i), objectRunner));
    for (unsigned int i = 0; i < elseActions.count(); ++i)
        runner->elseActions.addOwn(compileAction(elseActions.item(i), objectRunner));
    return runner.release();
}

void ConditionalAction::copy(ConditionalAction const& other)
{
    // The copies are made first: the source may sit in one of our own lists,
    // and a failure must leave this action whole.
    ActionItems ifCopies;
    for (unsigned int i = 0; i < other.ifActions.count(); ++i)
        ifCopies.emplace_back(new My::IPoly<Action>(other.ifActions.items()[i]));
    ActionItems elseCopies;
    for (unsigned int i = 0; i < other.elseActions.count(); ++i)
        elseCopies.emplace_back(new My::IPoly<Action>(other.elseActions.items()[i]));
    fixedOwner = other.fixedOwner;
    condition = other.condition;
    // The base links the condition only in its constructor that takes an owner, so a copy needs
    // this link for condition changes to reach handleNotification.
    linkTo(condition.get());
    announceReconstructed(*this, "condition");
    ifActions.replaceWith(std::move(ifCopies));
    elseActions.replaceWith(std::move(elseCopies));
}

// Passes the request down to the items of both branches; the conditional action adds no link of
// its own to the object.
void ConditionalAction::linkToObject()
{
    linkActionItemsToObject(ifActions.items());
    linkActionItemsToObject(elseActions.items());
}

// The order is base, owner, condition, if-list, else-list. load reads in exactly this order, so a
// change here needs the same change there.
template <class Archive> void ConditionalAction::save(Archive& ar, unsigned int) const
{
    NestingLevel<Archive> level(ar);
    ar << boost::serialization::base_object<Action>(*this);
    Object const* object = fixedOwner;
    VarExpr const* c = condition.get();
    writePointer(ar, object);
    writePointer(ar, c);
    saveActionList(ar, ifActions.items(), ActionKindTags::ConditionalList);
    saveActionList(ar, elseActions.items(), ActionKindTags::ConditionalList);
}

template <class Archive> void ConditionalAction::load(Archive& ar, unsigned int)
{
    try {
        // A damaged archive could name this action inside its own lists.
        LoadingItem<Archive> loading(ar, this);
        NestingLevel<Archive> level(ar);
        ar >> boost::serialization::base_object<Action>(*this);
        // The whole record is read before anything is replaced: a damaged record
        // leaves the action as it was.
        Object* object = readFixedParent<Object>(ar, "objectFixedReference");
        // Local ownership matters here: if a later list fails to load, the new condition is freed
        // and the current one is still in place.
        std::unique_ptr<VarExpr> newCondition = readOwned<VarExpr>(ar, "condition");
        ActionItems newIfActions = loadActionList(ar, ActionKindTags::ConditionalList, "ifActions");
        ActionItems newElseActions = loadActionList(ar, ActionKindTags::ConditionalList, "elseActions");
        fixedOwner = object;
        replaceOwned(*this, condition, std::move(newCondition));
        announceReconstructed(*this, "condition");
        ifActions.replaceWith(std::move(newIfActions));
        elseActions.replaceWith(std::move(newElseActions));
    } catch (...) {
        // Cleanup comes before the rethrow, and the bare throw passes on the original exception
        // unchanged.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(ConditionalAction)

} // namespace Tavik
