#include "model/object/Object.h"

#include "model/actions/ConditionalAction.h"
#include "model/actions/DestroyAction.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/archive/ObjectArchive.h"
#include "model/core/ActionListMember.h"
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

char const* const expressionNames[] = {"displayX",        "displayY",       "displayXScale", "displayYScale",
                                       "displayRotation", "displayOpacity", "soundVolume"};
char const* const expressionTexts[] = {"shapeX",        "shapeY",       "shapeXScale",     "shapeYScale",
                                       "shapeRotation", "shapeOpacity", "shapeSoundVolume"};

template <class T> int indexIn(My::List<T*> const& candidates, T* target)
{
    unsigned int const found = candidates.findFirst(target);
    return target && found != My::List<T*>::notFound ? static_cast<int>(found) : -1;
}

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
    for (unsigned int i = 0; i < list.getSize(); ++i) {
        std::string const itemName = list[i].getName()->get();
        unsigned int const p = names.findFirst(itemName);
        if (p != My::List<std::string>::notFound)
            throw My::Exception(
                "duplicate names not allowed in ['genericParams', 'localVars', 'influencePorts']: <" +
                lists[p] + ">::['" + names[p] + "'] and <" + member + ">::['" + itemName + "']");
        names.add(itemName);
        lists.add(member);
    }
}

template <class T, class R, class Compile>
void compileList(My::List<T> const& list, My::List<R>& out, Compile compile)
{
    for (unsigned int i = 0; i < list.getSize(); ++i)
        out.addOwn(compile(list[i]));
}

template <class T, class Archive> std::vector<std::unique_ptr<T>> readList(Archive& ar, char const* member)
{
    std::vector<std::unique_ptr<T>> items;
    unsigned int const count = readCount(ar, member);
    for (unsigned int i = 0; i < count; ++i)
        items.push_back(readOwned<T>(ar, member));
    return items;
}

template <class T, class Archive> void writeList(Archive& ar, My::List<T> const& list)
{
    writeCount(ar, list.getSize());
    for (unsigned int i = 0; i < list.getSize(); ++i) {
        T* item = &list[i];
        ar << item;
    }
}

template <class T> bool holds(std::vector<std::unique_ptr<T>> const& items, T const* item)
{
    for (auto const& held : items)
        if (held.get() == item)
            return true;
    return false;
}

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
    Object const* object;
    std::vector<std::unique_ptr<LocalVar>> const& localVars;
    std::vector<std::unique_ptr<Animation>> const& animations;

    void requireOwn(Action const* action, char const* member) const
    {
        if (parentOf(action) != object)
            throwArchiveError(std::string("Foreign parent in '") + member + "'!");
        if (auto change = dynamic_cast<VarChangeAction const*>(action)) {
            LocalVar const* var = change->getStoredVarReference();
            if (var && !holds(localVars, var))
                throwArchiveError("Invalid 'varReference'!");
        }
        if (auto next = dynamic_cast<NextAnimationChangeAction const*>(action)) {
            Animation const* animation = next->getStoredAnimationReference();
            if (animation && !holds(animations, animation))
                throwArchiveError("Invalid 'animationReference'!");
        }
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

    template <class T>
    void requireOwnParents(std::vector<std::unique_ptr<T>> const& items, char const* member) const
    {
        for (auto const& item : items)
            if (item->getObjectFixedReference() != object)
                throwArchiveError(std::string("Foreign parent in '") + member + "'!");
    }
};

} // namespace

Object::Object() : name(new NameString())
{
    My::Owner<VarExpr>* holders[] = {&displayX,        &displayY,       &displayXScale, &displayYScale,
                                     &displayRotation, &displayOpacity, &soundVolume};
    for (auto* holder : holders)
        holder->set(new VarExpr());
    linkTo(name.get());
    linkTo(this);
    for (auto* holder : holders)
        linkTo(holder->get());
    imageBoxCollisionLayer.set(new CollisionLayer());
    imageBoxCollisionLayer.get()->getName()->set("<imageBox>");
    defaultCollisionLayer.set(new CollisionLayer());
    defaultCollisionLayer.get()->getName()->set("<default>");
    for (unsigned int i = 0; i < 7; ++i)
        holders[i]->get()->set(expressionTexts[i]);
}

Object::Object(Object const& other) : Linkable()
{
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
    if (&other != this)
        copy(other);
    return *this;
}

Object::~Object() { dismantle(); }

void Object::dismantle()
{
    if (name.get())
        breakLink(name.get());
    for (unsigned int i = 0; i < genericParams.getSize(); ++i)
        breakLink(&genericParams[i]);
    for (unsigned int i = 0; i < localVars.getSize(); ++i)
        breakLink(&localVars[i]);
    for (unsigned int i = 0; i < influencePorts.getSize(); ++i)
        breakLink(&influencePorts[i]);
    for (unsigned int i = 0; i < collisionLayers.getSize(); ++i)
        breakLink(&collisionLayers[i]);
    for (unsigned int i = 0; i < properties.getSize(); ++i)
        breakLink(&properties[i]);
    My::Owner<VarExpr>* holders[] = {&displayX,        &displayY,       &displayXScale, &displayYScale,
                                     &displayRotation, &displayOpacity, &soundVolume};
    for (auto* holder : holders)
        if (holder->get())
            breakLink(holder->get());
    for (unsigned int i = 0; i < beforeEachStepActions.getSize(); ++i)
        breakLink(beforeEachStepActions[i].get());
    for (unsigned int i = 0; i < animations.getSize(); ++i)
        breakLink(&animations[i]);
    for (unsigned int i = 0; i < afterEachStepActions.getSize(); ++i)
        breakLink(afterEachStepActions[i].get());
    for (unsigned int i = 0; i < images.getSize(); ++i)
        breakLink(&images[i]);
    for (unsigned int i = 0; i < sounds.getSize(); ++i)
        breakLink(&sounds[i]);
    // A load links the built-in layers; their end need not reach the object.
    if (imageBoxCollisionLayer.get())
        breakLink(imageBoxCollisionLayer.get());
    if (defaultCollisionLayer.get())
        breakLink(defaultCollisionLayer.get());
    announce(*this, "deleting");
    defaultCollisionLayer.clean();
    imageBoxCollisionLayer.clean();
    sounds.clear();
    images.clear();
    afterEachStepActions.clear();
    animations.clear();
    beforeEachStepActions.clear();
    for (int i = 6; i >= 0; --i)
        holders[i]->clean();
    properties.clear();
    collisionLayers.clear();
    influencePorts.clear();
    localVars.clear();
    genericParams.clear();
    name.clean();
}

void Object::handleNotification(Linkable const* sender, Event event)
{
    std::string const& what = event.name;
    bool const changed = what == "changed";
    if (what == "deleting" && sender != this) {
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
    if (changed && name.get() && sender == name.get()) {
        announce(*this, "name_changed");
        announce(*this, "changed");
    }
    if (sender == this) {
        announceSourceEvent(*this, "images", "iconImageReference", event);
    }
    if (changed && iconImageReference && sender == iconImageReference && getIconImageReference())
        announce(*this, "iconImageReference_objectChanged");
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
    if (!changed || sender == this)
        return;
    listReannounceChange(*this, genericParams, "genericParams", sender);
    listReannounceChange(*this, localVars, "localVars", sender);
    listReannounceChange(*this, influencePorts, "influencePorts", sender);
    listReannounceChange(*this, collisionLayers, "collisionLayers", sender);
    listReannounceChange(*this, properties, "properties", sender);
    My::Owner<VarExpr>* holders[] = {&displayX,        &displayY,       &displayXScale, &displayYScale,
                                     &displayRotation, &displayOpacity, &soundVolume};
    for (unsigned int i = 0; i < 7; ++i)
        if (holders[i]->get() && sender == holders[i]->get()) {
            announce(*this, std::string(expressionNames[i]) + "_changed");
            announce(*this, "changed");
        }
    listReannounceChange(*this, beforeEachStepActions, "beforeEachStepActions", sender);
    listReannounceChange(*this, animations, "animations", sender);
    listReannounceChange(*this, afterEachStepActions, "afterEachStepActions", sender);
    listReannounceChange(*this, images, "images", sender);
    listReannounceChange(*this, sounds, "sounds", sender);
}

void Object::check() const
{
    {
        My::List<std::string> names;
        My::List<std::string> lists;
        meetNames(genericParams, "genericParams", names, lists);
        meetNames(localVars, "localVars", names, lists);
        meetNames(influencePorts, "influencePorts", names, lists);
    }
    try {
        name.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<name>::" + e.what());
    }
    checkNamedItems(genericParams, "genericParams");
    checkNamedItems(localVars, "localVars");
    checkNamedItems(influencePorts, "influencePorts");
    checkListNames(collisionLayers, "collisionLayers");
    checkNamedItems(collisionLayers, "collisionLayers");
    checkListNames(properties, "properties");
    checkNamedItems(properties, "properties");
    My::Owner<VarExpr> const* holders[] = {&displayX,        &displayY,       &displayXScale, &displayYScale,
                                           &displayRotation, &displayOpacity, &soundVolume};
    for (unsigned int i = 0; i < 7; ++i) {
        try {
            holders[i]->get()->check(getScopeNames(), My::List<My::NumExpr::FuncDecl>());
        } catch (My::Exception const& e) {
            throw My::Exception("<" + std::string(expressionNames[i]) + ">::" + e.what());
        }
    }
    checkActionItems(beforeEachStepActions, "beforeEachStepActions");
    checkListNames(animations, "animations");
    checkNamedItems(animations, "animations");
    checkActionItems(afterEachStepActions, "afterEachStepActions");
    checkListNames(images, "images");
    checkNamedItems(images, "images");
    checkListNames(sounds, "sounds");
    checkNamedItems(sounds, "sounds");
}

ObjectRunner* Object::compile() const
{
    auto runner = std::make_unique<ObjectRunner>();
    ObjectRunner* const self = runner.get();
    runner->name.set(name.get()->compile());
    runner->iconImageIndex = indexIn(getIconImageReferencePossibleVals(), iconImageReference);
    runner->iconSoundIndex = indexIn(getIconSoundReferencePossibleVals(), iconSoundReference);
    compileList(genericParams, runner->genericParams,
                [](GenericParam const& item) { return item.compile(); });
    compileList(localVars, runner->localVars, [self](LocalVar const& item) { return item.compile(self); });
    compileList(influencePorts, runner->influencePorts,
                [](InfluencePort const& item) { return item.compile(); });
    compileList(collisionLayers, runner->collisionLayers,
                [](CollisionLayer const& item) { return item.compile(); });
    compileList(properties, runner->properties, [self](Property const& item) { return item.compile(self); });
    My::Owner<VarExpr> const* holders[] = {&displayX,        &displayY,       &displayXScale, &displayYScale,
                                           &displayRotation, &displayOpacity, &soundVolume};
    My::Owner<VarExprRunner>* targets[] = {
        &runner->displayX,        &runner->displayY,       &runner->displayXScale, &runner->displayYScale,
        &runner->displayRotation, &runner->displayOpacity, &runner->soundVolume};
    for (unsigned int i = 0; i < 7; ++i)
        targets[i]->set(holders[i]->get()->compile(getScopeNames(), My::List<My::NumExpr::FuncDecl>()));
    compileActionItems(beforeEachStepActions, self, runner->beforeEachStepActions);
    compileList(animations, runner->animations, [self](Animation const& item) { return item.compile(self); });
    compileActionItems(afterEachStepActions, self, runner->afterEachStepActions);
    compileList(images, runner->images, [](Image const& item) { return item.compile(); });
    compileList(sounds, runner->sounds, [](Sound const& item) { return item.compile(); });
    return runner.release();
}

std::string Object::represent() const { return name.get()->get(); }

My::List<std::string> Object::getScopeNames() const
{
    My::List<std::string> names;
    for (char const* shape : expressionTexts)
        names.add(shape);
    for (unsigned int i = 0; i < genericParams.getSize(); ++i)
        names.add(genericParams[i].getName()->get());
    for (unsigned int i = 0; i < localVars.getSize(); ++i)
        names.add(localVars[i].getName()->get());
    for (unsigned int i = 0; i < influencePorts.getSize(); ++i)
        names.add(influencePorts[i].getName()->get());
    return names;
}

My::List<std::string> Object::getDisplayXPossibleVarNames() const { return getScopeNames(); }
My::List<std::string> Object::getDisplayYPossibleVarNames() const { return getScopeNames(); }
My::List<std::string> Object::getDisplayXScalePossibleVarNames() const { return getScopeNames(); }
My::List<std::string> Object::getDisplayYScalePossibleVarNames() const { return getScopeNames(); }
My::List<std::string> Object::getDisplayRotationPossibleVarNames() const { return getScopeNames(); }
My::List<std::string> Object::getDisplayOpacityPossibleVarNames() const { return getScopeNames(); }
My::List<std::string> Object::getSoundVolumePossibleVarNames() const { return getScopeNames(); }

GenericParam* Object::getGenericParamsItem(unsigned int index) const { return &genericParams[index]; }

GenericParam* Object::getGenericParamsItem(std::string const& itemName) const
{
    for (unsigned int i = 0; i < genericParams.getSize(); ++i)
        if (genericParams[i].getName()->get() == itemName)
            return &genericParams[i];
    throw My::Exception("'" + itemName + "' not found in 'genericParams'!");
}

unsigned int Object::getGenericParamsCount() const { return genericParams.getSize(); }

GenericParam* Object::getGenericParamsNewItem(unsigned int index)
{
    GenericParam* item = listAddNew(*this, genericParams, "genericParams", index, new GenericParam());
    return item;
}

GenericParam* Object::getGenericParamsNewItem() { return getGenericParamsNewItem(genericParams.getSize()); }

void Object::removeGenericParamsItem(unsigned int index)
{
    listRemove(*this, genericParams, "genericParams", index);
}

void Object::moveGenericParamsItem(unsigned int from, unsigned int to)
{
    listMove(*this, genericParams, "genericParams", from, to);
}

GenericParam* Object::cutGenericParamsItem(unsigned int index)
{
    return listCut(*this, genericParams, "genericParams", index);
}

void Object::insertGenericParamsItem(unsigned int index, GenericParam* item)
{
    listInsert(*this, genericParams, "genericParams", index, item);
}

GenericParam* Object::duplicateGenericParamsItem(unsigned int index)
{
    std::unique_ptr<GenericParam> copy(new GenericParam());
    *copy = genericParams[index];
    copy->getName()->set(freeCopyName(genericParams, genericParams[index].getName()->get()));
    return listAddNew(*this, genericParams, "genericParams", index + 1, copy.release());
}

LocalVar* Object::getLocalVarsItem(unsigned int index) const { return &localVars[index]; }

LocalVar* Object::getLocalVarsItem(std::string const& itemName) const
{
    for (unsigned int i = 0; i < localVars.getSize(); ++i)
        if (localVars[i].getName()->get() == itemName)
            return &localVars[i];
    throw My::Exception("'" + itemName + "' not found in 'localVars'!");
}

unsigned int Object::getLocalVarsCount() const { return localVars.getSize(); }

LocalVar* Object::getLocalVarsNewItem(unsigned int index)
{
    LocalVar* item = listAddNew(*this, localVars, "localVars", index, new LocalVar(this));
    return item;
}

LocalVar* Object::getLocalVarsNewItem() { return getLocalVarsNewItem(localVars.getSize()); }

void Object::removeLocalVarsItem(unsigned int index) { listRemove(*this, localVars, "localVars", index); }

void Object::moveLocalVarsItem(unsigned int from, unsigned int to)
{
    listMove(*this, localVars, "localVars", from, to);
}

LocalVar* Object::cutLocalVarsItem(unsigned int index)
{
    return listCut(*this, localVars, "localVars", index);
}

void Object::insertLocalVarsItem(unsigned int index, LocalVar* item)
{
    listInsert(*this, localVars, "localVars", index, item);
}

LocalVar* Object::duplicateLocalVarsItem(unsigned int index)
{
    std::unique_ptr<LocalVar> copy(new LocalVar(this));
    *copy = localVars[index];
    copy->getName()->set(freeCopyName(localVars, localVars[index].getName()->get()));
    return listAddNew(*this, localVars, "localVars", index + 1, copy.release());
}

InfluencePort* Object::getInfluencePortsItem(unsigned int index) const { return &influencePorts[index]; }

InfluencePort* Object::getInfluencePortsItem(std::string const& itemName) const
{
    for (unsigned int i = 0; i < influencePorts.getSize(); ++i)
        if (influencePorts[i].getName()->get() == itemName)
            return &influencePorts[i];
    throw My::Exception("'" + itemName + "' not found in 'influencePorts'!");
}

unsigned int Object::getInfluencePortsCount() const { return influencePorts.getSize(); }

InfluencePort* Object::getInfluencePortsNewItem(unsigned int index)
{
    InfluencePort* item = listAddNew(*this, influencePorts, "influencePorts", index, new InfluencePort());
    return item;
}

InfluencePort* Object::getInfluencePortsNewItem()
{
    return getInfluencePortsNewItem(influencePorts.getSize());
}

void Object::removeInfluencePortsItem(unsigned int index)
{
    listRemove(*this, influencePorts, "influencePorts", index);
}

void Object::moveInfluencePortsItem(unsigned int from, unsigned int to)
{
    listMove(*this, influencePorts, "influencePorts", from, to);
}

InfluencePort* Object::cutInfluencePortsItem(unsigned int index)
{
    return listCut(*this, influencePorts, "influencePorts", index);
}

void Object::insertInfluencePortsItem(unsigned int index, InfluencePort* item)
{
    listInsert(*this, influencePorts, "influencePorts", index, item);
}

InfluencePort* Object::duplicateInfluencePortsItem(unsigned int index)
{
    std::unique_ptr<InfluencePort> copy(new InfluencePort());
    *copy = influencePorts[index];
    copy->getName()->set(freeCopyName(influencePorts, influencePorts[index].getName()->get()));
    return listAddNew(*this, influencePorts, "influencePorts", index + 1, copy.release());
}

CollisionLayer* Object::getCollisionLayersItem(unsigned int index) const { return &collisionLayers[index]; }

CollisionLayer* Object::getCollisionLayersItem(std::string const& itemName) const
{
    for (unsigned int i = 0; i < collisionLayers.getSize(); ++i)
        if (collisionLayers[i].getName()->get() == itemName)
            return &collisionLayers[i];
    throw My::Exception("'" + itemName + "' not found in 'collisionLayers'!");
}

unsigned int Object::getCollisionLayersCount() const { return collisionLayers.getSize(); }

CollisionLayer* Object::getCollisionLayersNewItem(unsigned int index)
{
    CollisionLayer* item = listAddNew(*this, collisionLayers, "collisionLayers", index, new CollisionLayer());
    return item;
}

CollisionLayer* Object::getCollisionLayersNewItem()
{
    return getCollisionLayersNewItem(collisionLayers.getSize());
}

void Object::removeCollisionLayersItem(unsigned int index)
{
    listRemove(*this, collisionLayers, "collisionLayers", index);
}

void Object::moveCollisionLayersItem(unsigned int from, unsigned int to)
{
    listMove(*this, collisionLayers, "collisionLayers", from, to);
}

CollisionLayer* Object::cutCollisionLayersItem(unsigned int index)
{
    return listCut(*this, collisionLayers, "collisionLayers", index);
}

void Object::insertCollisionLayersItem(unsigned int index, CollisionLayer* item)
{
    listInsert(*this, collisionLayers, "collisionLayers", index, item);
}

CollisionLayer* Object::duplicateCollisionLayersItem(unsigned int index)
{
    std::unique_ptr<CollisionLayer> copy(new CollisionLayer());
    *copy = collisionLayers[index];
    copy->getName()->set(freeCopyName(collisionLayers, collisionLayers[index].getName()->get()));
    return listAddNew(*this, collisionLayers, "collisionLayers", index + 1, copy.release());
}

Property* Object::getPropertiesItem(unsigned int index) const { return &properties[index]; }

Property* Object::getPropertiesItem(std::string const& itemName) const
{
    for (unsigned int i = 0; i < properties.getSize(); ++i)
        if (properties[i].getName()->get() == itemName)
            return &properties[i];
    throw My::Exception("'" + itemName + "' not found in 'properties'!");
}

unsigned int Object::getPropertiesCount() const { return properties.getSize(); }

Property* Object::getPropertiesNewItem(unsigned int index)
{
    Property* item = listAddNew(*this, properties, "properties", index, new Property(this));
    return item;
}

Property* Object::getPropertiesNewItem() { return getPropertiesNewItem(properties.getSize()); }

void Object::removePropertiesItem(unsigned int index) { listRemove(*this, properties, "properties", index); }

void Object::movePropertiesItem(unsigned int from, unsigned int to)
{
    listMove(*this, properties, "properties", from, to);
}

Property* Object::cutPropertiesItem(unsigned int index)
{
    return listCut(*this, properties, "properties", index);
}

void Object::insertPropertiesItem(unsigned int index, Property* item)
{
    listInsert(*this, properties, "properties", index, item);
}

Property* Object::duplicatePropertiesItem(unsigned int index)
{
    std::unique_ptr<Property> copy(new Property(this));
    *copy = properties[index];
    copy->getName()->set(freeCopyName(properties, properties[index].getName()->get()));
    return listAddNew(*this, properties, "properties", index + 1, copy.release());
}

Animation* Object::getAnimationsItem(unsigned int index) const { return &animations[index]; }

Animation* Object::getAnimationsItem(std::string const& itemName) const
{
    for (unsigned int i = 0; i < animations.getSize(); ++i)
        if (animations[i].getName()->get() == itemName)
            return &animations[i];
    throw My::Exception("'" + itemName + "' not found in 'animations'!");
}

unsigned int Object::getAnimationsCount() const { return animations.getSize(); }

Animation* Object::getAnimationsNewItem(unsigned int index)
{
    Animation* item = listAddNew(*this, animations, "animations", index, new Animation(this));
    return item;
}

Animation* Object::getAnimationsNewItem() { return getAnimationsNewItem(animations.getSize()); }

void Object::removeAnimationsItem(unsigned int index) { listRemove(*this, animations, "animations", index); }

void Object::moveAnimationsItem(unsigned int from, unsigned int to)
{
    listMove(*this, animations, "animations", from, to);
}

Animation* Object::cutAnimationsItem(unsigned int index)
{
    Animation* item = listCut(*this, animations, "animations", index);
    // Linked again after its "cut", so that the object's end reaches the cut
    // animation, which then drops its object instead of keeping it dangling.
    linkTo(item);
    animationsHeldOutside.add(item);
    return item;
}

void Object::insertAnimationsItem(unsigned int index, Animation* item)
{
    if (animationsHeldOutside.hasCopy(item)) {
        animationsHeldOutside.removeCopies(item);
        breakLink(item);
    }
    listInsert(*this, animations, "animations", index, item);
}

Animation* Object::duplicateAnimationsItem(unsigned int index)
{
    std::unique_ptr<Animation> copy(new Animation(this));
    *copy = animations[index];
    copy->getName()->set(freeCopyName(animations, animations[index].getName()->get()));
    return listAddNew(*this, animations, "animations", index + 1, copy.release());
}

Image* Object::getImagesItem(unsigned int index) const { return &images[index]; }

Image* Object::getImagesItem(std::string const& itemName) const
{
    for (unsigned int i = 0; i < images.getSize(); ++i)
        if (images[i].getName()->get() == itemName)
            return &images[i];
    throw My::Exception("'" + itemName + "' not found in 'images'!");
}

unsigned int Object::getImagesCount() const { return images.getSize(); }

Image* Object::getImagesNewItem(unsigned int index)
{
    Image* item = listAddNew(*this, images, "images", index, new Image());
    // The first image of an object without icon becomes its icon.
    if (!getIconImageReference() && images.getSize() == 1)
        setIconImageReference(item);
    return item;
}

Image* Object::getImagesNewItem() { return getImagesNewItem(images.getSize()); }

void Object::removeImagesItem(unsigned int index) { listRemove(*this, images, "images", index); }

void Object::moveImagesItem(unsigned int from, unsigned int to)
{
    listMove(*this, images, "images", from, to);
}

Image* Object::cutImagesItem(unsigned int index)
{
    Image* item = listCut(*this, images, "images", index);
    // A cut icon stays linked, so that its end clears the reference.
    if (item == iconImageReference && !isLinkedTo(item)) {
        linkTo(item);
        iconImageHeldOutside = true;
    }
    return item;
}

void Object::insertImagesItem(unsigned int index, Image* item)
{
    // The link kept after a cut is not the reference's: the insertion is
    // announced as for any other image.
    if (item == iconImageReference && iconImageHeldOutside) {
        iconImageHeldOutside = false;
        breakLink(item);
    }
    listInsert(*this, images, "images", index, item);
}

Image* Object::duplicateImagesItem(unsigned int index)
{
    std::unique_ptr<Image> copy(new Image());
    *copy = images[index];
    copy->getName()->set(freeCopyName(images, images[index].getName()->get()));
    return listAddNew(*this, images, "images", index + 1, copy.release());
}

Sound* Object::getSoundsItem(unsigned int index) const { return &sounds[index]; }

Sound* Object::getSoundsItem(std::string const& itemName) const
{
    for (unsigned int i = 0; i < sounds.getSize(); ++i)
        if (sounds[i].getName()->get() == itemName)
            return &sounds[i];
    throw My::Exception("'" + itemName + "' not found in 'sounds'!");
}

unsigned int Object::getSoundsCount() const { return sounds.getSize(); }

Sound* Object::getSoundsNewItem(unsigned int index)
{
    Sound* item = listAddNew(*this, sounds, "sounds", index, new Sound());
    if (!getIconSoundReference() && sounds.getSize() == 1)
        setIconSoundReference(item);
    return item;
}

Sound* Object::getSoundsNewItem() { return getSoundsNewItem(sounds.getSize()); }

void Object::removeSoundsItem(unsigned int index) { listRemove(*this, sounds, "sounds", index); }

void Object::moveSoundsItem(unsigned int from, unsigned int to)
{
    listMove(*this, sounds, "sounds", from, to);
}

Sound* Object::cutSoundsItem(unsigned int index)
{
    Sound* item = listCut(*this, sounds, "sounds", index);
    if (item == iconSoundReference && !isLinkedTo(item)) {
        linkTo(item);
        iconSoundHeldOutside = true;
    }
    return item;
}

void Object::insertSoundsItem(unsigned int index, Sound* item)
{
    if (item == iconSoundReference && iconSoundHeldOutside) {
        iconSoundHeldOutside = false;
        breakLink(item);
    }
    listInsert(*this, sounds, "sounds", index, item);
}

Sound* Object::duplicateSoundsItem(unsigned int index)
{
    std::unique_ptr<Sound> copy(new Sound());
    *copy = sounds[index];
    copy->getName()->set(freeCopyName(sounds, sounds[index].getName()->get()));
    return listAddNew(*this, sounds, "sounds", index + 1, copy.release());
}

Action* Object::getBeforeEachStepActionsItem(unsigned int index) const
{
    return beforeEachStepActions[index].get();
}
unsigned int Object::getBeforeEachStepActionsCount() const { return beforeEachStepActions.getSize(); }
VarChangeAction* Object::getBeforeEachStepActionsNewVarChangeActionItem(unsigned int index)
{
    return newVarChangeActionItem(*this, beforeEachStepActions, "beforeEachStepActions", index, this);
}
VarChangeAction* Object::getBeforeEachStepActionsNewVarChangeActionItem()
{
    return getBeforeEachStepActionsNewVarChangeActionItem(beforeEachStepActions.getSize());
}
NextAnimationChangeAction*
Object::getBeforeEachStepActionsNewNextAnimationChangeActionItem(unsigned int index)
{
    return newNextAnimationChangeActionItem(*this, beforeEachStepActions, "beforeEachStepActions", index,
                                            this);
}
NextAnimationChangeAction* Object::getBeforeEachStepActionsNewNextAnimationChangeActionItem()
{
    return getBeforeEachStepActionsNewNextAnimationChangeActionItem(beforeEachStepActions.getSize());
}
ConditionalAction* Object::getBeforeEachStepActionsNewConditionalActionItem(unsigned int index)
{
    return newConditionalActionItem(*this, beforeEachStepActions, "beforeEachStepActions", index, this);
}
ConditionalAction* Object::getBeforeEachStepActionsNewConditionalActionItem()
{
    return getBeforeEachStepActionsNewConditionalActionItem(beforeEachStepActions.getSize());
}
DestroyAction* Object::getBeforeEachStepActionsNewDestroyActionItem(unsigned int index)
{
    return newDestroyActionItem(*this, beforeEachStepActions, "beforeEachStepActions", index, this);
}
DestroyAction* Object::getBeforeEachStepActionsNewDestroyActionItem()
{
    return getBeforeEachStepActionsNewDestroyActionItem(beforeEachStepActions.getSize());
}
void Object::removeBeforeEachStepActionsItem(unsigned int index)
{
    listRemove(*this, beforeEachStepActions, "beforeEachStepActions", index);
}
void Object::moveBeforeEachStepActionsItem(unsigned int from, unsigned int to)
{
    listMove(*this, beforeEachStepActions, "beforeEachStepActions", from, to);
}
My::IPoly<Action>* Object::cutBeforeEachStepActionsItem(unsigned int index)
{
    return listCut(*this, beforeEachStepActions, "beforeEachStepActions", index);
}
void Object::insertBeforeEachStepActionsItem(unsigned int index, My::IPoly<Action>* item)
{
    listInsert(*this, beforeEachStepActions, "beforeEachStepActions", index, item);
}
Action* Object::duplicateBeforeEachStepActionsItem(unsigned int index)
{
    return duplicateActionItem(*this, beforeEachStepActions, "beforeEachStepActions", index);
}
Action* Object::getAfterEachStepActionsItem(unsigned int index) const
{
    return afterEachStepActions[index].get();
}
unsigned int Object::getAfterEachStepActionsCount() const { return afterEachStepActions.getSize(); }
VarChangeAction* Object::getAfterEachStepActionsNewVarChangeActionItem(unsigned int index)
{
    return newVarChangeActionItem(*this, afterEachStepActions, "afterEachStepActions", index, this);
}
VarChangeAction* Object::getAfterEachStepActionsNewVarChangeActionItem()
{
    return getAfterEachStepActionsNewVarChangeActionItem(afterEachStepActions.getSize());
}
NextAnimationChangeAction* Object::getAfterEachStepActionsNewNextAnimationChangeActionItem(unsigned int index)
{
    return newNextAnimationChangeActionItem(*this, afterEachStepActions, "afterEachStepActions", index, this);
}
NextAnimationChangeAction* Object::getAfterEachStepActionsNewNextAnimationChangeActionItem()
{
    return getAfterEachStepActionsNewNextAnimationChangeActionItem(afterEachStepActions.getSize());
}
ConditionalAction* Object::getAfterEachStepActionsNewConditionalActionItem(unsigned int index)
{
    return newConditionalActionItem(*this, afterEachStepActions, "afterEachStepActions", index, this);
}
ConditionalAction* Object::getAfterEachStepActionsNewConditionalActionItem()
{
    return getAfterEachStepActionsNewConditionalActionItem(afterEachStepActions.getSize());
}
DestroyAction* Object::getAfterEachStepActionsNewDestroyActionItem(unsigned int index)
{
    return newDestroyActionItem(*this, afterEachStepActions, "afterEachStepActions", index, this);
}
DestroyAction* Object::getAfterEachStepActionsNewDestroyActionItem()
{
    return getAfterEachStepActionsNewDestroyActionItem(afterEachStepActions.getSize());
}
void Object::removeAfterEachStepActionsItem(unsigned int index)
{
    listRemove(*this, afterEachStepActions, "afterEachStepActions", index);
}
void Object::moveAfterEachStepActionsItem(unsigned int from, unsigned int to)
{
    listMove(*this, afterEachStepActions, "afterEachStepActions", from, to);
}
My::IPoly<Action>* Object::cutAfterEachStepActionsItem(unsigned int index)
{
    return listCut(*this, afterEachStepActions, "afterEachStepActions", index);
}
void Object::insertAfterEachStepActionsItem(unsigned int index, My::IPoly<Action>* item)
{
    listInsert(*this, afterEachStepActions, "afterEachStepActions", index, item);
}
Action* Object::duplicateAfterEachStepActionsItem(unsigned int index)
{
    return duplicateActionItem(*this, afterEachStepActions, "afterEachStepActions", index);
}

Image* Object::getIconImageReference() const
{
    return iconImageReference && images.findIndex(iconImageReference) != My::List<Image>::notFound
               ? iconImageReference
               : nullptr;
}

void Object::setIconImageReference(Image* image)
{
    // An image of the list keeps its membership link.
    if (iconImageReference && images.findIndex(iconImageReference) == My::List<Image>::notFound)
        breakLink(iconImageReference);
    iconImageHeldOutside = false;
    if (image)
        linkTo(image);
    iconImageReference = image;
    announce(*this, "iconImageReference_changed");
    announce(*this, "changed");
}

My::List<Image*> Object::getIconImageReferencePossibleVals() const
{
    My::List<Image*> candidates;
    for (unsigned int i = 0; i < images.getSize(); ++i)
        candidates.add(&images[i]);
    return candidates;
}

Sound* Object::getIconSoundReference() const
{
    return iconSoundReference && sounds.findIndex(iconSoundReference) != My::List<Sound>::notFound
               ? iconSoundReference
               : nullptr;
}

void Object::setIconSoundReference(Sound* sound)
{
    if (iconSoundReference && sounds.findIndex(iconSoundReference) == My::List<Sound>::notFound)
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
    for (unsigned int i = 0; i < sounds.getSize(); ++i)
        candidates.add(&sounds[i]);
    return candidates;
}

void Object::copy(Object const& other)
{
    // Stage one: member by member through the object's own operations. The
    // other object's pointers are never handed to a setter: the archive
    // round trip below sets every reference into this object.
    name = other.name;
    linkTo(name.get());
    announceReconstructed(*this, "name");
    setIconImageReference(nullptr);
    linkTo(this);
    setIconSoundReference(nullptr);
    linkTo(this);
    while (genericParams.getSize() != 0)
        removeGenericParamsItem(0);
    for (unsigned int i = 0; i < other.genericParams.getSize(); ++i)
        *getGenericParamsNewItem(i) = other.genericParams[i];
    while (localVars.getSize() != 0)
        removeLocalVarsItem(0);
    for (unsigned int i = 0; i < other.localVars.getSize(); ++i)
        *getLocalVarsNewItem(i) = other.localVars[i];
    while (influencePorts.getSize() != 0)
        removeInfluencePortsItem(0);
    for (unsigned int i = 0; i < other.influencePorts.getSize(); ++i)
        *getInfluencePortsNewItem(i) = other.influencePorts[i];
    while (collisionLayers.getSize() != 0)
        removeCollisionLayersItem(0);
    for (unsigned int i = 0; i < other.collisionLayers.getSize(); ++i)
        *getCollisionLayersNewItem(i) = other.collisionLayers[i];
    while (properties.getSize() != 0)
        removePropertiesItem(0);
    for (unsigned int i = 0; i < other.properties.getSize(); ++i)
        *getPropertiesNewItem(i) = other.properties[i];
    My::Owner<VarExpr>* holders[] = {&displayX,        &displayY,       &displayXScale, &displayYScale,
                                     &displayRotation, &displayOpacity, &soundVolume};
    My::Owner<VarExpr> const* sources[] = {
        &other.displayX,        &other.displayY,       &other.displayXScale, &other.displayYScale,
        &other.displayRotation, &other.displayOpacity, &other.soundVolume};
    for (unsigned int i = 0; i < 7; ++i) {
        *holders[i] = *sources[i];
        linkTo(holders[i]->get());
        announceReconstructed(*this, expressionNames[i]);
    }
    copyActionItems(*this, beforeEachStepActions, "beforeEachStepActions", other.beforeEachStepActions);
    while (animations.getSize() != 0)
        removeAnimationsItem(0);
    for (unsigned int i = 0; i < other.animations.getSize(); ++i)
        *getAnimationsNewItem(i) = other.animations[i];
    copyActionItems(*this, afterEachStepActions, "afterEachStepActions", other.afterEachStepActions);
    while (images.getSize() != 0)
        removeImagesItem(0);
    for (unsigned int i = 0; i < other.images.getSize(); ++i)
        *getImagesNewItem(i) = other.images[i];
    while (sounds.getSize() != 0)
        removeSoundsItem(0);
    for (unsigned int i = 0; i < other.sounds.getSize(); ++i)
        *getSoundsNewItem(i) = other.sounds[i];

    // Stage two: the tracked pointers of the archive point every reference
    // and every back-pointer into this object.
    std::stringstream stream(std::ios::in | std::ios::out | std::ios::binary);
    {
        boost::archive::binary_oarchive out(stream);
        out << other;
    }
    {
        boost::archive::binary_iarchive in(stream);
        in >> *this;
    }
}

template <class Archive> void Object::save(Archive& ar, unsigned int) const
{
    NameString* heldName = const_cast<NameString*>(name.get());
    ar << heldName;
    Image* iconImage = getIconImageReference();
    Sound* iconSound = getIconSoundReference();
    ar << iconImage;
    ar << iconSound;
    writeList(ar, genericParams);
    writeList(ar, localVars);
    writeList(ar, influencePorts);
    writeList(ar, collisionLayers);
    writeList(ar, properties);
    My::Owner<VarExpr> const* holders[] = {&displayX,        &displayY,       &displayXScale, &displayYScale,
                                           &displayRotation, &displayOpacity, &soundVolume};
    for (auto const* holder : holders) {
        VarExpr* expression = const_cast<VarExpr*>(holder->get());
        ar << expression;
    }
    saveActionList(ar, beforeEachStepActions, ActionKindTags::ObjectList);
    writeList(ar, animations);
    saveActionList(ar, afterEachStepActions, ActionKindTags::ObjectList);
    writeList(ar, images);
    writeList(ar, sounds);
    CollisionLayer* imageBox = const_cast<CollisionLayer*>(imageBoxCollisionLayer.get());
    CollisionLayer* standard = const_cast<CollisionLayer*>(defaultCollisionLayer.get());
    ar << imageBox;
    ar << standard;
}

template <class Archive> void Object::load(Archive& ar, unsigned int)
{
    try {
        LoadingItem<Archive> loading(ar, this);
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
        OwnItems const own{this, readLocalVars, readAnimations};
        own.requireOwnParents(readLocalVars, "localVars");
        own.requireOwnParents(readProperties, "properties");
        own.requireOwn(readBefore, "beforeEachStepActions");
        own.requireOwn(readAfter, "afterEachStepActions");
        for (auto const& animation : readAnimations)
            own.requireOwn(animation.get());
        if (iconImage && !holds(readImages, iconImage))
            throwArchiveError("Invalid 'iconImageReference'!");
        if (iconSound && !holds(readSounds, iconSound))
            throwArchiveError("Invalid 'iconSoundReference'!");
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

        replaceOwned(*this, name, std::move(readName));
        announceReconstructed(*this, "name");
        setIconImageReference(iconImage);
        setIconSoundReference(iconSound);
        while (genericParams.getSize() != 0)
            removeGenericParamsItem(0);
        for (unsigned int i = 0; i < readGenericParams.size(); ++i)
            insertGenericParamsItem(i, readGenericParams[i].release());
        while (localVars.getSize() != 0)
            removeLocalVarsItem(0);
        for (unsigned int i = 0; i < readLocalVars.size(); ++i)
            insertLocalVarsItem(i, readLocalVars[i].release());
        while (influencePorts.getSize() != 0)
            removeInfluencePortsItem(0);
        for (unsigned int i = 0; i < readInfluencePorts.size(); ++i)
            insertInfluencePortsItem(i, readInfluencePorts[i].release());
        while (collisionLayers.getSize() != 0)
            removeCollisionLayersItem(0);
        for (unsigned int i = 0; i < readCollisionLayers.size(); ++i)
            insertCollisionLayersItem(i, readCollisionLayers[i].release());
        while (properties.getSize() != 0)
            removePropertiesItem(0);
        for (unsigned int i = 0; i < readProperties.size(); ++i)
            insertPropertiesItem(i, readProperties[i].release());
        My::Owner<VarExpr>* holders[] = {&displayX,        &displayY,       &displayXScale, &displayYScale,
                                         &displayRotation, &displayOpacity, &soundVolume};
        for (unsigned int i = 0; i < 7; ++i) {
            replaceOwned(*this, *holders[i], std::move(readExpressions[i]));
            announceReconstructed(*this, expressionNames[i]);
        }
        replaceActionItems(*this, beforeEachStepActions, "beforeEachStepActions", std::move(readBefore));
        while (animations.getSize() != 0)
            removeAnimationsItem(0);
        for (unsigned int i = 0; i < readAnimations.size(); ++i)
            insertAnimationsItem(i, readAnimations[i].release());
        replaceActionItems(*this, afterEachStepActions, "afterEachStepActions", std::move(readAfter));
        while (images.getSize() != 0)
            removeImagesItem(0);
        for (unsigned int i = 0; i < readImages.size(); ++i)
            insertImagesItem(i, readImages[i].release());
        while (sounds.getSize() != 0)
            removeSoundsItem(0);
        for (unsigned int i = 0; i < readSounds.size(); ++i)
            insertSoundsItem(i, readSounds[i].release());
        replaceOwned(*this, imageBoxCollisionLayer, std::move(readImageBox));
        announceReconstructed(*this, "imageBoxCollisionLayer");
        replaceOwned(*this, defaultCollisionLayer, std::move(readDefault));
        announceReconstructed(*this, "defaultCollisionLayer");
        // Only now is the object known all the way down (a copy ends here too):
        // the steps, their wrappers and every action hear its lists from here on,
        // not during the insertions above.
        linkActionItemsToObject(beforeEachStepActions);
        for (unsigned int i = 0; i < animations.getSize(); ++i)
            animations[i].linkToObject();
        linkActionItemsToObject(afterEachStepActions);
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(Object)

} // namespace Tavik
