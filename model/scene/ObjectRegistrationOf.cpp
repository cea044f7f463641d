#include "model/scene/ObjectRegistrationOf.h"

#include "model/interaction/InfluencePort.h"
#include "model/object/Object.h"
#include "model/scene/InteractionInstanceStarter.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/Scene.h"
#include "model/scene/System.h"

#include "foundation/Exception.h"

#include <algorithm>
#include <iterator>

namespace Tavik {

namespace {

template <class T> Linkable* asLink(T const* item) { return const_cast<T*>(item); }

VarExpr* makeExpr() { return new VarExpr; }

// What differs between the two holders. A starter's interaction makes the
// keys of the mappings an interaction registration adds: its change takes the
// full way.
bool makesKeys(InteractionInstanceStarter const*, EventName const& what)
{
    return what == "interactionReference_changed";
}
bool makesKeys(System const*, EventName const&) { return false; }

// The lists of the scene whose items make keys current again on their return.
EventKind::Kinds keyListsOfScene(InteractionInstanceStarter const*)
{
    return EventKind::objectsList | EventKind::interactionsList;
}
EventKind::Kinds keyListsOfScene(System const*) { return EventKind::objectsList; }

// Of the holder: its end, its moves, and for a starter its interaction.
EventKind::Kinds heardOfHolder(InteractionInstanceStarter const*)
{
    return EventKind::lifetime | EventKind::interactionReferenceChanged;
}
EventKind::Kinds heardOfHolder(System const*) { return EventKind::lifetime; }

// A starter may outlive its scene: from the scene's end it hears no more of
// the registration.
bool leftAtSceneEnd(InteractionInstanceStarter const*) { return true; }
bool leftAtSceneEnd(System const*) { return false; }

} // namespace

template <class Holder>
ObjectRegistrationOf<Holder>::ObjectRegistrationOf(Holder const* holder)
    : holderFixedReference(holder), objectInfluencePortValueMapping("objectInfluencePortValueMapping")
{}

template <class Holder>
ObjectRegistrationOf<Holder>::ObjectRegistrationOf(ObjectRegistrationOf const&)
    : Linkable(), holderFixedReference(nullptr),
      objectInfluencePortValueMapping("objectInfluencePortValueMapping")
{}

template <class Holder> void ObjectRegistrationOf<Holder>::unlinkValues()
{
    objectInfluencePortValueMapping.unlinkValues(*this);
}

template <class Holder> void ObjectRegistrationOf<Holder>::announceEnd()
{
    dying = true;
    announce(*this, "deleting");
}

template <class Holder> void ObjectRegistrationOf<Holder>::clearValues()
{
    objectInfluencePortValueMapping.clear(*this);
}

template <class Holder> void ObjectRegistrationOf<Holder>::linkHolderPartners()
{
    linkTo(this);
    if (Holder const* h = holder())
        linkTo(asLink(h));
    if (Scene const* scene = holderScene())
        linkTo(asLink(scene));
}

template <class Holder> void ObjectRegistrationOf<Holder>::linkConstructionPartners()
{
    linkHolderPartners();
    linkOwnPartners();
}

template <class Holder> Holder const* ObjectRegistrationOf<Holder>::holder() const
{
    return holderGone ? nullptr : holderFixedReference;
}

template <class Holder> Scene const* ObjectRegistrationOf<Holder>::holderScene() const
{
    Holder const* h = holder();
    return h ? h->getSceneFixedReference() : nullptr;
}

template <class Holder> bool ObjectRegistrationOf<Holder>::heardBeyondPartners() const
{
    if (partnersVersion == getLinkVersion())
        return heardBeyond;
    Linkable const* const partners[5] = {this, asLink(holderFixedReference), asLink(holderScene()),
                                         objectInstanceStarterReference, getRegisteredObject()};
    heardBeyond = false;
    for (unsigned int i = 0; i < getLinkCount() && !heardBeyond; ++i) {
        Linkable const* link = getLink(i);
        heardBeyond = std::find(std::begin(partners), std::end(partners), link) == std::end(partners) &&
                      !objectInfluencePortValueMapping.holdsPart(link) && !holdsOwnPart(link);
    }
    partnersVersion = getLinkVersion();
    return heardBeyond;
}

template <class Holder>
ObjectInstanceStarter* ObjectRegistrationOf<Holder>::getObjectInstanceStarterReference() const
{
    // Asked on every change of the scene: looked up in place, no list built.
    Scene const* scene = holderScene();
    return scene && scene->holdsObjectInstanceStarter(objectInstanceStarterReference)
               ? objectInstanceStarterReference
               : nullptr;
}

template <class Holder>
void ObjectRegistrationOf<Holder>::setObjectInstanceStarterReference(ObjectInstanceStarter* starter)
{
    if (objectInstanceStarterReference)
        breakLink(objectInstanceStarterReference);
    if (starter)
        linkTo(starter);
    objectInstanceStarterReference = starter;
    announce(*this, "objectInstanceStarterReference_changed");
    announce(*this, "changed");
}

template <class Holder>
My::List<ObjectInstanceStarter*>
ObjectRegistrationOf<Holder>::getObjectInstanceStarterReferencePossibleVals() const
{
    My::List<ObjectInstanceStarter*> vals;
    if (Scene const* scene = holderScene())
        for (unsigned int i = 0; i < scene->getObjectInstanceStartersCount(); ++i)
            vals.add(scene->getObjectInstanceStartersItem(i));
    return vals;
}

template <class Holder> Object* ObjectRegistrationOf<Holder>::getRegisteredObject() const
{
    ObjectInstanceStarter* starter = getObjectInstanceStarterReference();
    return starter ? starter->getObjectReference() : nullptr;
}

template <class Holder>
My::List<InfluencePort*> ObjectRegistrationOf<Holder>::getObjectInfluencePortValueMappingKeys() const
{
    My::List<InfluencePort*> keys;
    if (Object* object = getRegisteredObject())
        for (unsigned int i = 0; i < object->getInfluencePortsCount(); ++i)
            keys.add(object->getInfluencePortsItem(i));
    return keys;
}

template <class Holder>
VarExpr* ObjectRegistrationOf<Holder>::getObjectInfluencePortValueMappingValue(InfluencePort* key)
{
    return objectInfluencePortValueMapping.value(*this, getObjectInfluencePortValueMappingKeys(), key,
                                                 makeExpr);
}

template <class Holder>
void ObjectRegistrationOf<Holder>::handleNotification(Linkable const* sender, Event event)
{
    react(sender, event);
    tuneHearing();
}

template <class Holder> void ObjectRegistrationOf<Holder>::tuneHearing()
{
    Holder const* h = holder();
    Scene const* scene = holderScene();
    if (dying || !h || !scene)
        return;
    // Of the scene: its end, the lists whose items make keys current again
    // on their return, the referenced starter's return while it is out, and
    // the starters list where a listener hears it passed on. Of the holder:
    // its end, its moves, and what makes keys. Everything else from either
    // only gives each current key its value, which the events that make keys
    // current have already done.
    using namespace EventKind;
    Kinds fromScene = lifetime | keyListsOfScene(h);
    if (heardBeyondPartners())
        fromScene |= startersList;
    if (objectInstanceStarterReference && !scene->holdsObjectInstanceStarter(objectInstanceStarterReference))
        fromScene |= starterArrival;
    if (tunedVersion == getLinkVersion() && tunedFromScene == fromScene)
        return;
    hearOnly(asLink(scene), fromScene);
    hearOnly(asLink(h), heardOfHolder(h));
    tunedVersion = getLinkVersion();
    tunedFromScene = fromScene;
}

template <class Holder> void ObjectRegistrationOf<Holder>::react(Linkable const* sender, Event const& event)
{
    EventName const& what = event.name;
    Linkable const* self = this;
    // The scene and the holder tell of every change of their other items, and
    // every registration hears them: of most of those it needs only what
    // every event gives, a value for each current key. The way below does the
    // same, with more lookups.
    Scene const* const heldScene = holderScene();
    bool const fromScene = heldScene && sender == heldScene;
    if (!dying && (fromScene || (holder() && sender == holder())) && !(fromScene && heardBeyondPartners()) &&
        what != "deleting" && what != "cut" && what != "inserted" && !makesKeys(holderFixedReference, what)) {
        objectInfluencePortValueMapping.walkInPlace(
            *this, static_cast<Object const*>(getRegisteredObject()), &Object::getInfluencePortsCount,
            &Object::getInfluencePortsItem, [this] { return getObjectInfluencePortValueMappingKeys(); },
            sender, event, makeExpr);
        walkOwnMappings(sender, event);
        return;
    }
    // A registration held outside its holder's list (cut, or an orphan of a
    // failed load) still belongs to it, and stays linked to hear its end.
    if (sender == self && what == "cut" && holder())
        linkTo(asLink(holder()));
    // Once the holder or its scene ends, neither is followed again.
    if (what == "deleting" && sender != self && holder()) {
        Holder const* h = holder();
        Scene const* scene = holderScene();
        if (sender == h || (scene && sender == scene)) {
            holderGone = true;
            if (sender != h && leftAtSceneEnd(h))
                breakLink(asLink(h));
        }
    }
    if (sender == self && what == "inserted")
        linkConstructionPartners();
    if (what == "deleting" && sender != self) {
        if (objectInstanceStarterReference && sender == objectInstanceStarterReference)
            objectInstanceStarterReference = nullptr;
        objectInfluencePortValueMapping.drop(*this, sender);
        dropFromOwnMappings(sender);
    }
    Scene const* scene = holderScene();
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
            &Object::getInfluencePortsItem, [this] { return getObjectInfluencePortValueMappingKeys(); },
            sender, event, makeExpr);
    reactOwn(sender, event);
}

template <class Holder> void ObjectRegistrationOf<Holder>::checkStarterReference() const
{
    if (!getObjectInstanceStarterReference())
        throw My::Exception("<objectInstanceStarterReference>::Undefined value is not allowed!");
}

template <class Holder> int ObjectRegistrationOf<Holder>::starterIndex() const
{
    // Found in place: a list of every starter per registration made compile
    // quadratic in allocations.
    Scene const* scene = holderScene();
    return static_cast<int>(scene ? scene->findObjectInstanceStarter(objectInstanceStarterReference)
                                  : My::List<ObjectInstanceStarter*>::notFound);
}

template <class Holder> std::string ObjectRegistrationOf<Holder>::represent() const
{
    ObjectInstanceStarter const* starter = getObjectInstanceStarterReference();
    return starter ? "instance " + starter->represent() : std::string("instance of <None>");
}

template <class Holder> void ObjectRegistrationOf<Holder>::copyRegistration(ObjectRegistrationOf const& other)
{
    holderFixedReference = other.holderFixedReference;
    holderGone = other.holderGone; // a copy of a registration that outlived its holder reads none either
    setObjectInstanceStarterReference(other.objectInstanceStarterReference);
    linkHolderPartners();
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

template class ObjectRegistrationOf<InteractionInstanceStarter>;
template class ObjectRegistrationOf<System>;

} // namespace Tavik
