#include "runtime/ScopeValues.h"

#include "runtime/ObjectInstance.h"

namespace Tavik {

My::List<double> shapeValues(double shapeX, double shapeY, double shapeXScale, double shapeYScale,
                             double shapeRotation, double shapeOpacity, double shapeSoundVolume)
{
    My::List<double> values;
    for (double v : {shapeX, shapeY, shapeXScale, shapeYScale, shapeRotation, shapeOpacity, shapeSoundVolume})
        values.add(v);
    return values;
}

void appendValues(My::List<double>& values, My::List<double> const* more)
{
    if (more)
        values.append(*more);
}

My::List<double> objectScopeValues(ObjectInstance const& instance)
{
    My::List<double> values =
        shapeValues(instance.shapeX, instance.shapeY, instance.shapeXScale, instance.shapeYScale,
                    instance.shapeRotation, instance.shapeOpacity, instance.shapeSoundVolume);
    appendValues(values, &instance.genericParams);
    appendValues(values, &instance.localVars);
    appendValues(values, &instance.influencePorts);
    return values;
}

} // namespace Tavik
