/*
 * Implements what the starters of objects and interactions have in common: a name, a reference to
 * a target in the scene, and one setting for each generic parameter of that target. The target's
 * parameters are the keys of the mapping, so a new target or a change in its parameter list leads
 * to new keys. Much of this runs through events that the starter sends to itself, for which it has
 * to stay linked to itself. Small overloads at the top choose the scene list and event names by
 * target type.
 */
#include "model/scene/InstanceStarterOf.h"

#include "model/archive/Archive.h"
#include "model/interaction/GenericParam.h"
#include "model/interaction/Interaction.h"
#include "model/object/Object.h"
#include "model/scene/Scene.h"
#include "runtime/GenericParamConfigRunner.h"
#include "runtime/NameStringRunner.h"

#include "foundation/Exception.h"

namespace Tavik {

namespace {

// What differs between the two targets: the names of the reference and of
// its events, the scene's list it chooses from, and the lookup in that list.
struct TargetNames
{
    // The scene's name for the list; passed on with scene events so that they can be related to
    // the reference.
    std::string list;
    std::string reference;
    // Has to be the reference name followed by "_changed", since handleNotification compares
    // incoming events with it.
    std::string changed;
    std::string objectChanged;
};

// The overload is chosen by the pointer's type and its value is ignored, so a null targetReference
// still finds the right names. The static is built once, and the returned reference stays valid.
TargetNames const& namesOf(Object const*)
{
    static TargetNames const names{"objects", "objectReference", "objectReference_changed",
                                   "objectReference_objectChanged"};
    return names;
}

TargetNames const& namesOf(Interaction const*)
{
    static TargetNames const names{"interactions", "interactionReference", "interactionReference_changed",
                                   "interactionReference_objectChanged"};
    return names;
}

bool holds(Scene const* scene, Object const* object) { return scene->holdsObject(object); }
bool holds(Scene const* scene, Interaction const* interaction)
{
    return scene->holdsInteraction(interaction);
}

// The second parameter only selects the overload and may be null.
My::List<Object*> targetsOf(Scene const* scene, Object const*)
{
    My::List<Object*> vals;
    for (unsigned int i = 0; i < scene->getObjectsCount(); ++i)
        vals.add(scene->getObjectsItem(i));
    return vals;
}

My::List<Interaction*> targetsOf(Scene const* scene, Interaction const*)
{
    My::List<Interaction*> vals;
    for (unsigned int i = 0; i < scene->getInteractionsCount(); ++i)
        vals.add(scene->getInteractionsItem(i));
    return vals;
}

// Links take a non-const Linkable, while the scene is stored as const; the cast is for linking and
// unlinking.
Linkable* asLink(Scene const* scene) { return const_cast<Scene*>(scene); }

GenericParamConfig* makeConfig() { return new GenericParamConfig; }

} // namespace

// The link to itself lets the starter hear its own events in handleNotification, where the update
// of the mapping keys begins.
template <class Target>
InstanceStarterOf<Target>::InstanceStarterOf(Scene const* scene)
    : sceneFixedReference(scene), name(new NameString), genericParamConfigMapping("genericParamConfigMapping")
{
    linkTo(this);
    if (scene)
        linkTo(asLink(scene));
    linkTo(name.get());
}

// Copies nothing from the other starter, not even the name: copyStarter has to run before the
// result is used.
template <class Target>
InstanceStarterOf<Target>::InstanceStarterOf(InstanceStarterOf const&)
    : Linkable(), sceneFixedReference(nullptr), genericParamConfigMapping("genericParamConfigMapping")
{}

// Does no unlinking or announcing. That is left to the three methods below, to be called in the
// order unlink, announce, clean.
template <class Target> InstanceStarterOf<Target>::~InstanceStarterOf() = default;

template <class Target> void InstanceStarterOf<Target>::unlinkStarter()
{
    breakLink(name.get());
    genericParamConfigMapping.unlinkValues(*this);
}

template <class Target> void InstanceStarterOf<Target>::announceEnd()
{
    // Set before the announcement, because the starter hears its own "deleting" and must not walk
    // the mapping and create settings while it is ending.
    dying = true;
    announce(*this, "deleting");
}

template <class Target> void InstanceStarterOf<Target>::cleanStarter()
{
    genericParamConfigMapping.clear(*this);
    name.clean();
}

// Null without a scene, and also when the target is not in the scene's list. targetReference keeps
// a cut target, so the reference works again once the target is reinserted.
template <class Target> Target* InstanceStarterOf<Target>::reference() const
{
    // Asked on every event the starter hears, and by every registration on
    // every event it hears: looked up in place, no list built.
    return sceneFixedReference && holds(sceneFixedReference, targetReference) ? targetReference : nullptr;
}

// Null clears the reference. The first event, heard by the starter itself, sets off the new
// mapping keys; the second tells listeners in general.
template <class Target> void InstanceStarterOf<Target>::setReference(Target* target)
{
    if (targetReference)
        breakLink(targetReference);
    if (target)
        linkTo(target);
    targetReference = target;
    announce(*this, namesOf(target).changed);
    announce(*this, "changed");
}

template <class Target> My::List<Target*> InstanceStarterOf<Target>::referencePossibleVals() const
{
    return sceneFixedReference ? targetsOf(sceneFixedReference, targetReference) : My::List<Target*>();
}

// One key for each parameter, in the target's order; no keys when the reference does not resolve.
template <class Target>
My::List<GenericParam*> InstanceStarterOf<Target>::getGenericParamConfigMappingKeys() const
{
    My::List<GenericParam*> keys;
    if (Target* target = reference())
        for (unsigned int i = 0; i < target->getGenericParamsCount(); ++i)
            keys.add(target->getGenericParamsItem(i));
    return keys;
}

template <class Target>
GenericParamConfig* InstanceStarterOf<Target>::getGenericParamConfigMappingValue(GenericParam* key)
{
    return genericParamConfigMapping.value(*this, getGenericParamConfigMappingKeys(), key, makeConfig);
}

// The order of the blocks matters: a dying target is forgotten first, so that the later
// comparisons and calls of reference() do not use it.
template <class Target>
void InstanceStarterOf<Target>::handleNotification(Linkable const* sender, Event event)
{
    EventName const& what = event.name;
    Linkable const* self = this;
    TargetNames const& names = namesOf(targetReference);
    if (what == "deleting" && sender != self) {
        if (targetReference && sender == targetReference)
            targetReference = nullptr;
        // Called for any dying sender, as it may be a parameter that serves as a key or a stored
        // setting, not just the target.
        genericParamConfigMapping.drop(*this, sender);
    }
    if (sceneFixedReference && sender == sceneFixedReference)
        announceSourceEvent(*this, names.list, names.reference, event);
    // Cut out of the scene's list (into an undo step), the starter stays
    // linked to the scene to hear its end; from then on it has no scene.
    if (sender == self && what == "cut" && sceneFixedReference)
        linkTo(asLink(sceneFixedReference));
    // Comes after the scene's event has been passed on above, which still needs the pointer.
    if (what == "deleting" && sceneFixedReference && sender == sceneFixedReference) {
        breakLink(asLink(sceneFixedReference));
        sceneFixedReference = nullptr;
    }
    if (what == "changed" && targetReference && sender == targetReference && reference())
        announce(*this, names.objectChanged);
    // A cut or an insertion leaves targetReference as it is but changes what reference() returns,
    // from the target to null or back, so it counts as a change of reference. The condition leaves
    // out reference(), which is null after a cut.
    if ((what == "cut" || what == "inserted") && targetReference && sender == targetReference) {
        announce(*this, names.changed);
        announce(*this, "changed");
    }
    if (what == "changed" && sender == name.get()) {
        announce(*this, "name_changed");
        announce(*this, "changed");
    }
    // Second step of the chain: setReference announces the changed reference, the block below
    // turns that into this event, and here the links to the starter and the target are renewed.
    if (sender == self && what == "genericParamConfigMappingKeys_sourceChanged") {
        linkTo(this);
        if (Target* target = reference())
            linkTo(target);
    }
    if (sender == self && what == names.changed)
        announce(*this, "genericParamConfigMappingKeys_sourceChanged");
    // Changes in the target's parameter list become changes of the mapping's keys, as long as the
    // target is in the scene.
    if (targetReference && sender == targetReference && reference())
        announceSourceEvent(*this, "genericParams", "genericParamConfigMappingKeys", event);
    // Runs for each event, whether or not a block above matched. The target passed is null when
    // the reference does not resolve.
    if (!dying)
        genericParamConfigMapping.walkInPlace(
            *this, static_cast<Target const*>(reference()), &Target::getGenericParamsCount,
            &Target::getGenericParamsItem, [this] { return getGenericParamConfigMappingKeys(); }, sender,
            event, makeConfig);
}

template <class Target> void InstanceStarterOf<Target>::checkStarter() const
{
    try {
        name.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<name>::" + e.what());
    }
    genericParamConfigMapping.check(
        getGenericParamConfigMappingKeys(), [](GenericParamConfig const& config) { config.check(); },
        makeConfig);
}

// For an object starter the message reads "<objectReference>::Undefined value is not allowed!". It
// is separate from checkStarter, so a full check has to call both.
template <class Target> void InstanceStarterOf<Target>::checkReference() const
{
    if (!reference())
        throw My::Exception("<" + namesOf(targetReference).reference + ">::Undefined value is not allowed!");
}

// The position follows the order of referencePossibleVals. It is meaningful after checkReference
// has passed.
template <class Target> int InstanceStarterOf<Target>::referenceIndex() const
{
    return static_cast<int>(referencePossibleVals().findFirst(targetReference));
}

template <class Target>
void InstanceStarterOf<Target>::compileStarter(My::Owner<NameStringRunner>& nameRunner,
                                               My::List<GenericParamConfigRunner>& configRunners) const
{
    nameRunner.set(name.get()->compile());
    genericParamConfigMapping.compile(
        getGenericParamConfigMappingKeys(), configRunners,
        [](GenericParamConfig const& config) { return config.compile(); }, makeConfig);
}

// A starter "first" for an object "Ball" reads "first(Ball)", and "first(<None>)" without a
// resolved target.
template <class Target> std::string InstanceStarterOf<Target>::represent() const
{
    Target const* target = reference();
    return name.get()->get() + "(" + (target ? target->getName()->get() : std::string("<None>")) + ")";
}

// The scene is set first, since reference() depends on it. The target is taken from the raw
// pointer, so one that is cut at the moment is copied as well.
template <class Target> void InstanceStarterOf<Target>::copyStarter(InstanceStarterOf const& other)
{
    sceneFixedReference = other.sceneFixedReference;
    setReference(other.targetReference);
    linkTo(this);
    if (sceneFixedReference)
        linkTo(asLink(sceneFixedReference));
    name = other.name;
    linkTo(name.get());
    announceReconstructed(*this, "name");
    // Comes after the reference, whose target supplies the keys; the stored settings are linked
    // before their changes are announced.
    genericParamConfigMapping.replaceWithCopyOf(*this, other.genericParamConfigMapping);
    linkTo(this);
    if (Target* target = reference())
        linkTo(target);
    genericParamConfigMapping.linkStored(*this);
    genericParamConfigMapping.announceChangedValues(*this, getGenericParamConfigMappingKeys());
}

// The template bodies are in this .cpp, so each target type is instantiated here. A further type
// also needs its own overloads of namesOf, holds and targetsOf.
template class InstanceStarterOf<Object>;
template class InstanceStarterOf<Interaction>;

} // namespace Tavik
