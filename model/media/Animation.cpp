#include "model/media/Animation.h"

#include "model/actions/ConditionalAction.h"
#include "model/actions/DestroyAction.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/archive/ObjectArchive.h"
#include "model/core/ActionListMember.h"
#include "model/core/ListMember.h"
#include "model/media/AnimationStep.h"
#include "model/object/Object.h"
#include "runtime/ActionRunner.h"
#include "runtime/AnimationRunner.h"
#include "runtime/AnimationStepRunner.h"

#include "foundation/Exception.h"
#include "foundation/String.h"

#include <memory>
#include <vector>

namespace Tavik {

Animation::Animation(Object const* object) : objectFixedReference(object), name(new NameString())
{
    linkTo(name.get());
    linkTo(this);
}

Animation::Animation(Animation const& other) : Linkable() { copy(other); }

Animation& Animation::operator=(Animation const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

Animation::~Animation()
{
    if (name.get())
        breakLink(name.get());
    for (unsigned int i = 0; i < beforeEachStepActions.getSize(); ++i)
        breakLink(beforeEachStepActions[i].get());
    for (unsigned int i = 0; i < animationSteps.getSize(); ++i)
        breakLink(&animationSteps[i]);
    for (unsigned int i = 0; i < afterEachStepActions.getSize(); ++i)
        breakLink(afterEachStepActions[i].get());
    // Steps cut out of the list are still linked: they hear this and drop
    // their animation.
    announce(*this, "deleting");
    afterEachStepActions.clear();
    animationSteps.clear();
    beforeEachStepActions.clear();
    name.clean();
}

void Animation::handleNotification(Linkable const* sender, Event event)
{
    std::string const& what = event.name;
    if (what == "deleting" && sender != this) {
        if (sender == loopStepReference)
            loopStepReference = nullptr;
        // An object that ends leaves no parent to follow.
        if (objectFixedReference && sender == objectFixedReference)
            objectFixedReference = nullptr;
        for (unsigned int i = 0; i < stepsHeldOutside.getSize();) {
            if (static_cast<Linkable const*>(stepsHeldOutside[i]) == sender)
                stepsHeldOutside.remove(i);
            else
                ++i;
        }
    }
    if (what == "changed" && sender == name.get()) {
        announce(*this, "name_changed");
        announce(*this, "changed");
    }
    if (what == "changed") {
        listReannounceChange(*this, beforeEachStepActions, "beforeEachStepActions", sender);
        listReannounceChange(*this, animationSteps, "animationSteps", sender);
        listReannounceChange(*this, afterEachStepActions, "afterEachStepActions", sender);
    }
    if (sender == this) {
        announceSourceEvent(*this, "animationSteps", "loopStepReference", event);
    }
    if (what == "changed" && loopStepReference && sender == loopStepReference && getLoopStepReference())
        announce(*this, "loopStepReference_objectChanged");
    if ((what == "cut" || what == "inserted") && loopStepReference && sender == loopStepReference) {
        announce(*this, "loopStepReference_changed");
        announce(*this, "changed");
    }
}

void Animation::check() const
{
    try {
        name.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<name>::" + e.what());
    }
    checkActionItems(beforeEachStepActions, "beforeEachStepActions");
    for (unsigned int i = 0; i < animationSteps.getSize(); ++i) {
        try {
            animationSteps[i].check();
        } catch (My::Exception const& e) {
            throw My::Exception("<animationSteps>[" + My::toString<unsigned int>(i) + "]::" + e.what());
        }
    }
    checkActionItems(afterEachStepActions, "afterEachStepActions");
    if (animationSteps.getSize() == 0)
        throw My::Exception("Animation must have at least one step!");
}

AnimationRunner* Animation::compile(ObjectRunner* objectRunner) const
{
    auto runner = std::make_unique<AnimationRunner>();
    runner->objectRunner = objectRunner;
    runner->name.set(name.get()->compile());
    compileActionItems(beforeEachStepActions, objectRunner, runner->beforeEachStepActions);
    for (unsigned int i = 0; i < animationSteps.getSize(); ++i)
        runner->animationSteps.addOwn(animationSteps[i].compile(runner.get()));
    compileActionItems(afterEachStepActions, objectRunner, runner->afterEachStepActions);
    unsigned int const loop = getLoopStepReferencePossibleVals().findFirst(loopStepReference);
    runner->loopStepIndex =
        loopStepReference && loop != My::List<AnimationStep*>::notFound ? static_cast<int>(loop) : -1;
    return runner.release();
}

std::string Animation::represent() const { return name.get()->get(); }

void Animation::copy(Animation const& other)
{
    objectFixedReference = other.objectFixedReference;
    name = other.name;
    linkTo(name.get());
    announceReconstructed(*this, "name");
    copyActionItems(*this, beforeEachStepActions, "beforeEachStepActions", other.beforeEachStepActions);
    while (animationSteps.getSize() != 0)
        removeAnimationStepsItem(0);
    for (unsigned int i = 0; i < other.animationSteps.getSize(); ++i)
        *getAnimationStepsNewItem(i) = other.animationSteps[i];
    copyActionItems(*this, afterEachStepActions, "afterEachStepActions", other.afterEachStepActions);
    setLoopStepReference(nullptr);
    linkTo(this);
    for (unsigned int i = 0; i < animationSteps.getSize(); ++i)
        animationSteps[i].setAnimationFixedReference(this);
    int const loop = other.findAnimationStep(other.getLoopStepReference());
    if (other.getLoopStepReference() && loop >= 0)
        setLoopStepReference(&animationSteps[static_cast<unsigned int>(loop)]);
}

void Animation::linkToObject()
{
    linkActionItemsToObject(beforeEachStepActions);
    for (unsigned int i = 0; i < animationSteps.getSize(); ++i)
        animationSteps[i].linkToObject();
    linkActionItemsToObject(afterEachStepActions);
}

AnimationStep* Animation::getAnimationStepsItem(unsigned int index) const { return &animationSteps[index]; }
unsigned int Animation::getAnimationStepsCount() const { return animationSteps.getSize(); }

AnimationStep* Animation::getAnimationStepsNewItem(unsigned int index)
{
    AnimationStep* step = listAddNew(*this, animationSteps, "animationSteps", index, new AnimationStep(this));
    if (!getLoopStepReference() && animationSteps.getSize() == 1)
        setLoopStepReference(step);
    return step;
}

AnimationStep* Animation::getAnimationStepsNewItem()
{
    return getAnimationStepsNewItem(animationSteps.getSize());
}

void Animation::removeAnimationStepsItem(unsigned int index)
{
    listRemove(*this, animationSteps, "animationSteps", index);
}

void Animation::moveAnimationStepsItem(unsigned int from, unsigned int to)
{
    listMove(*this, animationSteps, "animationSteps", from, to);
}

AnimationStep* Animation::cutAnimationStepsItem(unsigned int index)
{
    AnimationStep* step = listCut(*this, animationSteps, "animationSteps", index);
    // Linked again after its "cut": if the step dies outside the list, the
    // loop step does not dangle, and if the animation dies first, the step
    // drops its animation.
    if (!isLinkedTo(step)) {
        linkTo(step);
        stepsHeldOutside.add(step);
    }
    // The loop step now reads as none: told, as every change of it is.
    if (step == loopStepReference) {
        announce(*this, "loopStepReference_changed");
        announce(*this, "changed");
    }
    return step;
}

void Animation::insertAnimationStepsItem(unsigned int index, AnimationStep* item)
{
    // The link made after a cut is not the list's: the step's "inserted" must
    // reach the animation only when it holds the step as its loop step.
    bool const heldOutside = stepsHeldOutside.hasCopy(item);
    if (heldOutside) {
        stepsHeldOutside.removeCopies(item);
        breakLink(item);
    }
    listInsert(*this, animationSteps, "animationSteps", index, item);
    // The loop step that was cut is the loop step again; its "inserted" went
    // unheard (a step the setter linked is heard, and told, by itself).
    if (heldOutside && item == loopStepReference) {
        announce(*this, "loopStepReference_changed");
        announce(*this, "changed");
    }
}

AnimationStep* Animation::duplicateAnimationStepsItem(unsigned int index)
{
    auto* copy = new AnimationStep(this);
    *copy = animationSteps[index];
    copy->setAnimationFixedReference(this);
    return listAddNew(*this, animationSteps, "animationSteps", index + 1, copy);
}

int Animation::findAnimationStep(AnimationStep const* step) const
{
    unsigned int const found = animationSteps.findIndex(step);
    return found == My::List<AnimationStep>::notFound ? -1 : static_cast<int>(found);
}

AnimationStep* Animation::getLoopStepReference() const
{
    return loopStepReference && findAnimationStep(loopStepReference) >= 0 ? loopStepReference : nullptr;
}

void Animation::setLoopStepReference(AnimationStep* step)
{
    if (loopStepReference && findAnimationStep(loopStepReference) < 0) {
        stepsHeldOutside.removeCopies(loopStepReference);
        breakLink(loopStepReference);
    }
    if (step) {
        // From now on the link is the reference's own.
        stepsHeldOutside.removeCopies(step);
        linkTo(step);
    }
    loopStepReference = step;
    announce(*this, "loopStepReference_changed");
    announce(*this, "changed");
}

My::List<AnimationStep*> Animation::getLoopStepReferencePossibleVals() const
{
    My::List<AnimationStep*> candidates;
    for (unsigned int i = 0; i < animationSteps.getSize(); ++i)
        candidates.add(&animationSteps[i]);
    return candidates;
}

Action* Animation::getBeforeEachStepActionsItem(unsigned int index) const
{
    return beforeEachStepActions[index].get();
}
unsigned int Animation::getBeforeEachStepActionsCount() const { return beforeEachStepActions.getSize(); }
VarChangeAction* Animation::getBeforeEachStepActionsNewVarChangeActionItem(unsigned int index)
{
    return newVarChangeActionItem(*this, beforeEachStepActions, "beforeEachStepActions", index,
                                  objectFixedReference);
}
VarChangeAction* Animation::getBeforeEachStepActionsNewVarChangeActionItem()
{
    return getBeforeEachStepActionsNewVarChangeActionItem(beforeEachStepActions.getSize());
}
NextAnimationChangeAction*
Animation::getBeforeEachStepActionsNewNextAnimationChangeActionItem(unsigned int index)
{
    return newNextAnimationChangeActionItem(*this, beforeEachStepActions, "beforeEachStepActions", index,
                                            objectFixedReference);
}
NextAnimationChangeAction* Animation::getBeforeEachStepActionsNewNextAnimationChangeActionItem()
{
    return getBeforeEachStepActionsNewNextAnimationChangeActionItem(beforeEachStepActions.getSize());
}
ConditionalAction* Animation::getBeforeEachStepActionsNewConditionalActionItem(unsigned int index)
{
    return newConditionalActionItem(*this, beforeEachStepActions, "beforeEachStepActions", index,
                                    objectFixedReference);
}
ConditionalAction* Animation::getBeforeEachStepActionsNewConditionalActionItem()
{
    return getBeforeEachStepActionsNewConditionalActionItem(beforeEachStepActions.getSize());
}
DestroyAction* Animation::getBeforeEachStepActionsNewDestroyActionItem(unsigned int index)
{
    return newDestroyActionItem(*this, beforeEachStepActions, "beforeEachStepActions", index,
                                objectFixedReference);
}
DestroyAction* Animation::getBeforeEachStepActionsNewDestroyActionItem()
{
    return getBeforeEachStepActionsNewDestroyActionItem(beforeEachStepActions.getSize());
}
void Animation::removeBeforeEachStepActionsItem(unsigned int index)
{
    listRemove(*this, beforeEachStepActions, "beforeEachStepActions", index);
}
void Animation::moveBeforeEachStepActionsItem(unsigned int from, unsigned int to)
{
    listMove(*this, beforeEachStepActions, "beforeEachStepActions", from, to);
}
My::IPoly<Action>* Animation::cutBeforeEachStepActionsItem(unsigned int index)
{
    return listCut(*this, beforeEachStepActions, "beforeEachStepActions", index);
}
void Animation::insertBeforeEachStepActionsItem(unsigned int index, My::IPoly<Action>* item)
{
    listInsert(*this, beforeEachStepActions, "beforeEachStepActions", index, item);
}
Action* Animation::duplicateBeforeEachStepActionsItem(unsigned int index)
{
    return duplicateActionItem(*this, beforeEachStepActions, "beforeEachStepActions", index);
}
Action* Animation::getAfterEachStepActionsItem(unsigned int index) const
{
    return afterEachStepActions[index].get();
}
unsigned int Animation::getAfterEachStepActionsCount() const { return afterEachStepActions.getSize(); }
VarChangeAction* Animation::getAfterEachStepActionsNewVarChangeActionItem(unsigned int index)
{
    return newVarChangeActionItem(*this, afterEachStepActions, "afterEachStepActions", index,
                                  objectFixedReference);
}
VarChangeAction* Animation::getAfterEachStepActionsNewVarChangeActionItem()
{
    return getAfterEachStepActionsNewVarChangeActionItem(afterEachStepActions.getSize());
}
NextAnimationChangeAction*
Animation::getAfterEachStepActionsNewNextAnimationChangeActionItem(unsigned int index)
{
    return newNextAnimationChangeActionItem(*this, afterEachStepActions, "afterEachStepActions", index,
                                            objectFixedReference);
}
NextAnimationChangeAction* Animation::getAfterEachStepActionsNewNextAnimationChangeActionItem()
{
    return getAfterEachStepActionsNewNextAnimationChangeActionItem(afterEachStepActions.getSize());
}
ConditionalAction* Animation::getAfterEachStepActionsNewConditionalActionItem(unsigned int index)
{
    return newConditionalActionItem(*this, afterEachStepActions, "afterEachStepActions", index,
                                    objectFixedReference);
}
ConditionalAction* Animation::getAfterEachStepActionsNewConditionalActionItem()
{
    return getAfterEachStepActionsNewConditionalActionItem(afterEachStepActions.getSize());
}
DestroyAction* Animation::getAfterEachStepActionsNewDestroyActionItem(unsigned int index)
{
    return newDestroyActionItem(*this, afterEachStepActions, "afterEachStepActions", index,
                                objectFixedReference);
}
DestroyAction* Animation::getAfterEachStepActionsNewDestroyActionItem()
{
    return getAfterEachStepActionsNewDestroyActionItem(afterEachStepActions.getSize());
}
void Animation::removeAfterEachStepActionsItem(unsigned int index)
{
    listRemove(*this, afterEachStepActions, "afterEachStepActions", index);
}
void Animation::moveAfterEachStepActionsItem(unsigned int from, unsigned int to)
{
    listMove(*this, afterEachStepActions, "afterEachStepActions", from, to);
}
My::IPoly<Action>* Animation::cutAfterEachStepActionsItem(unsigned int index)
{
    return listCut(*this, afterEachStepActions, "afterEachStepActions", index);
}
void Animation::insertAfterEachStepActionsItem(unsigned int index, My::IPoly<Action>* item)
{
    listInsert(*this, afterEachStepActions, "afterEachStepActions", index, item);
}
Action* Animation::duplicateAfterEachStepActionsItem(unsigned int index)
{
    return duplicateActionItem(*this, afterEachStepActions, "afterEachStepActions", index);
}

template <class Archive> void Animation::save(Archive& ar, unsigned int) const
{
    Object* object = const_cast<Object*>(objectFixedReference);
    NameString* heldName = const_cast<NameString*>(name.get());
    ar << object;
    ar << heldName;
    saveActionList(ar, beforeEachStepActions, ActionKindTags::ObjectList);
    writeCount(ar, animationSteps.getSize());
    for (unsigned int i = 0; i < animationSteps.getSize(); ++i) {
        AnimationStep* step = &animationSteps[i];
        ar << step;
    }
    saveActionList(ar, afterEachStepActions, ActionKindTags::ObjectList);
    AnimationStep* loop = getLoopStepReference();
    ar << loop;
}

template <class Archive> void Animation::load(Archive& ar, unsigned int)
{
    try {
        LoadingItem<Archive> loading(ar, this);
        Object* object = readEnclosingParent<Object>(ar, "objectFixedReference");
        std::unique_ptr<NameString> readName = readOwned<NameString>(ar, "name");
        ActionItems before = loadActionList(ar, ActionKindTags::ObjectList, "beforeEachStepActions");
        unsigned int const count = readCount(ar, "animationSteps");
        std::vector<std::unique_ptr<AnimationStep>> steps;
        for (unsigned int i = 0; i < count; ++i)
            steps.push_back(readOwned<AnimationStep>(ar, "animationSteps"));
        ActionItems after = loadActionList(ar, ActionKindTags::ObjectList, "afterEachStepActions");
        // The loop step is one of the steps just read, or none.
        AnimationStep* loop = readReference<AnimationStep>(ar, "loopStepReference");
        bool loopKnown = loop == nullptr;
        for (auto const& step : steps)
            loopKnown = loopKnown || step.get() == loop;
        if (!loopKnown)
            throwArchiveError("Invalid 'loopStepReference'!");

        objectFixedReference = object;
        replaceOwned(*this, name, std::move(readName));
        announceReconstructed(*this, "name");
        replaceActionItems(*this, beforeEachStepActions, "beforeEachStepActions", std::move(before));
        while (animationSteps.getSize() != 0)
            removeAnimationStepsItem(0);
        for (unsigned int i = 0; i < steps.size(); ++i)
            insertAnimationStepsItem(i, steps[i].release());
        replaceActionItems(*this, afterEachStepActions, "afterEachStepActions", std::move(after));
        setLoopStepReference(loop);
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(Animation)

} // namespace Tavik
