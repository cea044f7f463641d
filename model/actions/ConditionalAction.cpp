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

ConditionalAction::ConditionalAction(Object const* object)
    : objectFixedReference(object), condition(new VarExpr)
{
    linkTo(condition.get());
}

ConditionalAction::ConditionalAction(ConditionalAction const& other) : Action(), objectFixedReference(nullptr)
{
    copy(other);
}

ConditionalAction& ConditionalAction::operator=(ConditionalAction const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

ConditionalAction::~ConditionalAction()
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

My::List<std::string> ConditionalAction::getConditionPossibleVarNames() const
{
    return objectScopeVarNames(objectFixedReference);
}

void ConditionalAction::handleNotification(Linkable const* sender, Event event)
{
    if (event.name != "changed" || sender == nullptr)
        return;
    if (sender == condition.get()) {
        announce(*this, "condition_changed");
        announce(*this, "changed");
    }
    for (unsigned int i = 0; i < ifActions.getSize(); ++i)
        if (sender == ifActions[i].get()) {
            announce(*this, "ifActions_changedItem", static_cast<int>(i));
            announce(*this, "changed");
            return;
        }
    for (unsigned int i = 0; i < elseActions.getSize(); ++i)
        if (sender == elseActions[i].get()) {
            announce(*this, "elseActions_changedItem", static_cast<int>(i));
            announce(*this, "changed");
            return;
        }
}

void ConditionalAction::check() const
{
    try {
        condition.get()->check(getConditionPossibleVarNames(), My::List<My::NumExpr::FuncDecl>());
    } catch (My::Exception const& e) {
        throw My::Exception("<condition>::" + e.what());
    }
    for (unsigned int i = 0; i < ifActions.getSize(); ++i) {
        try {
            ifActions[i].get()->check();
        } catch (My::Exception const& e) {
            throw My::Exception("<ifActions>[" + My::toString<unsigned int>(i) + "]::" + e.what());
        }
    }
    for (unsigned int i = 0; i < elseActions.getSize(); ++i) {
        try {
            elseActions[i].get()->check();
        } catch (My::Exception const& e) {
            throw My::Exception("<elseActions>[" + My::toString<unsigned int>(i) + "]::" + e.what());
        }
    }
}

std::string ConditionalAction::represent() const { return "if(" + condition.get()->get() + ") ..."; }

ConditionalActionRunner* ConditionalAction::compile(ObjectRunner* objectRunner) const
{
    auto runner = std::make_unique<ConditionalActionRunner>();
    runner->objectRunner = objectRunner;
    runner->condition.set(
        condition.get()->compile(getConditionPossibleVarNames(), My::List<My::NumExpr::FuncDecl>()));
    for (unsigned int i = 0; i < ifActions.getSize(); ++i)
        runner->ifActions.addOwn(compileAction(ifActions[i].get(), objectRunner));
    for (unsigned int i = 0; i < elseActions.getSize(); ++i)
        runner->elseActions.addOwn(compileAction(elseActions[i].get(), objectRunner));
    return runner.release();
}

void ConditionalAction::copy(ConditionalAction const& other)
{
    // The copies are made first: the source may sit in one of our own lists,
    // and a failure must leave this action whole.
    ActionItems ifCopies;
    for (unsigned int i = 0; i < other.ifActions.getSize(); ++i)
        ifCopies.emplace_back(new My::IPoly<Action>(other.ifActions[i]));
    ActionItems elseCopies;
    for (unsigned int i = 0; i < other.elseActions.getSize(); ++i)
        elseCopies.emplace_back(new My::IPoly<Action>(other.elseActions[i]));
    objectFixedReference = other.objectFixedReference;
    condition = other.condition;
    linkTo(condition.get());
    announceReconstructed(*this, "condition");
    replaceItems(ifActions, "ifActions", ifCopies);
    replaceItems(elseActions, "elseActions", elseCopies);
}

void ConditionalAction::linkToObject()
{
    linkActionItemsToObject(ifActions);
    linkActionItemsToObject(elseActions);
}

void ConditionalAction::replaceItems(Actions& list, char const* member, ActionItems& items)
{
    while (list.getSize() != 0)
        removeItem(list, member, 0);
    for (unsigned int i = 0; i < items.size(); ++i)
        insertItem(list, member, i, items[i].release());
}

template <class T> T* ConditionalAction::newItem(Actions& list, char const* member, unsigned int i)
{
    T* action = new T(objectFixedReference);
    list.insertOwn(i, new My::Poly<Action, T>(action));
    announce(*this, std::string(member) + "_newItem", static_cast<int>(i));
    announce(*this, "changed");
    linkTo(action);
    return action;
}

void ConditionalAction::removeItem(Actions& list, char const* member, unsigned int i)
{
    list.remove(i);
    announce(*this, std::string(member) + "_removedItem", static_cast<int>(i));
    announce(*this, "changed");
}

void ConditionalAction::moveItem(Actions& list, char const* member, unsigned int from, unsigned int to)
{
    list.insertOwn(to, list.release(from));
    announce(*this, std::string(member) + "_movedItem", static_cast<int>(from), static_cast<int>(to));
    announce(*this, "changed");
}

My::IPoly<Action>* ConditionalAction::cutItem(Actions& list, char const* member, unsigned int i)
{
    My::IPoly<Action>* item = list.release(i);
    announce(*this, std::string(member) + "_removedItem", static_cast<int>(i));
    announce(*this, "changed");
    breakLink(item->get());
    announce(*item->get(), "cut");
    return item;
}

void ConditionalAction::insertItem(Actions& list, char const* member, unsigned int i, My::IPoly<Action>* item)
{
    list.insertOwn(i, item);
    announce(*this, std::string(member) + "_newItem", static_cast<int>(i));
    announce(*this, "changed");
    announce(*item->get(), "inserted");
    linkTo(item->get());
}

Action* ConditionalAction::duplicateItem(Actions& list, char const* member, unsigned int i)
{
    My::IPoly<Action>* copy = new My::IPoly<Action>(list[i]);
    list.insertOwn(i + 1, copy);
    announce(*this, std::string(member) + "_newItem", static_cast<int>(i + 1));
    announce(*this, "changed");
    linkTo(copy->get());
    return copy->get();
}

#define TAVIK_CONDITIONAL_ACTION_LIST(Stem, member)                                                          \
    Action* ConditionalAction::get##Stem##Item(unsigned int i) const { return member[i].get(); }             \
    unsigned int ConditionalAction::get##Stem##Count() const { return member.getSize(); }                    \
    ConditionalAction* ConditionalAction::get##Stem##NewConditionalActionItem(unsigned int i)                \
    {                                                                                                        \
        return newItem<ConditionalAction>(member, #member, i);                                               \
    }                                                                                                        \
    VarChangeAction* ConditionalAction::get##Stem##NewVarChangeActionItem(unsigned int i)                    \
    {                                                                                                        \
        return newItem<VarChangeAction>(member, #member, i);                                                 \
    }                                                                                                        \
    NextAnimationChangeAction* ConditionalAction::get##Stem##NewNextAnimationChangeActionItem(               \
        unsigned int i)                                                                                      \
    {                                                                                                        \
        return newItem<NextAnimationChangeAction>(member, #member, i);                                       \
    }                                                                                                        \
    DestroyAction* ConditionalAction::get##Stem##NewDestroyActionItem(unsigned int i)                        \
    {                                                                                                        \
        return newItem<DestroyAction>(member, #member, i);                                                   \
    }                                                                                                        \
    ConditionalAction* ConditionalAction::get##Stem##NewConditionalActionItem()                              \
    {                                                                                                        \
        return get##Stem##NewConditionalActionItem(member.getSize());                                        \
    }                                                                                                        \
    VarChangeAction* ConditionalAction::get##Stem##NewVarChangeActionItem()                                  \
    {                                                                                                        \
        return get##Stem##NewVarChangeActionItem(member.getSize());                                          \
    }                                                                                                        \
    NextAnimationChangeAction* ConditionalAction::get##Stem##NewNextAnimationChangeActionItem()              \
    {                                                                                                        \
        return get##Stem##NewNextAnimationChangeActionItem(member.getSize());                                \
    }                                                                                                        \
    DestroyAction* ConditionalAction::get##Stem##NewDestroyActionItem()                                      \
    {                                                                                                        \
        return get##Stem##NewDestroyActionItem(member.getSize());                                            \
    }                                                                                                        \
    void ConditionalAction::remove##Stem##Item(unsigned int i) { removeItem(member, #member, i); }           \
    void ConditionalAction::move##Stem##Item(unsigned int from, unsigned int to)                             \
    {                                                                                                        \
        moveItem(member, #member, from, to);                                                                 \
    }                                                                                                        \
    My::IPoly<Action>* ConditionalAction::cut##Stem##Item(unsigned int i)                                    \
    {                                                                                                        \
        return cutItem(member, #member, i);                                                                  \
    }                                                                                                        \
    void ConditionalAction::insert##Stem##Item(unsigned int i, My::IPoly<Action>* item)                      \
    {                                                                                                        \
        insertItem(member, #member, i, item);                                                                \
    }                                                                                                        \
    Action* ConditionalAction::duplicate##Stem##Item(unsigned int i)                                         \
    {                                                                                                        \
        return duplicateItem(member, #member, i);                                                            \
    }

TAVIK_CONDITIONAL_ACTION_LIST(IfActions, ifActions)
TAVIK_CONDITIONAL_ACTION_LIST(ElseActions, elseActions)
#undef TAVIK_CONDITIONAL_ACTION_LIST

template <class Archive> void ConditionalAction::save(Archive& ar, unsigned int) const
{
    ar << boost::serialization::base_object<Action>(*this);
    Object const* object = objectFixedReference;
    VarExpr const* c = condition.get();
    ar << object << c;
    saveActionList(ar, ifActions, ActionKindTags::ConditionalList);
    saveActionList(ar, elseActions, ActionKindTags::ConditionalList);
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
        std::unique_ptr<VarExpr> newCondition = readOwned<VarExpr>(ar, "condition");
        ActionItems newIfActions = loadActionList(ar, ActionKindTags::ConditionalList, "ifActions");
        ActionItems newElseActions = loadActionList(ar, ActionKindTags::ConditionalList, "elseActions");
        objectFixedReference = object;
        replaceOwned(*this, condition, std::move(newCondition));
        announceReconstructed(*this, "condition");
        replaceItems(ifActions, "ifActions", newIfActions);
        replaceItems(elseActions, "elseActions", newElseActions);
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(ConditionalAction)

} // namespace Tavik
