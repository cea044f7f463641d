/*
 * Keeps one chosen collision layer of the object behind a registration, and keeps that choice
 * valid while its surroundings change. The choices are found by walking from the registration to
 * its starter and on to the starter's object; a missing step leaves the list empty. The stored
 * pointer may lie outside the current choices, and the getter then answers null without forgetting
 * it. Events from the partners on that path become "collisionLayerReference_sourceChanged", which
 * the wrapper also hears itself and answers by linking to the new partners.
 */
#include "model/scene/ObjectInInteractionRegistrationCollisionLayerReferenceWrapper.h"

#include "model/archive/ValueMappingArchive.h"
#include "model/media/CollisionLayer.h"
#include "model/object/Object.h"
#include "model/scene/ObjectInInteractionRegistration.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "runtime/ObjectInInteractionRegistrationCollisionLayerReferenceWrapperRunner.h"

#include <memory>

namespace Tavik {

namespace {

// The registration is held as const, but linking needs a mutable Linkable pointer. The upcast also
// needs the full class definition, so the registration's header has to be included here.
Linkable* asLink(ObjectInInteractionRegistration const* registration)
{
    return const_cast<ObjectInInteractionRegistration*>(registration);
}

} // namespace

ObjectInInteractionRegistrationCollisionLayerReferenceWrapper::
    ObjectInInteractionRegistrationCollisionLayerReferenceWrapper(
        ObjectInInteractionRegistration const* registration)
    : objectInInteractionRegistrationFixedReference(registration)
{
    // With a null registration this links the wrapper to itself alone, as neither a starter nor an
    // object can be reached.
    linkPartners();
}

// The base is built fresh instead of copied, so the links of the other wrapper are not taken over;
// copy() makes this wrapper's own. The layer pointer starts as null, so the setter called by
// copy() finds no old link to break.
ObjectInInteractionRegistrationCollisionLayerReferenceWrapper::
    ObjectInInteractionRegistrationCollisionLayerReferenceWrapper(
        ObjectInInteractionRegistrationCollisionLayerReferenceWrapper const& other)
    : Linkable(), objectInInteractionRegistrationFixedReference(nullptr)
{
    copy(other);
}

ObjectInInteractionRegistrationCollisionLayerReferenceWrapper&
ObjectInInteractionRegistrationCollisionLayerReferenceWrapper::operator=(
    ObjectInInteractionRegistrationCollisionLayerReferenceWrapper const& other)
{
    // Copying from itself would break and remake the layer link and announce a change that did not
    // happen.
    if (&other != this)
        copy(other);
    return *this;
}

ObjectInInteractionRegistrationCollisionLayerReferenceWrapper::
    ~ObjectInInteractionRegistrationCollisionLayerReferenceWrapper()
{
    // Sent from the destructor body, while the members are still intact. The wrapper is linked to
    // itself, which is why the handler rules itself out as the sender of "deleting".
    announce(*this, "deleting");
}

void ObjectInInteractionRegistrationCollisionLayerReferenceWrapper::linkPartners()
{
    // The self link is what brings the wrapper's own "collisionLayerReference_sourceChanged" back
    // to handleNotification. Without it a new starter or object would never be linked.
    linkTo(this);
    if (objectInInteractionRegistrationFixedReference)
        linkTo(asLink(objectInInteractionRegistrationFixedReference));
    // Former partners are not unlinked here. The handler compares each sender with the current
    // starter and object, so an event from a former one matches neither.
    if (ObjectInstanceStarter* starter = registeredStarter())
        linkTo(starter);
    if (Object* object = registeredObject())
        linkTo(object);
}

ObjectInstanceStarter*
ObjectInInteractionRegistrationCollisionLayerReferenceWrapper::registeredStarter() const
{
    return objectInInteractionRegistrationFixedReference
               ? objectInInteractionRegistrationFixedReference->getObjectInstanceStarterReference()
               : nullptr;
}

Object* ObjectInInteractionRegistrationCollisionLayerReferenceWrapper::registeredObject() const
{
    ObjectInstanceStarter* starter = registeredStarter();
    return starter ? starter->getObjectReference() : nullptr;
}

// Checks the stored pointer against the choices on every call. If layer A of one object is stored
// and the starter switches to another object, the answer is null; switching back gives A again,
// because the stored pointer was never cleared.
CollisionLayer*
ObjectInInteractionRegistrationCollisionLayerReferenceWrapper::getCollisionLayerReference() const
{
    return getCollisionLayerReferencePossibleVals().hasCopy(collisionLayerReference) ? collisionLayerReference
                                                                                     : nullptr;
}

void ObjectInInteractionRegistrationCollisionLayerReferenceWrapper::setCollisionLayerReference(
    CollisionLayer* layer)
{
    // The old link has to go before the pointer is overwritten, since afterwards the old layer is
    // no longer known here. Setting the same layer again also runs through and announces both
    // events.
    if (collisionLayerReference)
        breakLink(collisionLayerReference);
    if (layer)
        linkTo(layer);
    collisionLayerReference = layer;
    announce(*this, "collisionLayerReference_changed");
    announce(*this, "changed");
}

// The order is a contract: compile() stores a position in this list, and the handler shifts the
// object's layer events by 2. The object's own layer 0 is therefore choice 2, and its layer 1 is
// choice 3.
My::List<CollisionLayer*>
ObjectInInteractionRegistrationCollisionLayerReferenceWrapper::getCollisionLayerReferencePossibleVals() const
{
    My::List<CollisionLayer*> vals;
    if (Object* object = registeredObject()) {
        vals.add(object->imageBoxCollisionLayer.get());
        vals.add(object->defaultCollisionLayer.get());
        for (unsigned int i = 0; i < object->getCollisionLayersCount(); ++i)
            vals.add(object->getCollisionLayersItem(i));
    }
    return vals;
}

void ObjectInInteractionRegistrationCollisionLayerReferenceWrapper::handleNotification(Linkable const* sender,
                                                                                       Event event)
{
    EventName const& what = event.name;
    // Senders are known only as Linkable, so the partners are converted to that base before their
    // addresses are compared.
    Linkable const* self = this;
    Linkable const* stored = collisionLayerReference;
    // Only the pointer is cleared, and nothing is announced. This also covers a layer that is
    // stored but hidden by the getter.
    if (what == "deleting" && stored && sender == stored && sender != self)
        collisionLayerReference = nullptr;
    // Only a wrapper that no mapping holds (an orphan of a failed load) hears
    // its registration end: it must not follow the pointer afterwards.
    Linkable const* parent = objectInInteractionRegistrationFixedReference;
    if (what == "deleting" && parent && sender == parent && sender != self)
        objectInInteractionRegistrationFixedReference = nullptr;
    if (sender == self && what == "collisionLayerReference_sourceChanged")
        linkPartners();
    // Read again because the step above may just have cleared it. With null here, the starter and
    // object lookups below also give null, so a registration that is ending is not followed.
    Linkable const* registration = objectInInteractionRegistrationFixedReference;
    if (registration && sender == registration && what == "objectInstanceStarterReference_changed")
        announce(*this, "collisionLayerReference_sourceChanged");
    // Another object in the same starter replaces the whole list of choices, just as another
    // starter in the registration does.
    ObjectInstanceStarter* starter = registeredStarter();
    if (starter && sender == starter && what == "objectReference_changed")
        announce(*this, "collisionLayerReference_sourceChanged");
    Object* object = registeredObject();
    if (object && sender == object) {
        // the two built-in layers come first among the choices
        announceSourceEvent(*this, "collisionLayers", "collisionLayerReference", event, 2);
    }
    // The getter is asked as well, so a change in a layer that is stored but not among the choices
    // is not passed on.
    if (what == "changed" && collisionLayerReference && sender == collisionLayerReference &&
        getCollisionLayerReference())
        announce(*this, "collisionLayerReference_objectChanged");
    // Fetched again since "deleting" may have cleared it. When the layer itself is cut or
    // inserted, the getter's answer can flip between null and the layer while the pointer stays
    // the same, so both setter events are sent.
    stored = collisionLayerReference;
    if ((what == "cut" || what == "inserted") && stored && sender == stored) {
        announce(*this, "collisionLayerReference_changed");
        announce(*this, "changed");
    }
}

// A wrapper without a layer passes; compile() turns that state into index -1.
void ObjectInInteractionRegistrationCollisionLayerReferenceWrapper::check() const {}

// Replaces the layer pointer by its position among the choices: "<default>" becomes 1, and no
// layer becomes -1. The unique_ptr frees the runner if building the list throws; on success the
// caller takes over the raw pointer.
ObjectInInteractionRegistrationCollisionLayerReferenceWrapperRunner*
ObjectInInteractionRegistrationCollisionLayerReferenceWrapper::compile(
    ObjectInInteractionRegistrationRunner* registrationRunner) const
{
    auto runner = std::make_unique<ObjectInInteractionRegistrationCollisionLayerReferenceWrapperRunner>();
    runner->objectInInteractionRegistrationRunner = registrationRunner;
    runner->collisionLayerIndex =
        collisionLayerReference
            ? static_cast<int>(getCollisionLayerReferencePossibleVals().findFirst(collisionLayerReference))
            : -1;
    return runner.release();
}

std::string ObjectInInteractionRegistrationCollisionLayerReferenceWrapper::represent() const { return "..."; }

// Takes the raw pointer, not the getter's answer, so a choice hidden at the moment survives the
// copy. The layer itself is shared, not cloned. The copy names the same registration as its source
// until a new owner sets its own.
void ObjectInInteractionRegistrationCollisionLayerReferenceWrapper::copy(
    ObjectInInteractionRegistrationCollisionLayerReferenceWrapper const& other)
{
    objectInInteractionRegistrationFixedReference = other.objectInInteractionRegistrationFixedReference;
    setCollisionLayerReference(other.collisionLayerReference);
    linkPartners();
}

// Unlike copy(), this writes the getter's answer, so a layer outside the current choices is stored
// as null. Registration first, then layer: load() reads them in this order.
template <class Archive>
void ObjectInInteractionRegistrationCollisionLayerReferenceWrapper::save(Archive& ar, unsigned int) const
{
    ObjectInInteractionRegistration const* registration = objectInInteractionRegistrationFixedReference;
    CollisionLayer const* layer = getCollisionLayerReference();
    writePointer(ar, registration);
    writePointer(ar, layer);
}

template <class Archive>
void ObjectInInteractionRegistrationCollisionLayerReferenceWrapper::load(Archive& ar, unsigned int)
{
    try {
        objectInInteractionRegistrationFixedReference = readFixedParent<ObjectInInteractionRegistration>(
            ar, "objectInInteractionRegistrationFixedReference");
        CollisionLayer* layer = readReference<CollisionLayer>(ar, "collisionLayerReference");
        // Checked before the setter runs, so a rejected layer is never linked or stored. The
        // registration pointer has already been replaced by then.
        requireOwnedTarget(ar, layer, "collisionLayerReference");
        linkPartners();
        setCollisionLayerReference(layer);
    } catch (...) {
        // The wrapper may be gone after this call, so nothing but the rethrow may follow it.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

// The bodies of save and load are visible only in this source file, so their archive versions have
// to be instantiated here.
TAVIK_ARCHIVE_INSTANTIATE(ObjectInInteractionRegistrationCollisionLayerReferenceWrapper)

} // namespace Tavik
