/*
 * Implements the object class of the model: it owns its lists, expressions and icon references,
 * relays their events, checks them, compiles them into an ObjectRunner, and copies and archives
 * them. Owned items are linked to the object, so their events reach handleNotification, which
 * announces them again in the object's name. check() and compile() both resolve the seven
 * expressions against the scope that getScopeNames() builds. A copy runs member by member first
 * and then sends the source through save() and load(), which sets the references. load() reads and
 * checks a whole record before it replaces any member.
 */
#include "model/object/Object.h"

#include "model/actions/ConditionalAction.h"
#include "model/actions/DestroyAction.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/archive/ObjectArchive.h"
#include "model/core/ActionListMember.h"
#include "model/core/ItemListDefs.h"
#include "model/core/ListMember.h"
#include "model/core/NameString.h"
#include "model/core/VarExpr.h"
#include "model/interaction/GenericParam.h"
#include "model/interaction/InfluencePort.h"
#include "model/media/Animation.h"
#include "model/media/AnimationStep.h"
#include "model/media/CollisionLayer.h"
#include "model/media/Image.h"
#include "model/media/Sound.h"
#include "model/object/LocalVar.h"
#include "model/object/Property.h"
#include "runtime/ActionRunner.h"
#include "runtime/GenericParamRunner.h"
#include "runtime/InfluencePortRunner.h"
#include "runtime/LocalVarRunner.h"
#include "runtime/ObjectRunner.h"
#include "runtime/PropertyRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"
#include "foundation/NumExpr.h"
#include "foundation/String.h"

#include <memory>
#include <sstream>
#include <vector>

namespace Tavik {

namespace {

// The order here is shared with expressionTexts and with the holders arrays in the methods below:
// index 2 is displayXScale everywhere. Reordering one array alone would pair an expression with
// the wrong name, text or runner slot.
char const* const expressionNames[] = {"displayX",        "displayY",       "displayXScale", "displayYScale",
                                       "displayRotation", "displayOpacity", "soundVolume"};
// These serve twice: as the start text of each expression in the constructor and as the first
// seven names in getScopeNames(). That is why a new object's displayX, whose text is "shapeX",
// refers to a name its scope knows.
char const* const expressionTexts[] = {"shapeX",        "shapeY",       "shapeXScale",     "shapeYScale",
                                       "shapeRotation", "shapeOpacity", "shapeSoundVolume"};

// Gives the position of target, or -1 for a null target or one that is not among the candidates.
// With candidates {a, b}, b gives 1 and null gives -1.
template <class T> int indexIn(My::List<T*> const& candidates, T* target)
{
    unsigned int const found = candidates.findFirst(target);
    return target && found != My::List<T*>::notFound ? static_cast<int>(found) : -1;
}

// An item's error is thrown again with its list and name in front, so nested checks build a path
// from the outside in. If the local variable 'speed' fails with "X", the caller sees
// "<localVars>['speed']::X". The first failing item ends the check.
template <class T> void checkNamedItems(My::List<T> const& list, std::string const& member)
{
    for (unsigned int i = 0; i < list.getSize(); ++i) {
        try {
            list[i].check();
        } catch (My::Exception const& e) {
            throw My::Exception("<" + member + ">['" + list[i].getName()->get() + "']::" + e.what());
        }
    }
}

// No two items of one list may share a name.
template <class T> void checkListNames(My::List<T> const& list, std::string const& member)
{
    // Each item is compared with every other one, and j != k keeps it from clashing with itself,
    // so an empty list or a single item passes.
    for (unsigned int k = 0; k < list.getSize(); ++k)
        for (unsigned int j = 0; j < list.getSize(); ++j)
            if (j != k && list[k].getName()->get() == list[j].getName()->get())
                throw My::Exception("Identification conflict in <" + member + ">: '" +
                                    list[k].getName()->get() + "' and '" + list[j].getName()->get() + "'!");
}

// The lists that share the object's expression scope need distinct names.
template <class T>
void meetNames(My::List<T> const& list, std::string const& member, My::List<std::string>& names,
               My::List<std::string>& lists)
{
    // names and lists grow in step, so lists[p] tells which list brought names[p]. If 'speed' is
    // in genericParams and again in localVars, the second one finds p and the error names both
    // lists. Two equal names inside one list are caught the same way.
    for (unsigned int i = 0; i < list.getSize(); ++i) {
        std::string const itemName = list[i].getName()->get();
        unsigned int const p = names.findFirst(itemName);
        if (p != My::List<std::string>::notFound)
            throw My::Exception("duplicate names not allowed in ['genericParams', "
                                "'localVars', 'influencePorts']: <" +
                                lists[p] + ">::['" + names[p] + "'] and <" + member + ">::['" + itemName +
                                "']");
        names.add(itemName);
        lists.add(member);
    }
}

// Runners are added in the order of the model's list, so an index found there, such as
// iconImageIndex, also fits the runner's list.
template <class T, class R, class Compile>
void compileList(My::List<T> const& list, My::List<R>& out, Compile compile)
{
    for (unsigned int i = 0; i < list.getSize(); ++i)
        out.addOwn(compile(list[i]));
}

// Reads what writeList wrote: a count, then that many items. The vector owns each item as soon as
// it is read, so an exception halfway frees the ones before it.
template <class T, class Archive> std::vector<std::unique_ptr<T>> readList(Archive& ar, char const* member)
{
    std::vector<std::unique_ptr<T>> items;
    unsigned int const count = readCount(ar, member);
    for (unsigned int i = 0; i < count; ++i)
        items.push_back(readOwned<T>(ar, member));
    return items;
}

// The count goes first because readList needs it to know when to stop. Items are written as
// pointers so that a reference to one of them, such as an icon, can be matched to the same item on
// reading.
template <class T, class Archive> void writeList(Archive& ar, My::List<T> const& list)
{
    writeCount(ar, list.getSize());
    for (unsigned int i = 0; i < list.getSize(); ++i) {
        T* item = &list[i];
        writePointer(ar, item);
    }
}

// Compares addresses, not contents: an equal but separate item does not count as held. Callers
// test for null first, because an unset reference is allowed.
template <class T> bool holds(std::vector<std::unique_ptr<T>> const& items, T const* item)
{
    for (auto const& held : items)
        if (held.get() == item)
            return true;
    return false;
}

// Tries the four action kinds that know their object. For any other kind, or a null action, the
// result is null, which requireOwn then refuses because it never equals the object being loaded.
Object const* parentOf(Action const* action)
{
    if (auto varChange = dynamic_cast<VarChangeAction const*>(action))
        return varChange->getObjectFixedReference();
    if (auto next = dynamic_cast<NextAnimationChangeAction const*>(action))
        return next->getObjectFixedReference();
    if (auto conditional = dynamic_cast<ConditionalAction const*>(action))
        return conditional->getObjectFixedReference();
    if (auto destroy = dynamic_cast<DestroyAction const*>(action))
        return destroy->getObjectFixedReference();
    return nullptr;
}

// What an object's record holds must be its own: the parents of its items are
// the object itself, and what its actions name is in its own lists. A damaged
// number could name an item of another object, or one built for the reference
// alone that no list would ever own.
struct OwnItems
{
    // During load() this is the object being filled. Its address is compared with the parent
    // pointers of the items read.
    Object const* object;
    // These are the freshly read lists, not the object's current ones, because the checks run
    // before anything is replaced. They are references to local variables of load(), so they must
    // be used before those lists are handed over.
    std::vector<std::unique_ptr<LocalVar>> const& localVars;
    std::vector<std::unique_ptr<Animation>> const& animations;

    // Checks one action and, for a conditional, everything nested in both of its branches by
    // calling itself. The member name is passed down unchanged, so a foreign parent deep inside is
    // reported under the outermost list.
    void requireOwn(Action const* action, char const* member) const
    {
        if (parentOf(action) != object)
            throwArchiveError(std::string("Foreign parent in '") + member + "'!");
        if (auto change = dynamic_cast<VarChangeAction const*>(action)) {
            // A null reference passes, since an action may have no variable chosen. One that is
            // set must be in the list just read.
            LocalVar const* var = change->getStoredVarReference();
            if (var && !holds(localVars, var))
                throwArchiveError("Invalid 'varReference'!");
        }
        if (auto next = dynamic_cast<NextAnimationChangeAction const*>(action)) {
            Animation const* animation = next->getStoredAnimationReference();
            if (animation && !holds(animations, animation))
                throwArchiveError("Invalid 'animationReference'!");
        }
        // The conditional's own parent was compared above, but that says nothing about its
        // children, so each nested action goes through the full check too.
        if (auto conditional = dynamic_cast<ConditionalAction const*>(action)) {
            for (unsigned int i = 0; i < conditional->getIfActionsCount(); ++i)
                requireOwn(conditional->getIfActionsItem(i), member);
            for (unsigned int i = 0; i < conditional->getElseActionsCount(); ++i)
                requireOwn(conditional->getElseActionsItem(i), member);
        }
    }

    void requireOwn(ActionItems const& items, char const* member) const
    {
        for (auto const& item : items)
            requireOwn(item->get(), member);
    }

    // Covers the animation's own parent and the three places where it holds actions: before each
    // step, in the steps, and after each step. The images and sounds that the steps name are
    // checked in load(), which has those lists at hand.
    void requireOwn(Animation const* animation) const
    {
        if (animation->getObjectFixedReference() != object)
            throwArchiveError("Foreign parent in 'animations'!");
        for (unsigned int i = 0; i < animation->getBeforeEachStepActionsCount(); ++i)
            requireOwn(animation->getBeforeEachStepActionsItem(i), "beforeEachStepActions");
        for (unsigned int i = 0; i < animation->getAnimationStepsCount(); ++i) {
            AnimationStep const* step = animation->getAnimationStepsItem(i);
            for (unsigned int k = 0; k < step->getActionsCount(); ++k)
                requireOwn(step->getActionsItem(k), "actions");
        }
        for (unsigned int i = 0; i < animation->getAfterEachStepActionsCount(); ++i)
            requireOwn(animation->getAfterEachStepActionsItem(i), "afterEachStepActions");
    }

    // Serves the local variables and properties. Animations have their parent compared in
    // requireOwn instead, together with their actions.
    template <class T>
    void requireOwnParents(std::vector<std::unique_ptr<T>> const& items, char const* member) const
    {
        for (auto const& item : items)
            if (item->getObjectFixedReference() != object)
                throwArchiveError(std::string("Foreign parent in '") + member + "'!");
    }
};

} // namespace

// Gives a new object its name, seven expressions and two built-in layers. Each expression must
// exist before it can be linked, so the holders are filled in one loop and linked in a later one.
Object::Object() : name(new NameString())
{
    My::Owner<VarExpr>* holders[] = {&displayX,        &displayY,       &displayXScale, &displayYScale,
                                     &displayRotation, &displayOpacity, &soundVolume};
    for (auto* holder : holders)
        holder->set(new VarExpr());
    linkTo(name.get());
    // The object listens to itself as well: handleNotification has branches for sender == this
    // that pass on events about its image and sound lists to the icon references.
    linkTo(this);
    for (auto* holder : holders)
        linkTo(holder->get());
    // The two built-in layers live outside the collisionLayers list, so check() does not compare
    // their names with those of the listed layers.
    imageBoxCollisionLayer.set(new CollisionLayer());
    imageBoxCollisionLayer.get()->getName()->set("<imageBox>");
    defaultCollisionLayer.set(new CollisionLayer());
    defaultCollisionLayer.get()->getName()->set("<default>");
    // Index i picks both the expression and its start text, so holders[0], displayX, gets "shapeX"
    // and holders[6], soundVolume, gets "shapeSoundVolume".
    for (unsigned int i = 0; i < 7; ++i)
        holders[i]->get()->set(expressionTexts[i]);
}

Object::Object(Object const& other) : Linkable()
{
    // C++ runs no destructor for an object whose constructor throws, so the cleanup has to be
    // called by hand before the exception goes on.
    try {
        copy(other);
    } catch (...) {
        // A copy can fail (a tree too deep for the archive): what it made goes
        // as in the destructor, before its members could call back into it.
        dismantle();
        throw;
    }
}

Object& Object::operator=(Object const& other)
{
    // Assigning an object to itself does nothing; copying would replace the very members it reads
    // from.
    if (&other != this)
        copy(other);
    return *this;
}

Object::~Object() { dismantle(); }

// Takes the object apart in three steps: break the links to the items, announce "deleting", then
// destroy the members in the reverse of the order in which the links were broken. With the links
// gone first, items that die later do not call back into a half-destroyed object.
void Object::dismantle()
{
    // The pointers are tested because this also runs after a failed copy, when the name, an
    // expression or a layer may not have been made yet.
    if (name.get())
        breakLink(name.get());
    genericParams.breakLinks();
    localVars.breakLinks();
    influencePorts.breakLinks();
    collisionLayers.breakLinks();
    properties.breakLinks();
    My::Owner<VarExpr>* holders[] = {&displayX,        &displayY,       &displayXScale, &displayYScale,
                                     &displayRotation, &displayOpacity, &soundVolume};
    for (auto* holder : holders)
        if (holder->get())
            breakLink(holder->get());
    beforeEachStepActions.breakLinks();
    animations.breakLinks();
    afterEachStepActions.breakLinks();
    images.breakLinks();
    sounds.breakLinks();
    // A load links the built-in layers; their end need not reach the object.
    if (imageBoxCollisionLayer.get())
        breakLink(imageBoxCollisionLayer.get());
    if (defaultCollisionLayer.get())
        breakLink(defaultCollisionLayer.get());
    // Sent before any member is cleaned, so a listener that reacts to it can still read what the
    // object holds.
    announce(*this, "deleting");
    defaultCollisionLayer.clean();
    imageBoxCollisionLayer.clean();
    sounds.items().clear();
    images.items().clear();
    afterEachStepActions.items().clear();
    animations.items().clear();
    beforeEachStepActions.items().clear();
    // Counts down from soundVolume at 6 to displayX at 0. The index is signed because the loop
    // ends when it reaches -1.
    for (int i = 6; i >= 0; --i)
        holders[i]->clean();
    properties.items().clear();
    collisionLayers.items().clear();
    influencePorts.items().clear();
    localVars.items().clear();
    genericParams.items().clear();
    name.clean();
}

// Works in three parts: it forgets items that are being deleted, translates events about the name
// and the icons, and finally offers a "changed" from any other sender to the lists and expressions
// to be announced again.
void Object::handleNotification(Linkable const* sender, Event event)
{
    EventName const& what = event.name;
    bool const changed = what == "changed";
    // The sender is dying, so it is only compared by address and every pointer to it is dropped.
    // Animations held outside, the icon image and the icon sound are pointers without ownership
    // and would dangle otherwise.
    if (what == "deleting" && sender != this) {
        // The index moves on only when nothing was removed, because after a removal the next entry
        // takes the place at i.
        for (unsigned int i = 0; i < animationsHeldOutside.getSize();) {
            if (static_cast<Linkable const*>(animationsHeldOutside[i]) == sender)
                animationsHeldOutside.remove(i);
            else
                ++i;
        }
        if (iconImageReference && sender == iconImageReference) {
            iconImageReference = nullptr;
            iconImageHeldOutside = false;
        }
        if (iconSoundReference && sender == iconSoundReference) {
            iconSoundReference = nullptr;
            iconSoundHeldOutside = false;
        }
    }
    // The specific event goes out before the general one, and the icon and expression branches
    // keep the same order.
    if (changed && name.get() && sender == name.get()) {
        announce(*this, "name_changed");
        announce(*this, "changed");
    }
    // The icon depends on the images list, since getIconImageReference() answers only with an
    // image in it. Events the object sends about that list are therefore passed on with the
    // reference's name.
    if (sender == this) {
        announceSourceEvent(*this, "images", "iconImageReference", event);
    }
    // The getter is asked too, so a change to an icon image that has been cut out stays silent:
    // the pointer still matches, but the image is not in the list.
    if (changed && iconImageReference && sender == iconImageReference && getIconImageReference())
        announce(*this, "iconImageReference_objectChanged");
    // Cutting or inserting the icon image leaves the stored pointer alone but switches the
    // getter's answer between null and the image, so to a listener the reference has changed.
    if ((what == "cut" || what == "inserted") && iconImageReference && sender == iconImageReference) {
        announce(*this, "iconImageReference_changed");
        announce(*this, "changed");
    }
    if (sender == this) {
        announceSourceEvent(*this, "sounds", "iconSoundReference", event);
    }
    if (changed && iconSoundReference && sender == iconSoundReference && getIconSoundReference())
        announce(*this, "iconSoundReference_objectChanged");
    if ((what == "cut" || what == "inserted") && iconSoundReference && sender == iconSoundReference) {
        announce(*this, "iconSoundReference_changed");
        announce(*this, "changed");
    }
    // Below this point a sender can only be an item, so the object's own "changed", which it hears
    // through its link to itself, stops here.
    if (!changed || sender == this)
        return;
    genericParams.reannounceChange(sender);
    localVars.reannounceChange(sender);
    influencePorts.reannounceChange(sender);
    collisionLayers.reannounceChange(sender);
    properties.reannounceChange(sender);
    My::Owner<VarExpr>* holders[] = {&displayX,        &displayY,       &displayXScale, &displayYScale,
                                     &displayRotation, &displayOpacity, &soundVolume};
    // A change in holders[2], for instance, is announced with "displayXScale" and "_changed" and
    // then as a plain "changed". The pointer is tested first because a holder can be empty while a
    // copy is under way.
    for (unsigned int i = 0; i < 7; ++i)
        if (holders[i]->get() && sender == holders[i]->get()) {
            announceJoined(*this, expressionNames[i], "_changed");
            announce(*this, "changed");
        }
    beforeEachStepActions.reannounceChange(sender);
    animations.reannounceChange(sender);
    afterEachStepActions.reannounceChange(sender);
    images.reannounceChange(sender);
    sounds.reannounceChange(sender);
}

// Throws at the first problem and returns normally if there is none. The name and all seven
// expressions must exist, since they are used without a null test.
void Object::check() const
{
    {
        // These three lists feed one expression scope, so their names must differ across lists and
        // not only within each. The check comes first, so later errors are not the result of such
        // a clash.
        My::List<std::string> names;
        My::List<std::string> lists;
        meetNames(genericParams.items(), "genericParams", names, lists);
        meetNames(localVars.items(), "localVars", names, lists);
        meetNames(influencePorts.items(), "influencePorts", names, lists);
    }
    try {
        name.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<name>::" + e.what());
    }
    checkNamedItems(genericParams.items(), "genericParams");
    checkNamedItems(localVars.items(), "localVars");
    checkNamedItems(influencePorts.items(), "influencePorts");
    // Layers, properties, animations, images and sounds are each compared only within their own
    // list, so an image and a sound may share a name.
    checkListNames(collisionLayers.items(), "collisionLayers");
    checkNamedItems(collisionLayers.items(), "collisionLayers");
    checkListNames(properties.items(), "properties");
    checkNamedItems(properties.items(), "properties");
    My::Owner<VarExpr> const* holders[] = {&displayX,        &displayY,       &displayXScale, &displayYScale,
                                           &displayRotation, &displayOpacity, &soundVolume};
    // Each expression is checked against the names it may use, with an empty list of declared
    // functions. compile() passes the same two arguments, so both work from one scope.
    for (unsigned int i = 0; i < 7; ++i) {
        try {
            holders[i]->get()->check(getScopeNames(), My::List<My::NumExpr::FuncDecl>());
        } catch (My::Exception const& e) {
            throw My::Exception("<" + std::string(expressionNames[i]) + ">::" + e.what());
        }
    }
    checkActionItems(beforeEachStepActions.items(), "beforeEachStepActions");
    checkListNames(animations.items(), "animations");
    checkNamedItems(animations.items(), "animations");
    checkActionItems(afterEachStepActions.items(), "afterEachStepActions");
    checkListNames(images.items(), "images");
    checkNamedItems(images.items(), "images");
    checkListNames(sounds.items(), "sounds");
    checkNamedItems(sounds.items(), "sounds");
}

// Builds the runner from the current members; the caller owns the result. Until the last line a
// unique_ptr holds it, so an exception in any item's compile frees what was built. The name and
// expressions are used without a null test, so the object must be complete.
ObjectRunner* Object::compile() const
{
    auto runner = std::make_unique<ObjectRunner>();
    // Local variables, properties, animations and actions need the runner they belong to, and this
    // plain pointer lets the lambdas pass it on while the unique_ptr keeps ownership.
    ObjectRunner* const self = runner.get();
    runner->name.set(name.get()->compile());
    // The stored pointer can be used directly: the candidates are only the images in the list, so
    // an icon that was cut out gives -1, just as a null one does.
    runner->iconImageIndex = indexIn(getIconImageReferencePossibleVals(), iconImageReference);
    runner->iconSoundIndex = indexIn(getIconSoundReferencePossibleVals(), iconSoundReference);
    compileList(genericParams.items(), runner->genericParams,
                [](GenericParam const& item) { return item.compile(); });
    compileList(localVars.items(), runner->localVars,
                [self](LocalVar const& item) { return item.compile(self); });
    compileList(influencePorts.items(), runner->influencePorts,
                [](InfluencePort const& item) { return item.compile(); });
    compileList(collisionLayers.items(), runner->collisionLayers,
                [](CollisionLayer const& item) { return item.compile(); });
    compileList(properties.items(), runner->properties,
                [self](Property const& item) { return item.compile(self); });
    My::Owner<VarExpr> const* holders[] = {&displayX,        &displayY,       &displayXScale, &displayYScale,
                                           &displayRotation, &displayOpacity, &soundVolume};
    // Targets must follow the order of holders, because index i joins a model expression to its
    // place in the runner.
    My::Owner<VarExprRunner>* targets[] = {
        &runner->displayX,        &runner->displayY,       &runner->displayXScale, &runner->displayYScale,
        &runner->displayRotation, &runner->displayOpacity, &runner->soundVolume};
    for (unsigned int i = 0; i < 7; ++i)
        targets[i]->set(holders[i]->get()->compile(getScopeNames(), My::List<My::NumExpr::FuncDecl>()));
    compileActionItems(beforeEachStepActions.items(), self, runner->beforeEachStepActions);
    compileList(animations.items(), runner->animations,
                [self](Animation const& item) { return item.compile(self); });
    compileActionItems(afterEachStepActions.items(), self, runner->afterEachStepActions);
    compileList(images.items(), runner->images, [](Image const& item) { return item.compile(); });
    compileList(sounds.items(), runner->sounds, [](Sound const& item) { return item.compile(); });
    return runner.release();
}

std::string Object::represent() const { return name.get()->get(); }

// The order is fixed: the seven shape names, then generic parameters, local variables and
// influence ports. One generic parameter, two local variables and one port give 7 + 1 + 2 + 1 = 11
// names.
My::List<std::string> Object::getScopeNames() const
{
    My::List<std::string> names;
    for (char const* shape : expressionTexts)
        names.add(shape);
    for (unsigned int i = 0; i < genericParams.count(); ++i)
        names.add(genericParams.items()[i].getName()->get());
    for (unsigned int i = 0; i < localVars.count(); ++i)
        names.add(localVars.items()[i].getName()->get());
    for (unsigned int i = 0; i < influencePorts.count(); ++i)
        names.add(influencePorts.items()[i].getName()->get());
    return names;
}

// The seven expressions share one scope, so each of these getters gives the same names that
// check() and compile() work with.
My::List<std::string> Object::getDisplayXPossibleVarNames() const { return getScopeNames(); }
My::List<std::string> Object::getDisplayYPossibleVarNames() const { return getScopeNames(); }
My::List<std::string> Object::getDisplayXScalePossibleVarNames() const { return getScopeNames(); }
My::List<std::string> Object::getDisplayYScalePossibleVarNames() const { return getScopeNames(); }
My::List<std::string> Object::getDisplayRotationPossibleVarNames() const { return getScopeNames(); }
My::List<std::string> Object::getDisplayOpacityPossibleVarNames() const { return getScopeNames(); }
My::List<std::string> Object::getSoundVolumePossibleVarNames() const { return getScopeNames(); }

void Object::cutOut(Animation& item)
{
    // Linked again after its "cut", so that the object's end reaches the cut
    // animation, which then drops its object instead of keeping it dangling.
    linkTo(&item);
    // Remembers which links were made for cut animations, so that entering() can break them again
    // and a "deleting" event can strike out an animation that dies outside.
    animationsHeldOutside.add(&item);
}

// Ends the link that cutOut() kept once the animation comes back. An animation that was never cut
// from this object is not in the list and is left alone.
void Object::entering(Animation& item)
{
    if (animationsHeldOutside.hasCopy(&item)) {
        animationsHeldOutside.removeCopies(&item);
        breakLink(&item);
    }
}

// The first image of an object becomes its icon. The new item is already counted, hence the 1. If
// the only image is cut and a new one is made, the getter gives null and the count is 1, so the
// icon moves to the new image.
void Object::madeNew(Image& item)
{
    if (!getIconImageReference() && images.count() == 1)
        setIconImageReference(&item);
}

// Only the icon image stays linked after a cut, so that its later "deleting" or "inserted" still
// reaches handleNotification. The flag is set only when the link was made here, which tells
// entering() that it has one to break.
void Object::cutOut(Image& item)
{
    if (&item == iconImageReference && !isLinkedTo(&item)) {
        linkTo(&item);
        iconImageHeldOutside = true;
    }
}

void Object::entering(Image& item)
{
    // The link kept after a cut is not the reference's: the insertion is
    // announced as for any other image.
    if (&item == iconImageReference && iconImageHeldOutside) {
        iconImageHeldOutside = false;
        breakLink(&item);
    }
}

// As with images: the first sound made in an empty list becomes the icon sound, and later ones
// leave it as it is.
void Object::madeNew(Sound& item)
{
    if (!getIconSoundReference() && sounds.count() == 1)
        setIconSoundReference(&item);
}

// Keeps the link to a cut icon sound under the same rule as for the icon image, with a flag of its
// own.
void Object::cutOut(Sound& item)
{
    if (&item == iconSoundReference && !isLinkedTo(&item)) {
        linkTo(&item);
        iconSoundHeldOutside = true;
    }
}

void Object::entering(Sound& item)
{
    if (&item == iconSoundReference && iconSoundHeldOutside) {
        iconSoundHeldOutside = false;
        breakLink(&item);
    }
}

// Answers null while the icon image is not in the list, though the pointer is kept. An icon that
// is cut and inserted again is thus the icon once more without being set anew.
Image* Object::getIconImageReference() const
{
    return iconImageReference && images.items().findIndex(iconImageReference) != My::List<Image>::notFound
               ? iconImageReference
               : nullptr;
}

// A null image clears the icon. The old image loses its link only if it is outside the list, as
// that link existed for the reference alone; one in the list needs it to report its changes.
void Object::setIconImageReference(Image* image)
{
    // An image of the list keeps its membership link.
    if (iconImageReference && images.items().findIndex(iconImageReference) == My::List<Image>::notFound)
        breakLink(iconImageReference);
    iconImageHeldOutside = false;
    // load() sets the icon before the images list takes the new image over, so the link must be
    // made here. Until the list is replaced, the getter answers null.
    if (image)
        linkTo(image);
    iconImageReference = image;
    announce(*this, "iconImageReference_changed");
    announce(*this, "changed");
}

// The candidates come in list order, and compile() relies on that when it turns the icon into an
// index.
My::List<Image*> Object::getIconImageReferencePossibleVals() const
{
    My::List<Image*> candidates;
    for (unsigned int i = 0; i < images.count(); ++i)
        candidates.add(&images.items()[i]);
    return candidates;
}

Sound* Object::getIconSoundReference() const
{
    return iconSoundReference && sounds.items().findIndex(iconSoundReference) != My::List<Sound>::notFound
               ? iconSoundReference
               : nullptr;
}

// Follows the same link rules as setIconImageReference(), applied to the sounds list.
void Object::setIconSoundReference(Sound* sound)
{
    if (iconSoundReference && sounds.items().findIndex(iconSoundReference) == My::List<Sound>::notFound)
        breakLink(iconSoundReference);
    iconSoundHeldOutside = false;
    if (sound)
        linkTo(sound);
    iconSoundReference = sound;
    announce(*this, "iconSoundReference_changed");
    announce(*this, "changed");
}

My::List<Sound*> Object::getIconSoundReferencePossibleVals() const
{
    My::List<Sound*> candidates;
    for (unsigned int i = 0; i < sounds.count(); ++i)
        candidates.add(&sounds.items()[i]);
    return candidates;
}

// The copy constructor and the assignment both come through here, so the archive work of either
// one runs inside onArchiveStack.
void Object::copy(Object const& other)
{
    onArchiveStack([&] { copyMembers(other); });
}

void Object::copyMembers(Object const& other)
{
    // The other object is written first: one that no reader would take back
    // (nested too deep) is refused before this object changes.
    std::stringstream stream(std::ios::in | std::ios::out | std::ios::binary);
    {
        boost::archive::binary_oarchive out(stream);
        // The writer is given this object's level, not the other's, and the reader further down
        // starts from the same value, so both judge the nesting from where the copy will stand.
        writeAsCopy(out, levelInScene);
        out << other;
    }

    // Stage one: member by member through the object's own operations. The
    // other object's pointers are never handed to a setter: the archive
    // round trip below sets every reference into this object.
    name = other.name;
    // The assignment may have put another name object in place, and without a link to it a later
    // rename would not be heard.
    linkTo(name.get());
    announceReconstructed(*this, "name");
    // The icons are cleared before the lists they point into are replaced; load() sets them again
    // in stage two.
    setIconImageReference(nullptr);
    linkTo(this);
    setIconSoundReference(nullptr);
    linkTo(this);
    genericParams.copyFrom(other.genericParams);
    localVars.copyFrom(other.localVars);
    influencePorts.copyFrom(other.influencePorts);
    collisionLayers.copyFrom(other.collisionLayers);
    properties.copyFrom(other.properties);
    My::Owner<VarExpr>* holders[] = {&displayX,        &displayY,       &displayXScale, &displayYScale,
                                     &displayRotation, &displayOpacity, &soundVolume};
    // Sources repeat the order of holders, so that index i copies displayX to displayX and so on
    // down to soundVolume.
    My::Owner<VarExpr> const* sources[] = {
        &other.displayX,        &other.displayY,       &other.displayXScale, &other.displayYScale,
        &other.displayRotation, &other.displayOpacity, &other.soundVolume};
    for (unsigned int i = 0; i < 7; ++i) {
        *holders[i] = *sources[i];
        linkTo(holders[i]->get());
        announceReconstructed(*this, expressionNames[i]);
    }
    beforeEachStepActions.copyFrom(other.beforeEachStepActions);
    animations.copyFrom(other.animations);
    afterEachStepActions.copyFrom(other.afterEachStepActions);
    images.copyFrom(other.images);
    sounds.copyFrom(other.sounds);

    // Stage two: the tracked pointers of the archive point every reference
    // and every back-pointer into this object.
    {
        boost::archive::binary_iarchive in(stream);
        archiveRecordDepth(in) = levelInScene;
        in >> *this;
    }
}

// The order of these writes is the record's format. load() reads the members in exactly this
// order, so a change in one needs the same change in the other.
template <class Archive> void Object::save(Archive& ar, unsigned int) const
{
    OwnActionTrees<Archive> trees(ar);
    NameString* heldName = const_cast<NameString*>(name.get());
    writePointer(ar, heldName);
    // The getter is used rather than the stored pointer: an icon that was cut out is written as
    // null. Written as it stands, it would be in no list of the record, and load() would refuse
    // it.
    Image* iconImage = getIconImageReference();
    Sound* iconSound = getIconSoundReference();
    writePointer(ar, iconImage);
    writePointer(ar, iconSound);
    writeList(ar, genericParams.items());
    writeList(ar, localVars.items());
    writeList(ar, influencePorts.items());
    writeList(ar, collisionLayers.items());
    writeList(ar, properties.items());
    My::Owner<VarExpr> const* holders[] = {&displayX,        &displayY,       &displayXScale, &displayYScale,
                                           &displayRotation, &displayOpacity, &soundVolume};
    for (auto const* holder : holders) {
        // The const is cast away to get the plain pointer type that load() reads back; the
        // expression itself is only written.
        VarExpr* expression = const_cast<VarExpr*>(holder->get());
        writePointer(ar, expression);
    }
    saveActionList(ar, beforeEachStepActions.items(), ActionKindTags::ObjectList);
    writeList(ar, animations.items());
    saveActionList(ar, afterEachStepActions.items(), ActionKindTags::ObjectList);
    writeList(ar, images.items());
    writeList(ar, sounds.items());
    // The built-in layers come last and as single pointers, since they are not part of the
    // collisionLayers list.
    CollisionLayer* imageBox = const_cast<CollisionLayer*>(imageBoxCollisionLayer.get());
    CollisionLayer* standard = const_cast<CollisionLayer*>(defaultCollisionLayer.get());
    writePointer(ar, imageBox);
    writePointer(ar, standard);
}

// Runs in four phases: read everything into local owners, check that the parts belong together,
// replace the members, and link the actions to the object. An exception in the first two phases
// leaves the members untouched, and the local owners free what they hold.
template <class Archive> void Object::load(Archive& ar, unsigned int)
{
    try {
        LoadingItem<Archive> loading(ar, this);
        OwnActionTrees<Archive> trees(ar);
        // The whole record is read and checked before anything is replaced,
        // so that a damaged file leaves the object as it was.
        std::unique_ptr<NameString> readName = readOwned<NameString>(ar, "name");
        // The icons and the steps name images and sounds before the lists that
        // own them; what no list takes is freed with the failing archive.
        Image* iconImage = readReference<Image>(ar, "iconImageReference");
        Sound* iconSound = readReference<Sound>(ar, "iconSoundReference");
        auto readGenericParams = readList<GenericParam>(ar, "genericParams");
        auto readLocalVars = readList<LocalVar>(ar, "localVars");
        auto readInfluencePorts = readList<InfluencePort>(ar, "influencePorts");
        auto readCollisionLayers = readList<CollisionLayer>(ar, "collisionLayers");
        auto readProperties = readList<Property>(ar, "properties");
        // Read in the order of expressionNames, which also gives each one its member name for
        // error messages.
        std::unique_ptr<VarExpr> readExpressions[7];
        for (unsigned int i = 0; i < 7; ++i)
            readExpressions[i] = readOwned<VarExpr>(ar, expressionNames[i]);
        ActionItems readBefore = loadActionList(ar, ActionKindTags::ObjectList, "beforeEachStepActions");
        auto readAnimations = readList<Animation>(ar, "animations");
        ActionItems readAfter = loadActionList(ar, ActionKindTags::ObjectList, "afterEachStepActions");
        auto readImages = readList<Image>(ar, "images");
        auto readSounds = readList<Sound>(ar, "sounds");
        std::unique_ptr<CollisionLayer> readImageBox =
            readOwned<CollisionLayer>(ar, "imageBoxCollisionLayer");
        std::unique_ptr<CollisionLayer> readDefault = readOwned<CollisionLayer>(ar, "defaultCollisionLayer");
        // All lists are read by now, so references can be checked whatever their place in the
        // record, such as an icon that stands before its image.
        OwnItems const own{this, readLocalVars, readAnimations};
        own.requireOwnParents(readLocalVars, "localVars");
        own.requireOwnParents(readProperties, "properties");
        own.requireOwn(readBefore, "beforeEachStepActions");
        own.requireOwn(readAfter, "afterEachStepActions");
        // Compares each animation's parent as well as its actions, which is why animations do not
        // go through requireOwnParents.
        for (auto const& animation : readAnimations)
            own.requireOwn(animation.get());
        // A null icon is valid. One that is set must be among the images read, because the images
        // list is what will own it.
        if (iconImage && !holds(readImages, iconImage))
            throwArchiveError("Invalid 'iconImageReference'!");
        if (iconSound && !holds(readSounds, iconSound))
            throwArchiveError("Invalid 'iconSoundReference'!");
        // The steps point to images and sounds that were read after them, so this has to wait
        // until both lists are complete. Null means that a step has no image or sound.
        for (auto const& animation : readAnimations)
            for (unsigned int i = 0; i < animation->getAnimationStepsCount(); ++i) {
                AnimationStep const* step = animation->getAnimationStepsItem(i);
                Image* image = step->getStoredImageReference();
                Sound* sound = step->getStoredSoundReference();
                if (image && !holds(readImages, image))
                    throwArchiveError("Invalid 'imageReference'!");
                if (sound && !holds(readSounds, sound))
                    throwArchiveError("Invalid 'soundReference'!");
            }

        // From here on the object changes. The local owners give their contents to the members, so
        // the references checked above now point to items that this object owns.
        replaceOwned(*this, name, std::move(readName));
        announceReconstructed(*this, "name");
        // Set before the lists are replaced, while the old icon can still be looked up in the old
        // list to decide whether its link must be broken.
        setIconImageReference(iconImage);
        setIconSoundReference(iconSound);
        genericParams.replaceWith(readGenericParams);
        localVars.replaceWith(readLocalVars);
        influencePorts.replaceWith(readInfluencePorts);
        collisionLayers.replaceWith(readCollisionLayers);
        properties.replaceWith(readProperties);
        My::Owner<VarExpr>* holders[] = {&displayX,        &displayY,       &displayXScale, &displayYScale,
                                         &displayRotation, &displayOpacity, &soundVolume};
        // Each new expression is put in place before its event goes out, so a listener that reads
        // the object finds the new one.
        for (unsigned int i = 0; i < 7; ++i) {
            replaceOwned(*this, *holders[i], std::move(readExpressions[i]));
            announceReconstructed(*this, expressionNames[i]);
        }
        beforeEachStepActions.replaceWith(std::move(readBefore));
        animations.replaceWith(readAnimations);
        afterEachStepActions.replaceWith(std::move(readAfter));
        images.replaceWith(readImages);
        sounds.replaceWith(readSounds);
        replaceOwned(*this, imageBoxCollisionLayer, std::move(readImageBox));
        announceReconstructed(*this, "imageBoxCollisionLayer");
        replaceOwned(*this, defaultCollisionLayer, std::move(readDefault));
        announceReconstructed(*this, "defaultCollisionLayer");
        // Only now is the object known all the way down (a copy ends here too):
        // the steps, their wrappers and every action hear its lists from here on,
        // not during the insertions above.
        linkActionItemsToObject(beforeEachStepActions.items());
        for (unsigned int i = 0; i < animations.count(); ++i)
            animations.items()[i].linkToObject();
        linkActionItemsToObject(afterEachStepActions.items());
    } catch (...) {
        // Runs before the exception goes on, with both the archive and the object at hand.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

// save() and load() are templates defined in this source file, so they have to be instantiated
// here for the archives that use them.
TAVIK_ARCHIVE_INSTANTIATE(Object)

// The generic parameters' list serves interactions too.
template class ItemList<GenericParam>;
// The lists named with Object as second argument are those of local variables, properties and
// animations, the items whose parent load() compares. The explicit instantiations make the member
// code available to other source files that use these lists.
template class ItemList<LocalVar, Object>;
template class ItemList<InfluencePort>;
template class ItemList<CollisionLayer>;
template class ItemList<Property, Object>;
template class ItemList<Animation, Object>;
template class ItemList<Image>;
template class ItemList<Sound>;

} // namespace Tavik
