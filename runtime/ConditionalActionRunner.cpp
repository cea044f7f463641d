#include "runtime/ConditionalActionRunner.h"

#include "runtime/ObjectInstance.h"
#include "runtime/ScopeValues.h"

namespace Tavik {

void ConditionalActionRunner::work(ObjectInstance* instance)
{
    My::List<double> values = objectScopeValues(*instance);
    double result = 0.0;
    condition.get()->work(&result, &values, nullptr);
    My::List<My::IPoly<ActionRunner>>& chosen = result != 0.0 ? ifActions : elseActions;
    for (unsigned int i = 0; i < chosen.getSize(); ++i)
        chosen[i].get()->work(instance);
}

} // namespace Tavik
