#ifndef TAVIK_OBJECTININTERACTIONCONNECTION_H
#define TAVIK_OBJECTININTERACTIONCONNECTION_H

#include "foundation/List.h"
#include "runtime/ObjectInInteractionRegistrationCollisionLayerReferenceWrapperRunner.h"

namespace Tavik {

class ObjectInstance;
class VarExprRunner;

// One object instance taking part in one interaction instance. The expressions
// are borrowed from the registration runner; null entries stand for "0".
class ObjectInInteractionConnection
{
public:
    ObjectInInteractionConnection() = default;
    ObjectInInteractionConnection(ObjectInInteractionConnection const&) = delete;
    ObjectInInteractionConnection& operator=(ObjectInInteractionConnection const&) = delete;
    ~ObjectInInteractionConnection() = default;

    ObjectInstance* objectInstance = nullptr;
    // Per property port of the interaction, over the instance's properties.
    My::List<VarExprRunner*> interactionPropertyPortValueMapping;
    // Per influence port of the object, over the interaction's influence results.
    My::List<VarExprRunner*> objectInfluencePortValueMapping;
    My::List<ObjectInInteractionRegistrationCollisionLayerReferenceWrapperRunner>
        collisionLayerPortAssignationMapping;
};

} // namespace Tavik

#endif
