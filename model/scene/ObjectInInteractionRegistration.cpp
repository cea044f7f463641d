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

#include <algorithm>
#include <iterator>
#include <memory>

namespace Tavik {

namespace {

template <class T> Linkable* asLink(T const* item) { return const_cast<T*>(item); }

VarExpr* makeExpr() { return new VarExpr; }
ObjectInInteractionRegistrationCollisionLayerReferenceWrapper* makeDetachedWrapper()
{
    // A temporary for check and compile: it links itself to nothing but itself.
    return new ObjectInInteractionRegistrationCollisionLayerReferenceWrapper(nullptr);
}

} // namespace

ObjectInInteractionRegistration::ObjectInInteractionRegistration(InteractionInstanceStarter const* starter)
    : interactionInstanceStarterFixedReference(starter),
      objectInfluencePortValueMapping("objectInfluencePortValueMapping"),
      interactionPropertyPortValueMapping("interactionPropertyPortValueMapping"),
      collisionLayerPortAssignationMapping("collisionLayerPortAssignationMapping")
{
    linkConstructionPartners();
}

ObjectInInteractionRegistration::ObjectInInteractionRegistration(ObjectInInteractionRegistration const& other)
    : Linkable(), interactionInstanceStarterFixedReference(nullptr),
      objectInfluencePortValueMapping("objectInfluencePortValueMapping"),
      interactionPropertyPortValueMapping("interactionPropertyPortValueMapping"),
      collisionLayerPortAssignationMapping("collisionLayerPortAssignationMapping")
{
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
    objectInfluencePortValueMapping.unlinkValues(*this);
    interactionPropertyPortValueMapping.unlinkValues(*this);
    collisionLayerPortAssignationMapping.unlinkValues(*this);
    dying = true;
    announce(*this, "deleting");
    objectInfluencePortValueMapping.clear(*this);
    interactionPropertyPortValueMapping.clear(*this);
    collisionLayerPortAssignationMapping.clear(*this);
}

void ObjectInInteractionRegistration::linkConstructionPartners()
{
    linkTo(this);
    if (InteractionInstanceStarter const* starter = owningStarter())
        linkTo(asLink(starter));
    if (Scene const* scene = owningScene())
        linkTo(asLink(scene));
    if (Interaction* interaction = owningInteraction())
        linkTo(interaction);
}

InteractionInstanceStarter const* ObjectInInteractionRegistration::owningStarter() const
{
    return starterGone ? nullptr : interactionInstanceStarterFixedReference;
}

Scene const* ObjectInInteractionRegistration::owningScene() const
{
    InteractionInstanceStarter const* starter = owningStarter();
    return starter ? starter->getSceneFixedReference() : nullptr;
}

Interaction* ObjectInInteractionRegistration::owningInteraction() const
{
    InteractionInstanceStarter const* starter = owningStarter();
    return starter ? starter->getInteractionReference() : nullptr;
}

bool ObjectInInteractionRegistration::heardBeyondPartners() const
{
    if (partnersVersion == getLinkVersion())
        return heardBeyond;
    Linkable const* const partners[6] = {this,
                                         asLink(interactionInstanceStarterFixedReference),
                                         asLink(owningScene()),
                                         owningInteraction(),
                                         objectInstanceStarterReference,
                                         getRegisteredObject()};
    heardBeyond = false;
    for (unsigned int i = 0; i < getLinkCount() && !heardBeyond; ++i) {
        Linkable const* link = getLink(i);
        heardBeyond = std::find(std::begin(partners), std::end(partners), link) == std::end(partners) &&
                      !objectInfluencePortValueMapping.holdsPart(link) &&
                      !interactionPropertyPortValueMapping.holdsPart(link) &&
                      !collisionLayerPortAssignationMapping.holdsPart(link);
    }
    partnersVersion = getLinkVersion();
    return heardBeyond;
}

ObjectInstanceStarter* ObjectInInteractionRegistration::getObjectInstanceStarterReference() const
{
    // Asked on every change of the scene: looked up in place, no list built.
    Scene const* owner = owningScene();
    return owner && owner->holdsObjectInstanceStarter(objectInstanceStarterReference)
               ? objectInstanceStarterReference
               : nullptr;
}

void ObjectInInteractionRegistration::setObjectInstanceStarterReference(ObjectInstanceStarter* starter)
{
    if (objectInstanceStarterReference)
        breakLink(objectInstanceStarterReference);
    if (starter)
        linkTo(starter);
    objectInstanceStarterReference = starter;
    announce(*this, "objectInstanceStarterReference_changed");
    announce(*this, "changed");
}

My::List<ObjectInstanceStarter*>
ObjectInInteractionRegistration::getObjectInstanceStarterReferencePossibleVals() const
{
    My::List<ObjectInstanceStarter*> vals;
    if (Scene const* scene = owningScene())
        for (unsigned int i = 0; i < scene->getObjectInstanceStartersCount(); ++i)
            vals.add(scene->getObjectInstanceStartersItem(i));
    return vals;
}

Object* ObjectInInteractionRegistration::getRegisteredObject() const
{
    ObjectInstanceStarter* starter = getObjectInstanceStarterReference();
    return starter ? starter->getObjectReference() : nullptr;
}

My::List<InfluencePort*> ObjectInInteractionRegistration::getObjectInfluencePortValueMappingKeys() const
{
    My::List<InfluencePort*> keys;
    if (Object* object = getRegisteredObject())
        for (unsigned int i = 0; i < object->getInfluencePortsCount(); ++i)
            keys.add(object->getInfluencePortsItem(i));
    return keys;
}

VarExpr* ObjectInInteractionRegistration::getObjectInfluencePortValueMappingValue(InfluencePort* key)
{
    return objectInfluencePortValueMapping.value(*this, getObjectInfluencePortValueMappingKeys(), key,
                                                 makeExpr);
}

My::List<std::string>
ObjectInInteractionRegistration::getObjectInfluencePortValueMappingPossibleVarNames() const
{
    My::List<std::string> names;
    if (Interaction* interaction = owningInteraction())
        for (unsigned int i = 0; i < interaction->getInfluencesCount(); ++i)
            names.add(interaction->getInfluencesItem(i)->getName()->get());
    return names;
}

My::List<PropertyPort*> ObjectInInteractionRegistration::getInteractionPropertyPortValueMappingKeys() const
{
    My::List<PropertyPort*> keys;
    if (Interaction* interaction = owningInteraction())
        for (unsigned int i = 0; i < interaction->getPropertyPortsCount(); ++i)
            keys.add(interaction->getPropertyPortsItem(i));
    return keys;
}

VarExpr* ObjectInInteractionRegistration::getInteractionPropertyPortValueMappingValue(PropertyPort* key)
{
    return interactionPropertyPortValueMapping.value(*this, getInteractionPropertyPortValueMappingKeys(), key,
                                                     makeExpr);
}

My::List<std::string>
ObjectInInteractionRegistration::getInteractionPropertyPortValueMappingPossibleVarNames() const
{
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
    return collisionLayerPortAssignationMapping.value(*this, getCollisionLayerPortAssignationMappingKeys(),
                                                      key, [this] { return new Wrapper(this); });
}

void ObjectInInteractionRegistration::handleNotification(Linkable const* sender, Event event)
{
    react(sender, event);
    tuneHearing();
}

void ObjectInInteractionRegistration::tuneHearing()
{
    InteractionInstanceStarter const* starter = owningStarter();
    Scene const* scene = owningScene();
    if (dying || !starter || !scene)
        return;
    // Of the scene: its end, the lists whose items make keys current again
    // on their return (objects, interactions, and the referenced starter while
    // it is out), and the starters list where a listener hears it passed on.
    // Of the starter: its end, its moves and its interaction. Everything
    // else from either only gives each current key its value, which the
    // events that make keys current have already done.
    using namespace EventKind;
    Kinds fromScene = lifetime | objectsList | interactionsList;
    if (heardBeyondPartners())
        fromScene |= startersList;
    if (objectInstanceStarterReference && !scene->holdsObjectInstanceStarter(objectInstanceStarterReference))
        fromScene |= starterArrival;
    if (tunedVersion == getLinkVersion() && tunedFromScene == fromScene)
        return;
    hearOnly(asLink(scene), fromScene);
    hearOnly(asLink(starter), lifetime | interactionReferenceChanged);
    tunedVersion = getLinkVersion();
    tunedFromScene = fromScene;
}

void ObjectInInteractionRegistration::react(Linkable const* sender, Event const& event)
{
    EventName const& what = event.name;
    Linkable const* self = this;
    // The scene and the owning starter tell of every change of their other
    // items, and every registration hears them: of most of those it needs
    // only what every event gives, a value for each current key. The way
    // below does the same, with more lookups.
    Scene const* const heldScene = owningScene();
    bool const fromScene = heldScene && sender == heldScene;
    if (!dying && (fromScene || (owningStarter() && sender == owningStarter())) &&
        !(fromScene && heardBeyondPartners()) && what != "deleting" && what != "cut" && what != "inserted" &&
        what != "interactionReference_changed") {
        objectInfluencePortValueMapping.walkInPlace(
            *this, static_cast<Object const*>(getRegisteredObject()), &Object::getInfluencePortsCount,
            &Object::getInfluencePortsItem, [this] { return getObjectInfluencePortValueMappingKeys(); }, sender,
            event, makeExpr);
        Interaction const* const interaction = owningInteraction();
        interactionPropertyPortValueMapping.walkInPlace(
            *this, interaction, &Interaction::getPropertyPortsCount, &Interaction::getPropertyPortsItem,
            [this] { return getInteractionPropertyPortValueMappingKeys(); }, sender, event, makeExpr);
        collisionLayerPortAssignationMapping.walkInPlace(
            *this, interaction, &Interaction::getCollisionLayerPortsCount, &Interaction::getCollisionLayerPortsItem,
            [this] { return getCollisionLayerPortAssignationMappingKeys(); }, sender, event,
            [this] { return new Wrapper(this); });
        return;
    }
    // A registration held outside its starter's list (cut, or an orphan of a
    // failed load) still belongs to it, and stays linked to hear its end.
    if (sender == self && what == "cut" && owningStarter())
        linkTo(asLink(owningStarter()));
    // Once the starter or its scene ends, neither is followed again, and the
    // starter, which may outlive its scene, hears no more of this one.
    if (what == "deleting" && sender != self && owningStarter()) {
        InteractionInstanceStarter const* starter = owningStarter();
        Scene const* scene = owningScene();
        if (sender == starter || (scene && sender == scene)) {
            starterGone = true;
            if (sender != starter)
                breakLink(asLink(starter));
        }
    }
    if (sender == self && what == "inserted")
        linkConstructionPartners();
    if (what == "deleting" && sender != self) {
        if (objectInstanceStarterReference && sender == objectInstanceStarterReference)
            objectInstanceStarterReference = nullptr;
        objectInfluencePortValueMapping.drop(*this, sender);
        interactionPropertyPortValueMapping.drop(*this, sender);
        collisionLayerPortAssignationMapping.drop(*this, sender);
    }
    InteractionInstanceStarter const* starter = owningStarter();
    Scene const* scene = owningScene();
    // The scene's starters list changes with every starter edited anywhere:
    // told on only where something beyond the model items can hear it.
    if (scene && sender == scene && heardBeyondPartners())
        announceSourceEvent(*this, "objectInstanceStarters", "objectInstanceStarterReference", event);
    // The stored pointer is compared first: the validity lookup is for the
    // starter's own events, a few among the many that come here.
    if (objectInstanceStarterReference && sender == objectInstanceStarterReference && what == "changed" &&
        getObjectInstanceStarterReference())
        announce(*this, "objectInstanceStarterReference_objectChanged");
    if ((what == "cut" || what == "inserted") && objectInstanceStarterReference &&
        sender == objectInstanceStarterReference) {
        announce(*this, "objectInstanceStarterReference_changed");
        announce(*this, "changed");
    }
    if (sender == self && what == "objectInfluencePortValueMappingKeys_sourceChanged") {
        linkTo(this);
        if (ObjectInstanceStarter* current = getObjectInstanceStarterReference()) {
            linkTo(current);
            if (Object* object = current->getObjectReference())
                linkTo(object);
        }
    }
    if (sender == self && what == "objectInstanceStarterReference_changed")
        announce(*this, "objectInfluencePortValueMappingKeys_sourceChanged");
    if (objectInstanceStarterReference && sender == objectInstanceStarterReference &&
        what == "objectReference_changed" && getObjectInstanceStarterReference())
        announce(*this, "objectInfluencePortValueMappingKeys_sourceChanged");
    Object* object = getRegisteredObject();
    if (object && sender == object)
        announceSourceEvent(*this, "influencePorts", "objectInfluencePortValueMappingKeys", event);
    if (!dying)
        objectInfluencePortValueMapping.walkInPlace(
            *this, static_cast<Object const*>(getRegisteredObject()), &Object::getInfluencePortsCount,
            &Object::getInfluencePortsItem, [this] { return getObjectInfluencePortValueMappingKeys(); }, sender,
            event, makeExpr);

    if (sender == self && what == "interactionPropertyPortValueMappingKeys_sourceChanged") {
        linkTo(this);
        if ((starter = owningStarter()))
            linkTo(asLink(starter));
        if (Interaction* interaction = owningInteraction())
            linkTo(interaction);
    }
    starter = owningStarter();
    if (starter && sender == starter && what == "interactionReference_changed")
        announce(*this, "interactionPropertyPortValueMappingKeys_sourceChanged");
    Interaction* interaction = owningInteraction();
    if (interaction && sender == interaction)
        announceSourceEvent(*this, "propertyPorts", "interactionPropertyPortValueMappingKeys", event);
    if (!dying)
        interactionPropertyPortValueMapping.walkInPlace(
            *this, static_cast<Interaction const*>(owningInteraction()), &Interaction::getPropertyPortsCount,
            &Interaction::getPropertyPortsItem, [this] { return getInteractionPropertyPortValueMappingKeys(); },
            sender, event, makeExpr);

    if (sender == self && what == "collisionLayerPortAssignationMappingKeys_sourceChanged") {
        linkTo(this);
        if ((starter = owningStarter()))
            linkTo(asLink(starter));
        if ((interaction = owningInteraction()))
            linkTo(interaction);
    }
    starter = owningStarter();
    if (starter && sender == starter && what == "interactionReference_changed")
        announce(*this, "collisionLayerPortAssignationMappingKeys_sourceChanged");
    interaction = owningInteraction();
    if (interaction && sender == interaction)
        announceSourceEvent(*this, "collisionLayerPorts", "collisionLayerPortAssignationMappingKeys", event);
    if (!dying)
        collisionLayerPortAssignationMapping.walkInPlace(
            *this, static_cast<Interaction const*>(owningInteraction()), &Interaction::getCollisionLayerPortsCount,
            &Interaction::getCollisionLayerPortsItem,
            [this] { return getCollisionLayerPortAssignationMappingKeys(); }, sender, event,
            [this] { return new Wrapper(this); });
}

void ObjectInInteractionRegistration::check() const
{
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
    if (!getObjectInstanceStarterReference())
        throw My::Exception("<objectInstanceStarterReference>::Undefined value is not allowed!");
}

ObjectInInteractionRegistrationRunner*
ObjectInInteractionRegistration::compile(InteractionInstanceStarterRunner* starterRunner) const
{
    auto runner = std::make_unique<ObjectInInteractionRegistrationRunner>();
    runner->interactionInstanceStarterRunner = starterRunner;
    // Found in place: a list of every starter per registration made compile
    // quadratic in allocations.
    Scene const* scene = owningScene();
    runner->objectInstanceStarterIndex =
        static_cast<int>(scene ? scene->findObjectInstanceStarter(objectInstanceStarterReference)
                               : My::List<ObjectInstanceStarter*>::notFound);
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
    ObjectInInteractionRegistrationRunner* registrationRunner = runner.get();
    collisionLayerPortAssignationMapping.compile(
        getCollisionLayerPortAssignationMappingKeys(), runner->collisionLayerPortAssignationMapping,
        [&](Wrapper const& wrapper) { return wrapper.compile(registrationRunner); }, makeDetachedWrapper);
    return runner.release();
}

std::string ObjectInInteractionRegistration::represent() const
{
    ObjectInstanceStarter const* starter = getObjectInstanceStarterReference();
    return starter ? "instance " + starter->represent() : std::string("instance of <None>");
}

void ObjectInInteractionRegistration::copy(ObjectInInteractionRegistration const& other)
{
    interactionInstanceStarterFixedReference = other.interactionInstanceStarterFixedReference;
    starterGone = other.starterGone; // a copy of a registration that outlived its starter reads none either
    setObjectInstanceStarterReference(other.objectInstanceStarterReference);
    linkTo(this);
    if (InteractionInstanceStarter const* starter = owningStarter())
        linkTo(asLink(starter));
    if (Scene const* scene = owningScene())
        linkTo(asLink(scene));

    objectInfluencePortValueMapping.replaceWithCopyOf(*this, other.objectInfluencePortValueMapping);
    linkTo(this);
    if (ObjectInstanceStarter* starter = getObjectInstanceStarterReference()) {
        linkTo(starter);
        if (Object* object = starter->getObjectReference())
            linkTo(object);
    }
    objectInfluencePortValueMapping.linkStored(*this);
    objectInfluencePortValueMapping.announceChangedValues(*this, getObjectInfluencePortValueMappingKeys());

    interactionPropertyPortValueMapping.replaceWithCopyOf(*this, other.interactionPropertyPortValueMapping);
    linkTo(this);
    if (InteractionInstanceStarter const* starter = owningStarter())
        linkTo(asLink(starter));
    if (Interaction* interaction = owningInteraction())
        linkTo(interaction);
    interactionPropertyPortValueMapping.linkStored(*this);
    interactionPropertyPortValueMapping.announceChangedValues(*this,
                                                              getInteractionPropertyPortValueMappingKeys());

    collisionLayerPortAssignationMapping.replaceWithCopyOf(*this, other.collisionLayerPortAssignationMapping);
    linkTo(this);
    if (InteractionInstanceStarter const* starter = owningStarter())
        linkTo(asLink(starter));
    if (Interaction* interaction = owningInteraction())
        linkTo(interaction);
    collisionLayerPortAssignationMapping.linkStored(*this);
    collisionLayerPortAssignationMapping.announceChangedValues(*this,
                                                               getCollisionLayerPortAssignationMappingKeys());

    for (unsigned int i = 0; i < collisionLayerPortAssignationMapping.getStoredCount(); ++i)
        collisionLayerPortAssignationMapping.getStoredValue(i)
            ->setObjectInInteractionRegistrationFixedReference(this);
}

template <class Archive> void ObjectInInteractionRegistration::save(Archive& ar, unsigned int) const
{
    InteractionInstanceStarter const* starter = interactionInstanceStarterFixedReference;
    ObjectInstanceStarter const* referenced = getObjectInstanceStarterReference();
    ar << starter << referenced;
    saveMapping(ar, objectInfluencePortValueMapping, getObjectInfluencePortValueMappingKeys());
    saveMapping(ar, interactionPropertyPortValueMapping, getInteractionPropertyPortValueMappingKeys());
    saveMapping(ar, collisionLayerPortAssignationMapping, getCollisionLayerPortAssignationMappingKeys());
}

template <class Archive> void ObjectInInteractionRegistration::load(Archive& ar, unsigned int)
{
    try {
        // The owning starter comes first: everything after it reaches the
        // scene through it.
        interactionInstanceStarterFixedReference =
            readFixedParent<InteractionInstanceStarter>(ar, "interactionInstanceStarterFixedReference");
        // Linked at once, so that its end is heard also if no list takes this one.
        linkTo(asLink(interactionInstanceStarterFixedReference));
        ObjectInstanceStarter* referenced = nullptr;
        ar >> referenced;
        requireOwnedTarget(ar, referenced, "objectInstanceStarterReference");
        setObjectInstanceStarterReference(referenced);

        auto influences = readMapping<InfluencePort, VarExpr>(ar, "objectInfluencePortValueMapping");
        objectInfluencePortValueMapping.adopt(*this, influences);
        objectInfluencePortValueMapping.announceChangedValues(*this,
                                                              getObjectInfluencePortValueMappingKeys());

        auto properties = readMapping<PropertyPort, VarExpr>(ar, "interactionPropertyPortValueMapping");
        interactionPropertyPortValueMapping.adopt(*this, properties);
        interactionPropertyPortValueMapping.announceChangedValues(
            *this, getInteractionPropertyPortValueMappingKeys());

        auto layers = readMapping<CollisionLayerPort, Wrapper>(ar, "collisionLayerPortAssignationMapping");
        for (auto const& pair : layers)
            if (pair.second->getObjectInInteractionRegistrationFixedReference() != this)
                throwArchiveError("Foreign item in 'collisionLayerPortAssignationMapping'!");
        collisionLayerPortAssignationMapping.adopt(*this, layers);
        collisionLayerPortAssignationMapping.announceChangedValues(
            *this, getCollisionLayerPortAssignationMappingKeys());
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(ObjectInInteractionRegistration)

} // namespace Tavik
