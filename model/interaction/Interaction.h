#ifndef TAVIK_INTERACTION_H
#define TAVIK_INTERACTION_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"
#include "model/core/InteractionAction.h"
#include "model/core/InteractionActionList.h"
#include "model/core/NameString.h"
#include "model/interaction/CollisionLayerPort.h"
#include "model/interaction/GenericParam.h"
#include "model/interaction/Influence.h"
#include "model/interaction/PropertyPort.h"
#include "model/interaction/TemporaryVar.h"

#include "foundation/List.h"
#include "foundation/NumExpr.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"

#include <string>

namespace Tavik {

class ConditionalInteractionAction;
class InteractionRunner;
class VarChangeInteractionAction;

// A reusable rule that pairs of object instances take part in: its name, its
// parameters, variables, ports and influences, and the actions it runs for
// every pair.
class Interaction : public Linkable
{
public:
    Interaction();
    Interaction(Interaction const& other);
    Interaction& operator=(Interaction const& other);
    ~Interaction() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual InteractionRunner* compile() const;
    virtual std::string represent() const;

    // A deep copy: every item of the result refers to this interaction.
    void copy(Interaction const& other);
    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }

    GenericParam* getGenericParamsItem(unsigned int index) const { return &genericParams[index]; }
    GenericParam* getGenericParamsItem(std::string const& itemName) const;
    unsigned int getGenericParamsCount() const { return genericParams.getSize(); }
    GenericParam* getGenericParamsNewItem(unsigned int index);
    GenericParam* getGenericParamsNewItem();
    void removeGenericParamsItem(unsigned int index);
    void moveGenericParamsItem(unsigned int from, unsigned int to);
    GenericParam* cutGenericParamsItem(unsigned int index);
    void insertGenericParamsItem(unsigned int index, GenericParam* item);
    GenericParam* duplicateGenericParamsItem(unsigned int index);

    TemporaryVar* getTemporaryVarsItem(unsigned int index) const { return &temporaryVars[index]; }
    TemporaryVar* getTemporaryVarsItem(std::string const& itemName) const;
    unsigned int getTemporaryVarsCount() const { return temporaryVars.getSize(); }
    TemporaryVar* getTemporaryVarsNewItem(unsigned int index);
    TemporaryVar* getTemporaryVarsNewItem();
    void removeTemporaryVarsItem(unsigned int index);
    void moveTemporaryVarsItem(unsigned int from, unsigned int to);
    TemporaryVar* cutTemporaryVarsItem(unsigned int index);
    void insertTemporaryVarsItem(unsigned int index, TemporaryVar* item);
    TemporaryVar* duplicateTemporaryVarsItem(unsigned int index);

    CollisionLayerPort* getCollisionLayerPortsItem(unsigned int index) const
    {
        return &collisionLayerPorts[index];
    }
    CollisionLayerPort* getCollisionLayerPortsItem(std::string const& itemName) const;
    unsigned int getCollisionLayerPortsCount() const { return collisionLayerPorts.getSize(); }
    CollisionLayerPort* getCollisionLayerPortsNewItem(unsigned int index);
    CollisionLayerPort* getCollisionLayerPortsNewItem();
    void removeCollisionLayerPortsItem(unsigned int index);
    void moveCollisionLayerPortsItem(unsigned int from, unsigned int to);
    CollisionLayerPort* cutCollisionLayerPortsItem(unsigned int index);
    void insertCollisionLayerPortsItem(unsigned int index, CollisionLayerPort* item);
    CollisionLayerPort* duplicateCollisionLayerPortsItem(unsigned int index);

    Influence* getInfluencesItem(unsigned int index) const { return &influences[index]; }
    Influence* getInfluencesItem(std::string const& itemName) const;
    unsigned int getInfluencesCount() const { return influences.getSize(); }
    Influence* getInfluencesNewItem(unsigned int index);
    Influence* getInfluencesNewItem();
    void removeInfluencesItem(unsigned int index);
    void moveInfluencesItem(unsigned int from, unsigned int to);
    Influence* cutInfluencesItem(unsigned int index);
    void insertInfluencesItem(unsigned int index, Influence* item);
    Influence* duplicateInfluencesItem(unsigned int index);

    PropertyPort* getPropertyPortsItem(unsigned int index) const { return &propertyPorts[index]; }
    PropertyPort* getPropertyPortsItem(std::string const& itemName) const;
    unsigned int getPropertyPortsCount() const { return propertyPorts.getSize(); }
    PropertyPort* getPropertyPortsNewItem(unsigned int index);
    PropertyPort* getPropertyPortsNewItem();
    void removePropertyPortsItem(unsigned int index);
    void movePropertyPortsItem(unsigned int from, unsigned int to);
    PropertyPort* cutPropertyPortsItem(unsigned int index);
    void insertPropertyPortsItem(unsigned int index, PropertyPort* item);
    PropertyPort* duplicatePropertyPortsItem(unsigned int index);

    InteractionAction* getInteractionActionsItem(unsigned int index) const
    {
        return interactionActions[index].get();
    }
    unsigned int getInteractionActionsCount() const { return interactionActions.getSize(); }
    VarChangeInteractionAction* getInteractionActionsNewVarChangeInteractionActionItem(unsigned int index);
    VarChangeInteractionAction* getInteractionActionsNewVarChangeInteractionActionItem();
    ConditionalInteractionAction*
    getInteractionActionsNewConditionalInteractionActionItem(unsigned int index);
    ConditionalInteractionAction* getInteractionActionsNewConditionalInteractionActionItem();
    void removeInteractionActionsItem(unsigned int index);
    void moveInteractionActionsItem(unsigned int from, unsigned int to);
    My::IPoly<InteractionAction>* cutInteractionActionsItem(unsigned int index);
    void insertInteractionActionsItem(unsigned int index, My::IPoly<InteractionAction>* item);
    InteractionAction* duplicateInteractionActionsItem(unsigned int index);

    TAVIK_ARCHIVE_MEMBERS

private:
    // Unlinks and frees every member: the destructor, and a copy that failed.
    void dismantle();
    My::Owner<NameString> name;
    My::List<GenericParam> genericParams;
    My::List<TemporaryVar> temporaryVars;
    My::List<CollisionLayerPort> collisionLayerPorts;
    My::List<Influence> influences;
    My::List<PropertyPort> propertyPorts;
    InteractionActionItems interactionActions;
};

// The names that an interaction's expressions may read, in the order of their
// values at run time: shapeX, shapeY, the generic parameters, the temporary
// variables (left out for their own start values), then "each." and "other."
// before the property ports and the collision layer ports.
My::List<std::string> interactionScopeVarNames(Interaction const* interaction, bool withTemporaryVars);
// The one function of the interaction's expressions: colliding(a, b).
My::List<My::NumExpr::FuncDecl> interactionScopeFuncDecls();

// Reads the interaction that an item of an interaction's record belongs to.
// Inside the record of an interaction it must be that interaction.
template <class Archive> Interaction* readInteractionParent(Archive& ar, char const* member);

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::Interaction)
TAVIK_ARCHIVE_BUILT(Tavik::Interaction)

#endif
