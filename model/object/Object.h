/*
 * Declares the object class of the scene model: a named owner of item lists, two action lists and
 * a set of expressions for display and sound. Callers reach the lists through thin forwarding
 * methods or through the public list members, and both ways act on the same data. The animation,
 * image and sound lists also call back into the object through its private hooks, which keep the
 * icon references and the cut-out items in step with the lists. Properties read the parameters,
 * local variables and influence ports held here to learn which names their values may use.
 */
#ifndef TAVIK_OBJECT_H
#define TAVIK_OBJECT_H

#include "model/core/ActionListMember.h"
#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"
#include "model/core/ItemList.h"

#include "foundation/List.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"

#include <string>

namespace Tavik {

// Forward declarations are enough here: the accessors pass these types on as pointers, and the
// list templates are instantiated in the .cpp, where the full types are needed.
class Action;
class Animation;
class CollisionLayer;
class ConditionalAction;
class DestroyAction;
class GenericParam;
class Image;
class InfluencePort;
class LocalVar;
class NameString;
class NextAnimationChangeAction;
class ObjectRunner;
class Property;
class Sound;
class VarChangeAction;
class VarExpr;

// An object class of a scene: everything one kind of thing is made of.
class Object : public Linkable,
               private ItemListHooks<Animation>,
               private ItemListHooks<Image>,
               private ItemListHooks<Sound>
{
public:
    Object();
    // Copying has to be written out. A memberwise copy would take over the two icon pointers as
    // they are, so the new object would point at an image and a sound of the other one.
    Object(Object const& other);
    // With the copy operations and the destructor declared, the class has no implicit move:
    // std::move on an Object ends in a copy, with all that a copy costs.
    Object& operator=(Object const& other);
    // Overrides a virtual destructor of a base class, so deleting an object through a pointer to
    // that base ends the whole object.
    ~Object() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual ObjectRunner* compile() const;
    virtual std::string represent() const;

    void copy(Object const& other);

    // The name stays owned by the object, and the pointer is borrowed. The const overload keeps a
    // const object's name read-only, which the list accessors below do not do for their items.
    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }

    // Every list's operations forward to its list member (ItemList,
    // ActionItemList); what a list does more is in its hooks.
    GenericParam* getGenericParamsItem(unsigned int index) const { return genericParams.item(index); }
    // Although the method is const, the item comes back as a mutable pointer: a const Object
    // protects which items its lists hold through these accessors, not the items themselves.
    GenericParam* getGenericParamsItem(std::string const& itemName) const
    {
        return genericParams.item(itemName);
    }
    // Indices start at 0 and end before the count. With a count of 3, a loop such as the one in
    // Property::getValuePossibleVarNames reads items 0, 1 and 2.
    unsigned int getGenericParamsCount() const { return genericParams.count(); }
    GenericParam* getGenericParamsNewItem(unsigned int index) { return genericParams.addNew(index); }
    GenericParam* getGenericParamsNewItem() { return genericParams.addNew(); }
    void removeGenericParamsItem(unsigned int index) { genericParams.remove(index); }
    void moveGenericParamsItem(unsigned int from, unsigned int to) { genericParams.move(from, to); }
    // The pointer returned has the type that insertGenericParamsItem takes, so a cut item can be
    // put back at another index or into another object's list. From the cut on, the count and the
    // indices of the items behind it differ, so read them again.
    GenericParam* cutGenericParamsItem(unsigned int index) { return genericParams.cut(index); }
    void insertGenericParamsItem(unsigned int index, GenericParam* item)
    {
        genericParams.insert(index, item);
    }
    GenericParam* duplicateGenericParamsItem(unsigned int index) { return genericParams.duplicate(index); }
    // The names of these variables are offered to the values of the object's properties, after the
    // generic parameters and before the influence ports. Renaming or removing one can therefore
    // make a property's check fail.
    LocalVar* getLocalVarsItem(unsigned int index) const { return localVars.item(index); }
    LocalVar* getLocalVarsItem(std::string const& itemName) const { return localVars.item(itemName); }
    unsigned int getLocalVarsCount() const { return localVars.count(); }
    LocalVar* getLocalVarsNewItem(unsigned int index) { return localVars.addNew(index); }
    LocalVar* getLocalVarsNewItem() { return localVars.addNew(); }
    void removeLocalVarsItem(unsigned int index) { localVars.remove(index); }
    void moveLocalVarsItem(unsigned int from, unsigned int to) { localVars.move(from, to); }
    LocalVar* cutLocalVarsItem(unsigned int index) { return localVars.cut(index); }
    void insertLocalVarsItem(unsigned int index, LocalVar* item) { localVars.insert(index, item); }
    LocalVar* duplicateLocalVarsItem(unsigned int index) { return localVars.duplicate(index); }
    // Influence ports supply names to property values too, as the last group in
    // Property::getValuePossibleVarNames. Before removing a port, consider the expressions that
    // use its name.
    InfluencePort* getInfluencePortsItem(unsigned int index) const { return influencePorts.item(index); }
    InfluencePort* getInfluencePortsItem(std::string const& itemName) const
    {
        return influencePorts.item(itemName);
    }
    unsigned int getInfluencePortsCount() const { return influencePorts.count(); }
    InfluencePort* getInfluencePortsNewItem(unsigned int index) { return influencePorts.addNew(index); }
    InfluencePort* getInfluencePortsNewItem() { return influencePorts.addNew(); }
    void removeInfluencePortsItem(unsigned int index) { influencePorts.remove(index); }
    void moveInfluencePortsItem(unsigned int from, unsigned int to) { influencePorts.move(from, to); }
    InfluencePort* cutInfluencePortsItem(unsigned int index) { return influencePorts.cut(index); }
    void insertInfluencePortsItem(unsigned int index, InfluencePort* item)
    {
        influencePorts.insert(index, item);
    }
    InfluencePort* duplicateInfluencePortsItem(unsigned int index) { return influencePorts.duplicate(index); }
    // This list is apart from imageBoxCollisionLayer and defaultCollisionLayer, which have owners
    // of their own below. Code that must cover those two as well has to read them in addition to
    // the items counted here.
    CollisionLayer* getCollisionLayersItem(unsigned int index) const { return collisionLayers.item(index); }
    CollisionLayer* getCollisionLayersItem(std::string const& itemName) const
    {
        return collisionLayers.item(itemName);
    }
    unsigned int getCollisionLayersCount() const { return collisionLayers.count(); }
    CollisionLayer* getCollisionLayersNewItem(unsigned int index) { return collisionLayers.addNew(index); }
    CollisionLayer* getCollisionLayersNewItem() { return collisionLayers.addNew(); }
    void removeCollisionLayersItem(unsigned int index) { collisionLayers.remove(index); }
    void moveCollisionLayersItem(unsigned int from, unsigned int to) { collisionLayers.move(from, to); }
    CollisionLayer* cutCollisionLayersItem(unsigned int index) { return collisionLayers.cut(index); }
    void insertCollisionLayersItem(unsigned int index, CollisionLayer* item)
    {
        collisionLayers.insert(index, item);
    }
    CollisionLayer* duplicateCollisionLayersItem(unsigned int index)
    {
        return collisionLayers.duplicate(index);
    }
    // A Property keeps a plain pointer back to an Object and reads that object's lists whenever it
    // is checked or compiled, so the object has to outlive the use of its properties.
    Property* getPropertiesItem(unsigned int index) const { return properties.item(index); }
    Property* getPropertiesItem(std::string const& itemName) const { return properties.item(itemName); }
    unsigned int getPropertiesCount() const { return properties.count(); }
    Property* getPropertiesNewItem(unsigned int index) { return properties.addNew(index); }
    Property* getPropertiesNewItem() { return properties.addNew(); }
    void removePropertiesItem(unsigned int index) { properties.remove(index); }
    void movePropertiesItem(unsigned int from, unsigned int to) { properties.move(from, to); }
    Property* cutPropertiesItem(unsigned int index) { return properties.cut(index); }
    void insertPropertiesItem(unsigned int index, Property* item) { properties.insert(index, item); }
    Property* duplicatePropertiesItem(unsigned int index) { return properties.duplicate(index); }

    // There is no setter for the expressions: a caller edits the one the object owns, in place,
    // through the non-const overload. The same holds for the other expressions in this group.
    VarExpr* getDisplayX() { return displayX.get(); }
    VarExpr const* getDisplayX() const { return displayX.get(); }
    // Returned by value, so the caller holds a snapshot. Ask again after a parameter or variable
    // has been added or renamed, because a list fetched earlier does not follow the object.
    My::List<std::string> getDisplayXPossibleVarNames() const;
    VarExpr* getDisplayY() { return displayY.get(); }
    VarExpr const* getDisplayY() const { return displayY.get(); }
    My::List<std::string> getDisplayYPossibleVarNames() const;
    VarExpr* getDisplayXScale() { return displayXScale.get(); }
    VarExpr const* getDisplayXScale() const { return displayXScale.get(); }
    My::List<std::string> getDisplayXScalePossibleVarNames() const;
    VarExpr* getDisplayYScale() { return displayYScale.get(); }
    VarExpr const* getDisplayYScale() const { return displayYScale.get(); }
    My::List<std::string> getDisplayYScalePossibleVarNames() const;
    VarExpr* getDisplayRotation() { return displayRotation.get(); }
    VarExpr const* getDisplayRotation() const { return displayRotation.get(); }
    My::List<std::string> getDisplayRotationPossibleVarNames() const;
    VarExpr* getDisplayOpacity() { return displayOpacity.get(); }
    VarExpr const* getDisplayOpacity() const { return displayOpacity.get(); }
    My::List<std::string> getDisplayOpacityPossibleVarNames() const;
    // Handled like the display expressions: owned by the object, edited in place, and with its own
    // list of possible names.
    VarExpr* getSoundVolume() { return soundVolume.get(); }
    VarExpr const* getSoundVolume() const { return soundVolume.get(); }
    My::List<std::string> getSoundVolumePossibleVarNames() const;

    // Actions are found by index alone; unlike the other lists, the action lists have no lookup by
    // name here.
    Action* getBeforeEachStepActionsItem(unsigned int index) const
    {
        return beforeEachStepActions.item(index);
    }
    unsigned int getBeforeEachStepActionsCount() const { return beforeEachStepActions.count(); }
    // Action is a base type, so there is one creating method for each concrete kind instead of a
    // single addNew. The object passes itself along with the index, which the other lists' addNew
    // calls do not do.
    VarChangeAction* getBeforeEachStepActionsNewVarChangeActionItem(unsigned int index)
    {
        return beforeEachStepActions.newVarChange(index, this);
    }
    // Appends by asking for the index just past the last action. With three actions at 0, 1 and 2,
    // count() is 3 and the new one is requested at 3; on an empty list it is requested at 0.
    VarChangeAction* getBeforeEachStepActionsNewVarChangeActionItem()
    {
        return beforeEachStepActions.newVarChange(beforeEachStepActions.count(), this);
    }
    NextAnimationChangeAction* getBeforeEachStepActionsNewNextAnimationChangeActionItem(unsigned int index)
    {
        return beforeEachStepActions.newNextAnimationChange(index, this);
    }
    NextAnimationChangeAction* getBeforeEachStepActionsNewNextAnimationChangeActionItem()
    {
        return beforeEachStepActions.newNextAnimationChange(beforeEachStepActions.count(), this);
    }
    // Follows the same pattern as the variable change. A further kind of action needs a pair like
    // this for the steps before and another for the steps after.
    ConditionalAction* getBeforeEachStepActionsNewConditionalActionItem(unsigned int index)
    {
        return beforeEachStepActions.newConditional(index, this);
    }
    ConditionalAction* getBeforeEachStepActionsNewConditionalActionItem()
    {
        return beforeEachStepActions.newConditional(beforeEachStepActions.count(), this);
    }
    DestroyAction* getBeforeEachStepActionsNewDestroyActionItem(unsigned int index)
    {
        return beforeEachStepActions.newDestroy(index, this);
    }
    DestroyAction* getBeforeEachStepActionsNewDestroyActionItem()
    {
        return beforeEachStepActions.newDestroy(beforeEachStepActions.count(), this);
    }
    void removeBeforeEachStepActionsItem(unsigned int index) { beforeEachStepActions.remove(index); }
    void moveBeforeEachStepActionsItem(unsigned int from, unsigned int to)
    {
        beforeEachStepActions.move(from, to);
    }
    // An action leaves the list inside its My::IPoly wrapper, not as a bare Action. Keep the
    // wrapper, because the insert method takes the same type.
    My::IPoly<Action>* cutBeforeEachStepActionsItem(unsigned int index)
    {
        return beforeEachStepActions.cut(index);
    }
    void insertBeforeEachStepActionsItem(unsigned int index, My::IPoly<Action>* item)
    {
        beforeEachStepActions.insert(index, item);
    }
    // Gives back a plain Action, as the item accessor does, and not the wrapper that cut and
    // insert exchange.
    Action* duplicateBeforeEachStepActionsItem(unsigned int index)
    {
        return beforeEachStepActions.duplicate(index);
    }

    // This list was built with the object as its hooks, so changes made through these methods can
    // lead to calls of entering and cutOut below.
    Animation* getAnimationsItem(unsigned int index) const { return animations.item(index); }
    Animation* getAnimationsItem(std::string const& itemName) const { return animations.item(itemName); }
    unsigned int getAnimationsCount() const { return animations.count(); }
    Animation* getAnimationsNewItem(unsigned int index) { return animations.addNew(index); }
    Animation* getAnimationsNewItem() { return animations.addNew(); }
    void removeAnimationsItem(unsigned int index) { animations.remove(index); }
    void moveAnimationsItem(unsigned int from, unsigned int to) { animations.move(from, to); }
    // After a cut the object still has a link to the animation. Whoever holds the cut item should
    // expect this object to go on hearing from it.
    Animation* cutAnimationsItem(unsigned int index) { return animations.cut(index); }
    void insertAnimationsItem(unsigned int index, Animation* item) { animations.insert(index, item); }
    Animation* duplicateAnimationsItem(unsigned int index) { return animations.duplicate(index); }

    // The operations mirror those of beforeEachStepActions on a separate list. A change to one
    // group usually has to be made in the other as well.
    Action* getAfterEachStepActionsItem(unsigned int index) const { return afterEachStepActions.item(index); }
    unsigned int getAfterEachStepActionsCount() const { return afterEachStepActions.count(); }
    VarChangeAction* getAfterEachStepActionsNewVarChangeActionItem(unsigned int index)
    {
        return afterEachStepActions.newVarChange(index, this);
    }
    // The append works as it does for the actions before a step: count() is read first and used as
    // the index of the new action.
    VarChangeAction* getAfterEachStepActionsNewVarChangeActionItem()
    {
        return afterEachStepActions.newVarChange(afterEachStepActions.count(), this);
    }
    NextAnimationChangeAction* getAfterEachStepActionsNewNextAnimationChangeActionItem(unsigned int index)
    {
        return afterEachStepActions.newNextAnimationChange(index, this);
    }
    NextAnimationChangeAction* getAfterEachStepActionsNewNextAnimationChangeActionItem()
    {
        return afterEachStepActions.newNextAnimationChange(afterEachStepActions.count(), this);
    }
    ConditionalAction* getAfterEachStepActionsNewConditionalActionItem(unsigned int index)
    {
        return afterEachStepActions.newConditional(index, this);
    }
    ConditionalAction* getAfterEachStepActionsNewConditionalActionItem()
    {
        return afterEachStepActions.newConditional(afterEachStepActions.count(), this);
    }
    DestroyAction* getAfterEachStepActionsNewDestroyActionItem(unsigned int index)
    {
        return afterEachStepActions.newDestroy(index, this);
    }
    DestroyAction* getAfterEachStepActionsNewDestroyActionItem()
    {
        return afterEachStepActions.newDestroy(afterEachStepActions.count(), this);
    }
    void removeAfterEachStepActionsItem(unsigned int index) { afterEachStepActions.remove(index); }
    void moveAfterEachStepActionsItem(unsigned int from, unsigned int to)
    {
        afterEachStepActions.move(from, to);
    }
    // Wrapped in the same way as an action cut from beforeEachStepActions, and of the same type,
    // so an action can be moved between the two lists by a cut and an insert.
    My::IPoly<Action>* cutAfterEachStepActionsItem(unsigned int index)
    {
        return afterEachStepActions.cut(index);
    }
    void insertAfterEachStepActionsItem(unsigned int index, My::IPoly<Action>* item)
    {
        afterEachStepActions.insert(index, item);
    }
    Action* duplicateAfterEachStepActionsItem(unsigned int index)
    {
        return afterEachStepActions.duplicate(index);
    }

    // Adding, inserting or cutting here can also touch iconImageReference, because this list
    // reports to the image hooks of the object.
    Image* getImagesItem(unsigned int index) const { return images.item(index); }
    Image* getImagesItem(std::string const& itemName) const { return images.item(itemName); }
    unsigned int getImagesCount() const { return images.count(); }
    Image* getImagesNewItem(unsigned int index) { return images.addNew(index); }
    Image* getImagesNewItem() { return images.addNew(); }
    void removeImagesItem(unsigned int index) { images.remove(index); }
    void moveImagesItem(unsigned int from, unsigned int to) { images.move(from, to); }
    Image* cutImagesItem(unsigned int index) { return images.cut(index); }
    void insertImagesItem(unsigned int index, Image* item) { images.insert(index, item); }
    Image* duplicateImagesItem(unsigned int index) { return images.duplicate(index); }

    // Works with iconSoundReference as the images do with iconImageReference.
    Sound* getSoundsItem(unsigned int index) const { return sounds.item(index); }
    Sound* getSoundsItem(std::string const& itemName) const { return sounds.item(itemName); }
    unsigned int getSoundsCount() const { return sounds.count(); }
    Sound* getSoundsNewItem(unsigned int index) { return sounds.addNew(index); }
    Sound* getSoundsNewItem() { return sounds.addNew(); }
    void removeSoundsItem(unsigned int index) { sounds.remove(index); }
    void moveSoundsItem(unsigned int from, unsigned int to) { sounds.move(from, to); }
    Sound* cutSoundsItem(unsigned int index) { return sounds.cut(index); }
    void insertSoundsItem(unsigned int index, Sound* item) { sounds.insert(index, item); }
    Sound* duplicateSoundsItem(unsigned int index) { return sounds.duplicate(index); }

    // The icon is a reference to an image, not an image of its own: the pointer returned is
    // borrowed and must not be deleted by the caller.
    Image* getIconImageReference() const;
    void setIconImageReference(Image* image);
    // The list holds plain pointers to images and is built for the caller. It says nothing about
    // images added later, and its pointers go stale when an image is deleted.
    My::List<Image*> getIconImageReferencePossibleVals() const;
    Sound* getIconSoundReference() const;
    void setIconSoundReference(Sound* sound);
    My::List<Sound*> getIconSoundReferencePossibleVals() const;

    // The macro declares the save and load templates of the class, as it does in Property.
    TAVIK_ARCHIVE_MEMBERS

    // Read directly by the scene and the layer choices of registrations.
    My::Owner<NameString> name;
    // Two single layers with their own owners. They are not reached by the index or name lookups
    // of collisionLayers.
    My::Owner<CollisionLayer> imageBoxCollisionLayer;
    My::Owner<CollisionLayer> defaultCollisionLayer;

    // The lists, reached through the operations above or whole (the
    // editor's list descriptors).
    ItemList<GenericParam> genericParams{*this, "genericParams"};
    // The quoted names have counterparts in other code: InstanceStarterOf passes the text
    // "genericParams" along with events from its target. Change such a name here and there
    // together.
    ItemList<LocalVar, Object> localVars{*this, "localVars"};
    ItemList<InfluencePort> influencePorts{*this, "influencePorts"};
    ItemList<CollisionLayer> collisionLayers{*this, "collisionLayers"};
    ItemList<Property, Object> properties{*this, "properties"};
    // The action lists take no hooks and no item type as template argument, since they hold items
    // of several concrete action types.
    ActionItemList beforeEachStepActions{*this, "beforeEachStepActions"};
    // The third argument gives the list its hooks. The hook bases are inherited privately, so the
    // conversion from this works inside the class, as here, but not for outside callers.
    ItemList<Animation, Object> animations{*this, "animations", this};
    ActionItemList afterEachStepActions{*this, "afterEachStepActions"};
    // Images have hooks for the sake of the icon: without this argument, the first image would not
    // become the icon and a cut icon would not be noticed.
    ItemList<Image> images{*this, "images", this};
    ItemList<Sound> sounds{*this, "sounds", this};

private:
    // What copy does, on the archives' deep stack.
    void copyMembers(Object const& other);

    // Unlinks and frees every member: the destructor, and a copy that failed.
    void dismantle();
    My::List<std::string> getScopeNames() const;

    // A cut animation stays linked, so that the object's end reaches it.
    void entering(Animation& item) override;
    // Runs for items cut from animations, and goes together with the bookkeeping in
    // animationsHeldOutside.
    void cutOut(Animation& item) override;
    // The first image (sound) of an object without icon becomes its icon; a
    // cut icon stays linked, so that its end clears the reference.
    void entering(Image& item) override;
    // Separate from entering, which has its own override. Animations have no counterpart, as the
    // object keeps no reference that a new animation would have to fill.
    void madeNew(Image& item) override;
    void cutOut(Image& item) override;
    void entering(Sound& item) override;
    void madeNew(Sound& item) override;
    void cutOut(Sound& item) override;

    // Plain pointer that owns nothing; null means that there is no icon. The image belongs to the
    // images list or, after a cut, to whoever holds it.
    Image* iconImageReference = nullptr;
    Sound* iconSoundReference = nullptr;
    // The icon was cut out of its list and is still linked (see cutOut).
    bool iconImageHeldOutside = false;
    // Kept apart from the image's flag because both icons can be outside their lists at the same
    // time.
    bool iconSoundHeldOutside = false;
    // Animations cut out of the list and linked again (see cutOut).
    My::List<Animation*> animationsHeldOutside;
    // The expressions are private, unlike the lists, and are reached through the getters above. As
    // members declared after the lists, they are destroyed before them.
    My::Owner<VarExpr> displayX;
    My::Owner<VarExpr> displayY;
    My::Owner<VarExpr> displayXScale;
    My::Owner<VarExpr> displayYScale;
    My::Owner<VarExpr> displayRotation;
    My::Owner<VarExpr> displayOpacity;
    My::Owner<VarExpr> soundVolume;
};

// Instantiated in the .cpp.
extern template class ItemList<GenericParam>;
// These declarations keep files that include the header from instantiating the lists, whose item
// types are incomplete here. A new kind of list needs a line here and the matching instantiation
// in the .cpp; with this line alone, linking fails.
extern template class ItemList<LocalVar, Object>;
extern template class ItemList<InfluencePort>;
extern template class ItemList<CollisionLayer>;
extern template class ItemList<Property, Object>;
extern template class ItemList<Animation, Object>;
extern template class ItemList<Image>;
extern template class ItemList<Sound>;

} // namespace Tavik

// The macros stand outside the namespace and therefore name the class in full.
TAVIK_TRACK_ALWAYS(Tavik::Object)
TAVIK_ARCHIVE_BUILT(Tavik::Object)

#endif
