#include "runtime/AnimationRunner.h"

#include "runtime/ActionRunner.h"
#include "runtime/ObjectInstance.h"
#include "runtime/ObjectScope.h"

namespace Tavik {

AnimationRunner::AnimationRunner() = default;
AnimationRunner::~AnimationRunner() = default;

void AnimationRunner::work(ObjectInstance* instance, int step)
{
    ObjectScope scope;
    scope.load(*instance);
    work(instance, step, scope);
}

void AnimationRunner::work(ObjectInstance* instance, int step, ObjectScope& scope)
{
    // A next-animation change that has not started yet plays nothing.
    if (instance->currentAnimationStep == -1)
        return;
    for (unsigned int i = 0; i < beforeEachStepActions.getSize(); ++i)
        beforeEachStepActions[i].get()->work(instance, scope);
    // The step given by the caller, whatever the actions changed meanwhile.
    if (step >= 0 && static_cast<unsigned int>(step) < animationSteps.getSize())
        animationSteps[static_cast<unsigned int>(step)].work(instance, scope);
    for (unsigned int i = 0; i < afterEachStepActions.getSize(); ++i)
        afterEachStepActions[i].get()->work(instance, scope);
}

} // namespace Tavik
