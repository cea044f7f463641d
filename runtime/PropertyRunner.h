/*
 * Pairs a property's name with the expression that computes it. The caller passes the instance's
 * shape values and lists to work, which joins them into one scope and evaluates the expression
 * there, so the runner keeps no instance state.
 */
#ifndef TAVIK_PROPERTYRUNNER_H
#define TAVIK_PROPERTYRUNNER_H

#include "runtime/NameStringRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/List.h"
#include "foundation/Owner.h"

namespace Tavik {

class ObjectRunner;

// The value of a property over the whole object scope.
class PropertyRunner
{
public:
    PropertyRunner() = default;
    virtual ~PropertyRunner() = default;
    virtual void work(double shapeX, double shapeY, double shapeXScale, double shapeYScale,
                      double shapeRotation, double shapeOpacity, double shapeSoundVolume,
                      My::List<double>* genericParams, My::List<double>* localVars,
                      My::List<double>* influencePorts, double* result) const;

    ObjectRunner* objectRunner = nullptr; // borrowed
    My::Owner<NameStringRunner> name;
    // Must be set before work is called, which uses it without a null test.
    My::Owner<VarExprRunner> value;
};

} // namespace Tavik

#endif
