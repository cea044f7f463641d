/*
 * Runs a step's actions in list order over one shared scope, loading it first when the caller has
 * none.
 */
#include "runtime/AnimationStepRunner.h"

#include "runtime/ActionRunner.h"
#include "runtime/ObjectInstance.h"
#include "runtime/ObjectScope.h"

namespace Tavik {

AnimationStepRunner::AnimationStepRunner() = default;
AnimationStepRunner::~AnimationStepRunner() = default;

void AnimationStepRunner::work(ObjectInstance* instance)
{
    ObjectScope scope;
    scope.load(*instance);
    work(instance, scope);
}

void AnimationStepRunner::work(ObjectInstance* instance, ObjectScope& scope)
{
    // Each action leaves the scope current for the next, so no reload is needed between them.
    for (unsigned int i = 0; i < actions.getSize(); ++i)
        actions[i].get()->work(instance, scope);
}

} // namespace Tavik
