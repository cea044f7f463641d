/*
 * Runs an action over plain lists by loading them into a local scope, calling the scope overload
 * and copying the temporaries back. That overload is virtual, so the list form reaches whatever a
 * derived kind does there.
 */
#include "runtime/InteractionActionRunner.h"

#include "runtime/InteractionScope.h"

namespace Tavik {

void InteractionActionRunner::work(double shapeX, double shapeY, My::List<double>* genericParams,
                                   My::List<My::NumExpr::IFunctor*>* functions,
                                   My::List<double>* temporaryVars, My::List<double>* eachPropertyPorts,
                                   My::List<double>* eachCollisionLayerPorts,
                                   My::List<double>* otherPropertyPorts,
                                   My::List<double>* otherCollisionLayerPorts)
{
    InteractionScope scope;
    My::List<double> noTemporaryVars;
    My::List<double>* temporaries = temporaryVars ? temporaryVars : &noTemporaryVars;
    scope.load(shapeX, shapeY, genericParams, functions, temporaries, eachPropertyPorts,
               eachCollisionLayerPorts, otherPropertyPorts, otherCollisionLayerPorts);
    try {
        work(scope);
    } catch (...) {
        // assignments made before the failure stay made
        for (unsigned int i = 0; i < temporaries->getSize(); ++i)
            (*temporaries)[i] = scope.getTemporaryVar(i);
        throw;
    }
    // Assignments land in the scope, so the caller's list gets them only through this copy. With a
    // null temporaryVars the target is the empty local list and the loop does nothing.
    for (unsigned int i = 0; i < temporaries->getSize(); ++i)
        (*temporaries)[i] = scope.getTemporaryVar(i);
}

void InteractionActionRunner::work(InteractionScope&) {}

} // namespace Tavik
