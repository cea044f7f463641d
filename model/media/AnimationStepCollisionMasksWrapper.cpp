/*
 * Maps each collision layer of the object to the collision mask a step has for it. The layers are
 * never stored as a list of their own: they are read from the object through step and animation,
 * and that order gives the indices in announcements and runners. Masks are made on demand by
 * getCollisionLayerCollisionMaskMappingValue, which handleNotification calls for all layers, while
 * the const methods treat a missing mask as a default one. The flags dying and chainLost stop the
 * way up to the object once a parent may be gone.
 */
#include "model/media/AnimationStepCollisionMasksWrapper.h"

#include "model/archive/ObjectArchive.h"
#include "model/media/Animation.h"
#include "model/media/AnimationStep.h"
#include "model/media/CollisionLayer.h"
#include "model/media/CollisionMask.h"
#include "model/object/Object.h"
#include "runtime/AnimationStepCollisionMasksWrapperRunner.h"
#include "runtime/CollisionMaskRunner.h"

#include "foundation/Exception.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Tavik {

AnimationStepCollisionMasksWrapper::AnimationStepCollisionMasksWrapper(AnimationStep const* step)
    : animationStepFixedReference(step)
{
    linkTo(this);
    linkChain();
}

AnimationStepCollisionMasksWrapper::AnimationStepCollisionMasksWrapper(
    AnimationStepCollisionMasksWrapper const& other)
    : Linkable()
{
    copy(other);
}

AnimationStepCollisionMasksWrapper&
AnimationStepCollisionMasksWrapper::operator=(AnimationStepCollisionMasksWrapper const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

AnimationStepCollisionMasksWrapper::~AnimationStepCollisionMasksWrapper()
{
    // Nothing that is announced from here on may create pairs or follow the
    // parents, which may be dying themselves.
    dying = true;
    for (unsigned int i = 0; i < collisionLayerCollisionMaskMapping.getSize(); ++i)
        breakLink(collisionLayerCollisionMaskMapping[i].second.get());
    announce(*this, "deleting");
    // The masks live until the listeners have heard "deleting".
    collisionLayerCollisionMaskMapping.clear();
}

// Links to every parent on the way up and stops at the first one missing. The links are what lets
// handleNotification learn that a parent ends, so this has to run again whenever the chain grows.
void AnimationStepCollisionMasksWrapper::linkChain()
{
    AnimationStep* step = const_cast<AnimationStep*>(animationStepFixedReference);
    if (!step)
        return;
    linkTo(step);
    Animation* animation = const_cast<Animation*>(step->getAnimationFixedReference());
    if (!animation)
        return;
    linkTo(animation);
    if (Object* object = const_cast<Object*>(animation->getObjectFixedReference()))
        linkTo(object);
}

void AnimationStepCollisionMasksWrapper::linkToObject() { linkChain(); }

Object const* AnimationStepCollisionMasksWrapper::getObject() const
{
    // With either flag set the parent pointers may dangle and are not followed. Null from here
    // makes the list of keys empty, so checking, compiling and saving then find no layers.
    if (dying || chainLost || !animationStepFixedReference)
        return nullptr;
    Animation const* animation = animationStepFixedReference->getAnimationFixedReference();
    return animation ? animation->getObjectFixedReference() : nullptr;
}

void AnimationStepCollisionMasksWrapper::setAnimationStepFixedReference(AnimationStep const* step)
{
    // Setting the same step again does nothing, not even clear chainLost. A caller that wants the
    // links renewed sets null first.
    if (step == animationStepFixedReference)
        return;
    // The wrapper no longer belongs to the old step: no link stays behind.
    if (animationStepFixedReference)
        breakLink(const_cast<AnimationStep*>(animationStepFixedReference));
    animationStepFixedReference = step;
    chainLost = false;
    linkChain();
}

My::List<CollisionLayer*>
AnimationStepCollisionMasksWrapper::getCollisionLayerCollisionMaskMappingKeys() const
{
    My::List<CollisionLayer*> keys;
    if (Object const* object = getObject())
        for (unsigned int i = 0; i < object->getCollisionLayersCount(); ++i)
            keys.add(object->getCollisionLayersItem(i));
    return keys;
}

CollisionMask* AnimationStepCollisionMasksWrapper::findValue(CollisionLayer const* layer) const
{
    // Null means that no mask has been made for the layer yet, not that the layer is invalid.
    for (unsigned int i = 0; i < collisionLayerCollisionMaskMapping.getSize(); ++i)
        if (collisionLayerCollisionMaskMapping[i].first == layer)
            return collisionLayerCollisionMaskMapping[i].second.get();
    return nullptr;
}

CollisionMask*
AnimationStepCollisionMasksWrapper::getCollisionLayerCollisionMaskMappingValue(CollisionLayer* layer)
{
    // Also throws for layers that used to be valid when the chain is lost, since there are no keys
    // then.
    if (!layer || !getCollisionLayerCollisionMaskMappingKeys().hasCopy(layer))
        throw My::Exception("Invalid 'collisionLayerCollisionMaskMapping' key!");
    if (CollisionMask* found = findValue(layer))
        return found;
    // The link to the layer lets its end remove the pair again.
    linkTo(layer);
    auto* item = new CollisionMask(this);
    // The pair goes in with an empty owner and the mask is set in the stored element, so the
    // pointer returned is the very one the mapping holds. With two pairs present the new one sits
    // at index 2, which is the size minus 1 after the add.
    collisionLayerCollisionMaskMapping.add(Pair(layer, My::Owner<CollisionMask>()));
    collisionLayerCollisionMaskMapping[collisionLayerCollisionMaskMapping.getSize() - 1].second.set(item);
    linkTo(item);
    return item;
}

void AnimationStepCollisionMasksWrapper::handleNotification(Linkable const* sender, Event event)
{
    if (dying)
        return;
    bool const deleting = event.name == "deleting";
    if (deleting && sender != this) {
        // The index advances only when nothing is removed. With pairs for the layers A, B and C
        // and B ending, C moves to index 1 and is looked at next.
        for (unsigned int i = 0; i < collisionLayerCollisionMaskMapping.getSize();) {
            if (collisionLayerCollisionMaskMapping[i].first == sender) {
                breakLink(collisionLayerCollisionMaskMapping[i].second.get());
                collisionLayerCollisionMaskMapping.remove(i);
            } else {
                ++i;
            }
        }
        // A parent that ends leaves the chain behind it dangling.
        AnimationStep const* step = animationStepFixedReference;
        Animation const* animation = step ? step->getAnimationFixedReference() : nullptr;
        if (!chainLost && animation &&
            (sender == animation || sender == animation->getObjectFixedReference()))
            chainLost = true;
        // Covers a step that ends without having an animation, which the test above leaves out.
        // The flag holds until another step is set, or a copy or load replaces the parent.
        if (sender == step)
            chainLost = true;
    }

    Object const* object = getObject();
    if (object && sender == object) {
        announceSourceEvent(*this, "collisionLayers", "collisionLayerCollisionMaskMappingKeys", event);
    }

    // No item is made while anything announces its end: a layer that is being
    // deleted is still in its object's list.
    if (deleting)
        return;
    // Any event other than an end fills the gaps: each layer that has no mask yet, such as one
    // just added to the object, gets one in the loop. The keys are a separate list, so new pairs
    // do not disturb it.
    My::List<CollisionLayer*> const keys = getCollisionLayerCollisionMaskMappingKeys();
    for (unsigned int i = 0; i < keys.getSize(); ++i) {
        CollisionMask* item = getCollisionLayerCollisionMaskMappingValue(keys[i]);
        if (item == sender && event.name == "changed") {
            // The index is the layer's position in the object, not in the mapping. If the mapping
            // holds B before A but the object lists A first, a change of A's mask is announced
            // with 0.
            announce(*this, "collisionLayerCollisionMaskMapping_changedValue", static_cast<int>(i));
            announce(*this, "changed");
        }
    }
}

void AnimationStepCollisionMasksWrapper::check() const
{
    My::List<CollisionLayer*> const keys = getCollisionLayerCollisionMaskMappingKeys();
    for (unsigned int i = 0; i < keys.getSize(); ++i) {
        try {
            // A const method cannot add pairs, so a default mask is checked in place of a missing
            // one.
            if (CollisionMask const* item = findValue(keys[i]))
                item->check();
            else
                CollisionMask().check();
        } catch (My::Exception const& e) {
            throw My::Exception("<collisionLayerCollisionMaskMapping>['" + keys[i]->getName()->get() +
                                "']::" + e.what());
        }
    }
}

AnimationStepCollisionMasksWrapperRunner*
AnimationStepCollisionMasksWrapper::compile(AnimationStepRunner* stepRunner) const
{
    auto runner = std::make_unique<AnimationStepCollisionMasksWrapperRunner>();
    runner->animationStepRunner = stepRunner;
    My::List<CollisionLayer*> const keys = getCollisionLayerCollisionMaskMappingKeys();
    // Exactly one mask runner is added per layer, in the object's order, so position i in the
    // runner stands for layer i. Skipping a layer without a mask would shift all later ones.
    for (unsigned int i = 0; i < keys.getSize(); ++i) {
        CollisionMask const* item = findValue(keys[i]);
        if (item)
            runner->masks.addOwn(item->compile(runner.get()));
        else
            runner->masks.addOwn(CollisionMask().compile(runner.get()));
    }
    return runner.release();
}

std::string AnimationStepCollisionMasksWrapper::represent() const { return "..."; }

void AnimationStepCollisionMasksWrapper::dropPairs()
{
    // The links are broken while the pairs still hold the pointers; after the clear there would be
    // nothing left to unlink by.
    for (unsigned int i = 0; i < collisionLayerCollisionMaskMapping.getSize(); ++i) {
        breakLink(collisionLayerCollisionMaskMapping[i].second.get());
        breakLink(collisionLayerCollisionMaskMapping[i].first);
    }
    collisionLayerCollisionMaskMapping.clear();
}

void AnimationStepCollisionMasksWrapper::copy(AnimationStepCollisionMasksWrapper const& other)
{
    // The parent is taken over from the other wrapper for now; a step that copies its wrapper sets
    // itself as parent afterwards.
    animationStepFixedReference = other.animationStepFixedReference;
    chainLost = other.chainLost;
    // Has to come before the assignment, which would otherwise overwrite the old pairs while their
    // masks and layers are still linked.
    dropPairs();
    collisionLayerCollisionMaskMapping = other.collisionLayerCollisionMaskMapping;
    linkTo(this);
    linkChain();
    // Every pair is linked to its layer, so that the layer's end drops it, and
    // every item is re-parented to this wrapper.
    for (unsigned int i = 0; i < collisionLayerCollisionMaskMapping.getSize(); ++i) {
        linkTo(collisionLayerCollisionMaskMapping[i].first);
        collisionLayerCollisionMaskMapping[i]
            .second.get()
            ->setAnimationStepCollisionMasksWrapperFixedReference(this);
        linkTo(collisionLayerCollisionMaskMapping[i].second.get());
    }
    My::List<CollisionLayer*> const keys = getCollisionLayerCollisionMaskMappingKeys();
    for (unsigned int i = 0; i < keys.getSize(); ++i)
        announce(*this, "collisionLayerCollisionMaskMapping_changedValue", static_cast<int>(i));
    // Closes the gaps the other wrapper had: if it held masks for two of three layers, the third
    // has one here as well after this loop.
    for (unsigned int i = 0; i < keys.getSize(); ++i)
        getCollisionLayerCollisionMaskMappingValue(keys[i])
            ->setAnimationStepCollisionMasksWrapperFixedReference(this);
}

template <class Archive> void AnimationStepCollisionMasksWrapper::save(Archive& ar, unsigned int) const
{
    AnimationStep* step = const_cast<AnimationStep*>(animationStepFixedReference);
    writePointer(ar, step);
    My::List<CollisionLayer*> const keys = getCollisionLayerCollisionMaskMappingKeys();
    // Counts the object's layers, not the pairs. A layer without a mask is written with a null
    // mask, and a pair whose layer is not in the object's list at the moment is left out.
    writeCount(ar, keys.getSize());
    for (unsigned int i = 0; i < keys.getSize(); ++i) {
        CollisionLayer* layer = keys[i];
        CollisionMask* item = findValue(layer);
        writePointer(ar, layer);
        writePointer(ar, item);
    }
}

template <class Archive> void AnimationStepCollisionMasksWrapper::load(Archive& ar, unsigned int)
{
    char const* const member = "collisionLayerCollisionMaskMapping";
    try {
        LoadingItem<Archive> loading(ar, this);
        AnimationStep* step = readEnclosingParent<AnimationStep>(ar, "animationStepFixedReference");
        unsigned int const count = readCount(ar, member);
        // Holds the masks until the whole record is read: if the third entry fails, the first two
        // are freed and the present pairs are untouched.
        std::vector<std::pair<CollisionLayer*, std::unique_ptr<CollisionMask>>> read;
        std::vector<CollisionLayer*> readKeys;
        for (unsigned int i = 0; i < count; ++i) {
            // The keys are the object's layers, which its record holds before
            // its animations, each once.
            CollisionLayer* layer = readReference<CollisionLayer>(ar, member);
            if (!layer || !isAdopted(ar, layer) ||
                std::find(readKeys.begin(), readKeys.end(), layer) != readKeys.end())
                throwArchiveError("Invalid 'collisionLayerCollisionMaskMapping' key!");
            readKeys.push_back(layer);
            CollisionMask* item = readReference<CollisionMask>(ar, member);
            // A null mask is valid and stands for a layer that had none when saved. Its key has
            // already been noted, so a second entry for the same layer is still refused.
            if (!item)
                continue;
            markAdopted(ar, item, member);
            read.emplace_back(layer, std::unique_ptr<CollisionMask>(item));
        }

        animationStepFixedReference = step;
        chainLost = false;
        dropPairs();
        for (auto& pair : read) {
            collisionLayerCollisionMaskMapping.add(Pair(pair.first, My::Owner<CollisionMask>()));
            CollisionMask* item = pair.second.release();
            item->setAnimationStepCollisionMasksWrapperFixedReference(this);
            collisionLayerCollisionMaskMapping[collisionLayerCollisionMaskMapping.getSize() - 1].second.set(
                item);
            linkTo(item);
            linkTo(pair.first);
        }
        // While a new step is being loaded, it sets its animation only after reading this wrapper.
        // There are no keys then and nothing is announced; the links to the parents follow when
        // the step sets itself as parent.
        My::List<CollisionLayer*> const keys = getCollisionLayerCollisionMaskMappingKeys();
        for (unsigned int i = 0; i < keys.getSize(); ++i)
            announce(*this, "collisionLayerCollisionMaskMapping_changedValue", static_cast<int>(i));
    } catch (...) {
        // May destroy this wrapper, so only the rethrow follows.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(AnimationStepCollisionMasksWrapper)

} // namespace Tavik
