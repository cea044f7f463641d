/*
 * Evaluates an expression over an object's scope and stores the result in that object's local
 * variable.
 */
#include "runtime/VarChangeActionRunner.h"

#include "runtime/ObjectInstance.h"
#include "runtime/ObjectScope.h"

namespace Tavik {

void VarChangeActionRunner::work(ObjectInstance* instance)
{
    ObjectScope scope;
    scope.load(*instance);
    work(instance, scope);
}

void VarChangeActionRunner::work(ObjectInstance* instance, ObjectScope& scope)
{
    // The value is computed before the store, so the expression can still read the old one.
    scope.setLocalVar(*instance, static_cast<unsigned int>(varIndex), scope.eval(*value.get()));
}

} // namespace Tavik
