#ifndef TAVIK_ANIMATIONRUNNER_H
#define TAVIK_ANIMATIONRUNNER_H

#include "foundation/List.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"
#include "runtime/AnimationStepRunner.h"
#include "runtime/NameStringRunner.h"

namespace Tavik {

class ActionRunner;
class ObjectInstance;
class ObjectScope;
class ObjectRunner;

// One compiled animation; the object runner advances and loops it.
class AnimationRunner
{
public:
    AnimationRunner();
    virtual ~AnimationRunner();
    // Plays step `step` with the animation's actions around it.
    virtual void work(ObjectInstance* instance, int step);
    // The same over the instance's loaded object scope.
    void work(ObjectInstance* instance, int step, ObjectScope& scope);

    ObjectRunner* objectRunner = nullptr;
    My::Owner<NameStringRunner> name;
    My::List<My::IPoly<ActionRunner>> beforeEachStepActions;
    My::List<AnimationStepRunner> animationSteps;
    My::List<My::IPoly<ActionRunner>> afterEachStepActions;
    // -1: the animation ends after its last step.
    int loopStepIndex = -1;
};

} // namespace Tavik

#endif
