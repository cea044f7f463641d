/*
 * Evaluates a property's expression over a temporary list of the whole object scope and writes the
 * number through result.
 */
#include "runtime/PropertyRunner.h"

#include "runtime/ScopeValues.h"

namespace Tavik {

void PropertyRunner::work(double shapeX, double shapeY, double shapeXScale, double shapeYScale,
                          double shapeRotation, double shapeOpacity, double shapeSoundVolume,
                          My::List<double>* genericParams, My::List<double>* localVars,
                          My::List<double>* influencePorts, double* result) const
{
    My::List<double> values =
        shapeValues(shapeX, shapeY, shapeXScale, shapeYScale, shapeRotation, shapeOpacity, shapeSoundVolume);
    // Expressions find values by position, so this order must stay the one ObjectScope::load uses:
    // generic parameters, local variables, influence ports.
    appendValues(values, genericParams);
    appendValues(values, localVars);
    appendValues(values, influencePorts);
    value.get()->work(result, &values, nullptr);
}

} // namespace Tavik
