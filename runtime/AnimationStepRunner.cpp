#include "runtime/AnimationStepRunner.h"

#include "runtime/ActionRunner.h"

namespace Tavik {

AnimationStepRunner::AnimationStepRunner() = default;
AnimationStepRunner::~AnimationStepRunner() = default;

void AnimationStepRunner::work(ObjectInstance* instance)
{
    for (unsigned int i = 0; i < actions.getSize(); ++i)
        actions[i].get()->work(instance);
}

} // namespace Tavik
