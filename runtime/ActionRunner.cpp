/*
 * Supplies the fallback behaviour of actions that override only one work, or neither.
 */
#include "runtime/ActionRunner.h"

#include "runtime/ObjectScope.h"

namespace Tavik {

void ActionRunner::work(ObjectInstance*) {}

void ActionRunner::work(ObjectInstance* instance, ObjectScope& scope)
{
    work(instance);
    // Without this the scope would still hold values from before the action.
    scope.load(*instance);
}

} // namespace Tavik
