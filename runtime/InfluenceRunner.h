#ifndef TAVIK_INFLUENCERUNNER_H
#define TAVIK_INFLUENCERUNNER_H

#include "foundation/List.h"
#include "foundation/NumExpr.h"
#include "foundation/Owner.h"
#include "runtime/NameStringRunner.h"
#include "runtime/VarExprRunner.h"

namespace Tavik {

class InteractionRunner;
class InteractionScope;

// One influence of an interaction: the value that the instance in the role
// "other" receives from a run.
class InfluenceRunner
{
public:
    InfluenceRunner() = default;
    InfluenceRunner(InfluenceRunner const&) = default;
    InfluenceRunner& operator=(InfluenceRunner const&) = delete;
    virtual ~InfluenceRunner() = default;

    virtual void work(double shapeX, double shapeY, My::List<double>* genericParams,
                      My::List<My::NumExpr::IFunctor*>* functions, My::List<double>* temporaryVars,
                      My::List<double>* eachPropertyPorts, My::List<double>* eachCollisionLayerPorts,
                      My::List<double>* otherPropertyPorts, My::List<double>* otherCollisionLayerPorts,
                      double* result);
    // The same over a scope already laid out by the interaction runner.
    void work(InteractionScope const& scope, double* result) const;

    InteractionRunner* interactionRunner = nullptr;
    My::Owner<NameStringRunner> name;
    My::Owner<VarExprRunner> otherReceivedValue;
};

} // namespace Tavik

#endif
