#ifndef TAVIK_INTERACTIONINSTANCESTARTERRUNNER_H
#define TAVIK_INTERACTIONINSTANCESTARTERRUNNER_H

#include "foundation/List.h"
#include "foundation/Owner.h"
#include "runtime/GenericParamConfigRunner.h"
#include "runtime/NameStringRunner.h"
#include "runtime/ObjectInInteractionRegistrationRunner.h"
#include "runtime/VarExprRunner.h"

namespace Tavik {

class InteractionInstance;
class SceneRunner;

// A compiled interaction instance starter: gives birth to one interaction
// instance, connected to its registered object instances, when the scene is
// compiled.
class InteractionInstanceStarterRunner
{
public:
    InteractionInstanceStarterRunner() = default;
    InteractionInstanceStarterRunner(InteractionInstanceStarterRunner const&) = delete;
    InteractionInstanceStarterRunner& operator=(InteractionInstanceStarterRunner const&) = delete;
    virtual ~InteractionInstanceStarterRunner() = default;

    // Hands the new instance over through *result before anything is evaluated.
    virtual void work(InteractionInstance** result);

    SceneRunner* sceneRunner = nullptr;
    // Position of the interaction in the scene runner's interactions.
    int interactionIndex = -1;
    My::Owner<NameStringRunner> name;
    // One per generic parameter of the interaction, in its order.
    My::List<GenericParamConfigRunner> genericParamConfigMapping;
    My::List<ObjectInInteractionRegistrationRunner> objectInInteractionRegistrations;
    My::Owner<VarExprRunner> shapeX;
    My::Owner<VarExprRunner> shapeY;
};

} // namespace Tavik

#endif
