#ifndef TAVIK_ANIMATIONSTEPCOLLISIONMASKSWRAPPER_H
#define TAVIK_ANIMATIONSTEPCOLLISIONMASKSWRAPPER_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"

#include "foundation/List.h"
#include "foundation/Owner.h"

#include <string>
#include <utility>

namespace Tavik {

class AnimationStep;
class AnimationStepCollisionMasksWrapperRunner;
class AnimationStepRunner;
class CollisionLayer;
class CollisionMask;
class Object;

// The mask of each collision layer of the step's object while the step is
// shown. Keys are never stored: they are the object's layers at each use.
class AnimationStepCollisionMasksWrapper : public Linkable
{
public:
    explicit AnimationStepCollisionMasksWrapper(AnimationStep const* step = nullptr);
    AnimationStepCollisionMasksWrapper(AnimationStepCollisionMasksWrapper const& other);
    AnimationStepCollisionMasksWrapper& operator=(AnimationStepCollisionMasksWrapper const& other);
    ~AnimationStepCollisionMasksWrapper() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual AnimationStepCollisionMasksWrapperRunner* compile(AnimationStepRunner* stepRunner) const;
    virtual std::string represent() const;

    void copy(AnimationStepCollisionMasksWrapper const& other);
    AnimationStep const* getAnimationStepFixedReference() const { return animationStepFixedReference; }
    // The owning step points a copied or loaded wrapper at itself.
    void setAnimationStepFixedReference(AnimationStep const* step);
    // Links the wrapper to its step, the step's animation and the animation's
    // object, as far as each is known, as its construction does.
    void linkToObject();
    My::List<CollisionLayer*> getCollisionLayerCollisionMaskMappingKeys() const;
    // Made on first request; throws for a layer that is not a current key.
    CollisionMask* getCollisionLayerCollisionMaskMappingValue(CollisionLayer* layer);
    // The number of stored pairs, current keys or not.
    unsigned int getStoredPairCount() const { return collisionLayerCollisionMaskMapping.getSize(); }

    TAVIK_ARCHIVE_MEMBERS

private:
    using Pair = std::pair<CollisionLayer*, My::Owner<CollisionMask>>;

    Object const* getObject() const;
    CollisionMask* findValue(CollisionLayer const* layer) const;
    void linkChain();
    void dropPairs();

    AnimationStep const* animationStepFixedReference = nullptr;
    My::List<Pair> collisionLayerCollisionMaskMapping;
    // Set while the wrapper dies, and once its step's animation or object
    // announced its end: no parent chain is followed after that.
    bool dying = false;
    bool chainLost = false;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::AnimationStepCollisionMasksWrapper)
TAVIK_ARCHIVE_BUILT(Tavik::AnimationStepCollisionMasksWrapper)

#endif
