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
    : interactionFixedReference(interaction), condition(new VarExpr)
{
    linkTo(condition.get());
}

ConditionalInteractionAction::ConditionalInteractionAction(ConditionalInteractionAction const& other)
    : InteractionAction(), interactionFixedReference(nullptr)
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

ConditionalInteractionAction::~ConditionalInteractionAction()
{
    breakLink(condition.get());
    for (unsigned int i = 0; i < ifActions.getSize(); ++i)
        breakLink(ifActions[i].get());
    for (unsigned int i = 0; i < elseActions.getSize(); ++i)
        breakLink(elseActions[i].get());
    announce(*this, "deleting");
    elseActions.clear();
    ifActions.clear();
    condition.clean();
}

void ConditionalInteractionAction::handleNotification(Linkable const* sender, Event event)
{
    if (event.name != "changed")
        return;
    if (sender == condition.get()) {
        announce(*this, "condition_changed");
        announce(*this, "changed");
    }
    listReannounceChange(*this, ifActions, "ifActions", sender);
    listReannounceChange(*this, elseActions, "elseActions", sender);
}

My::List<std::string> ConditionalInteractionAction::getConditionPossibleVarNames() const
{
    return interactionScopeVarNames(interactionFixedReference, true);
}

My::List<My::NumExpr::FuncDecl> ConditionalInteractionAction::getConditionPossibleFuncDecls() const
{
    return interactionScopeFuncDecls();
}

void ConditionalInteractionAction::check() const
{
    try {
        My::List<My::NumExpr::FuncDecl> const funcs = getConditionPossibleFuncDecls();
        condition.get()->check(getConditionPossibleVarNames(), funcs);
    } catch (My::Exception const& e) {
        throw My::Exception("<condition>::" + e.what());
    }
    checkInteractionActionItems(ifActions, "ifActions");
    checkInteractionActionItems(elseActions, "elseActions");
}

std::string ConditionalInteractionAction::represent() const
{
    return "if(" + condition.get()->get() + ") ...";
}

ConditionalInteractionActionRunner*
ConditionalInteractionAction::compile(InteractionRunner* interactionRunner) const
{
    auto runner = std::make_unique<ConditionalInteractionActionRunner>();
    runner->interactionRunner = interactionRunner;
    My::List<My::NumExpr::FuncDecl> const funcs = getConditionPossibleFuncDecls();
    runner->condition.set(condition.get()->compile(getConditionPossibleVarNames(), funcs));
    compileInteractionActionItems(ifActions, interactionRunner, runner->ifActions);
    compileInteractionActionItems(elseActions, interactionRunner, runner->elseActions);
    return runner.release();
}

void ConditionalInteractionAction::copy(ConditionalInteractionAction const& other)
{
    interactionFixedReference = other.interactionFixedReference;
    condition = other.condition;
    linkTo(condition.get());
    announceReconstructed(*this, "condition");
    copyInteractionActionItems(*this, ifActions, "ifActions", other.ifActions);
    copyInteractionActionItems(*this, elseActions, "elseActions", other.elseActions);
}

// The list family of the two branches.

ConditionalInteractionAction*
ConditionalInteractionAction::getIfActionsNewConditionalInteractionActionItem(unsigned int index)
{
    return newConditionalInteractionActionItem(*this, ifActions, "ifActions", index,
                                               interactionFixedReference);
}

ConditionalInteractionAction* ConditionalInteractionAction::getIfActionsNewConditionalInteractionActionItem()
{
    return getIfActionsNewConditionalInteractionActionItem(ifActions.getSize());
}

VarChangeInteractionAction*
ConditionalInteractionAction::getIfActionsNewVarChangeInteractionActionItem(unsigned int index)
{
    return newVarChangeInteractionActionItem(*this, ifActions, "ifActions", index, interactionFixedReference);
}

VarChangeInteractionAction* ConditionalInteractionAction::getIfActionsNewVarChangeInteractionActionItem()
{
    return getIfActionsNewVarChangeInteractionActionItem(ifActions.getSize());
}

void ConditionalInteractionAction::removeIfActionsItem(unsigned int index)
{
    listRemove(*this, ifActions, "ifActions", index);
}

void ConditionalInteractionAction::moveIfActionsItem(unsigned int from, unsigned int to)
{
    listMove(*this, ifActions, "ifActions", from, to);
}

My::IPoly<InteractionAction>* ConditionalInteractionAction::cutIfActionsItem(unsigned int index)
{
    return listCut(*this, ifActions, "ifActions", index);
}

void ConditionalInteractionAction::insertIfActionsItem(unsigned int index, My::IPoly<InteractionAction>* item)
{
    listInsert(*this, ifActions, "ifActions", index, item);
}

InteractionAction* ConditionalInteractionAction::duplicateIfActionsItem(unsigned int index)
{
    return duplicateInteractionActionItem(*this, ifActions, "ifActions", index);
}

ConditionalInteractionAction*
ConditionalInteractionAction::getElseActionsNewConditionalInteractionActionItem(unsigned int index)
{
    return newConditionalInteractionActionItem(*this, elseActions, "elseActions", index,
                                               interactionFixedReference);
}

ConditionalInteractionAction*
ConditionalInteractionAction::getElseActionsNewConditionalInteractionActionItem()
{
    return getElseActionsNewConditionalInteractionActionItem(elseActions.getSize());
}

VarChangeInteractionAction*
ConditionalInteractionAction::getElseActionsNewVarChangeInteractionActionItem(unsigned int index)
{
    return newVarChangeInteractionActionItem(*this, elseActions, "elseActions", index,
                                             interactionFixedReference);
}

VarChangeInteractionAction* ConditionalInteractionAction::getElseActionsNewVarChangeInteractionActionItem()
{
    return getElseActionsNewVarChangeInteractionActionItem(elseActions.getSize());
}

void ConditionalInteractionAction::removeElseActionsItem(unsigned int index)
{
    listRemove(*this, elseActions, "elseActions", index);
}

void ConditionalInteractionAction::moveElseActionsItem(unsigned int from, unsigned int to)
{
    listMove(*this, elseActions, "elseActions", from, to);
}

My::IPoly<InteractionAction>* ConditionalInteractionAction::cutElseActionsItem(unsigned int index)
{
    return listCut(*this, elseActions, "elseActions", index);
}

void ConditionalInteractionAction::insertElseActionsItem(unsigned int index,
                                                         My::IPoly<InteractionAction>* item)
{
    listInsert(*this, elseActions, "elseActions", index, item);
}

InteractionAction* ConditionalInteractionAction::duplicateElseActionsItem(unsigned int index)
{
    return duplicateInteractionActionItem(*this, elseActions, "elseActions", index);
}

template <class Archive> void ConditionalInteractionAction::save(Archive& ar, unsigned int) const
{
    ar << boost::serialization::base_object<InteractionAction>(*this);
    Interaction const* interaction = interactionFixedReference;
    VarExpr const* c = condition.get();
    ar << interaction << c;
    saveInteractionActionItems(ar, ifActions, branchActionsTags);
    saveInteractionActionItems(ar, elseActions, branchActionsTags);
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
        LoadedInteractionActions newIfActions =
            loadInteractionActionItems(ar, branchActionsTags, "ifActions");
        LoadedInteractionActions newElseActions =
            loadInteractionActionItems(ar, branchActionsTags, "elseActions");
        interactionFixedReference = interaction;
        replaceOwned(*this, condition, std::move(newCondition));
        announceReconstructed(*this, "condition");
        replaceInteractionActionItems(*this, ifActions, "ifActions", std::move(newIfActions));
        replaceInteractionActionItems(*this, elseActions, "elseActions", std::move(newElseActions));
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(ConditionalInteractionAction)

} // namespace Tavik
