#include "model/scene/ObjectInSystemRegistration.h"

#include "model/archive/ValueMappingArchive.h"
#include "model/interaction/InfluencePort.h"
#include "model/object/Object.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/Scene.h"
#include "model/scene/System.h"
#include "model/scene/SystemInputNames.h"
#include "runtime/ObjectInSystemRegistrationRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace Tavik {

namespace {

// The input names, the same for every system mapping, declared once for all.
My::NumExpr const& systemScope()
{
    static std::shared_ptr<My::NumExpr const> const scope =
        VarExpr::declareScope(systemInputNames(), My::List<My::NumExpr::FuncDecl>());
    return *scope;
}

template <class T> Linkable* asLink(T const* item) { return const_cast<T*>(item); }

VarExpr* makeExpr() { return new VarExpr; }

} // namespace

ObjectInSystemRegistration::ObjectInSystemRegistration(System const* system)
    : systemFixedReference(system), objectInfluencePortValueMapping("objectInfluencePortValueMapping")
{
    linkConstructionPartners();
}

ObjectInSystemRegistration::ObjectInSystemRegistration(ObjectInSystemRegistration const& other)
    : Linkable(), systemFixedReference(nullptr),
      objectInfluencePortValueMapping("objectInfluencePortValueMapping")
{
    copy(other);
}

ObjectInSystemRegistration& ObjectInSystemRegistration::operator=(ObjectInSystemRegistration const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

ObjectInSystemRegistration::~ObjectInSystemRegistration()
{
    objectInfluencePortValueMapping.unlinkValues(*this);
    dying = true;
    announce(*this, "deleting");
    objectInfluencePortValueMapping.clear(*this);
}

void ObjectInSystemRegistration::linkConstructionPartners()
{
    linkTo(this);
    if (System const* system = owningSystem())
        linkTo(asLink(system));
    if (Scene const* owner = scene())
        linkTo(asLink(owner));
}

System const* ObjectInSystemRegistration::owningSystem() const
{
    return systemGone ? nullptr : systemFixedReference;
}

Scene const* ObjectInSystemRegistration::scene() const
{
    System const* system = owningSystem();
    return system ? system->getSceneFixedReference() : nullptr;
}

bool ObjectInSystemRegistration::heardBeyondPartners() const
{
    if (partnersVersion == getLinkVersion())
        return heardBeyond;
    Linkable const* const partners[5] = {this, asLink(systemFixedReference), asLink(scene()),
                                         objectInstanceStarterReference, registeredObject()};
    heardBeyond = false;
    for (unsigned int i = 0; i < getLinkCount() && !heardBeyond; ++i) {
        Linkable const* link = getLink(i);
        heardBeyond = std::find(std::begin(partners), std::end(partners), link) == std::end(partners) &&
                      !objectInfluencePortValueMapping.holdsPart(link);
    }
    partnersVersion = getLinkVersion();
    return heardBeyond;
}

ObjectInstanceStarter* ObjectInSystemRegistration::getObjectInstanceStarterReference() const
{
    // Asked on every change of the scene: looked up in place, no list built.
    Scene const* owner = scene();
    return owner && owner->holdsObjectInstanceStarter(objectInstanceStarterReference)
               ? objectInstanceStarterReference
               : nullptr;
}

void ObjectInSystemRegistration::setObjectInstanceStarterReference(ObjectInstanceStarter* starter)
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
ObjectInSystemRegistration::getObjectInstanceStarterReferencePossibleVals() const
{
    My::List<ObjectInstanceStarter*> vals;
    if (Scene const* owner = scene())
        for (unsigned int i = 0; i < owner->getObjectInstanceStartersCount(); ++i)
            vals.add(owner->getObjectInstanceStartersItem(i));
    return vals;
}

Object* ObjectInSystemRegistration::registeredObject() const
{
    ObjectInstanceStarter* starter = getObjectInstanceStarterReference();
    return starter ? starter->getObjectReference() : nullptr;
}

My::List<InfluencePort*> ObjectInSystemRegistration::getObjectInfluencePortValueMappingKeys() const
{
    My::List<InfluencePort*> keys;
    if (Object* object = registeredObject())
        for (unsigned int i = 0; i < object->getInfluencePortsCount(); ++i)
            keys.add(object->getInfluencePortsItem(i));
    return keys;
}

VarExpr* ObjectInSystemRegistration::getObjectInfluencePortValueMappingValue(InfluencePort* key)
{
    return objectInfluencePortValueMapping.value(*this, getObjectInfluencePortValueMappingKeys(), key,
                                                 makeExpr);
}

My::List<std::string> ObjectInSystemRegistration::getObjectInfluencePortValueMappingPossibleVarNames() const
{
    return systemInputNames();
}

void ObjectInSystemRegistration::handleNotification(Linkable const* sender, Event event)
{
    react(sender, event);
    tuneHearing();
}

void ObjectInSystemRegistration::tuneHearing()
{
    System const* system = owningSystem();
    Scene const* owner = scene();
    if (dying || !system || !owner)
        return;
    // As for a registration in an interaction: of the scene its end, the
    // objects list, the referenced starter's return while it is out and the
    // starters list where a listener hears it passed on; of the system its
    // end and its moves.
    using namespace EventKind;
    Kinds fromScene = lifetime | objectsList;
    if (heardBeyondPartners())
        fromScene |= startersList;
    if (objectInstanceStarterReference && !owner->holdsObjectInstanceStarter(objectInstanceStarterReference))
        fromScene |= starterArrival;
    if (tunedVersion == getLinkVersion() && tunedFromScene == fromScene)
        return;
    hearOnly(asLink(owner), fromScene);
    hearOnly(asLink(system), lifetime);
    tunedVersion = getLinkVersion();
    tunedFromScene = fromScene;
}

void ObjectInSystemRegistration::react(Linkable const* sender, Event const& event)
{
    EventName const& what = event.name;
    Linkable const* self = this;
    // The scene and the system tell of every change of their other items, and
    // every registration hears them: of most of those it needs only what
    // every event gives, a value for each current key. The way below does the
    // same, with more lookups.
    Scene const* const heldScene = scene();
    bool const fromScene = heldScene && sender == heldScene;
    if (!dying && (fromScene || (owningSystem() && sender == owningSystem())) &&
        !(fromScene && heardBeyondPartners()) && what != "deleting" && what != "cut" && what != "inserted") {
        objectInfluencePortValueMapping.walkInPlace(
            *this, static_cast<Object const*>(registeredObject()), &Object::getInfluencePortsCount,
            &Object::getInfluencePortsItem, [this] { return getObjectInfluencePortValueMappingKeys(); }, sender,
            event, makeExpr);
        return;
    }
    // A registration held outside its system's list (cut into an undo
    // command) stays linked to the system to hear its end; from then on
    // neither the system nor its scene is read again.
    if (sender == self && what == "cut" && owningSystem())
        linkTo(asLink(owningSystem()));
    if (what == "deleting" && sender != self && owningSystem()) {
        Scene const* owner = scene();
        if (sender == owningSystem() || (owner && sender == owner))
            systemGone = true;
    }
    if (sender == self && what == "inserted")
        linkConstructionPartners();
    if (what == "deleting" && sender != self) {
        if (objectInstanceStarterReference && sender == objectInstanceStarterReference)
            objectInstanceStarterReference = nullptr;
        objectInfluencePortValueMapping.drop(*this, sender);
    }
    Scene const* owner = scene();
    // The scene's starters list changes with every starter edited anywhere:
    // told on only where something beyond the model items can hear it.
    if (owner && sender == owner && heardBeyondPartners()) {
        announceSourceEvent(*this, "objectInstanceStarters", "objectInstanceStarterReference", event);
    }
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
    Object* object = registeredObject();
    if (object && sender == object) {
        announceSourceEvent(*this, "influencePorts", "objectInfluencePortValueMappingKeys", event);
    }
    if (!dying)
        objectInfluencePortValueMapping.walkInPlace(
            *this, static_cast<Object const*>(registeredObject()), &Object::getInfluencePortsCount,
            &Object::getInfluencePortsItem, [this] { return getObjectInfluencePortValueMappingKeys(); }, sender,
            event, makeExpr);
}

void ObjectInSystemRegistration::check() const
{
    objectInfluencePortValueMapping.check(
        getObjectInfluencePortValueMappingKeys(), [&](VarExpr const& expr) { expr.check(systemScope()); },
        makeExpr);
    if (!getObjectInstanceStarterReference())
        throw My::Exception("<objectInstanceStarterReference>::Undefined value is not allowed!");
}

ObjectInSystemRegistrationRunner* ObjectInSystemRegistration::compile(SystemRunner* systemRunner) const
{
    auto runner = std::make_unique<ObjectInSystemRegistrationRunner>();
    runner->systemRunner = systemRunner;
    Scene const* owner = scene();
    runner->objectInstanceStarterIndex =
        static_cast<int>(owner ? owner->findObjectInstanceStarter(objectInstanceStarterReference)
                               : My::List<ObjectInstanceStarter*>::notFound);
    objectInfluencePortValueMapping.compile(
        getObjectInfluencePortValueMappingKeys(), runner->objectInfluencePortValueMapping,
        [&](VarExpr const& expr) { return expr.compile(systemScope()); }, makeExpr);
    return runner.release();
}

std::string ObjectInSystemRegistration::represent() const
{
    ObjectInstanceStarter const* starter = getObjectInstanceStarterReference();
    return starter ? "instance " + starter->represent() : std::string("instance of <None>");
}

void ObjectInSystemRegistration::copy(ObjectInSystemRegistration const& other)
{
    systemFixedReference = other.systemFixedReference;
    systemGone = other.systemGone; // a copy of a registration that outlived its system reads none either
    setObjectInstanceStarterReference(other.objectInstanceStarterReference);
    linkConstructionPartners();
    objectInfluencePortValueMapping.replaceWithCopyOf(*this, other.objectInfluencePortValueMapping);
    linkTo(this);
    if (ObjectInstanceStarter* starter = getObjectInstanceStarterReference()) {
        linkTo(starter);
        if (Object* object = starter->getObjectReference())
            linkTo(object);
    }
    objectInfluencePortValueMapping.linkStored(*this);
    objectInfluencePortValueMapping.announceChangedValues(*this, getObjectInfluencePortValueMappingKeys());
}

template <class Archive> void ObjectInSystemRegistration::save(Archive& ar, unsigned int) const
{
    System const* system = systemFixedReference;
    ObjectInstanceStarter const* referenced = getObjectInstanceStarterReference();
    ar << system << referenced;
    saveMapping(ar, objectInfluencePortValueMapping, getObjectInfluencePortValueMappingKeys());
}

template <class Archive> void ObjectInSystemRegistration::load(Archive& ar, unsigned int)
{
    try {
        // The system comes first: the starter's choices are reached through it.
        systemFixedReference = readFixedParent<System>(ar, "systemFixedReference");
        ObjectInstanceStarter* referenced = nullptr;
        ar >> referenced;
        requireOwnedTarget(ar, referenced, "objectInstanceStarterReference");
        setObjectInstanceStarterReference(referenced);
        auto pairs = readMapping<InfluencePort, VarExpr>(ar, "objectInfluencePortValueMapping");
        objectInfluencePortValueMapping.adopt(*this, pairs);
        objectInfluencePortValueMapping.announceChangedValues(*this,
                                                              getObjectInfluencePortValueMappingKeys());
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(ObjectInSystemRegistration)

} // namespace Tavik
