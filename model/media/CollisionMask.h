/*
 * Declares a mask with its picture size and a link back to the wrapper that holds it. The mask and
 * size normally change together through set, which tells listeners; the wrapper pointer is changed
 * separately by the owner. Archiving goes through the members that the archive macro adds, and
 * compile yields the runtime counterpart.
 */
#ifndef TAVIK_COLLISIONMASK_H
#define TAVIK_COLLISIONMASK_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"

#include "foundation/CollisionMask.h"

#include <string>

namespace Tavik {

class AnimationStepCollisionMasksWrapper;
class AnimationStepCollisionMasksWrapperRunner;
class CollisionMaskRunner;

// The mask that an animation step keeps for one collision layer, with the
// size of the picture it was made from.
class CollisionMask : public Linkable
{
public:
    explicit CollisionMask(AnimationStepCollisionMasksWrapper const* wrapper = nullptr);
    CollisionMask(CollisionMask const& other);
    CollisionMask& operator=(CollisionMask const& other);
    ~CollisionMask() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual CollisionMaskRunner* compile(AnimationStepCollisionMasksWrapperRunner* wrapperRunner) const;
    virtual std::string represent() const;

    void copy(CollisionMask const& other);
    AnimationStepCollisionMasksWrapper const* getAnimationStepCollisionMasksWrapperFixedReference() const
    {
        return animationStepCollisionMasksWrapperFixedReference;
    }
    // The owning wrapper points a copied item back at itself.
    void
    setAnimationStepCollisionMasksWrapperFixedReference(AnimationStepCollisionMasksWrapper const* wrapper)
    {
        animationStepCollisionMasksWrapperFixedReference = wrapper;
    }
    void set(My::CollisionMask const& newMask, int newWidth, int newHeight);
    // Edits made through this reference are not announced and leave width and height as they were;
    // set does both jobs.
    My::CollisionMask& get() { return mask; }
    My::CollisionMask const& get() const { return mask; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }

    TAVIK_ARCHIVE_MEMBERS

private:
    // Not owned: the destructor leaves it alone, and it may be null, as it is by default.
    AnimationStepCollisionMasksWrapper const* animationStepCollisionMasksWrapperFixedReference = nullptr;
    My::CollisionMask mask;
    // Both sides stay 0 until set, copy or load supplies a size.
    int height = 0;
    int width = 0;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::CollisionMask)
TAVIK_ARCHIVE_BUILT(Tavik::CollisionMask)

#endif
