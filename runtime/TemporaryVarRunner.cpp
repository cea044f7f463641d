/*
 * Computes a temporary variable's start value, with the list overload building an interaction
 * scope and handing it to the overload that evaluates.
 */
#include "runtime/TemporaryVarRunner.h"

#include "runtime/InteractionScope.h"

namespace Tavik {

void TemporaryVarRunner::work(double shapeX, double shapeY, My::List<double>* genericParams,
                              My::List<My::NumExpr::IFunctor*>* functions,
                              My::List<double>* eachPropertyPorts, My::List<double>* eachCollisionLayerPorts,
                              My::List<double>* otherPropertyPorts,
                              My::List<double>* otherCollisionLayerPorts, double* result)
{
    InteractionScope scope;
    // The scope is loaded anew on each call; a caller that already has one saves this work through
    // the other overload.
    scope.load(shapeX, shapeY, genericParams, functions, nullptr, eachPropertyPorts, eachCollisionLayerPorts,
               otherPropertyPorts, otherCollisionLayerPorts);
    work(scope, result);
}

void TemporaryVarRunner::work(InteractionScope const& scope, double* result) const
{
    *result = scope.eval(*startValue.get());
}

} // namespace Tavik
