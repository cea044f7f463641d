/*
 * Evaluates a condition and runs the matching action list, loading a scope first when the caller
 * has none.
 */
#include "runtime/ConditionalActionRunner.h"

#include "runtime/ObjectInstance.h"
#include "runtime/ObjectScope.h"

namespace Tavik {

void ConditionalActionRunner::work(ObjectInstance* instance)
{
    ObjectScope scope;
    scope.load(*instance);
    work(instance, scope);
}

void ConditionalActionRunner::work(ObjectInstance* instance, ObjectScope& scope)
{
    // The list is chosen once, before any action runs, so an action that changes the condition's
    // variables cannot switch lists midway.
    My::List<My::IPoly<ActionRunner>>& chosen = scope.eval(*condition.get()) != 0.0 ? ifActions : elseActions;
    for (unsigned int i = 0; i < chosen.getSize(); ++i)
        chosen[i].get()->work(instance, scope);
}

} // namespace Tavik
