/*
 * Evaluates the value an influence passes on, in two forms: the list form lays out a scope of its
 * own and hands it to the scope form, which does the evaluation. A caller with several influences
 * in one run can lay out one scope and use the second form for each.
 */
#include "runtime/InfluenceRunner.h"

#include "runtime/InteractionScope.h"

namespace Tavik {

void InfluenceRunner::work(double shapeX, double shapeY, My::List<double>* genericParams,
                           My::List<My::NumExpr::IFunctor*>* functions, My::List<double>* temporaryVars,
                           My::List<double>* eachPropertyPorts, My::List<double>* eachCollisionLayerPorts,
                           My::List<double>* otherPropertyPorts, My::List<double>* otherCollisionLayerPorts,
                           double* result)
{
    InteractionScope scope;
    // A run always has its temporaries in the scope, even when there are none.
    My::List<double> noTemporaryVars;
    scope.load(shapeX, shapeY, genericParams, functions, temporaryVars ? temporaryVars : &noTemporaryVars,
               eachPropertyPorts, eachCollisionLayerPorts, otherPropertyPorts, otherCollisionLayerPorts);
    work(scope, result);
}

void InfluenceRunner::work(InteractionScope const& scope, double* result) const
{
    *result = scope.eval(*otherReceivedValue.get());
}

} // namespace Tavik
