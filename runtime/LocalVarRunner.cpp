/*
 * Computes a local variable's start value over a list built for this call: the seven shape values,
 * then the generic parameters, so parameter i sits at position 7 + i.
 */
#include "runtime/LocalVarRunner.h"

#include "runtime/ScopeValues.h"

namespace Tavik {

void LocalVarRunner::work(double shapeX, double shapeY, double shapeXScale, double shapeYScale,
                          double shapeRotation, double shapeOpacity, double shapeSoundVolume,
                          My::List<double>* genericParams, double* result) const
{
    My::List<double> values =
        shapeValues(shapeX, shapeY, shapeXScale, shapeYScale, shapeRotation, shapeOpacity, shapeSoundVolume);
    appendValues(values, genericParams);
    startValue.get()->work(result, &values, nullptr);
}

} // namespace Tavik
