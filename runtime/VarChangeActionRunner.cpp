#include "runtime/VarChangeActionRunner.h"

#include "runtime/ObjectInstance.h"
#include "runtime/ScopeValues.h"

namespace Tavik {

void VarChangeActionRunner::work(ObjectInstance* instance)
{
    My::List<double> values = objectScopeValues(*instance);
    double result = 0.0;
    value.get()->work(&result, &values, nullptr);
    instance->localVars[static_cast<unsigned int>(varIndex)] = result;
}

} // namespace Tavik
