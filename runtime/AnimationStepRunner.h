#ifndef TAVIK_ANIMATIONSTEPRUNNER_H
#define TAVIK_ANIMATIONSTEPRUNNER_H

#include "foundation/List.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"
#include "runtime/AnimationStepCollisionMasksWrapperRunner.h"

namespace Tavik {

class ActionRunner;
class AnimationRunner;
class ObjectInstance;
class ObjectScope;

// One compiled step: indices into the object runner's images and sounds (-1
// for none), the per-layer masks and the step's actions.
class AnimationStepRunner
{
public:
    AnimationStepRunner();
    virtual ~AnimationStepRunner();
    virtual void work(ObjectInstance* instance);
    // The same over the instance's loaded object scope.
    void work(ObjectInstance* instance, ObjectScope& scope);

    AnimationRunner* animationRunner = nullptr;
    int imageIndex = -1;
    int soundIndex = -1;
    My::Owner<AnimationStepCollisionMasksWrapperRunner> collisionMasks;
    My::List<My::IPoly<ActionRunner>> actions;
};

} // namespace Tavik

#endif
