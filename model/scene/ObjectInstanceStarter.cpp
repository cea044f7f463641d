#include "model/scene/ObjectInstanceStarter.h"

#include "model/archive/ValueMappingArchive.h"
#include "model/interaction/GenericParam.h"
#include "model/object/Object.h"
#include "model/scene/Scene.h"
#include "runtime/GenericParamConfigRunner.h"
#include "runtime/NameStringRunner.h"
#include "runtime/ObjectInstanceStarterRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"

#include <memory>

namespace Tavik {

namespace {

Linkable* asLink(Scene const* scene) { return const_cast<Scene*>(scene); }

GenericParamConfig* makeConfig() { return new GenericParamConfig; }

} // namespace

ObjectInstanceStarter::Shape const ObjectInstanceStarter::shapes[7] = {
    {"shapeX", &ObjectInstanceStarter::shapeX},
    {"shapeY", &ObjectInstanceStarter::shapeY},
    {"shapeXScale", &ObjectInstanceStarter::shapeXScale},
    {"shapeYScale", &ObjectInstanceStarter::shapeYScale},
    {"shapeRotation", &ObjectInstanceStarter::shapeRotation},
    {"shapeOpacity", &ObjectInstanceStarter::shapeOpacity},
    {"shapeSoundVolume", &ObjectInstanceStarter::shapeSoundVolume},
};

ObjectInstanceStarter::ObjectInstanceStarter(Scene const* scene)
    : sceneFixedReference(scene), name(new NameString),
      genericParamConfigMapping("genericParamConfigMapping"), shapeX(new VarExpr), shapeY(new VarExpr),
      shapeXScale(new VarExpr), shapeYScale(new VarExpr), shapeRotation(new VarExpr),
      shapeOpacity(new VarExpr), shapeSoundVolume(new VarExpr)
{
    linkTo(this);
    if (scene)
        linkTo(asLink(scene));
    linkTo(name.get());
    for (Shape const& shape : shapes)
        linkTo((this->*shape.member).get());
    char const* const texts[7] = {"0", "0", "1", "1", "0", "1", "1"};
    for (int i = 0; i < 7; ++i)
        (this->*shapes[i].member).get()->set(texts[i]);
}

ObjectInstanceStarter::ObjectInstanceStarter(ObjectInstanceStarter const& other)
    : Linkable(), sceneFixedReference(nullptr), genericParamConfigMapping("genericParamConfigMapping")
{
    copy(other);
}

ObjectInstanceStarter& ObjectInstanceStarter::operator=(ObjectInstanceStarter const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

ObjectInstanceStarter::~ObjectInstanceStarter()
{
    breakLink(name.get());
    genericParamConfigMapping.unlinkValues(*this);
    for (Shape const& shape : shapes)
        breakLink((this->*shape.member).get());
    dying = true;
    announce(*this, "deleting");
    for (int i = 6; i >= 0; --i)
        (this->*shapes[i].member).clean();
    genericParamConfigMapping.clear(*this);
    name.clean();
}

Object* ObjectInstanceStarter::getObjectReference() const
{
    // Asked on every event the starter hears: looked up in place, no list built.
    return sceneFixedReference && sceneFixedReference->holdsObject(objectReference) ? objectReference
                                                                                    : nullptr;
}

void ObjectInstanceStarter::setObjectReference(Object* object)
{
    if (objectReference)
        breakLink(objectReference);
    if (object)
        linkTo(object);
    objectReference = object;
    announce(*this, "objectReference_changed");
    announce(*this, "changed");
}

My::List<Object*> ObjectInstanceStarter::getObjectReferencePossibleVals() const
{
    My::List<Object*> vals;
    if (sceneFixedReference)
        for (unsigned int i = 0; i < sceneFixedReference->getObjectsCount(); ++i)
            vals.add(sceneFixedReference->getObjectsItem(i));
    return vals;
}

My::List<GenericParam*> ObjectInstanceStarter::getGenericParamConfigMappingKeys() const
{
    My::List<GenericParam*> keys;
    if (Object* object = getObjectReference())
        for (unsigned int i = 0; i < object->getGenericParamsCount(); ++i)
            keys.add(object->getGenericParamsItem(i));
    return keys;
}

GenericParamConfig* ObjectInstanceStarter::getGenericParamConfigMappingValue(GenericParam* key)
{
    return genericParamConfigMapping.value(*this, getGenericParamConfigMappingKeys(), key, makeConfig);
}

void ObjectInstanceStarter::handleNotification(Linkable const* sender, Event event)
{
    EventName const& what = event.name;
    Linkable const* self = this;
    if (what == "deleting" && sender != self) {
        if (objectReference && sender == objectReference)
            objectReference = nullptr;
        genericParamConfigMapping.drop(*this, sender);
    }
    if (sceneFixedReference && sender == sceneFixedReference) {
        announceSourceEvent(*this, "objects", "objectReference", event);
    }
    if (what == "changed" && objectReference && sender == objectReference && getObjectReference())
        announce(*this, "objectReference_objectChanged");
    if ((what == "cut" || what == "inserted") && objectReference && sender == objectReference) {
        announce(*this, "objectReference_changed");
        announce(*this, "changed");
    }
    if (what == "changed" && sender == name.get()) {
        announce(*this, "name_changed");
        announce(*this, "changed");
    }
    if (sender == self && what == "genericParamConfigMappingKeys_sourceChanged") {
        linkTo(this);
        if (Object* object = getObjectReference())
            linkTo(object);
    }
    if (sender == self && what == "objectReference_changed")
        announce(*this, "genericParamConfigMappingKeys_sourceChanged");
    if (objectReference && sender == objectReference && getObjectReference()) {
        announceSourceEvent(*this, "genericParams", "genericParamConfigMappingKeys", event);
    }
    if (!dying)
        genericParamConfigMapping.walkInPlace(*this, static_cast<Object const*>(getObjectReference()),
                                              &Object::getGenericParamsCount, &Object::getGenericParamsItem,
                                              [this] { return getGenericParamConfigMappingKeys(); }, sender, event,
                                              makeConfig);
    if (what == "changed")
        for (Shape const& shape : shapes)
            if (sender == (this->*shape.member).get()) {
                announce(*this, std::string(shape.name) + "_changed");
                announce(*this, "changed");
            }
    tuneHearing();
}

void ObjectInstanceStarter::tuneHearing()
{
    // Every other event of the scene finds nothing to do here: the values of
    // the current keys are made on the events that make keys current, which
    // are all heard (the object's own, this starter's, the objects list).
    if (dying || !sceneFixedReference || tunedVersion == getLinkVersion())
        return;
    hearOnly(const_cast<Scene*>(sceneFixedReference), EventKind::lifetime | EventKind::objectsList);
    tunedVersion = getLinkVersion();
}

void ObjectInstanceStarter::check() const
{
    try {
        name.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<name>::" + e.what());
    }
    genericParamConfigMapping.check(
        getGenericParamConfigMappingKeys(), [](GenericParamConfig const& config) { config.check(); },
        makeConfig);
    for (Shape const& shape : shapes) {
        try {
            (this->*shape.member).get()->check(My::List<std::string>(), My::List<My::NumExpr::FuncDecl>());
        } catch (My::Exception const& e) {
            throw My::Exception("<" + std::string(shape.name) + ">::" + e.what());
        }
    }
    if (!getObjectReference())
        throw My::Exception("<objectReference>::Undefined value is not allowed!");
}

ObjectInstanceStarterRunner* ObjectInstanceStarter::compile(SceneRunner* sceneRunner) const
{
    auto runner = std::make_unique<ObjectInstanceStarterRunner>();
    runner->sceneRunner = sceneRunner;
    runner->objectIndex = static_cast<int>(getObjectReferencePossibleVals().findFirst(objectReference));
    runner->name.set(name.get()->compile());
    genericParamConfigMapping.compile(
        getGenericParamConfigMappingKeys(), runner->genericParamConfigMapping,
        [](GenericParamConfig const& config) { return config.compile(); }, makeConfig);
    My::Owner<VarExprRunner>* const targets[7] = {
        &runner->shapeX,        &runner->shapeY,       &runner->shapeXScale,     &runner->shapeYScale,
        &runner->shapeRotation, &runner->shapeOpacity, &runner->shapeSoundVolume};
    for (int i = 0; i < 7; ++i)
        targets[i]->set((this->*shapes[i].member)
                            .get()
                            ->compile(My::List<std::string>(), My::List<My::NumExpr::FuncDecl>()));
    return runner.release();
}

std::string ObjectInstanceStarter::represent() const
{
    Object const* object = getObjectReference();
    return name.get()->get() + "(" + (object ? object->getName()->get() : std::string("<None>")) + ")";
}

void ObjectInstanceStarter::copy(ObjectInstanceStarter const& other)
{
    sceneFixedReference = other.sceneFixedReference;
    setObjectReference(other.objectReference);
    linkTo(this);
    if (sceneFixedReference)
        linkTo(asLink(sceneFixedReference));
    name = other.name;
    linkTo(name.get());
    announceReconstructed(*this, "name");
    genericParamConfigMapping.replaceWithCopyOf(*this, other.genericParamConfigMapping);
    linkTo(this);
    if (Object* object = getObjectReference())
        linkTo(object);
    genericParamConfigMapping.linkStored(*this);
    genericParamConfigMapping.announceChangedValues(*this, getGenericParamConfigMappingKeys());
    for (Shape const& shape : shapes) {
        My::Owner<VarExpr>& mine = this->*shape.member;
        mine = other.*shape.member;
        linkTo(mine.get());
        announceReconstructed(*this, shape.name);
    }
}

template <class Archive> void ObjectInstanceStarter::save(Archive& ar, unsigned int) const
{
    Scene const* scene = sceneFixedReference;
    Object const* object = getObjectReference();
    NameString const* n = name.get();
    ar << scene << object << n;
    saveMapping(ar, genericParamConfigMapping, getGenericParamConfigMappingKeys());
    for (Shape const& shape : shapes) {
        VarExpr const* expr = (this->*shape.member).get();
        ar << expr;
    }
}

template <class Archive> void ObjectInstanceStarter::load(Archive& ar, unsigned int)
{
    try {
        // Everything else is read and validated before anything is replaced.
        // The parent is stored at once: the items read below reach the scene
        // through it.
        sceneFixedReference = readFixedParent<Scene>(ar, "sceneFixedReference");
        Object* object = nullptr;
        ar >> object;
        requireOwnedTarget(ar, object, "objectReference");
        std::unique_ptr<NameString> newName = readOwned<NameString>(ar, "name");
        auto pairs = readMapping<GenericParam, GenericParamConfig>(ar, "genericParamConfigMapping");
        std::unique_ptr<VarExpr> newShapes[7];
        for (int i = 0; i < 7; ++i)
            newShapes[i] = readOwned<VarExpr>(ar, shapes[i].name);

        setObjectReference(object);
        replaceOwned(*this, name, std::move(newName));
        announceReconstructed(*this, "name");
        genericParamConfigMapping.adopt(*this, pairs);
        genericParamConfigMapping.announceChangedValues(*this, getGenericParamConfigMappingKeys());
        for (int i = 0; i < 7; ++i) {
            replaceOwned(*this, this->*shapes[i].member, std::move(newShapes[i]));
            announceReconstructed(*this, shapes[i].name);
        }
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(ObjectInstanceStarter)

} // namespace Tavik
