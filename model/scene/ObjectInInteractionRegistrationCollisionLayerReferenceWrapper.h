/*
 * Declares the value that a registration keeps for a collision layer port: a layer pointer that is
 * checked against the registered object's layers when it is read. The wrapper owns neither the
 * layer nor the registration and follows both through notifications. Setting, copying and loading
 * all store the layer through the same setter, so linking and announcing happen in one place.
 */
#ifndef TAVIK_OBJECTININTERACTIONREGISTRATIONCOLLISIONLAYERREFERENCEWRAPPER_H
#define TAVIK_OBJECTININTERACTIONREGISTRATIONCOLLISIONLAYERREFERENCEWRAPPER_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"

#include "foundation/List.h"

#include <string>

namespace Tavik {

class CollisionLayer;
class Object;
// Has to stay a forward declaration, because the registration's header includes this one.
class ObjectInInteractionRegistration;
class ObjectInInteractionRegistrationCollisionLayerReferenceWrapperRunner;
class ObjectInInteractionRegistrationRunner;
class ObjectInstanceStarter;

// The collision layer of the registered object that takes part in collision
// tests through one collision layer port of the interaction.
class ObjectInInteractionRegistrationCollisionLayerReferenceWrapper : public Linkable
{
public:
    // Without a registration there are no choices, so the getter answers null whatever layer is
    // set.
    explicit ObjectInInteractionRegistrationCollisionLayerReferenceWrapper(
        ObjectInInteractionRegistration const* registration = nullptr);
    ObjectInInteractionRegistrationCollisionLayerReferenceWrapper(
        ObjectInInteractionRegistrationCollisionLayerReferenceWrapper const& other);
    ObjectInInteractionRegistrationCollisionLayerReferenceWrapper&
    operator=(ObjectInInteractionRegistrationCollisionLayerReferenceWrapper const& other);
    ~ObjectInInteractionRegistrationCollisionLayerReferenceWrapper() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual ObjectInInteractionRegistrationCollisionLayerReferenceWrapperRunner*
    compile(ObjectInInteractionRegistrationRunner* registrationRunner) const;
    virtual std::string represent() const;

    void copy(ObjectInInteractionRegistrationCollisionLayerReferenceWrapper const& other);

    ObjectInInteractionRegistration const* getObjectInInteractionRegistrationFixedReference() const
    {
        return objectInInteractionRegistrationFixedReference;
    }
    // Used by a registration that copied the wrappers of another one.
    void setObjectInInteractionRegistrationFixedReference(ObjectInInteractionRegistration const* registration)
    {
        // Only the pointer is swapped; no link is made or broken and no event is sent.
        objectInInteractionRegistrationFixedReference = registration;
    }

    // Null means either that no layer is stored or that the stored one is not among the current
    // choices.
    CollisionLayer* getCollisionLayerReference() const;
    void setCollisionLayerReference(CollisionLayer* layer);
    // "<imageBox>", "<default>", then the object's own layers.
    My::List<CollisionLayer*> getCollisionLayerReferencePossibleVals() const;

    TAVIK_ARCHIVE_MEMBERS

private:
    // Both lookups walk the path afresh on each call and give null as soon as one step is missing.
    ObjectInstanceStarter* registeredStarter() const;
    Object* registeredObject() const;
    void linkPartners();

    ObjectInInteractionRegistration const* objectInInteractionRegistrationFixedReference;
    // The raw choice, not owned. It can be set while getCollisionLayerReference() answers null,
    // and it is cleared when the layer announces its deletion.
    CollisionLayer* collisionLayerReference = nullptr;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::ObjectInInteractionRegistrationCollisionLayerReferenceWrapper)
TAVIK_ARCHIVE_BUILT(Tavik::ObjectInInteractionRegistrationCollisionLayerReferenceWrapper)

#endif
