/*
 * Turns a starter's parameter configurations into the numbers of its new instance, asking each one
 * whether the default applies and evaluating only the expression chosen.
 */
#include "runtime/GenericParamConfigRunner.h"

#include "foundation/Exception.h"
#include "runtime/GenericParamRunner.h"

namespace Tavik {

void addGenericParamValues(My::List<GenericParamConfigRunner>& configs,
                           My::List<GenericParamRunner> const& params, My::List<double>& values)
{
    unsigned int const count = params.getSize();
    if (configs.getSize() != count)
        throw My::Exception("Invalid generic parameter configuration!");
    for (unsigned int i = 0; i < count; ++i) {
        GenericParamConfigRunner& config = configs[i];
        bool useDefault = true;
        config.defaultUsed.get()->work(&useDefault);
        double value = 0.0;
        if (useDefault)
            params[i].work(&value);
        else
            config.value.get()->work(&value, nullptr, nullptr);
        // Values are appended one at a time, so an expression that throws at i = 2 leaves the
        // first two in the list.
        values.add(value);
    }
}

} // namespace Tavik
