/*
 * Connects an object instance to the system's input. Like an interaction registration, it builds
 * and checks the connection before appending it, so an exception leaves the system instance's list
 * unchanged.
 */
#include "runtime/ObjectInSystemRegistrationRunner.h"

#include "foundation/Exception.h"
#include "runtime/ObjectInInteractionRegistrationRunner.h"
#include "runtime/ObjectInstance.h"
#include "runtime/SceneRunner.h"
#include "runtime/SystemInstance.h"
#include "runtime/SystemRunner.h"

#include <memory>

namespace Tavik {

void ObjectInSystemRegistrationRunner::work(SystemInstance* instance)
{
    std::unique_ptr<ObjectInSystemConnection> connection(new ObjectInSystemConnection);
    // Zero mappings are added as null instead of being skipped, so that entry i still belongs to
    // influence port i.
    for (unsigned int i = 0; i < objectInfluencePortValueMapping.getSize(); ++i)
        connection->objectInfluencePortValueMapping.add(
            ObjectInInteractionRegistrationRunner::connectionEntry(objectInfluencePortValueMapping[i]));

    My::List<ObjectInstance>& objectInstances = systemRunner->sceneRunner->objectInstances;
    if (objectInstanceStarterIndex < 0 ||
        static_cast<unsigned int>(objectInstanceStarterIndex) >= objectInstances.getSize())
        throw My::Exception("Invalid object instance starter reference!");
    // The connection keeps this address, so the object instance has to stay in place as long as
    // the connection is in use.
    ObjectInstance* objectInstance = &objectInstances[static_cast<unsigned int>(objectInstanceStarterIndex)];
    connection->objectInstance = objectInstance;
    // The step indexes the ports by this list.
    if (connection->objectInfluencePortValueMapping.getSize() != objectInstance->influencePorts.getSize())
        throw My::Exception("Invalid registration mapping!");

    instance->objectInSystemConnections.addOwn(connection.release());
}

} // namespace Tavik
