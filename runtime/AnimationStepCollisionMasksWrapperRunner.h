#ifndef TAVIK_ANIMATIONSTEPCOLLISIONMASKSWRAPPERRUNNER_H
#define TAVIK_ANIMATIONSTEPCOLLISIONMASKSWRAPPERRUNNER_H

#include "foundation/List.h"
#include "runtime/CollisionMaskRunner.h"

namespace Tavik {

class AnimationStepRunner;

// The masks of one step: exactly one per collision layer of the object, in
// the object's layer order.
class AnimationStepCollisionMasksWrapperRunner
{
public:
    AnimationStepCollisionMasksWrapperRunner() = default;
    virtual ~AnimationStepCollisionMasksWrapperRunner() = default;
    virtual void work() {}

    AnimationStepRunner* animationStepRunner = nullptr;
    My::List<CollisionMaskRunner> masks;
};

} // namespace Tavik

#endif
