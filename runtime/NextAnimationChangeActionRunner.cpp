#include "runtime/NextAnimationChangeActionRunner.h"

#include "runtime/ObjectInstance.h"

namespace Tavik {

void NextAnimationChangeActionRunner::work(ObjectInstance* instance)
{
    instance->currentAnimation = animationIndex;
    instance->currentAnimationStep = -1;
}

} // namespace Tavik
