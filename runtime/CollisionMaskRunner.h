#ifndef TAVIK_COLLISIONMASKRUNNER_H
#define TAVIK_COLLISIONMASKRUNNER_H

#include "foundation/CollisionMask.h"

namespace Tavik {

class AnimationStepCollisionMasksWrapperRunner;

// One pixel mask ready for the collision test, with the size of its picture.
class CollisionMaskRunner
{
public:
    CollisionMaskRunner() = default;
    virtual ~CollisionMaskRunner() = default;
    virtual void work() {}

    // Null for the two masks that an image runner holds.
    AnimationStepCollisionMasksWrapperRunner* wrapperRunner = nullptr;
    My::CollisionMask mask;
    int height = 0;
    int width = 0;
};

} // namespace Tavik

#endif
