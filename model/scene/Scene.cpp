#include "model/scene/Scene.h"

#include "model/archive/ValueMappingArchive.h"
#include "model/core/ListMember.h"
#include "model/core/NameString.h"
#include "model/core/VarExpr.h"
#include "model/interaction/Interaction.h"
#include "model/object/Object.h"
#include "model/scene/InteractionInstanceStarter.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/System.h"
#include "runtime/InteractionInstanceStarterRunner.h"
#include "runtime/InteractionRunner.h"
#include "runtime/ObjectInstanceStarterRunner.h"
#include "runtime/ObjectRunner.h"
#include "runtime/SceneRunner.h"
#include "runtime/SystemRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"
#include "foundation/NumExpr.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace Tavik {

namespace {

char const* const objectsMember = "objects";
char const* const interactionsMember = "interactions";
char const* const objectInstanceStartersMember = "objectInstanceStarters";
char const* const interactionInstanceStartersMember = "interactionInstanceStarters";

template <class T> T* findByName(My::List<T> const& list, std::string const& itemName, char const* member)
{
    for (unsigned int i = 0; i < list.getSize(); ++i)
        if (list[i].getName()->get() == itemName)
            return &list[i];
    throw My::Exception("'" + itemName + "' not found in '" + member + "'!");
}

template <class T> void checkList(My::List<T> const& list, char const* member)
{
    unsigned int const n = list.getSize();
    for (unsigned int p = 0; p < n; ++p) {
        std::string const name = list[p].getName()->get();
        for (unsigned int q = 0; q < n; ++q)
            if (q != p && list[q].getName()->get() == name)
                throw My::Exception(std::string("Identification conflict in <") + member + ">: '" + name +
                                    "' and '" + name + "'!");
    }
    for (unsigned int p = 0; p < n; ++p) {
        try {
            list[p].check();
        } catch (My::Exception const& e) {
            throw My::Exception(std::string("<") + member + ">['" + list[p].getName()->get() +
                                "']::" + e.what());
        }
    }
}

void checkPositive(VarExpr const* expr, char const* member)
{
    if (My::NumExpr::evalStdExpr(expr->get()) <= 0.0)
        throw My::Exception(std::string("<") + member + ">::Negative or null value forbidden!");
}

VarExprRunner* compileConstant(VarExpr const* expr)
{
    return expr->compile(My::List<std::string>(), My::List<My::NumExpr::FuncDecl>());
}

template <class T> void addRunner(My::List<T>& runners, T* runner)
{
    std::unique_ptr<T> held(runner);
    runners.addOwn(held.get());
    held.release();
}

thread_local Scene const* buildingScene = nullptr;

} // namespace

// Marks a scene as building for the time of its load; loads of other scenes
// (a scratch copy) may come one after another on one thread.
class Scene::Building
{
public:
    Building(Scene const* scene, bool quiet) : previous(buildingScene)
    {
        if (quiet)
            buildingScene = scene;
    }
    ~Building() { buildingScene = previous; }
    Building(Building const&) = delete;
    Building& operator=(Building const&) = delete;

private:
    Scene const* previous;
};

bool Scene::isBuilding(Scene const* scene) { return scene && scene == buildingScene; }

bool Scene::hasOutsideLinks() const
{
    Linkable const* const own[6] = {framesPerSecond.get(), width.get(), height.get(), x.get(), y.get(),
                                    system.get()};
    return anyLink([&own](Linkable const* link) {
        return std::find(std::begin(own), std::end(own), link) == std::end(own);
    });
}

Scene::Scene()
    : framesPerSecond(new VarExpr), width(new VarExpr), height(new VarExpr), x(new VarExpr), y(new VarExpr),
      system(new System(this))
{
    linkTo(framesPerSecond.get());
    linkTo(width.get());
    linkTo(height.get());
    linkTo(x.get());
    linkTo(y.get());
    linkTo(system.get());
    framesPerSecond.get()->set("24");
    width.get()->set("1000");
    height.get()->set("1000");
}

Scene::Scene(Scene const& other) : Linkable()
{
    try {
        copy(other);
    } catch (...) {
        // The destructor will not run: what the archive left goes here.
        release();
        throw;
    }
}

Scene& Scene::operator=(Scene const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

Scene::~Scene() { release(); }

void Scene::release()
{
    breakLink(framesPerSecond.get());
    breakLink(width.get());
    breakLink(height.get());
    breakLink(x.get());
    breakLink(y.get());
    for (unsigned int i = 0; i < objects.getSize(); ++i)
        breakLink(&objects[i]);
    for (unsigned int i = 0; i < interactions.getSize(); ++i)
        breakLink(&interactions[i]);
    for (unsigned int i = 0; i < objectInstanceStarters.getSize(); ++i)
        breakLink(&objectInstanceStarters[i]);
    for (unsigned int i = 0; i < interactionInstanceStarters.getSize(); ++i)
        breakLink(&interactionInstanceStarters[i]);
    breakLink(system.get());
    announce(*this, "deleting");
    system.clean();
    interactionInstanceStarters.clear();
    forgetStarterIndex();
    objectInstanceStarters.clear();
    interactions.clear();
    objects.clear();
    y.clean();
    x.clean();
    height.clean();
    width.clean();
    framesPerSecond.clean();
}

void Scene::handleNotification(Linkable const* sender, Event event)
{
    // A building scene has nobody to tell of its items' changes.
    if (event.name != "changed" || isBuilding(this))
        return;
    VarExpr const* const exprs[5] = {framesPerSecond.get(), width.get(), height.get(), x.get(), y.get()};
    char const* const names[5] = {"framesPerSecond", "width", "height", "x", "y"};
    for (int i = 0; i < 5; ++i)
        if (exprs[i] && sender == exprs[i]) {
            announce(*this, std::string(names[i]) + "_changed");
            announce(*this, "changed");
        }
    listReannounceChange(*this, objects, objectsMember, sender);
    listReannounceChange(*this, interactions, interactionsMember, sender);
    listReannounceChange(*this, objectInstanceStarters, objectInstanceStartersMember, sender);
    listReannounceChange(*this, interactionInstanceStarters, interactionInstanceStartersMember, sender);
    if (system.get() && sender == system.get()) {
        announce(*this, "system_changed");
        announce(*this, "changed");
    }
}

// objects

Object* Scene::getObjectsItem(unsigned int index) const { return &objects[index]; }
Object* Scene::getObjectsItem(std::string const& itemName) const
{
    return findByName(objects, itemName, objectsMember);
}
unsigned int Scene::getObjectsCount() const { return objects.getSize(); }
Object* Scene::getObjectsNewItem(unsigned int index)
{
    return listAddNew(*this, objects, objectsMember, index, new Object);
}
Object* Scene::getObjectsNewItem() { return getObjectsNewItem(getObjectsCount()); }
void Scene::removeObjectsItem(unsigned int index) { listRemove(*this, objects, objectsMember, index); }
void Scene::moveObjectsItem(unsigned int from, unsigned int to)
{
    listMove(*this, objects, objectsMember, from, to);
}
Object* Scene::cutObjectsItem(unsigned int index) { return listCut(*this, objects, objectsMember, index); }
void Scene::insertObjectsItem(unsigned int index, Object* item)
{
    listInsert(*this, objects, objectsMember, index, item);
}

Object* Scene::duplicateObjectsItem(unsigned int index)
{
    auto copy = std::make_unique<Object>();
    *copy = objects[index];
    copy->getName()->set(freeCopyName(objects, copy->getName()->get()));
    return listAddNew(*this, objects, objectsMember, index + 1, copy.release());
}

// interactions

Interaction* Scene::getInteractionsItem(unsigned int index) const { return &interactions[index]; }
Interaction* Scene::getInteractionsItem(std::string const& itemName) const
{
    return findByName(interactions, itemName, interactionsMember);
}
unsigned int Scene::getInteractionsCount() const { return interactions.getSize(); }
Interaction* Scene::getInteractionsNewItem(unsigned int index)
{
    return listAddNew(*this, interactions, interactionsMember, index, new Interaction);
}
Interaction* Scene::getInteractionsNewItem() { return getInteractionsNewItem(getInteractionsCount()); }
void Scene::removeInteractionsItem(unsigned int index)
{
    listRemove(*this, interactions, interactionsMember, index);
}
void Scene::moveInteractionsItem(unsigned int from, unsigned int to)
{
    listMove(*this, interactions, interactionsMember, from, to);
}
Interaction* Scene::cutInteractionsItem(unsigned int index)
{
    return listCut(*this, interactions, interactionsMember, index);
}
void Scene::insertInteractionsItem(unsigned int index, Interaction* item)
{
    listInsert(*this, interactions, interactionsMember, index, item);
}

Interaction* Scene::duplicateInteractionsItem(unsigned int index)
{
    auto copy = std::make_unique<Interaction>();
    *copy = interactions[index];
    copy->getName()->set(freeCopyName(interactions, copy->getName()->get()));
    return listAddNew(*this, interactions, interactionsMember, index + 1, copy.release());
}

// object instance starters

ObjectInstanceStarter* Scene::getObjectInstanceStartersItem(unsigned int index) const
{
    return &objectInstanceStarters[index];
}
ObjectInstanceStarter* Scene::getObjectInstanceStartersItem(std::string const& itemName) const
{
    return findByName(objectInstanceStarters, itemName, objectInstanceStartersMember);
}
unsigned int Scene::getObjectInstanceStartersCount() const { return objectInstanceStarters.getSize(); }

unsigned int Scene::findObjectInstanceStarter(ObjectInstanceStarter const* starter) const
{
    return objectInstanceStarters.findIndex(starter);
}

bool Scene::holdsObjectInstanceStarter(ObjectInstanceStarter const* starter) const
{
    if (!starter)
        return false;
    // Every change of the list forgets the index; a removed starter is
    // destroyed while still listed, so the count tells that too.
    unsigned int const count = objectInstanceStarters.getSize();
    if (!starterIndexKept || starterIndex.size() != count) {
        starterIndex.clear();
        starterIndex.reserve(count);
        for (unsigned int i = 0; i < count; ++i)
            starterIndex.insert(&objectInstanceStarters[i]);
        starterIndexKept = true;
    }
    return starterIndex.count(starter) != 0;
}

bool Scene::holdsObject(Object const* object) const
{
    return object && objects.findIndex(object) != My::List<Object>::notFound;
}

bool Scene::holdsInteraction(Interaction const* interaction) const
{
    return interaction && interactions.findIndex(interaction) != My::List<Interaction>::notFound;
}

ObjectInstanceStarter* Scene::getObjectInstanceStartersNewItem(unsigned int index)
{
    auto* item = new ObjectInstanceStarter(this);
    indexStarter(item);
    return listAddNew(*this, objectInstanceStarters, objectInstanceStartersMember, index, item);
}
ObjectInstanceStarter* Scene::getObjectInstanceStartersNewItem()
{
    return getObjectInstanceStartersNewItem(getObjectInstanceStartersCount());
}
void Scene::removeObjectInstanceStartersItem(unsigned int index)
{
    forgetStarterIndex();
    listRemove(*this, objectInstanceStarters, objectInstanceStartersMember, index);
}
void Scene::moveObjectInstanceStartersItem(unsigned int from, unsigned int to)
{
    listMove(*this, objectInstanceStarters, objectInstanceStartersMember, from, to);
}
ObjectInstanceStarter* Scene::cutObjectInstanceStartersItem(unsigned int index)
{
    forgetStarterIndex();
    return listCut(*this, objectInstanceStarters, objectInstanceStartersMember, index);
}
void Scene::insertObjectInstanceStartersItem(unsigned int index, ObjectInstanceStarter* item)
{
    indexStarter(item);
    listInsert(*this, objectInstanceStarters, objectInstanceStartersMember, index, item);
}

ObjectInstanceStarter* Scene::duplicateObjectInstanceStartersItem(unsigned int index)
{
    auto copy = std::make_unique<ObjectInstanceStarter>(this);
    ObjectInstanceStarter const& source = objectInstanceStarters[index];
    *copy = source;
    copy->getName()->set(freeCopyName(objectInstanceStarters, copy->getName()->get()));
    indexStarter(copy.get());
    ObjectInstanceStarter* added =
        listAddNew(*this, objectInstanceStarters, objectInstanceStartersMember, index + 1, copy.release());
    shiftDuplicate(index, source.getShapeX(), source.getShapeY(), added->getShapeX(), added->getShapeY());
    return added;
}

// interaction instance starters

InteractionInstanceStarter* Scene::getInteractionInstanceStartersItem(unsigned int index) const
{
    return &interactionInstanceStarters[index];
}
InteractionInstanceStarter* Scene::getInteractionInstanceStartersItem(std::string const& itemName) const
{
    return findByName(interactionInstanceStarters, itemName, interactionInstanceStartersMember);
}
unsigned int Scene::getInteractionInstanceStartersCount() const
{
    return interactionInstanceStarters.getSize();
}
InteractionInstanceStarter* Scene::getInteractionInstanceStartersNewItem(unsigned int index)
{
    return listAddNew(*this, interactionInstanceStarters, interactionInstanceStartersMember, index,
                      new InteractionInstanceStarter(this));
}
InteractionInstanceStarter* Scene::getInteractionInstanceStartersNewItem()
{
    return getInteractionInstanceStartersNewItem(getInteractionInstanceStartersCount());
}
void Scene::removeInteractionInstanceStartersItem(unsigned int index)
{
    listRemove(*this, interactionInstanceStarters, interactionInstanceStartersMember, index);
}
void Scene::moveInteractionInstanceStartersItem(unsigned int from, unsigned int to)
{
    listMove(*this, interactionInstanceStarters, interactionInstanceStartersMember, from, to);
}
InteractionInstanceStarter* Scene::cutInteractionInstanceStartersItem(unsigned int index)
{
    return listCut(*this, interactionInstanceStarters, interactionInstanceStartersMember, index);
}
void Scene::insertInteractionInstanceStartersItem(unsigned int index, InteractionInstanceStarter* item)
{
    listInsert(*this, interactionInstanceStarters, interactionInstanceStartersMember, index, item);
}

InteractionInstanceStarter* Scene::duplicateInteractionInstanceStartersItem(unsigned int index)
{
    auto copy = std::make_unique<InteractionInstanceStarter>(this);
    InteractionInstanceStarter const& source = interactionInstanceStarters[index];
    *copy = source;
    copy->getName()->set(freeCopyName(interactionInstanceStarters, copy->getName()->get()));
    InteractionInstanceStarter* added = listAddNew(
        *this, interactionInstanceStarters, interactionInstanceStartersMember, index + 1, copy.release());
    shiftDuplicate(index, source.getShapeX(), source.getShapeY(), added->getShapeX(), added->getShapeY());
    return added;
}

void Scene::shiftDuplicate(unsigned int, VarExpr const* sourceX, VarExpr const* sourceY, VarExpr* copyX,
                           VarExpr* copyY)
{
    // The copy stands one fiftieth of the scene further along each axis.
    copyX->set(sourceX->get() + "+(" + width.get()->get() + ")/50");
    copyY->set(sourceY->get() + "+(" + height.get()->get() + ")/50");
}

std::string Scene::represent() const { return "..."; }

void Scene::check() const
{
    VarExpr const* const exprs[5] = {framesPerSecond.get(), width.get(), height.get(), x.get(), y.get()};
    char const* const names[5] = {"framesPerSecond", "width", "height", "x", "y"};
    for (int i = 0; i < 5; ++i) {
        try {
            exprs[i]->check(My::List<std::string>(), My::List<My::NumExpr::FuncDecl>());
        } catch (My::Exception const& e) {
            throw My::Exception("<" + std::string(names[i]) + ">::" + e.what());
        }
    }
    checkList(objects, objectsMember);
    checkList(interactions, interactionsMember);
    checkList(objectInstanceStarters, objectInstanceStartersMember);
    checkList(interactionInstanceStarters, interactionInstanceStartersMember);
    try {
        system.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<system>::" + e.what());
    }
    checkPositive(framesPerSecond.get(), "framesPerSecond");
    checkPositive(width.get(), "width");
    checkPositive(height.get(), "height");
}

SceneRunner* Scene::compile() const
{
    auto runner = std::make_unique<SceneRunner>();
    runner->framesPerSecond.set(compileConstant(framesPerSecond.get()));
    runner->width.set(compileConstant(width.get()));
    runner->height.set(compileConstant(height.get()));
    runner->x.set(compileConstant(x.get()));
    runner->y.set(compileConstant(y.get()));
    for (unsigned int i = 0; i < objects.getSize(); ++i)
        addRunner(runner->objects, objects[i].compile());
    for (unsigned int i = 0; i < interactions.getSize(); ++i)
        addRunner(runner->interactions, interactions[i].compile());
    for (unsigned int i = 0; i < objectInstanceStarters.getSize(); ++i)
        addRunner(runner->objectInstanceStarters, objectInstanceStarters[i].compile(runner.get()));
    for (unsigned int i = 0; i < interactionInstanceStarters.getSize(); ++i)
        addRunner(runner->interactionInstanceStarters, interactionInstanceStarters[i].compile(runner.get()));
    runner->system.set(system.get()->compile(runner.get()));

    // The starting instances: objects first, in starter order, so that the
    // registrations find each instance at the position of its starter.
    for (unsigned int i = 0; i < runner->objectInstanceStarters.getSize(); ++i) {
        ObjectInstance* born = nullptr;
        try {
            runner->objectInstanceStarters[i].work(&born);
        } catch (...) {
            delete born;
            throw;
        }
        runner->objectInstances.addOwn(born);
        runner->createdObjectInstances.add(born);
    }
    for (unsigned int i = 0; i < runner->interactionInstanceStarters.getSize(); ++i) {
        InteractionInstance* born = nullptr;
        try {
            runner->interactionInstanceStarters[i].work(&born);
        } catch (...) {
            delete born;
            throw;
        }
        runner->interactionInstances.addOwn(born);
    }
    runner->system.get()->setupSystemInstance(&runner->systemInstance);
    runner->doInteractions();
    SceneInput noInput;
    runner->doSystemInfluences(&noInput);
    return runner.release();
}

void Scene::copyMembers(Scene const& other)
{
    My::Owner<VarExpr> Scene::*const exprs[5] = {&Scene::framesPerSecond, &Scene::width, &Scene::height,
                                                 &Scene::x, &Scene::y};
    char const* const names[5] = {"framesPerSecond", "width", "height", "x", "y"};
    for (int i = 0; i < 5; ++i) {
        this->*exprs[i] = other.*exprs[i];
        linkTo((this->*exprs[i]).get());
        announceReconstructed(*this, names[i]);
    }
    while (getObjectsCount() != 0)
        removeObjectsItem(0);
    for (unsigned int i = 0; i < other.getObjectsCount(); ++i)
        *getObjectsNewItem(i) = other.objects[i];
    while (getInteractionsCount() != 0)
        removeInteractionsItem(0);
    for (unsigned int i = 0; i < other.getInteractionsCount(); ++i)
        *getInteractionsNewItem(i) = other.interactions[i];
    while (getObjectInstanceStartersCount() != 0)
        removeObjectInstanceStartersItem(0);
    for (unsigned int i = 0; i < other.getObjectInstanceStartersCount(); ++i)
        *getObjectInstanceStartersNewItem(i) = other.objectInstanceStarters[i];
    while (getInteractionInstanceStartersCount() != 0)
        removeInteractionInstanceStartersItem(0);
    for (unsigned int i = 0; i < other.getInteractionInstanceStartersCount(); ++i)
        *getInteractionInstanceStartersNewItem(i) = other.interactionInstanceStarters[i];
    system = other.system;
    linkTo(system.get());
    announceReconstructed(*this, "system");
}

void Scene::copy(Scene const& other)
{
    std::stringstream buffer(std::ios::in | std::ios::out | std::ios::binary);
    {
        boost::archive::binary_oarchive out(buffer, 0);
        out << other;
    }
    // A scene that holds something is first read into a scratch scene, so that
    // a failure leaves it as it was. A scene under construction has nothing to
    // keep: read once, straight into it (its constructor cleans up a failure).
    bool const constructing = !framesPerSecond.get();
    if (!constructing) {
        Scene scratch;
        boost::archive::binary_iarchive in(buffer, 0);
        in >> scratch;
    }
    // Member-wise assignment first, so that listeners follow every change; then
    // the archive makes every pointer between members point into this scene.
    if (constructing) {
        // A copy construction: start from a default scene's members.
        framesPerSecond.set(new VarExpr);
        width.set(new VarExpr);
        height.set(new VarExpr);
        x.set(new VarExpr);
        y.set(new VarExpr);
        system.set(new System(this));
        linkTo(framesPerSecond.get());
        linkTo(width.get());
        linkTo(height.get());
        linkTo(x.get());
        linkTo(y.get());
        linkTo(system.get());
    }
    // Nobody to follow the changes: the archive alone builds the copy.
    if (hasOutsideLinks())
        copyMembers(other);
    buffer.clear();
    buffer.seekg(0);
    boost::archive::binary_iarchive in(buffer, 0);
    in >> *this;
}

template <class Archive> void Scene::save(Archive& ar, unsigned int) const
{
    VarExpr const* const exprs[5] = {framesPerSecond.get(), width.get(), height.get(), x.get(), y.get()};
    for (VarExpr const* expr : exprs)
        ar << expr;
    writeCount(ar, objects.getSize());
    for (unsigned int i = 0; i < objects.getSize(); ++i) {
        Object const* item = &objects[i];
        ar << item;
    }
    writeCount(ar, interactions.getSize());
    for (unsigned int i = 0; i < interactions.getSize(); ++i) {
        Interaction const* item = &interactions[i];
        ar << item;
    }
    writeCount(ar, objectInstanceStarters.getSize());
    for (unsigned int i = 0; i < objectInstanceStarters.getSize(); ++i) {
        ObjectInstanceStarter const* item = &objectInstanceStarters[i];
        ar << item;
    }
    writeCount(ar, interactionInstanceStarters.getSize());
    for (unsigned int i = 0; i < interactionInstanceStarters.getSize(); ++i) {
        InteractionInstanceStarter const* item = &interactionInstanceStarters[i];
        ar << item;
    }
    System const* held = system.get();
    ar << held;
}

template <class Archive> void Scene::load(Archive& ar, unsigned int)
{
    Building const building(this, !hasOutsideLinks());
    try {
        My::Owner<VarExpr> Scene::*const exprs[5] = {&Scene::framesPerSecond, &Scene::width, &Scene::height,
                                                     &Scene::x, &Scene::y};
        char const* const names[5] = {"framesPerSecond", "width", "height", "x", "y"};
        for (int i = 0; i < 5; ++i) {
            std::unique_ptr<VarExpr> expr = readOwned<VarExpr>(ar, names[i]);
            if ((this->*exprs[i]).get())
                replaceOwned(*this, this->*exprs[i], std::move(expr));
            else {
                (this->*exprs[i]).set(expr.release());
                linkTo((this->*exprs[i]).get());
            }
            announceReconstructed(*this, names[i]);
        }

        while (getObjectsCount() != 0)
            removeObjectsItem(0);
        unsigned int count = readCount(ar, objectsMember);
        for (unsigned int i = 0; i < count; ++i) {
            Object* item = readOwned<Object>(ar, objectsMember).release();
            if (isBuilding(this))
                listInsertBuilding(*this, objects, i, item);
            else
                insertObjectsItem(i, item);
        }

        while (getInteractionsCount() != 0)
            removeInteractionsItem(0);
        count = readCount(ar, interactionsMember);
        for (unsigned int i = 0; i < count; ++i) {
            Interaction* item = readOwned<Interaction>(ar, interactionsMember).release();
            if (isBuilding(this))
                listInsertBuilding(*this, interactions, i, item);
            else
                insertInteractionsItem(i, item);
        }

        while (getObjectInstanceStartersCount() != 0)
            removeObjectInstanceStartersItem(0);
        count = readCount(ar, objectInstanceStartersMember);
        for (unsigned int i = 0; i < count; ++i) {
            std::unique_ptr<ObjectInstanceStarter> item =
                readOwned<ObjectInstanceStarter>(ar, objectInstanceStartersMember);
            if (item->getSceneFixedReference() != this)
                throwArchiveError("Foreign item in 'objectInstanceStarters'!");
            if (isBuilding(this)) {
                indexStarter(item.get());
                listInsertBuilding(*this, objectInstanceStarters, i, item.release());
            } else {
                insertObjectInstanceStartersItem(i, item.release());
            }
        }

        while (getInteractionInstanceStartersCount() != 0)
            removeInteractionInstanceStartersItem(0);
        count = readCount(ar, interactionInstanceStartersMember);
        for (unsigned int i = 0; i < count; ++i) {
            std::unique_ptr<InteractionInstanceStarter> item =
                readOwned<InteractionInstanceStarter>(ar, interactionInstanceStartersMember);
            if (item->getSceneFixedReference() != this)
                throwArchiveError("Foreign item in 'interactionInstanceStarters'!");
            if (isBuilding(this))
                listInsertBuilding(*this, interactionInstanceStarters, i, item.release());
            else
                insertInteractionInstanceStartersItem(i, item.release());
        }

        std::unique_ptr<System> newSystem = readOwned<System>(ar, "system");
        if (newSystem->getSceneFixedReference() != this)
            throwArchiveError("Foreign item in 'system'!");
        if (system.get())
            replaceOwned(*this, system, std::move(newSystem));
        else {
            system.set(newSystem.release());
            linkTo(system.get());
        }
        announceReconstructed(*this, "system");
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(Scene)

} // namespace Tavik
