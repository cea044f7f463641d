/*
 * Holds the editable model of an interaction: a name behind an owning pointer and six lists, five
 * of them ItemLists and one a list of actions of several kinds. The item operations are thin
 * forwards, so the behaviour of an edit lives in the list and not here. Every list is constructed
 * with a reference to its interaction and a text label equal to the member's own name. The free
 * functions after the class supply the names and functions that expressions may use, and
 * readInteractionParent lets an item's load, such as TemporaryVar's, find the interaction it
 * belongs to.
 */
#ifndef TAVIK_INTERACTION_H
#define TAVIK_INTERACTION_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"
#include "model/core/InteractionAction.h"
#include "model/core/InteractionActionList.h"
#include "model/core/ItemList.h"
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

// These classes appear here only behind pointers, so declarations are enough. Code that calls a
// member through such a pointer has to include the class's own header.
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
    // A defaulted copy constructor would copy the lists member by member and skip their default
    // initialisers, which are what bind a list to the interaction it sits in. A constructor added
    // later has to leave those initialisers in force.
    Interaction(Interaction const& other);
    Interaction& operator=(Interaction const& other);
    ~Interaction() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual InteractionRunner* compile() const;
    virtual std::string represent() const;

    // A deep copy: every item of the result refers to this interaction.
    void copy(Interaction const& other);
    // Constness carries through to the name: a const interaction gives a const NameString, so
    // renaming needs a non-const interaction.
    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }

    // Being const protects the interaction only on the surface here: the returned parameter is
    // mutable, unlike the name above. Callers holding a const interaction can still change its
    // items, and the compiler will not object.
    GenericParam* getGenericParamsItem(unsigned int index) const { return genericParams.item(index); }
    // An argument that is the literal 0 selects the index overload and not this one, because a
    // conversion between integer types ranks ahead of the user-defined conversion to std::string.
    GenericParam* getGenericParamsItem(std::string const& itemName) const
    {
        return genericParams.item(itemName);
    }
    unsigned int getGenericParamsCount() const { return genericParams.count(); }
    GenericParam* getGenericParamsNewItem(unsigned int index) { return genericParams.addNew(index); }
    GenericParam* getGenericParamsNewItem() { return genericParams.addNew(); }
    void removeGenericParamsItem(unsigned int index) { genericParams.remove(index); }
    void moveGenericParamsItem(unsigned int from, unsigned int to) { genericParams.move(from, to); }
    // In contrast to removeGenericParamsItem, which returns nothing, this hands the item back to
    // the caller, in the same pointer type that insertGenericParamsItem takes. A cut followed by
    // an insert thus moves a parameter without copying it.
    GenericParam* cutGenericParamsItem(unsigned int index) { return genericParams.cut(index); }
    void insertGenericParamsItem(unsigned int index, GenericParam* item)
    {
        genericParams.insert(index, item);
    }
    GenericParam* duplicateGenericParamsItem(unsigned int index) { return genericParams.duplicate(index); }

    TemporaryVar* getTemporaryVarsItem(unsigned int index) const { return temporaryVars.item(index); }
    TemporaryVar* getTemporaryVarsItem(std::string const& itemName) const
    {
        return temporaryVars.item(itemName);
    }
    unsigned int getTemporaryVarsCount() const { return temporaryVars.count(); }
    // The index form chooses the place of the new variable, while the form without arguments
    // leaves the place to the list. Order matters beyond display, since the scope names list the
    // temporary variables as one block in the middle of the run-time values.
    TemporaryVar* getTemporaryVarsNewItem(unsigned int index) { return temporaryVars.addNew(index); }
    TemporaryVar* getTemporaryVarsNewItem() { return temporaryVars.addNew(); }
    void removeTemporaryVarsItem(unsigned int index) { temporaryVars.remove(index); }
    void moveTemporaryVarsItem(unsigned int from, unsigned int to) { temporaryVars.move(from, to); }
    TemporaryVar* cutTemporaryVarsItem(unsigned int index) { return temporaryVars.cut(index); }
    void insertTemporaryVarsItem(unsigned int index, TemporaryVar* item)
    {
        temporaryVars.insert(index, item);
    }
    TemporaryVar* duplicateTemporaryVarsItem(unsigned int index) { return temporaryVars.duplicate(index); }

    CollisionLayerPort* getCollisionLayerPortsItem(unsigned int index) const
    {
        return collisionLayerPorts.item(index);
    }
    CollisionLayerPort* getCollisionLayerPortsItem(std::string const& itemName) const
    {
        return collisionLayerPorts.item(itemName);
    }
    unsigned int getCollisionLayerPortsCount() const { return collisionLayerPorts.count(); }
    CollisionLayerPort* getCollisionLayerPortsNewItem(unsigned int index)
    {
        return collisionLayerPorts.addNew(index);
    }
    CollisionLayerPort* getCollisionLayerPortsNewItem() { return collisionLayerPorts.addNew(); }
    void removeCollisionLayerPortsItem(unsigned int index) { collisionLayerPorts.remove(index); }
    void moveCollisionLayerPortsItem(unsigned int from, unsigned int to)
    {
        collisionLayerPorts.move(from, to);
    }
    CollisionLayerPort* cutCollisionLayerPortsItem(unsigned int index)
    {
        return collisionLayerPorts.cut(index);
    }
    void insertCollisionLayerPortsItem(unsigned int index, CollisionLayerPort* item)
    {
        collisionLayerPorts.insert(index, item);
    }
    CollisionLayerPort* duplicateCollisionLayerPortsItem(unsigned int index)
    {
        return collisionLayerPorts.duplicate(index);
    }

    Influence* getInfluencesItem(unsigned int index) const { return influences.item(index); }
    Influence* getInfluencesItem(std::string const& itemName) const { return influences.item(itemName); }
    unsigned int getInfluencesCount() const { return influences.count(); }
    Influence* getInfluencesNewItem(unsigned int index) { return influences.addNew(index); }
    Influence* getInfluencesNewItem() { return influences.addNew(); }
    void removeInfluencesItem(unsigned int index) { influences.remove(index); }
    void moveInfluencesItem(unsigned int from, unsigned int to) { influences.move(from, to); }
    Influence* cutInfluencesItem(unsigned int index) { return influences.cut(index); }
    void insertInfluencesItem(unsigned int index, Influence* item) { influences.insert(index, item); }
    Influence* duplicateInfluencesItem(unsigned int index) { return influences.duplicate(index); }

    PropertyPort* getPropertyPortsItem(unsigned int index) const { return propertyPorts.item(index); }
    PropertyPort* getPropertyPortsItem(std::string const& itemName) const
    {
        return propertyPorts.item(itemName);
    }
    unsigned int getPropertyPortsCount() const { return propertyPorts.count(); }
    PropertyPort* getPropertyPortsNewItem(unsigned int index) { return propertyPorts.addNew(index); }
    PropertyPort* getPropertyPortsNewItem() { return propertyPorts.addNew(); }
    void removePropertyPortsItem(unsigned int index) { propertyPorts.remove(index); }
    void movePropertyPortsItem(unsigned int from, unsigned int to) { propertyPorts.move(from, to); }
    PropertyPort* cutPropertyPortsItem(unsigned int index) { return propertyPorts.cut(index); }
    void insertPropertyPortsItem(unsigned int index, PropertyPort* item)
    {
        propertyPorts.insert(index, item);
    }
    PropertyPort* duplicatePropertyPortsItem(unsigned int index) { return propertyPorts.duplicate(index); }

    // Actions are reached by index alone: the other five lists also offer a lookup by name, this
    // one does not. An index kept by a caller therefore goes stale when an action before it is
    // inserted, removed or moved.
    InteractionAction* getInteractionActionsItem(unsigned int index) const
    {
        return interactionActions.item(index);
    }
    unsigned int getInteractionActionsCount() const { return interactionActions.count(); }
    VarChangeInteractionAction* getInteractionActionsNewVarChangeInteractionActionItem(unsigned int index)
    {
        // The interaction passes itself along explicitly, in addition to the reference the list
        // received at construction, so that the new action can be given the interaction it works
        // for.
        return interactionActions.newVarChange(index, this);
    }
    VarChangeInteractionAction* getInteractionActionsNewVarChangeInteractionActionItem()
    {
        // The current count used as an index means the place behind the last action: with three
        // actions at 0, 1 and 2, the new one is asked for at 3. In an empty list the index is 0.
        return interactionActions.newVarChange(interactionActions.count(), this);
    }
    ConditionalInteractionAction* getInteractionActionsNewConditionalInteractionActionItem(unsigned int index)
    {
        return interactionActions.newConditional(index, this);
    }
    ConditionalInteractionAction* getInteractionActionsNewConditionalInteractionActionItem()
    {
        return interactionActions.newConditional(interactionActions.count(), this);
    }
    void removeInteractionActionsItem(unsigned int index) { interactionActions.remove(index); }
    void moveInteractionActionsItem(unsigned int from, unsigned int to) { interactionActions.move(from, to); }
    // What comes out is the polymorphic holder and not a plain InteractionAction pointer, because
    // an action may be of any kind. The insert below takes the same type, so a cut action can be
    // put back without knowing its kind.
    My::IPoly<InteractionAction>* cutInteractionActionsItem(unsigned int index)
    {
        return interactionActions.cut(index);
    }
    void insertInteractionActionsItem(unsigned int index, My::IPoly<InteractionAction>* item)
    {
        interactionActions.insert(index, item);
    }
    InteractionAction* duplicateInteractionActionsItem(unsigned int index)
    {
        return interactionActions.duplicate(index);
    }

    TAVIK_ARCHIVE_MEMBERS

private:
    // Unlinks and frees every member: the destructor, and a copy that failed.
    void dismantle();
    // Declared ahead of the lists, the name is constructed before them and destroyed after them,
    // as C++ destroys members in reverse order of declaration. Moving this line would change that
    // order.
    My::Owner<NameString> name;

public:
    // The lists, reached through the operations above or whole (the
    // editor's list descriptors).
    ItemList<GenericParam> genericParams{*this, "genericParams"};
    // The second template argument gives the owner's type. A TemporaryVar is constructed from an
    // Interaction pointer and reports it through getInteractionFixedReference, so its list has to
    // deal with the owner as an Interaction.
    ItemList<TemporaryVar, Interaction> temporaryVars{*this, "temporaryVars"};
    ItemList<CollisionLayerPort> collisionLayerPorts{*this, "collisionLayerPorts"};
    ItemList<Influence, Interaction> influences{*this, "influences"};
    ItemList<PropertyPort> propertyPorts{*this, "propertyPorts"};
    // This list has its own class because its items differ in type: a single addNew could not tell
    // which kind to make, so creation is split into newVarChange and newConditional.
    InteractionActionItemList interactionActions{*this, "interactionActions"};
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

// Instantiated in the .cpp.
extern template class ItemList<GenericParam>;
// The arguments must match the member's type exactly, since ItemList<TemporaryVar> without the
// owner would be a different class. A further list type needs such a line here and a matching
// explicit instantiation in one source file, or linking fails.
extern template class ItemList<TemporaryVar, Interaction>;
extern template class ItemList<CollisionLayerPort>;
extern template class ItemList<Influence, Interaction>;
extern template class ItemList<PropertyPort>;

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::Interaction)
TAVIK_ARCHIVE_BUILT(Tavik::Interaction)

#endif
