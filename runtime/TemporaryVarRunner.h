#ifndef TAVIK_TEMPORARYVARRUNNER_H
#define TAVIK_TEMPORARYVARRUNNER_H

#include "foundation/List.h"
#include "foundation/NumExpr.h"
#include "foundation/Owner.h"
#include "runtime/NameStringRunner.h"
#include "runtime/VarExprRunner.h"

namespace Tavik {

class InteractionRunner;
class InteractionScope;

// The start value of one temporary variable of an interaction; it never sees
// temporary variables.
class TemporaryVarRunner
{
public:
    TemporaryVarRunner() = default;
    TemporaryVarRunner(TemporaryVarRunner const&) = default;
    TemporaryVarRunner& operator=(TemporaryVarRunner const&) = delete;
    virtual ~TemporaryVarRunner() = default;

    virtual void work(double shapeX, double shapeY, My::List<double>* genericParams,
                      My::List<My::NumExpr::IFunctor*>* functions, My::List<double>* eachPropertyPorts,
                      My::List<double>* eachCollisionLayerPorts, My::List<double>* otherPropertyPorts,
                      My::List<double>* otherCollisionLayerPorts, double* result);
    // The same over a scope laid out without temporaries.
    void work(InteractionScope const& scope, double* result) const;

    InteractionRunner* interactionRunner = nullptr;
    My::Owner<NameStringRunner> name;
    My::Owner<VarExprRunner> startValue;
};

} // namespace Tavik

#endif
