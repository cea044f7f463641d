#ifndef TAVIK_INTERACTIONACTIONRUNNER_H
#define TAVIK_INTERACTIONACTIONRUNNER_H

#include "foundation/List.h"
#include "foundation/NumExpr.h"

namespace Tavik {

class InteractionScope;

// A compiled interaction action; the kinds change temporary values of a run.
class InteractionActionRunner
{
public:
    InteractionActionRunner() = default;
    InteractionActionRunner(InteractionActionRunner const&) = default;
    InteractionActionRunner& operator=(InteractionActionRunner const&) = delete;
    virtual ~InteractionActionRunner() = default;

    // Runs the action over the nine scope values; assignments land in
    // temporaryVars.
    virtual void work(double shapeX, double shapeY, My::List<double>* genericParams,
                      My::List<My::NumExpr::IFunctor*>* functions, My::List<double>* temporaryVars,
                      My::List<double>* eachPropertyPorts, My::List<double>* eachCollisionLayerPorts,
                      My::List<double>* otherPropertyPorts, My::List<double>* otherCollisionLayerPorts);
    // The same over a scope already laid out by the interaction runner;
    // assignments land in the scope's temporaries. The base does nothing.
    virtual void work(InteractionScope& scope);
};

} // namespace Tavik

#endif
