/*
 * Builds one interaction instance from its compiled description, in a fixed order: name,
 * interaction, shape values, generic parameters, registrations. The caller gets the pointer first,
 * so an instance whose later steps throw is still in its hands, partly filled.
 */
#include "runtime/InteractionInstanceStarterRunner.h"

#include "foundation/Exception.h"
#include "runtime/InteractionInstance.h"
#include "runtime/InteractionRunner.h"
#include "runtime/SceneRunner.h"

namespace Tavik {

void InteractionInstanceStarterRunner::work(InteractionInstance** result)
{
    InteractionInstance* instance = new InteractionInstance;
    *result = instance;

    if (name.get())
        name.get()->work(&instance->name);
    if (interactionIndex < 0 ||
        static_cast<unsigned int>(interactionIndex) >= sceneRunner->interactions.getSize())
        throw My::Exception("Invalid interaction reference!");
    // The instance keeps this address, so the scene's interactions must stay in place while the
    // instance uses it.
    InteractionRunner& interaction = sceneRunner->interactions[static_cast<unsigned int>(interactionIndex)];
    instance->interactionRunner = &interaction;

    shapeX.get()->work(&instance->shapeX, nullptr, nullptr);
    shapeY.get()->work(&instance->shapeY, nullptr, nullptr);

    addGenericParamValues(genericParamConfigMapping, interaction.genericParams, instance->genericParams);

    // Registrations come last, when the instance already has its interaction, shape and
    // parameters.
    for (unsigned int i = 0; i < objectInInteractionRegistrations.getSize(); ++i)
        objectInInteractionRegistrations[i].work(instance);
}

} // namespace Tavik
