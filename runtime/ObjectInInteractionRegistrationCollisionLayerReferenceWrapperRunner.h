#ifndef TAVIK_OBJECTININTERACTIONREGISTRATIONCOLLISIONLAYERREFERENCEWRAPPERRUNNER_H
#define TAVIK_OBJECTININTERACTIONREGISTRATIONCOLLISIONLAYERREFERENCEWRAPPERRUNNER_H

namespace Tavik {

class ObjectInInteractionRegistrationRunner;

// The object's collision layer assigned to one collision layer port: a small
// value that every connection holds by copy.
class ObjectInInteractionRegistrationCollisionLayerReferenceWrapperRunner
{
public:
    ObjectInInteractionRegistrationCollisionLayerReferenceWrapperRunner() = default;
    ObjectInInteractionRegistrationCollisionLayerReferenceWrapperRunner(
        ObjectInInteractionRegistrationCollisionLayerReferenceWrapperRunner const& other) = default;
    ObjectInInteractionRegistrationCollisionLayerReferenceWrapperRunner&
    operator=(ObjectInInteractionRegistrationCollisionLayerReferenceWrapperRunner const& other) = default;
    virtual ~ObjectInInteractionRegistrationCollisionLayerReferenceWrapperRunner() = default;
    virtual void work() {}

    ObjectInInteractionRegistrationRunner* objectInInteractionRegistrationRunner = nullptr;
    // Index into an instance's collisionMasks; -1 when no layer is assigned.
    int collisionLayerIndex = -1;
};

} // namespace Tavik

#endif
