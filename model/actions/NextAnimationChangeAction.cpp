/*
 * Implements an action that points at one animation of its object and keeps that reference valid
 * while the model is edited. The raw pointer is stored, but readers get it through a getter that
 * tests it against the object's current animations. Links to the animation and the object bring in
 * their events, which clear the pointer on deletion or are passed on as changes of the reference.
 * Compiling replaces the pointer by its position in the object's list.
 */
#include "model/actions/NextAnimationChangeAction.h"

#include "model/archive/Archive.h"
#include "model/media/Animation.h"
#include "model/object/Object.h"

#include "foundation/Exception.h"

#include <boost/serialization/base_object.hpp>

#include <memory>

namespace Tavik {

namespace {

// linkTo needs a non-const Linkable, while the action holds its object as const; the cast is
// confined to this helper.
Linkable* asLink(Object const* object) { return const_cast<Object*>(object); }

} // namespace

NextAnimationChangeAction::NextAnimationChangeAction(Object const* object)
    : objectFixedReference(object), animationReference(nullptr)
{
    // The action links to itself as well as to its object. Its own events match neither the
    // animation nor the object in handleNotification, so they cause no loop.
    linkTo(this);
    if (object)
        linkTo(asLink(object));
}

NextAnimationChangeAction::NextAnimationChangeAction(NextAnimationChangeAction const& other)
    : Action(), objectFixedReference(nullptr), animationReference(nullptr)
{
    copy(other);
}

NextAnimationChangeAction& NextAnimationChangeAction::operator=(NextAnimationChangeAction const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

NextAnimationChangeAction::~NextAnimationChangeAction() { announce(*this, "deleting"); }

// An animation taken out of the object stays stored but reads as null: with animations A and B and
// a stored C, the result is null. Once C is put back, the getter returns it again without a new
// assignment.
Animation* NextAnimationChangeAction::getAnimationReference() const
{
    return getAnimationReferencePossibleVals().hasCopy(animationReference) ? animationReference : nullptr;
}

// The old link is broken before the new one is made, so setting the same target again ends with
// the link in place. Listeners are told even when the value is the same.
void NextAnimationChangeAction::setAnimationReference(Animation* target)
{
    if (animationReference)
        breakLink(animationReference);
    if (target)
        linkTo(target);
    animationReference = target;
    announce(*this, "animationReference_changed");
    announce(*this, "changed");
}

// Without an object the list is empty, so the getter then gives null and check fails.
My::List<Animation*> NextAnimationChangeAction::getAnimationReferencePossibleVals() const
{
    My::List<Animation*> vals;
    if (objectFixedReference)
        for (unsigned int i = 0; i < objectFixedReference->getAnimationsCount(); ++i)
            vals.add(objectFixedReference->getAnimationsItem(i));
    return vals;
}

void NextAnimationChangeAction::handleNotification(Linkable const* sender, Event event)
{
    Linkable const* target = animationReference;
    // Clearing the pointer here keeps setAnimationReference from later calling breakLink on a
    // destroyed animation.
    if (event.name == "deleting" && target && sender == target && sender != this)
        animationReference = nullptr;
    if (objectFixedReference && sender == static_cast<Linkable const*>(objectFixedReference)) {
        // Events of the object's "animations" list affect which values are possible, so they are
        // handed on under the name of this reference.
        announceSourceEvent(*this, "animations", "animationReference", event);
    }
    // Read again because the announcement above may have led a listener to set another animation.
    target = animationReference;
    if (event.name == "changed" && target && sender == target && getAnimationReference())
        announce(*this, "animationReference_objectChanged");
    target = animationReference;
    // Cutting or inserting the animation changes what the getter returns although the stored
    // pointer stays the same, so it is reported as a change of the reference.
    if ((event.name == "cut" || event.name == "inserted") && target && sender == target) {
        announce(*this, "animationReference_changed");
        announce(*this, "changed");
    }
}

// Fails for an unset reference and also for one whose animation is no longer among the object's.
void NextAnimationChangeAction::check() const
{
    if (!getAnimationReference())
        throw My::Exception("<animationReference>::Undefined value is not allowed!");
}

std::string NextAnimationChangeAction::represent() const
{
    Animation const* animation = getAnimationReference();
    // An animation named walk gives "startAnimation(walk)"; with no current animation the text is
    // "startAnimation(<None>)".
    return "startAnimation(" + (animation ? animation->getName()->get() : std::string("<None>")) + ")";
}

NextAnimationChangeActionRunner* NextAnimationChangeAction::compile(ObjectRunner* objectRunner) const
{
    auto runner = std::make_unique<NextAnimationChangeActionRunner>();
    runner->objectRunner = objectRunner;
    // The runner gets a position instead of a pointer, so it depends on the object's animation
    // order at compile time. A passed check ensures that the reference is in the list searched
    // here.
    runner->animationIndex =
        static_cast<int>(getAnimationReferencePossibleVals().findFirst(animationReference));
    return runner.release();
}

void NextAnimationChangeAction::copy(NextAnimationChangeAction const& other)
{
    // Set before the reference, because setAnimationReference announces and a listener calling the
    // getter must be answered from the new object's animations. The stored pointer of the source
    // is taken, so one that is currently cut is kept as well.
    objectFixedReference = other.objectFixedReference;
    setAnimationReference(other.animationReference);
    linkTo(this);
    if (objectFixedReference)
        linkTo(asLink(objectFixedReference));
}

// load sets the object pointer without linking to it; this call makes that link afterwards.
void NextAnimationChangeAction::linkToObject()
{
    if (objectFixedReference)
        linkTo(asLink(objectFixedReference));
}

template <class Archive> void NextAnimationChangeAction::save(Archive& ar, unsigned int) const
{
    ar << boost::serialization::base_object<Action>(*this);
    Object const* object = objectFixedReference;
    // Written through the getter, so an animation that is no longer in the object is saved as
    // null.
    Animation const* animation = getAnimationReference();
    writePointer(ar, object);
    writePointer(ar, animation);
}

template <class Archive> void NextAnimationChangeAction::load(Archive& ar, unsigned int)
{
    try {
        ar >> boost::serialization::base_object<Action>(*this);
        Object* object = readFixedParent<Object>(ar, "objectFixedReference");
        Animation* animation = readReference<Animation>(ar, "animationReference");
        // Both pointers have been read by now, so a failure in either read leaves the two members
        // as they were.
        objectFixedReference = object;
        setAnimationReference(animation);
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(NextAnimationChangeAction)

} // namespace Tavik
