#ifndef TAVIK_SCOPEVALUES_H
#define TAVIK_SCOPEVALUES_H

#include "foundation/List.h"

namespace Tavik {

class ObjectInstance;

// Value lists in the order in which expressions were compiled: a value is
// found by its position only.
My::List<double> shapeValues(double shapeX, double shapeY, double shapeXScale, double shapeYScale,
                             double shapeRotation, double shapeOpacity, double shapeSoundVolume);
void appendValues(My::List<double>& values, My::List<double> const* more);

// The object scope of an instance: shape values, generic parameters, local
// variables, influence ports.
My::List<double> objectScopeValues(ObjectInstance const& instance);

} // namespace Tavik

#endif
