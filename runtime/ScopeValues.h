#ifndef TAVIK_SCOPEVALUES_H
#define TAVIK_SCOPEVALUES_H

#include "foundation/List.h"

namespace Tavik {

// Value lists in the order in which expressions were compiled: a value is
// found by its position only.
My::List<double> shapeValues(double shapeX, double shapeY, double shapeXScale, double shapeYScale,
                             double shapeRotation, double shapeOpacity, double shapeSoundVolume);
void appendValues(My::List<double>& values, My::List<double> const* more);

} // namespace Tavik

#endif
