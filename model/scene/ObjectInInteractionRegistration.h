#ifndef TAVIK_OBJECTININTERACTIONREGISTRATION_H
#define TAVIK_OBJECTININTERACTIONREGISTRATION_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"
#include "model/core/ValueMapping.h"
#include "model/core/VarExpr.h"
#include "model/scene/ObjectInInteractionRegistrationCollisionLayerReferenceWrapper.h"

#include "foundation/List.h"

#include <string>

namespace Tavik {

class CollisionLayerPort;
class InfluencePort;
class Interaction;
class InteractionInstanceStarter;
class InteractionInstanceStarterRunner;
class Object;
class ObjectInInteractionRegistrationRunner;
class ObjectInstanceStarter;
class PropertyPort;
class Scene;

// Enrols the object instance of one object instance starter in the interaction
// instance of its owning starter, wiring ports and layers through mappings.
class ObjectInInteractionRegistration : public Linkable
{
public:
    using Wrapper = ObjectInInteractionRegistrationCollisionLayerReferenceWrapper;

    explicit ObjectInInteractionRegistration(InteractionInstanceStarter const* starter = nullptr);
    ObjectInInteractionRegistration(ObjectInInteractionRegistration const& other);
    ObjectInInteractionRegistration& operator=(ObjectInInteractionRegistration const& other);
    ~ObjectInInteractionRegistration() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual ObjectInInteractionRegistrationRunner*
    compile(InteractionInstanceStarterRunner* starterRunner) const;
    virtual std::string represent() const;

    void copy(ObjectInInteractionRegistration const& other);

    InteractionInstanceStarter const* getInteractionInstanceStarterFixedReference() const
    {
        return interactionInstanceStarterFixedReference;
    }
    // Used by a starter that copied the registrations of another one.
    void setInteractionInstanceStarterFixedReference(InteractionInstanceStarter const* starter)
    {
        interactionInstanceStarterFixedReference = starter;
    }

    ObjectInstanceStarter* getObjectInstanceStarterReference() const;
    void setObjectInstanceStarterReference(ObjectInstanceStarter* starter);
    My::List<ObjectInstanceStarter*> getObjectInstanceStarterReferencePossibleVals() const;

    My::List<InfluencePort*> getObjectInfluencePortValueMappingKeys() const;
    VarExpr* getObjectInfluencePortValueMappingValue(InfluencePort* key);
    My::List<std::string> getObjectInfluencePortValueMappingPossibleVarNames() const;

    My::List<PropertyPort*> getInteractionPropertyPortValueMappingKeys() const;
    VarExpr* getInteractionPropertyPortValueMappingValue(PropertyPort* key);
    My::List<std::string> getInteractionPropertyPortValueMappingPossibleVarNames() const;

    My::List<CollisionLayerPort*> getCollisionLayerPortAssignationMappingKeys() const;
    Wrapper* getCollisionLayerPortAssignationMappingValue(CollisionLayerPort* key);

    unsigned int getObjectInfluencePortValueMappingStoredCount() const
    {
        return objectInfluencePortValueMapping.getStoredCount();
    }
    unsigned int getInteractionPropertyPortValueMappingStoredCount() const
    {
        return interactionPropertyPortValueMapping.getStoredCount();
    }
    unsigned int getCollisionLayerPortAssignationMappingStoredCount() const
    {
        return collisionLayerPortAssignationMapping.getStoredCount();
    }

    // The object of the referenced starter, or null.
    Object* getRegisteredObject() const;

    TAVIK_ARCHIVE_MEMBERS

private:
    // The owning starter, in its list or cut out of it, until the starter or
    // its scene announces its end: no pointer that may dangle is followed.
    InteractionInstanceStarter const* owningStarter() const;
    Scene const* owningScene() const;
    Interaction* owningInteraction() const;
    void linkConstructionPartners();
    // Whether anything but the model items the registration works with (which
    // make nothing of its choice-list events) is linked to it.
    bool heardBeyondPartners() const;
    void react(Linkable const* sender, Event const& event);
    // The scene and the owning starter tell of every change of their items:
    // the registration hears of those only what it acts on.
    void tuneHearing();

    InteractionInstanceStarter const* interactionInstanceStarterFixedReference;
    ObjectInstanceStarter* objectInstanceStarterReference = nullptr;
    ValueMapping<InfluencePort, VarExpr> objectInfluencePortValueMapping;
    ValueMapping<PropertyPort, VarExpr> interactionPropertyPortValueMapping;
    ValueMapping<CollisionLayerPort, Wrapper> collisionLayerPortAssignationMapping;
    bool starterGone = false;
    bool dying = false;
    // heardBeyondPartners as found for the links of that version.
    mutable unsigned long partnersVersion = ~0ul;
    mutable bool heardBeyond = true;
    // What tuneHearing last asked of the scene, at that link version.
    unsigned long tunedVersion = ~0ul;
    EventKind::Kinds tunedFromScene = 0;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::ObjectInInteractionRegistration)
TAVIK_ARCHIVE_BUILT(Tavik::ObjectInInteractionRegistration)

#endif
