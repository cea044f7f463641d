/*
 * Implements a step that borrows an image and a sound from its object's lists and owns its
 * collision mask wrapper and its actions. The object is not stored but reached through the
 * animation, so the animation must be set before links are made or candidates asked for. Changes
 * of the image, the sound and the wrapper arrive in handleNotification and go out again as changes
 * of the step. Compiling turns the two references into positions in the object's lists. Copying
 * and loading both end by giving the wrapper this step as its parent.
 */
#include "model/media/AnimationStep.h"

#include "model/actions/ConditionalAction.h"
#include "model/actions/DestroyAction.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/archive/ObjectArchive.h"
#include "model/core/ActionListMember.h"
#include "model/core/ListMember.h"
#include "model/media/Animation.h"
#include "model/media/AnimationStepCollisionMasksWrapper.h"
#include "model/media/Image.h"
#include "model/media/Sound.h"
#include "model/object/Object.h"
#include "runtime/ActionRunner.h"
#include "runtime/AnimationRunner.h"
#include "runtime/AnimationStepRunner.h"

#include "foundation/Exception.h"
#include "foundation/String.h"

#include <memory>

namespace Tavik {

namespace {

// Turns the unsigned search result into a signed index with -1 for "none". For the candidates a,
// b, c the target c gives 2, while an image that is not among the object's own gives -1.
template <class T> int indexIn(My::List<T*> const& candidates, T* target)
{
    unsigned int const found = candidates.findFirst(target);
    return found == My::List<T*>::notFound ? -1 : static_cast<int>(found);
}

} // namespace

// The animation is known before the wrapper is made: the wrapper follows the
// whole chain up to the object (its layers are the wrapper's keys).
AnimationStep::AnimationStep(Animation const* animation)
    : animationFixedReference(animation), collisionMasks(new AnimationStepCollisionMasksWrapper(this))
{
    linkChain();
    linkTo(collisionMasks.get());
    // The wrapper was made before the step knew its animation: it hears the
    // object's layers from here on, as a copied or loaded one does.
    collisionMasks.get()->linkToObject();
}

// The Linkable base is built afresh, so none of the other step's links come along. The pointers
// start as null by their initializers, which lets copy unlink former targets without a special
// case.
AnimationStep::AnimationStep(AnimationStep const& other) : Linkable() { copy(other); }

AnimationStep& AnimationStep::operator=(AnimationStep const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

AnimationStep::~AnimationStep()
{
    // The links to the wrapper and the actions go first, so that the step does not react to their
    // end. "deleting" is announced while the step is still whole, because the wrapper listens to
    // it and asks the step for its animation at that moment. Only then are the parts destroyed.
    if (collisionMasks.get())
        breakLink(collisionMasks.get());
    actions.breakLinks();
    announce(*this, "deleting");
    actions.items().clear();
    collisionMasks.clean();
}

void AnimationStep::linkChain()
{
    // The step listens to itself too, which is why handleNotification tests the sender when it
    // hears "deleting".
    linkTo(this);
    Animation* animation = const_cast<Animation*>(animationFixedReference);
    // Without an animation only the link to itself is made. The rest follows when
    // setAnimationFixedReference or linkToObject runs this again.
    if (!animation)
        return;
    linkTo(animation);
    if (Object* object = const_cast<Object*>(animation->getObjectFixedReference()))
        linkTo(object);
}

void AnimationStep::linkToObject()
{
    linkChain();
    if (collisionMasks.get())
        collisionMasks.get()->linkToObject();
    linkActionItemsToObject(actions.items());
}

Object const* AnimationStep::getObject() const
{
    return animationFixedReference ? animationFixedReference->getObjectFixedReference() : nullptr;
}

void AnimationStep::setAnimationFixedReference(Animation const* animation)
{
    if (animation == animationFixedReference)
        return;
    // Links to the former parents end when the step gets another animation.
    if (Animation* old = const_cast<Animation*>(animationFixedReference)) {
        Object const* oldObject = old->getObjectFixedReference();
        breakLink(old);
        // The link to the object stays when the new animation belongs to the same object. Moving a
        // step between two animations of one object thus breaks one link, and setting null breaks
        // both.
        if (oldObject && (!animation || animation->getObjectFixedReference() != oldObject))
            breakLink(const_cast<Object*>(oldObject));
    }
    animationFixedReference = animation;
    linkChain();
    if (collisionMasks.get()) {
        // The wrapper ignores a call with the step it already has. Going through null makes it
        // drop its old state and link itself again along the new animation and object.
        collisionMasks.get()->setAnimationStepFixedReference(nullptr);
        collisionMasks.get()->setAnimationStepFixedReference(this);
    }
}

Image* AnimationStep::getImageReference() const
{
    // The stored image counts only while it is in the object's list. If it is cut from there, this
    // gives null, yet the pointer is kept, so the reference works again once the image is inserted
    // back.
    return getImageReferencePossibleVals().hasCopy(imageReference) ? imageReference : nullptr;
}

void AnimationStep::setImageReference(Image* image)
{
    // The old link is broken before the new one is made, so setting the same image again still
    // leaves it linked. Both announcements go out even if the image did not change.
    if (imageReference)
        breakLink(imageReference);
    if (image)
        linkTo(image);
    imageReference = image;
    announce(*this, "imageReference_changed");
    announce(*this, "changed");
}

My::List<Image*> AnimationStep::getImageReferencePossibleVals() const
{
    My::List<Image*> candidates;
    // A step without an object has no candidates, so getImageReference then gives null whatever is
    // stored.
    if (Object const* object = getObject())
        for (unsigned int i = 0; i < object->getImagesCount(); ++i)
            candidates.add(object->getImagesItem(i));
    return candidates;
}

Sound* AnimationStep::getSoundReference() const
{
    return getSoundReferencePossibleVals().hasCopy(soundReference) ? soundReference : nullptr;
}

void AnimationStep::setSoundReference(Sound* sound)
{
    if (soundReference)
        breakLink(soundReference);
    if (sound)
        linkTo(sound);
    soundReference = sound;
    announce(*this, "soundReference_changed");
    announce(*this, "changed");
}

My::List<Sound*> AnimationStep::getSoundReferencePossibleVals() const
{
    My::List<Sound*> candidates;
    if (Object const* object = getObject())
        for (unsigned int i = 0; i < object->getSoundsCount(); ++i)
            candidates.add(object->getSoundsItem(i));
    return candidates;
}

void AnimationStep::handleNotification(Linkable const* sender, Event event)
{
    EventName const& name = event.name;
    if (name == "deleting" && sender != this) {
        // The sender is being destroyed, so it is only compared and never followed. Returning
        // afterwards keeps the code below from asking a dying parent for its lists.
        if (sender == imageReference)
            imageReference = nullptr;
        if (sender == soundReference)
            soundReference = nullptr;
        // An animation that ends leaves no parent to follow.
        if (sender == animationFixedReference)
            animationFixedReference = nullptr;
        return;
    }

    Object const* object = getObject();
    bool const fromObject = object && sender == object;
    if (fromObject) {
        announceSourceEvent(*this, "images", "imageReference", event);
    }
    // An image that is not in the object's list at the moment does not count as the step's image,
    // so its changes are not passed on.
    if (name == "changed" && imageReference && sender == imageReference && getImageReference())
        announce(*this, "imageReference_objectChanged");
    // The stored pointer stays the same here, but the result of getImageReference switches between
    // the image and null. For listeners that is a new value.
    if ((name == "cut" || name == "inserted") && imageReference && sender == imageReference) {
        announce(*this, "imageReference_changed");
        announce(*this, "changed");
    }

    if (fromObject) {
        announceSourceEvent(*this, "sounds", "soundReference", event);
    }
    if (name == "changed" && soundReference && sender == soundReference && getSoundReference())
        announce(*this, "soundReference_objectChanged");
    if ((name == "cut" || name == "inserted") && soundReference && sender == soundReference) {
        announce(*this, "soundReference_changed");
        announce(*this, "changed");
    }

    if (name == "changed" && collisionMasks.get() && sender == collisionMasks.get()) {
        announce(*this, "collisionMasks_changed");
        announce(*this, "changed");
    }
    if (name == "changed")
        actions.reannounceChange(sender);
}

void AnimationStep::check() const
{
    try {
        collisionMasks.get()->check();
    } catch (My::Exception const& e) {
        // Each level puts its member in front, so the message becomes a path. A fault "x" in the
        // mask of the layer "body" arrives here as
        // "<collisionLayerCollisionMaskMapping>['body']::x" and leaves with "<collisionMasks>::"
        // before it.
        throw My::Exception("<collisionMasks>::" + e.what());
    }
    checkActionItems(actions.items(), "actions");
}

AnimationStepRunner* AnimationStep::compile(AnimationRunner* animationRunner) const
{
    // The smart pointer frees the half-built runner if compiling the masks or the actions throws.
    // After release the caller owns it.
    auto runner = std::make_unique<AnimationStepRunner>();
    runner->animationRunner = animationRunner;
    // The index refers to the object's list as it is now. A missing image, or one that is not the
    // object's, becomes -1.
    runner->imageIndex = indexIn(getImageReferencePossibleVals(), imageReference);
    runner->soundIndex = indexIn(getSoundReferencePossibleVals(), soundReference);
    runner->collisionMasks.set(collisionMasks.get()->compile(runner.get()));
    compileActionItems(actions.items(), animationRunner ? animationRunner->objectRunner : nullptr,
                       runner->actions);
    return runner.release();
}

std::string AnimationStep::represent() const
{
    // Counts from 1 for display: the first step has position 0 and becomes number 1. A step that
    // has no animation or is not in its list has position -1 and shows as number 0.
    int const position = animationFixedReference ? animationFixedReference->findAnimationStep(this) : -1;
    // The degree sign in Latin-1, as the model has always stored it.
    return std::string("step n") + '\xB0' + My::toString<int>(position + 1);
}

void AnimationStep::copy(AnimationStep const& other)
{
    animationFixedReference = other.animationFixedReference;
    setImageReference(other.imageReference);
    linkChain();
    setSoundReference(other.soundReference);
    linkChain();
    collisionMasks = other.collisionMasks;
    linkTo(collisionMasks.get());
    announceReconstructed(*this, "collisionMasks");
    actions.copyFrom(other.actions);
    // The wrapper's copy takes over the other step as its parent, so it has to be moved to this
    // one.
    collisionMasks.get()->setAnimationStepFixedReference(this);
}

template <class Archive> void AnimationStep::save(Archive& ar, unsigned int) const
{
    Animation* animation = const_cast<Animation*>(animationFixedReference);
    // Takes the filtered value, not the stored one: an image outside the object's list is saved as
    // null. The order of the writes has to match the order of the reads in load.
    Image* image = getImageReference();
    Sound* sound = getSoundReference();
    AnimationStepCollisionMasksWrapper* wrapper =
        const_cast<AnimationStepCollisionMasksWrapper*>(collisionMasks.get());
    writePointer(ar, animation);
    writePointer(ar, image);
    writePointer(ar, sound);
    writePointer(ar, wrapper);
    saveActionList(ar, actions.items(), ActionKindTags::ObjectList);
}

template <class Archive> void AnimationStep::load(Archive& ar, unsigned int)
{
    try {
        LoadingItem<Archive> loading(ar, this);
        Animation* animation = readEnclosingParent<Animation>(ar, "animationFixedReference");
        // The object's lists come later in its record: the object checks that
        // the image and the sound are its own.
        Image* image = readReference<Image>(ar, "imageReference");
        Sound* sound = readReference<Sound>(ar, "soundReference");
        std::unique_ptr<AnimationStepCollisionMasksWrapper> wrapper =
            readOwned<AnimationStepCollisionMasksWrapper>(ar, "collisionMasks");
        ActionItems readActions = loadActionList(ar, ActionKindTags::ObjectList, "actions");

        // Everything has been read into locals before the first member changes, so a record that
        // breaks off earlier leaves the members as they were.
        animationFixedReference = animation;
        setImageReference(image);
        setSoundReference(sound);
        replaceOwned(*this, collisionMasks, std::move(wrapper));
        announceReconstructed(*this, "collisionMasks");
        // The step and its wrapper hear their object's list events from now on.
        linkChain();
        // The wrapper read this step as its parent while the step did not know its animation yet.
        // Null first gets past its test for the same step, so that it links to the whole chain
        // now.
        collisionMasks.get()->setAnimationStepFixedReference(nullptr);
        collisionMasks.get()->setAnimationStepFixedReference(this);
        actions.replaceWith(std::move(readActions));
    } catch (...) {
        // This may destroy the step itself, so nothing may touch a member between here and the
        // rethrow.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(AnimationStep)

} // namespace Tavik
