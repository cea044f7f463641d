#ifndef TAVIK_OBJECTININTERACTIONREGISTRATION_H
#define TAVIK_OBJECTININTERACTIONREGISTRATION_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/ValueMapping.h"
#include "model/core/VarExpr.h"
#include "model/scene/ObjectInInteractionRegistrationCollisionLayerReferenceWrapper.h"
#include "model/scene/ObjectRegistrationOf.h"

#include "foundation/List.h"

#include <string>

namespace Tavik {

class CollisionLayerPort;
class Interaction;
class InteractionInstanceStarterRunner;
class ObjectInInteractionRegistrationRunner;
class PropertyPort;

// Enrols the object instance of one object instance starter in the interaction
// instance of its owning starter, wiring ports and layers through mappings.
// Beside the influence port values it maps the interaction's property ports
// to expressions and its collision layer ports to layers.
class ObjectInInteractionRegistration : public ObjectRegistrationOf<InteractionInstanceStarter>
{
public:
    using Wrapper = ObjectInInteractionRegistrationCollisionLayerReferenceWrapper;

    explicit ObjectInInteractionRegistration(InteractionInstanceStarter const* starter = nullptr);
    ObjectInInteractionRegistration(ObjectInInteractionRegistration const& other);
    ObjectInInteractionRegistration& operator=(ObjectInInteractionRegistration const& other);
    ~ObjectInInteractionRegistration() override;

    virtual void check() const;
    virtual ObjectInInteractionRegistrationRunner*
    compile(InteractionInstanceStarterRunner* starterRunner) const;

    void copy(ObjectInInteractionRegistration const& other);

    InteractionInstanceStarter const* getInteractionInstanceStarterFixedReference() const
    {
        return holderFixedReference;
    }
    // Used by a starter that copied the registrations of another one.
    void setInteractionInstanceStarterFixedReference(InteractionInstanceStarter const* starter)
    {
        holderFixedReference = starter;
    }

    My::List<std::string> getObjectInfluencePortValueMappingPossibleVarNames() const;

    My::List<PropertyPort*> getInteractionPropertyPortValueMappingKeys() const;
    VarExpr* getInteractionPropertyPortValueMappingValue(PropertyPort* key);
    My::List<std::string> getInteractionPropertyPortValueMappingPossibleVarNames() const;

    My::List<CollisionLayerPort*> getCollisionLayerPortAssignationMappingKeys() const;
    Wrapper* getCollisionLayerPortAssignationMappingValue(CollisionLayerPort* key);

    unsigned int getInteractionPropertyPortValueMappingStoredCount() const
    {
        return interactionPropertyPortValueMapping.getStoredCount();
    }
    unsigned int getCollisionLayerPortAssignationMappingStoredCount() const
    {
        return collisionLayerPortAssignationMapping.getStoredCount();
    }

    TAVIK_ARCHIVE_MEMBERS

private:
    Interaction* owningInteraction() const;
    // Itself, the starter and the interaction: the sources of the keys of the
    // two mappings below.
    void linkKeySources();
    // The two mappings keyed by the interaction's lists, each after the
    // influence port values.
    void linkOwnPartners() override;
    bool holdsOwnPart(Linkable const* link) const override;
    void walkOwnMappings(Linkable const* sender, Event const& event) override;
    void dropFromOwnMappings(Linkable const* sender) override;
    void reactOwn(Linkable const* sender, Event const& event) override;

    ValueMapping<PropertyPort, VarExpr> interactionPropertyPortValueMapping;
    ValueMapping<CollisionLayerPort, Wrapper> collisionLayerPortAssignationMapping;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::ObjectInInteractionRegistration)
TAVIK_ARCHIVE_BUILT(Tavik::ObjectInInteractionRegistration)

#endif
