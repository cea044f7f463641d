#ifndef TAVIK_OBJECTININTERACTIONREGISTRATIONRUNNER_H
#define TAVIK_OBJECTININTERACTIONREGISTRATIONRUNNER_H

#include "foundation/List.h"
#include "runtime/ObjectInInteractionRegistrationCollisionLayerReferenceWrapperRunner.h"
#include "runtime/VarExprRunner.h"

namespace Tavik {

class InteractionInstance;
class InteractionInstanceStarterRunner;

// A compiled registration of an object instance in an interaction instance.
// It owns the mapping expressions that its connection borrows.
class ObjectInInteractionRegistrationRunner
{
public:
    ObjectInInteractionRegistrationRunner() = default;
    ObjectInInteractionRegistrationRunner(ObjectInInteractionRegistrationRunner const&) = delete;
    ObjectInInteractionRegistrationRunner& operator=(ObjectInInteractionRegistrationRunner const&) = delete;
    virtual ~ObjectInInteractionRegistrationRunner() = default;

    // Appends one connection to the instance's connections.
    virtual void work(InteractionInstance* instance);

    // What a connection holds for a mapping expression: null when it prints
    // exactly as "0" (it then costs no evaluation), else the expression.
    static VarExprRunner* connectionEntry(VarExprRunner& expression);

    InteractionInstanceStarterRunner* interactionInstanceStarterRunner = nullptr;
    // Position of the registered object instance starter among the scene's.
    int objectInstanceStarterIndex = -1;
    // Per influence port of the object, over the interaction's influences.
    My::List<VarExprRunner> objectInfluencePortValueMapping;
    // Per property port of the interaction, over the object's properties.
    My::List<VarExprRunner> interactionPropertyPortValueMapping;
    // Per collision layer port of the interaction.
    My::List<ObjectInInteractionRegistrationCollisionLayerReferenceWrapperRunner>
        collisionLayerPortAssignationMapping;
};

} // namespace Tavik

#endif
