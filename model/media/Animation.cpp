/*
 * Keeps an animation's steps, the action lists run around each step, and an optional loop step,
 * and tells listeners about changes to them. The loop step is a plain pointer that survives a cut
 * of its step, so getLoopStepReference reports it only while the step is in the list.
 * stepsHeldOutside remembers the steps whose link was made by cutOut, which lets a returning step
 * or the setter take that link over. During a re-insertion, entering must run before inserted,
 * because stepReturning carries the result from one to the other.
 */
#include "model/media/Animation.h"

#include "model/actions/ConditionalAction.h"
#include "model/actions/DestroyAction.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/archive/ObjectArchive.h"
#include "model/core/ActionListMember.h"
#include "model/core/ItemListDefs.h"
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
    // The animation listens to itself, which is what makes the branch for its own events in
    // handleNotification run.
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
    // All lists drop their links before any of them is cleared, so that items dying further down
    // do not call back into an animation that is being taken apart.
    beforeEachStepActions.breakLinks();
    animationSteps.breakLinks();
    afterEachStepActions.breakLinks();
    // Steps cut out of the list are still linked: they hear this and drop
    // their animation.
    announce(*this, "deleting");
    afterEachStepActions.items().clear();
    animationSteps.items().clear();
    beforeEachStepActions.items().clear();
    name.clean();
}

void Animation::handleNotification(Linkable const* sender, Event event)
{
    EventName const& what = event.name;
    // The destructor's own "deleting" also arrives here through the link to itself, and the second
    // test keeps it out.
    if (what == "deleting" && sender != this) {
        if (sender == loopStepReference)
            loopStepReference = nullptr;
        // An object that ends leaves no parent to follow.
        if (objectFixedReference && sender == objectFixedReference)
            objectFixedReference = nullptr;
        // The index advances only when nothing was removed, because a removal moves the next entry
        // into the same place. With A, B and C held and B ending, i stays at 1 and C is looked at
        // next.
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
        beforeEachStepActions.reannounceChange(sender);
        animationSteps.reannounceChange(sender);
        afterEachStepActions.reannounceChange(sender);
    }
    if (sender == this) {
        // The candidates for the loop step are the items of animationSteps, so an event about that
        // list concerns loopStepReference as well.
        announceSourceEvent(*this, "animationSteps", "loopStepReference", event);
    }
    // The last test silences a loop step that has been cut: it is still linked and heard, but the
    // reference reads as none meanwhile.
    if (what == "changed" && loopStepReference && sender == loopStepReference && getLoopStepReference())
        announce(*this, "loopStepReference_objectChanged");
    // The pointer itself does not change here, yet what getLoopStepReference returns does, so
    // listeners are told.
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
    checkActionItems(beforeEachStepActions.items(), "beforeEachStepActions");
    for (unsigned int i = 0; i < animationSteps.count(); ++i) {
        try {
            animationSteps.item(i)->check();
        } catch (My::Exception const& e) {
            // The prefix adds the path to the failing item: an error "X" from the third step
            // becomes "<animationSteps>[2]::X".
            throw My::Exception("<animationSteps>[" + My::toString<unsigned int>(i) + "]::" + e.what());
        }
    }
    checkActionItems(afterEachStepActions.items(), "afterEachStepActions");
    // Tested last, so a faulty name or action is reported before the lack of steps.
    if (animationSteps.count() == 0)
        throw My::Exception("Animation must have at least one step!");
}

AnimationRunner* Animation::compile(ObjectRunner* objectRunner) const
{
    // Steps receive the runner's raw address while it is still being filled. That address stays
    // valid after release(), which gives up ownership without moving the object.
    auto runner = std::make_unique<AnimationRunner>();
    runner->objectRunner = objectRunner;
    runner->name.set(name.get()->compile());
    compileActionItems(beforeEachStepActions.items(), objectRunner, runner->beforeEachStepActions);
    for (unsigned int i = 0; i < animationSteps.count(); ++i)
        runner->animationSteps.addOwn(animationSteps.item(i)->compile(runner.get()));
    compileActionItems(afterEachStepActions.items(), objectRunner, runner->afterEachStepActions);
    // The reference is turned into a position among the current steps. With steps A, B and C and B
    // as the loop step the index is 1; with no loop step, or one that has been cut, it is -1.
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
    beforeEachStepActions.copyFrom(other.beforeEachStepActions);
    animationSteps.copyFrom(other.animationSteps);
    afterEachStepActions.copyFrom(other.afterEachStepActions);
    // Cleared first, so that a source without a loop step leaves none here either.
    setLoopStepReference(nullptr);
    linkTo(this);
    for (unsigned int i = 0; i < animationSteps.count(); ++i)
        animationSteps.item(i)->setAnimationFixedReference(this);
    // The source's pointer names one of its own steps, so the choice is carried over by position:
    // if its loop step is item 1, this animation takes its own item 1.
    int const loop = other.findAnimationStep(other.getLoopStepReference());
    if (other.getLoopStepReference() && loop >= 0)
        setLoopStepReference(animationSteps.item(static_cast<unsigned int>(loop)));
}

void Animation::linkToObject()
{
    linkActionItemsToObject(beforeEachStepActions.items());
    for (unsigned int i = 0; i < animationSteps.count(); ++i)
        animationSteps.item(i)->linkToObject();
    linkActionItemsToObject(afterEachStepActions.items());
}

void Animation::madeNew(AnimationStep& step)
{
    // The first step created becomes the loop step by default. A second one finds a count of 2 and
    // leaves the choice alone, even if it was set to none.
    if (!getLoopStepReference() && animationSteps.count() == 1)
        setLoopStepReference(&step);
}

void Animation::cutOut(AnimationStep& step)
{
    // Linked again after its "cut": if the step dies outside the list, the
    // loop step does not dangle, and if the animation dies first, the step
    // drops its animation.
    if (!isLinkedTo(&step)) {
        linkTo(&step);
        stepsHeldOutside.add(&step);
    }
    // The loop step now reads as none: told, as every change of it is.
    if (&step == loopStepReference) {
        announce(*this, "loopStepReference_changed");
        announce(*this, "changed");
    }
}

void Animation::entering(AnimationStep& step)
{
    // A copy of a step names the source's animation until it enters here.
    step.setAnimationFixedReference(this);
    // The link made after a cut is not the list's: the step's "inserted" must
    // reach the animation only when it holds the step as its loop step.
    stepReturning = stepsHeldOutside.hasCopy(&step);
    if (stepReturning) {
        stepsHeldOutside.removeCopies(&step);
        breakLink(&step);
    }
}

void Animation::inserted(AnimationStep& step)
{
    // The loop step that was cut is the loop step again; its "inserted" went
    // unheard (a step the setter linked is heard, and told, by itself).
    if (stepReturning && &step == loopStepReference) {
        announce(*this, "loopStepReference_changed");
        announce(*this, "changed");
    }
    stepReturning = false;
}

int Animation::findAnimationStep(AnimationStep const* step) const
{
    // The list's notFound is an unsigned value; turning it into -1 lets callers test with a plain
    // sign check.
    unsigned int const found = animationSteps.items().findIndex(step);
    return found == My::List<AnimationStep>::notFound ? -1 : static_cast<int>(found);
}

AnimationStep* Animation::getLoopStepReference() const
{
    return loopStepReference && findAnimationStep(loopStepReference) >= 0 ? loopStepReference : nullptr;
}

void Animation::setLoopStepReference(AnimationStep* step)
{
    // A former loop step outside the list loses its link here, while one still in the list keeps
    // it for the list's sake. Setting the same outside step again breaks the link and then makes
    // it anew.
    if (loopStepReference && findAnimationStep(loopStepReference) < 0) {
        stepsHeldOutside.removeCopies(loopStepReference);
        breakLink(loopStepReference);
    }
    if (step) {
        // From now on the link is the reference's own.
        stepsHeldOutside.removeCopies(step);
        linkTo(step);
    }
    // Stored before the announcements, so that a listener asking for the loop step gets the new
    // one.
    loopStepReference = step;
    announce(*this, "loopStepReference_changed");
    announce(*this, "changed");
}

My::List<AnimationStep*> Animation::getLoopStepReferencePossibleVals() const
{
    My::List<AnimationStep*> candidates;
    for (unsigned int i = 0; i < animationSteps.count(); ++i)
        candidates.add(animationSteps.item(i));
    return candidates;
}

template <class Archive> void Animation::save(Archive& ar, unsigned int) const
{
    OwnActionTrees<Archive> trees(ar);
    Object* object = const_cast<Object*>(objectFixedReference);
    NameString* heldName = const_cast<NameString*>(name.get());
    writePointer(ar, object);
    writePointer(ar, heldName);
    saveActionList(ar, beforeEachStepActions.items(), ActionKindTags::ObjectList);
    writeCount(ar, animationSteps.count());
    for (unsigned int i = 0; i < animationSteps.count(); ++i) {
        AnimationStep* step = animationSteps.item(i);
        writePointer(ar, step);
    }
    saveActionList(ar, afterEachStepActions.items(), ActionKindTags::ObjectList);
    // Written through the getter and not from the field: a cut loop step is saved as null, whereas
    // its pointer would match none of the saved steps and make load throw.
    AnimationStep* loop = getLoopStepReference();
    writePointer(ar, loop);
}

template <class Archive> void Animation::load(Archive& ar, unsigned int)
{
    try {
        LoadingItem<Archive> loading(ar, this);
        OwnActionTrees<Archive> trees(ar);
        Object* object = readEnclosingParent<Object>(ar, "objectFixedReference");
        std::unique_ptr<NameString> readName = readOwned<NameString>(ar, "name");
        ActionItems before = loadActionList(ar, ActionKindTags::ObjectList, "beforeEachStepActions");
        unsigned int const count = readCount(ar, "animationSteps");
        // Owning the steps locally frees those already read if a later read fails, before any
        // member of the animation has been touched.
        std::vector<std::unique_ptr<AnimationStep>> steps;
        for (unsigned int i = 0; i < count; ++i)
            steps.push_back(readOwned<AnimationStep>(ar, "animationSteps"));
        ActionItems after = loadActionList(ar, ActionKindTags::ObjectList, "afterEachStepActions");
        // The loop step is one of the steps just read, or none.
        AnimationStep* loop = readReference<AnimationStep>(ar, "loopStepReference");
        // Null counts as known, as an animation may have no loop step.
        bool loopKnown = loop == nullptr;
        for (auto const& step : steps)
            loopKnown = loopKnown || step.get() == loop;
        if (!loopKnown)
            throwArchiveError("Invalid 'loopStepReference'!");

        objectFixedReference = object;
        replaceOwned(*this, name, std::move(readName));
        announceReconstructed(*this, "name");
        beforeEachStepActions.replaceWith(std::move(before));
        animationSteps.replaceWith(steps);
        afterEachStepActions.replaceWith(std::move(after));
        // Set after the new steps are in the list, because the getter accepts only a step that it
        // finds there.
        setLoopStepReference(loop);
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(Animation)

template class ItemList<AnimationStep, Animation>;

} // namespace Tavik
