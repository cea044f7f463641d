/*
 * Turns a registration into a connection and appends it to the interaction instance. The
 * connection is filled and checked completely first, so a failed check throws and leaves the
 * instance's list as it was. It points to the mapping expressions instead of copying them, so this
 * runner has to outlive it.
 */
#include "runtime/ObjectInInteractionRegistrationRunner.h"

#include "foundation/Exception.h"
#include "runtime/InteractionInstance.h"
#include "runtime/InteractionInstanceStarterRunner.h"
#include "runtime/InteractionRunner.h"
#include "runtime/ObjectInstance.h"
#include "runtime/SceneRunner.h"

#include <memory>

namespace Tavik {

VarExprRunner* ObjectInInteractionRegistrationRunner::connectionEntry(VarExprRunner& expression)
{
    // Only the exact text counts: an expression that prints as "0.0" is kept and evaluated.
    return expression.numExpr.toStr() == "0" ? nullptr : &expression;
}

void ObjectInInteractionRegistrationRunner::work(InteractionInstance* instance)
{
    // Frees the half-built connection when a check below throws.
    std::unique_ptr<ObjectInInteractionConnection> connection(new ObjectInInteractionConnection);
    for (unsigned int i = 0; i < interactionPropertyPortValueMapping.getSize(); ++i)
        connection->interactionPropertyPortValueMapping.add(
            connectionEntry(interactionPropertyPortValueMapping[i]));
    for (unsigned int i = 0; i < objectInfluencePortValueMapping.getSize(); ++i)
        connection->objectInfluencePortValueMapping.add(connectionEntry(objectInfluencePortValueMapping[i]));
    connection->collisionLayerPortAssignationMapping = collisionLayerPortAssignationMapping;

    My::List<ObjectInstance>& objectInstances =
        interactionInstanceStarterRunner->sceneRunner->objectInstances;
    // The index picks from the instances already born, so the object instance starters have to run
    // before the registrations.
    if (objectInstanceStarterIndex < 0 ||
        static_cast<unsigned int>(objectInstanceStarterIndex) >= objectInstances.getSize())
        throw My::Exception("Invalid object instance starter reference!");
    ObjectInstance* objectInstance = &objectInstances[static_cast<unsigned int>(objectInstanceStarterIndex)];
    connection->objectInstance = objectInstance;

    // The step indexes these lists by port: a mapping of another size (a
    // damaged scene) must not reach it.
    InteractionRunner const* interaction = instance->interactionRunner;
    // Without an interaction runner only the influence ports can be compared; the other two sizes
    // are then left unchecked.
    if (connection->objectInfluencePortValueMapping.getSize() != objectInstance->influencePorts.getSize() ||
        (interaction &&
         (connection->interactionPropertyPortValueMapping.getSize() != interaction->propertyPorts.getSize() ||
          connection->collisionLayerPortAssignationMapping.getSize() !=
              interaction->collisionLayerPorts.getSize())))
        throw My::Exception("Invalid registration mapping!");
    unsigned int const maskCount = objectInstance->collisionMasks.getSize();
    for (unsigned int i = 0; i < connection->collisionLayerPortAssignationMapping.getSize(); ++i) {
        int const layer = connection->collisionLayerPortAssignationMapping[i].collisionLayerIndex;
        // -1 passes as "no layer". An object with one layer of its own has 3 masks, so 0 to 2 pass
        // and 3 throws. Without the cast to int, -1 would be compared as a huge unsigned number
        // and rejected.
        if (layer < -1 || layer >= static_cast<int>(maskCount))
            throw My::Exception("Invalid collision layer reference!");
    }

    // From here on the list owns the connection.
    instance->objectInInteractionConnections.addOwn(connection.release());
}

} // namespace Tavik
