/*
 * Describes an object instance present at scene start: which object, its name, its generic
 * parameter settings and seven shape expressions. The shape expressions are handled through one
 * table of names and member pointers, which construction, notification, checking, compiling,
 * copying and archiving all loop over. Reference, name and parameters are left to the base class.
 * A change in a shape expression is passed on as an event of the starter, and the starter limits
 * which scene events it hears.
 */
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

// The order matters beyond this table. The default texts and the compile targets are matched to it
// by index, and archives store the expressions in this sequence, so a reordering would make load()
// put old values into the wrong members. The names also serve as event prefixes and in error
// messages.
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
    : InstanceStarterOf(scene), shapeX(new VarExpr), shapeY(new VarExpr), shapeXScale(new VarExpr),
      shapeYScale(new VarExpr), shapeRotation(new VarExpr), shapeOpacity(new VarExpr),
      shapeSoundVolume(new VarExpr)
{
    // Linked before the texts are set, so the starter is already connected when its expressions
    // receive their first values.
    for (Shape const& shape : shapes)
        linkTo((this->*shape.member).get());
    // Matched by index to the table: position and rotation start at 0, both scales, opacity and
    // sound volume at 1.
    char const* const texts[7] = {"0", "0", "1", "1", "0", "1", "1"};
    for (int i = 0; i < 7; ++i)
        (this->*shapes[i].member).get()->set(texts[i]);
}

ObjectInstanceStarter::ObjectInstanceStarter(ObjectInstanceStarter const& other) : InstanceStarterOf(other)
{
    copy(other);
}

ObjectInstanceStarter& ObjectInstanceStarter::operator=(ObjectInstanceStarter const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

// Links to the expressions are broken before the end is announced, and the expressions are
// destroyed only after it, so listeners still find them. They go in reverse order, from
// shapeSoundVolume (index 6) down to shapeX (index 0).
ObjectInstanceStarter::~ObjectInstanceStarter()
{
    unlinkStarter();
    for (Shape const& shape : shapes)
        breakLink((this->*shape.member).get());
    announceEnd();
    for (int i = 6; i >= 0; --i)
        (this->*shapes[i].member).clean();
    cleanStarter();
}

void ObjectInstanceStarter::handleNotification(Linkable const* sender, Event event)
{
    // The base reacts first and may change links, which is why the hearing is tuned again at the
    // end of every notification.
    InstanceStarterOf::handleNotification(sender, event);
    if (event.name == "changed")
        for (Shape const& shape : shapes)
            if (sender == (this->*shape.member).get()) {
                // A change in the expression for shapeX is announced as "shapeX_changed", followed
                // by the general "changed" of the starter.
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
    // Narrows the link to the scene to two kinds of event. This has to be redone whenever the link
    // version has moved, as a link made since then may not be narrowed.
    hearOnly(const_cast<Scene*>(sceneFixedReference), EventKind::lifetime | EventKind::objectsList);
    // Read after hearOnly, so that a version change caused by that call itself counts as seen and
    // does not trigger another round.
    tunedVersion = getLinkVersion();
}

// Shape expressions are checked with empty lists of variables and functions, so they cannot refer
// to scene or object values. The order is base settings, shapes, then the object reference; the
// first failure ends the check.
void ObjectInstanceStarter::check() const
{
    checkStarter();
    for (Shape const& shape : shapes) {
        try {
            (this->*shape.member).get()->check(My::List<std::string>(), My::List<My::NumExpr::FuncDecl>());
        } catch (My::Exception const& e) {
            // Puts the name of the shape in front, so "bad" from the expression of shapeX arrives
            // as "<shapeX>::bad".
            throw My::Exception("<" + std::string(shape.name) + ">::" + e.what());
        }
    }
    checkReference();
}

ObjectInstanceStarterRunner* ObjectInstanceStarter::compile(SceneRunner* sceneRunner) const
{
    auto runner = std::make_unique<ObjectInstanceStarterRunner>();
    runner->sceneRunner = sceneRunner;
    runner->objectIndex = referenceIndex();
    compileStarter(runner->name, runner->genericParamConfigMapping);
    // Has to list the runner's members in the order of the shapes table, since the loop below
    // pairs them by index.
    My::Owner<VarExprRunner>* const targets[7] = {
        &runner->shapeX,        &runner->shapeY,       &runner->shapeXScale,     &runner->shapeYScale,
        &runner->shapeRotation, &runner->shapeOpacity, &runner->shapeSoundVolume};
    for (int i = 0; i < 7; ++i)
        targets[i]->set((this->*shapes[i].member)
                            .get()
                            ->compile(My::List<std::string>(), My::List<My::NumExpr::FuncDecl>()));
    return runner.release();
}

void ObjectInstanceStarter::copy(ObjectInstanceStarter const& other)
{
    copyStarter(other);
    for (Shape const& shape : shapes) {
        My::Owner<VarExpr>& mine = this->*shape.member;
        // The assignment can leave a different expression in the owner, so the pointer is fetched
        // again for linking, and the announcement comes only after that.
        mine = other.*shape.member;
        linkTo(mine.get());
        announceReconstructed(*this, shape.name);
    }
}

// Scene, object, name, parameters, then shapes in table order. Any change here needs the same
// change in load().
template <class Archive> void ObjectInstanceStarter::save(Archive& ar, unsigned int) const
{
    Scene const* scene = sceneFixedReference;
    Object const* object = getObjectReference();
    NameString const* n = name.get();
    writePointer(ar, scene);
    writePointer(ar, object);
    writePointer(ar, n);
    saveMapping(ar, genericParamConfigMapping, getGenericParamConfigMappingKeys());
    for (Shape const& shape : shapes) {
        VarExpr const* expr = (this->*shape.member).get();
        writePointer(ar, expr);
    }
}

template <class Archive> void ObjectInstanceStarter::load(Archive& ar, unsigned int)
{
    try {
        // Everything else is read and validated before anything is replaced.
        // The parent is stored at once: the items read below reach the scene
        // through it.
        sceneFixedReference = readFixedParent<Scene>(ar, "sceneFixedReference");
        Object* object = readReference<Object>(ar, "objectReference");
        requireOwnedTarget(ar, object, "objectReference");
        std::unique_ptr<NameString> newName = readOwned<NameString>(ar, "name");
        auto pairs = readMapping<GenericParam, GenericParamConfig>(ar, "genericParamConfigMapping");
        // Holds the new expressions until all seven are read. If the fifth read throws, the four
        // already read are freed and the starter still has its old shapes.
        std::unique_ptr<VarExpr> newShapes[7];
        for (int i = 0; i < 7; ++i)
            newShapes[i] = readOwned<VarExpr>(ar, shapes[i].name);

        // The object is set before the parameters are adopted and announced, because the parameter
        // keys come from that object.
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
        // Reached from any failed step above. The starter may be destroyed here, so only the
        // rethrow follows.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(ObjectInstanceStarter)

} // namespace Tavik
