/*
 * Holds the port values that tie one registered object to an interaction instance: expressions for
 * influence ports, expressions for property ports and wrappers for collision layer ports. The keys
 * of the last two mappings are computed on demand from the interaction the owning starter points
 * to, so they follow that interaction. Notifications arrive in reactOwn, which renews links,
 * announces changed keys and walks both mappings. Checking and compiling pass the same keys and
 * variable names, so what passes one suits the other. Copying and loading settle the starter and
 * the object before the mappings, because keys and names depend on them.
 */
#include "model/scene/ObjectInInteractionRegistration.h"

#include "model/archive/ValueMappingArchive.h"
#include "model/interaction/CollisionLayerPort.h"
#include "model/interaction/Influence.h"
#include "model/interaction/InfluencePort.h"
#include "model/interaction/Interaction.h"
#include "model/interaction/PropertyPort.h"
#include "model/object/Object.h"
#include "model/object/Property.h"
#include "model/scene/InteractionInstanceStarter.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/Scene.h"
#include "runtime/ObjectInInteractionRegistrationCollisionLayerReferenceWrapperRunner.h"
#include "runtime/ObjectInInteractionRegistrationRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"

#include <memory>

namespace Tavik {

namespace {

// Linking needs a non-const Linkable, while the starter is held as const; the cast is used here
// for linkTo() alone.
template <class T> Linkable* asLink(T const* item) { return const_cast<T*>(item); }

// Hands a mapping a default expression. An expression has no parent to be given, so the same maker
// serves lasting values and the temporaries of check() and compile(), where wrappers need two
// different makers.
VarExpr* makeExpr() { return new VarExpr; }
ObjectInInteractionRegistrationCollisionLayerReferenceWrapper* makeDetachedWrapper()
{
    // A temporary for check and compile: it links itself to nothing but itself.
    return new ObjectInInteractionRegistrationCollisionLayerReferenceWrapper(nullptr);
}

} // namespace

ObjectInInteractionRegistration::ObjectInInteractionRegistration(InteractionInstanceStarter const* starter)
    : ObjectRegistrationOf(starter),
      interactionPropertyPortValueMapping("interactionPropertyPortValueMapping"),
      collisionLayerPortAssignationMapping("collisionLayerPortAssignationMapping")
{
    // When this body runs, both mappings exist and virtual calls reach this class. In the base's
    // constructor neither would be true yet.
    linkConstructionPartners();
}

ObjectInInteractionRegistration::ObjectInInteractionRegistration(ObjectInInteractionRegistration const& other)
    : ObjectRegistrationOf(other), interactionPropertyPortValueMapping("interactionPropertyPortValueMapping"),
      collisionLayerPortAssignationMapping("collisionLayerPortAssignationMapping")
{
    // Partners are not linked here as in the other constructor: copy() does it through
    // linkKeySources().
    copy(other);
}

ObjectInInteractionRegistration&
ObjectInInteractionRegistration::operator=(ObjectInInteractionRegistration const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

ObjectInInteractionRegistration::~ObjectInInteractionRegistration()
{
    // All values are unlinked before the end is announced and cleared after it, so a listener
    // still finds the mappings filled, while the values deleted later no longer notify this
    // registration.
    unlinkValues();
    interactionPropertyPortValueMapping.unlinkValues(*this);
    collisionLayerPortAssignationMapping.unlinkValues(*this);
    announceEnd();
    clearValues();
    interactionPropertyPortValueMapping.clear(*this);
    collisionLayerPortAssignationMapping.clear(*this);
}

Interaction* ObjectInInteractionRegistration::owningInteraction() const
{
    // Null both without a starter and with a starter that has no interaction. The key and name
    // lists below are then simply empty. The result is looked up anew at each call, so it follows
    // a change of the starter's target.
    InteractionInstanceStarter const* starter = holder();
    return starter ? starter->getInteractionReference() : nullptr;
}

void ObjectInInteractionRegistration::linkOwnPartners()
{
    if (Interaction* interaction = owningInteraction())
        linkTo(interaction);
}

bool ObjectInInteractionRegistration::holdsOwnPart(Linkable const* link) const
{
    // Covers what this class links to by itself: the current interaction and the parts of its two
    // mappings. Another kind of linked part would have to be added here as well.
    return link == owningInteraction() || interactionPropertyPortValueMapping.holdsPart(link) ||
           collisionLayerPortAssignationMapping.holdsPart(link);
}

My::List<std::string>
ObjectInInteractionRegistration::getObjectInfluencePortValueMappingPossibleVarNames() const
{
    // The names stand in the order of the influences and duplicates are kept: influences a, b, a
    // give the list a, b, a. check() and compile() both use this list for the influence port
    // expressions.
    My::List<std::string> names;
    if (Interaction* interaction = owningInteraction())
        for (unsigned int i = 0; i < interaction->getInfluencesCount(); ++i)
            names.add(interaction->getInfluencesItem(i)->getName()->get());
    return names;
}

My::List<PropertyPort*> ObjectInInteractionRegistration::getInteractionPropertyPortValueMappingKeys() const
{
    // The keys are the interaction's own ports in its own order, as plain pointers that stay owned
    // by the interaction. A value stored for a port that has left the interaction has no key here.
    My::List<PropertyPort*> keys;
    if (Interaction* interaction = owningInteraction())
        for (unsigned int i = 0; i < interaction->getPropertyPortsCount(); ++i)
            keys.add(interaction->getPropertyPortsItem(i));
    return keys;
}

VarExpr* ObjectInInteractionRegistration::getInteractionPropertyPortValueMappingValue(PropertyPort* key)
{
    // Looks like a plain read, but the mapping may use makeExpr to create a missing value on
    // behalf of this registration, which is why the method is not const.
    return interactionPropertyPortValueMapping.value(*this, getInteractionPropertyPortValueMappingKeys(), key,
                                                     makeExpr);
}

My::List<std::string>
ObjectInInteractionRegistration::getInteractionPropertyPortValueMappingPossibleVarNames() const
{
    // The variables come from the registered object, not from the interaction: a property port of
    // the interaction is given an expression over the object's properties. With no object
    // registered the list is empty and no variable is offered.
    My::List<std::string> names;
    if (Object* object = getRegisteredObject())
        for (unsigned int i = 0; i < object->getPropertiesCount(); ++i)
            names.add(object->getPropertiesItem(i)->getName()->get());
    return names;
}

My::List<CollisionLayerPort*>
ObjectInInteractionRegistration::getCollisionLayerPortAssignationMappingKeys() const
{
    My::List<CollisionLayerPort*> keys;
    if (Interaction* interaction = owningInteraction())
        for (unsigned int i = 0; i < interaction->getCollisionLayerPortsCount(); ++i)
            keys.add(interaction->getCollisionLayerPortsItem(i));
    return keys;
}

ObjectInInteractionRegistration::Wrapper*
ObjectInInteractionRegistration::getCollisionLayerPortAssignationMappingValue(CollisionLayerPort* key)
{
    // Unlike an expression, a wrapper has a parent, so the maker captures this registration.
    // load() refuses wrappers that name another parent.
    return collisionLayerPortAssignationMapping.value(*this, getCollisionLayerPortAssignationMappingKeys(),
                                                      key, [this] { return new Wrapper(this); });
}

void ObjectInInteractionRegistration::walkOwnMappings(Linkable const* sender, Event const& event)
{
    Interaction const* const interaction = owningInteraction();
    // The walk gets the count and item getters to go over the ports directly. The full key list
    // comes as a lambda, so it is built only if the walk asks for it.
    interactionPropertyPortValueMapping.walkInPlace(
        *this, interaction, &Interaction::getPropertyPortsCount, &Interaction::getPropertyPortsItem,
        [this] { return getInteractionPropertyPortValueMappingKeys(); }, sender, event, makeExpr);
    collisionLayerPortAssignationMapping.walkInPlace(
        *this, interaction, &Interaction::getCollisionLayerPortsCount,
        &Interaction::getCollisionLayerPortsItem,
        [this] { return getCollisionLayerPortAssignationMappingKeys(); }, sender, event,
        [this] { return new Wrapper(this); });
}

void ObjectInInteractionRegistration::dropFromOwnMappings(Linkable const* sender)
{
    // The sender is offered to both mappings in turn, without first finding out which of them
    // knows it.
    interactionPropertyPortValueMapping.drop(*this, sender);
    collisionLayerPortAssignationMapping.drop(*this, sender);
}

void ObjectInInteractionRegistration::linkKeySources()
{
    // The link to itself brings the registration's own "sourceChanged" events back to reactOwn,
    // which tests for itself as sender. Calls are repeated with the same partners, twice within
    // copy() alone, so this relies on linkTo() accepting a link that already exists.
    linkTo(this);
    if (InteractionInstanceStarter const* starter = holder())
        linkTo(asLink(starter));
    if (Interaction* interaction = owningInteraction())
        linkTo(interaction);
}

void ObjectInInteractionRegistration::reactOwn(Linkable const* sender, Event const& event)
{
    // Two halves follow the same steps, first for property ports, then for collision layer ports.
    // When the starter takes another interaction, its interactionReference_changed makes each half
    // announce its keys' sourceChanged; that event returns through the link to itself and runs
    // linkKeySources(), so the new interaction's events are heard from then on.
    EventName const& what = event.name;
    Linkable const* self = this;
    if (sender == self && what == "interactionPropertyPortValueMappingKeys_sourceChanged")
        linkKeySources();
    InteractionInstanceStarter const* starter = holder();
    if (starter && sender == starter && what == "interactionReference_changed")
        announce(*this, "interactionPropertyPortValueMappingKeys_sourceChanged");
    Interaction* interaction = owningInteraction();
    // An event about the interaction's list of property ports is passed on under the name of the
    // mapping's keys, so listeners need not know where the keys come from.
    if (interaction && sender == interaction)
        announceSourceEvent(*this, "propertyPorts", "interactionPropertyPortValueMappingKeys", event);
    // Left out while dying, since the walk is given a maker and may create values for an object
    // that is coming to its end. The interaction is looked up again because the announcements
    // above may have changed it.
    if (!dying)
        interactionPropertyPortValueMapping.walkInPlace(
            *this, static_cast<Interaction const*>(owningInteraction()), &Interaction::getPropertyPortsCount,
            &Interaction::getPropertyPortsItem,
            [this] { return getInteractionPropertyPortValueMappingKeys(); }, sender, event, makeExpr);

    if (sender == self && what == "collisionLayerPortAssignationMappingKeys_sourceChanged")
        linkKeySources();
    // Read again, not reused from the first half: the announcements and the walk in between can
    // run other code, which may have changed the starter or its interaction.
    starter = holder();
    if (starter && sender == starter && what == "interactionReference_changed")
        announce(*this, "collisionLayerPortAssignationMappingKeys_sourceChanged");
    interaction = owningInteraction();
    if (interaction && sender == interaction)
        announceSourceEvent(*this, "collisionLayerPorts", "collisionLayerPortAssignationMappingKeys", event);
    if (!dying)
        collisionLayerPortAssignationMapping.walkInPlace(
            *this, static_cast<Interaction const*>(owningInteraction()),
            &Interaction::getCollisionLayerPortsCount, &Interaction::getCollisionLayerPortsItem,
            [this] { return getCollisionLayerPortAssignationMappingKeys(); }, sender, event,
            [this] { return new Wrapper(this); });
}

void ObjectInInteractionRegistration::check() const
{
    // The name lists are built once per mapping and captured by reference, so they must outlive
    // the call that uses the lambda. Influence port expressions see the influence names, property
    // port expressions the object's property names; swapping the two would reject valid
    // expressions.
    My::List<std::string> const influenceNames = getObjectInfluencePortValueMappingPossibleVarNames();
    objectInfluencePortValueMapping.check(
        getObjectInfluencePortValueMappingKeys(),
        [&](VarExpr const& expr) { expr.check(influenceNames, My::List<My::NumExpr::FuncDecl>()); },
        makeExpr);
    My::List<std::string> const propertyNames = getInteractionPropertyPortValueMappingPossibleVarNames();
    interactionPropertyPortValueMapping.check(
        getInteractionPropertyPortValueMappingKeys(),
        [&](VarExpr const& expr) { expr.check(propertyNames, My::List<My::NumExpr::FuncDecl>()); }, makeExpr);
    collisionLayerPortAssignationMapping.check(
        getCollisionLayerPortAssignationMappingKeys(), [](Wrapper const& wrapper) { wrapper.check(); },
        makeDetachedWrapper);
    // Comes last, as the target does in the starter's own check, so a fault in a mapping is
    // reported ahead of one in the reference.
    checkStarterReference();
}

ObjectInInteractionRegistrationRunner*
ObjectInInteractionRegistration::compile(InteractionInstanceStarterRunner* starterRunner) const
{
    // The unique_ptr frees the partly filled runner if a mapping throws while compiling. The
    // caller takes over the finished one.
    auto runner = std::make_unique<ObjectInInteractionRegistrationRunner>();
    runner->interactionInstanceStarterRunner = starterRunner;
    runner->objectInstanceStarterIndex = starterIndex();
    My::List<std::string> const influenceNames = getObjectInfluencePortValueMappingPossibleVarNames();
    objectInfluencePortValueMapping.compile(
        getObjectInfluencePortValueMappingKeys(), runner->objectInfluencePortValueMapping,
        [&](VarExpr const& expr) { return expr.compile(influenceNames, My::List<My::NumExpr::FuncDecl>()); },
        makeExpr);
    My::List<std::string> const propertyNames = getInteractionPropertyPortValueMappingPossibleVarNames();
    interactionPropertyPortValueMapping.compile(
        getInteractionPropertyPortValueMappingKeys(), runner->interactionPropertyPortValueMapping,
        [&](VarExpr const& expr) { return expr.compile(propertyNames, My::List<My::NumExpr::FuncDecl>()); },
        makeExpr);
    // Wrapper runners receive this plain pointer as their parent. It stays valid after release(),
    // which gives up ownership without moving the object.
    ObjectInInteractionRegistrationRunner* registrationRunner = runner.get();
    collisionLayerPortAssignationMapping.compile(
        getCollisionLayerPortAssignationMappingKeys(), runner->collisionLayerPortAssignationMapping,
        [&](Wrapper const& wrapper) { return wrapper.compile(registrationRunner); }, makeDetachedWrapper);
    return runner.release();
}

void ObjectInInteractionRegistration::copy(ObjectInInteractionRegistration const& other)
{
    // Must come first: the mapping keys announced below are computed through the starter, and the
    // steps below take it as already settled.
    copyRegistration(other);

    // The new values are in place and linked before they are announced, so a listener that answers
    // the announcement by editing a value is heard by this registration.
    interactionPropertyPortValueMapping.replaceWithCopyOf(*this, other.interactionPropertyPortValueMapping);
    linkKeySources();
    interactionPropertyPortValueMapping.linkStored(*this);
    interactionPropertyPortValueMapping.announceChangedValues(*this,
                                                              getInteractionPropertyPortValueMappingKeys());

    // The same four steps as for the property ports, with the key sources linked again before the
    // new wrappers are.
    collisionLayerPortAssignationMapping.replaceWithCopyOf(*this, other.collisionLayerPortAssignationMapping);
    linkKeySources();
    collisionLayerPortAssignationMapping.linkStored(*this);
    collisionLayerPortAssignationMapping.announceChangedValues(*this,
                                                               getCollisionLayerPortAssignationMappingKeys());

    // Goes over the stored pairs, not over the current keys. With three wrappers stored and only
    // two ports current, all three get this parent; otherwise the third would still name another
    // registration if its port became current again.
    for (unsigned int i = 0; i < collisionLayerPortAssignationMapping.getStoredCount(); ++i)
        collisionLayerPortAssignationMapping.getStoredValue(i)
            ->setObjectInInteractionRegistrationFixedReference(this);
}

template <class Archive> void ObjectInInteractionRegistration::save(Archive& ar, unsigned int) const
{
    // The starter is written first because load() needs it before it can make sense of the rest.
    // The order of the parts must match load() exactly.
    InteractionInstanceStarter const* starter = holderFixedReference;
    ObjectInstanceStarter const* referenced = getObjectInstanceStarterReference();
    writePointer(ar, starter);
    writePointer(ar, referenced);
    saveMapping(ar, objectInfluencePortValueMapping, getObjectInfluencePortValueMappingKeys());
    saveMapping(ar, interactionPropertyPortValueMapping, getInteractionPropertyPortValueMappingKeys());
    saveMapping(ar, collisionLayerPortAssignationMapping, getCollisionLayerPortAssignationMappingKeys());
}

template <class Archive> void ObjectInInteractionRegistration::load(Archive& ar, unsigned int)
{
    try {
        // The owning starter comes first: everything after it reaches the
        // scene through it.
        holderFixedReference =
            readFixedParent<InteractionInstanceStarter>(ar, "interactionInstanceStarterFixedReference");
        // Linked at once, so that its end is heard also if no list takes this one.
        linkTo(asLink(holderFixedReference));
        ObjectInstanceStarter* referenced =
            readReference<ObjectInstanceStarter>(ar, "objectInstanceStarterReference");
        requireOwnedTarget(ar, referenced, "objectInstanceStarterReference");
        // Unlike the starter's load(), this one puts each part to use as soon as it is read. The
        // object has to be set before the mappings, so that values are adopted and announced for
        // the right one.
        setObjectInstanceStarterReference(referenced);

        auto influences = readMapping<InfluencePort, VarExpr>(ar, "objectInfluencePortValueMapping");
        objectInfluencePortValueMapping.adopt(*this, influences);
        objectInfluencePortValueMapping.announceChangedValues(*this,
                                                              getObjectInfluencePortValueMappingKeys());

        auto properties = readMapping<PropertyPort, VarExpr>(ar, "interactionPropertyPortValueMapping");
        // The values are adopted first and announced afterwards, with the keys computed afresh
        // from the interaction the starter has at this moment.
        interactionPropertyPortValueMapping.adopt(*this, properties);
        interactionPropertyPortValueMapping.announceChangedValues(
            *this, getInteractionPropertyPortValueMappingKeys());

        auto layers = readMapping<CollisionLayerPort, Wrapper>(ar, "collisionLayerPortAssignationMapping");
        // All wrappers are tested before any is adopted, so a foreign one leaves the existing
        // mapping as it was.
        for (auto const& pair : layers)
            if (pair.second->getObjectInInteractionRegistrationFixedReference() != this)
                throwArchiveError("Foreign item in 'collisionLayerPortAssignationMapping'!");
        collisionLayerPortAssignationMapping.adopt(*this, layers);
        collisionLayerPortAssignationMapping.announceChangedValues(
            *this, getCollisionLayerPortAssignationMappingKeys());
    } catch (...) {
        // The object may no longer exist after this call, so only the rethrow follows. When the
        // starter was reading its list, the exception goes on to its load(), which then fails as
        // well.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

// Needed in this file, since the bodies of save() and load() are visible nowhere else.
TAVIK_ARCHIVE_INSTANTIATE(ObjectInInteractionRegistration)

} // namespace Tavik
