#ifndef TAVIK_LOCALVARRUNNER_H
#define TAVIK_LOCALVARRUNNER_H

#include "runtime/NameStringRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/List.h"
#include "foundation/Owner.h"

namespace Tavik {

class ObjectRunner;

// The start value of a local variable: it sees the seven shape values and the
// generic parameters of the new instance.
class LocalVarRunner
{
public:
    LocalVarRunner() = default;
    virtual ~LocalVarRunner() = default;
    virtual void work(double shapeX, double shapeY, double shapeXScale, double shapeYScale,
                      double shapeRotation, double shapeOpacity, double shapeSoundVolume,
                      My::List<double>* genericParams, double* result) const;

    ObjectRunner* objectRunner = nullptr; // borrowed
    My::Owner<NameStringRunner> name;
    My::Owner<VarExprRunner> startValue;
};

} // namespace Tavik

#endif
