#include "runtime/NextAnimationChangeActionRunner.h"

#include "runtime/ObjectInstance.h"

namespace Tavik {

void NextAnimationChangeActionRunner::work(ObjectInstance* instance)
{
    instance->currentAnimation = animationIndex;
    instance->currentAnimationStep = -1;
}

// The scope holds no animation state.
void NextAnimationChangeActionRunner::work(ObjectInstance* instance, ObjectScope&) { work(instance); }

} // namespace Tavik
