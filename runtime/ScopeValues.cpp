/*
 * Builds flat value lists in which position alone identifies a value: seven shape values, with
 * optional further lists joined on behind.
 */
#include "runtime/ScopeValues.h"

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
    // A null list adds nothing, so the next append starts at the same position.
    if (more)
        values.append(*more);
}

} // namespace Tavik
