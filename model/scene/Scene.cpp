/*
 * Builds a scene out of five expressions, four item lists and a system, passes their changes on to
 * listeners, checks them, and compiles them into a runner that already holds its starting
 * instances. Changes climb through links: a member says "changed", handleNotification finds whose
 * it is and announces it as the scene's own. Copying and loading both end in load, which reads
 * members in the order save wrote them. Whether anything outside is linked to the scene decides if
 * that read announces its steps or runs quietly. The destructor, a failed copy construction and a
 * failed quiet read all tear down through release, whose order matters.
 */
#include "model/scene/Scene.h"

#include "model/archive/ValueMappingArchive.h"
#include "model/core/ItemListDefs.h"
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
#include <type_traits>
#include <unordered_map>

namespace Tavik {

namespace {

// Names are compared before any item is checked, so the quoted name in an item's error message
// points at a single item of the list.
template <class T, class P> void checkList(ItemList<T, P> const& items)
{
    My::List<T> const& list = items.items();
    char const* const member = items.member();
    unsigned int const n = list.getSize();
    // The first item, in list order, whose name another item bears: counted
    // once for all, since a scene holds thousands of starters.
    std::unordered_map<std::string, unsigned int> bearers;
    bearers.reserve(n);
    for (unsigned int p = 0; p < n; ++p)
        ++bearers[list[p].getName()->get()];
    // A second pass in list order is needed because the map has no order of its own: for the names
    // A, B, B, A the counts are two and two, and the conflict reported is A.
    for (unsigned int p = 0; p < n; ++p) {
        std::string const name = list[p].getName()->get();
        if (bearers[name] > 1)
            throw My::Exception(std::string("Identification conflict in <") + member + ">: '" + name +
                                "' and '" + name + "'!");
    }
    for (unsigned int p = 0; p < n; ++p) {
        try {
            list[p].check();
        } catch (My::Exception const& e) {
            // Prefixes the item's own message with the list and the item's name; with the prefixes
            // added further down, the text reads as a path from the scene to the fault.
            throw My::Exception(std::string("<") + member + ">['" + list[p].getName()->get() +
                                "']::" + e.what());
        }
    }
}

// Zero is refused along with negative values: "0" throws, "0.5" passes. The text is evaluated as
// it stands, so check() calls this after the expression itself has been checked.
void checkPositive(VarExpr const* expr, char const* member)
{
    if (My::NumExpr::evalStdExpr(expr->get()) <= 0.0)
        throw My::Exception(std::string("<") + member + ">::Negative or null value forbidden!");
}

// Compiled with no variable names and no functions declared, the same empty lists that
// Scene::check uses, so what passes the check is compiled under the same terms.
VarExprRunner* compileConstant(VarExpr const* expr)
{
    return expr->compile(My::List<std::string>(), My::List<My::NumExpr::FuncDecl>());
}

// The runner stays held until the list has taken it: if addOwn throws, the unique_ptr deletes it,
// and the release afterwards prevents a second deletion.
template <class T> void addRunner(My::List<T>& runners, T* runner)
{
    std::unique_ptr<T> held(runner);
    runners.addOwn(held.get());
    held.release();
}

// The count goes first, then one pointer per item in list order. loadItems relies on exactly this
// layout.
template <class T, class P, class Archive> void saveItems(Archive& ar, ItemList<T, P> const& list)
{
    writeCount(ar, list.count());
    for (unsigned int i = 0; i < list.count(); ++i) {
        T const* item = list.item(i);
        writePointer(ar, item);
    }
}

// Empties the list, then reads its items one by one; a building scene's
// list takes them without announcing them. A starter must be this scene's.
template <class T, class P, class Archive>
void loadItems(Archive& ar, ItemList<T, P>& list, Scene const* scene, bool building)
{
    // The list has to be empty before reading, since the items are inserted at positions counted
    // from 0.
    while (list.count() != 0)
        list.remove(0);
    unsigned int const count = readCount(ar, list.member());
    for (unsigned int i = 0; i < count; ++i) {
        // Owned here until the list takes it, so an item refused as foreign below is destroyed
        // when the exception leaves.
        std::unique_ptr<T> item = readOwned<T>(ar, list.member());
        // Only lists declared with Scene as their parent type hold items that point back to a
        // scene; for objects and interactions this test is not even compiled.
        if constexpr (std::is_same_v<P, Scene>)
            if (item->getSceneFixedReference() != scene)
                throwArchiveError(std::string("Foreign item in '") + list.member() + "'!");
        if (building)
            list.insertBuilding(i, item.release());
        else
            list.insert(i, item.release());
    }
}

// The scene being read quietly on this thread, or null. One pointer is enough because Building
// puts the previous one back when a nested load ends.
thread_local Scene const* buildingScene = nullptr;

} // namespace

// Marks a scene as building for the time of its load; loads of other scenes
// (a scratch copy) may come one after another on one thread.
class Scene::Building
{
public:
    // The previous mark is saved even when the load is not quiet. Such a load leaves the mark
    // alone, and isBuilding still answers false for its scene because it compares addresses.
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

// Without the null test a null scene would count as building whenever no quiet load is running, as
// both pointers would then be null.
bool Scene::isBuilding(Scene const* scene) { return scene && scene == buildingScene; }

// True as soon as one link leads to something other than the six owned members. A linked list item
// counts as well as a listener, so a scene with linked content takes the announced way.
bool Scene::hasOutsideLinks() const
{
    Linkable const* const own[6] = {framesPerSecond.get(), width.get(), height.get(), x.get(), y.get(),
                                    system.get()};
    return anyLink([&own](Linkable const* link) {
        return std::find(std::begin(own), std::end(own), link) == std::end(own);
    });
}

// The system receives a pointer to a scene still under construction. x and y keep the value a new
// VarExpr has, while the other three get a starting text, since check() demands positive values of
// them.
Scene::Scene()
    : framesPerSecond(new VarExpr), width(new VarExpr), height(new VarExpr), x(new VarExpr), y(new VarExpr),
      system(new System(this))
{
    linkMembers();
    framesPerSecond.get()->set("24");
    width.get()->set("1000");
    height.get()->set("1000");
}

// The owners are still empty here, and copyThrough recognises a construction by just that: giving
// them members beforehand would send it down the assignment path.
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

// Links go first, then "deleting" is announced while the members still exist, so a listener can
// still read them. Destruction follows, users before what they use: the system, both starter
// lists, then interactions and objects. Every owner ends up empty, which lets readWith put its
// kept members back afterwards.
void Scene::release()
{
    breakLink(framesPerSecond.get());
    breakLink(width.get());
    breakLink(height.get());
    breakLink(x.get());
    breakLink(y.get());
    objects.breakLinks();
    interactions.breakLinks();
    objectInstanceStarters.breakLinks();
    interactionInstanceStarters.breakLinks();
    breakLink(system.get());
    announce(*this, "deleting");
    system.clean();
    interactionInstanceStarters.items().clear();
    // The index holds bare pointers to the starters destroyed on the next line, so it must not
    // outlast them.
    forgetStarterIndex();
    objectInstanceStarters.items().clear();
    interactions.items().clear();
    objects.items().clear();
    y.clean();
    x.clean();
    height.clean();
    width.clean();
    framesPerSecond.clean();
}

// Reacts to "changed" alone and matches the sender by address. A match is announced twice, first
// under the member's name and then as plain "changed", which lets whatever listens to the scene
// treat it as a single item in turn.
void Scene::handleNotification(Linkable const* sender, Event event)
{
    // A building scene has nobody to tell of its items' changes.
    if (event.name != "changed" || isBuilding(this))
        return;
    VarExpr const* const exprs[5] = {framesPerSecond.get(), width.get(), height.get(), x.get(), y.get()};
    char const* const names[5] = {"framesPerSecond", "width", "height", "x", "y"};
    for (int i = 0; i < 5; ++i)
        if (exprs[i] && sender == exprs[i]) {
            // For a change of the width this says "width_changed".
            announceJoined(*this, names[i], "_changed");
            announce(*this, "changed");
        }
    objects.reannounceChange(sender);
    interactions.reannounceChange(sender);
    objectInstanceStarters.reannounceChange(sender);
    interactionInstanceStarters.reannounceChange(sender);
    if (system.get() && sender == system.get()) {
        announce(*this, "system_changed");
        announce(*this, "changed");
    }
}

unsigned int Scene::findObjectInstanceStarter(ObjectInstanceStarter const* starter) const
{
    return objectInstanceStarters.items().findIndex(starter);
}

// Answers from a set of the listed pointers, rebuilt on the first question after a change, so
// repeated questions need no walk through the list. The starter is looked up by address and not
// read, which lets a registration ask about a pointer it has merely stored. Null is held by no
// scene.
bool Scene::holdsObjectInstanceStarter(ObjectInstanceStarter const* starter) const
{
    if (!starter)
        return false;
    // Every change of the list forgets the index; a removed starter is
    // destroyed while still listed, so the count tells that too.
    unsigned int const count = objectInstanceStarters.count();
    // The size comparison catches what the flag misses: with 5 pointers indexed and 4 starters
    // counted, the set is rebuilt.
    if (!starterIndexKept || starterIndex.size() != count) {
        starterIndex.clear();
        starterIndex.reserve(count);
        for (unsigned int i = 0; i < count; ++i)
            starterIndex.insert(objectInstanceStarters.item(i));
        starterIndexKept = true;
    }
    return starterIndex.count(starter) != 0;
}

void Scene::duplicated(ObjectInstanceStarter const& source, ObjectInstanceStarter& copy)
{
    shiftDuplicate(source.getShapeX(), source.getShapeY(), copy.getShapeX(), copy.getShapeY());
}

void Scene::duplicated(InteractionInstanceStarter const& source, InteractionInstanceStarter& copy)
{
    shiftDuplicate(source.getShapeX(), source.getShapeY(), copy.getShapeX(), copy.getShapeY());
}

// Works on expression text, not on numbers: a source x of "10" in a scene of width "1000" gives
// "10+(1000)/50", which is 30. The parentheses make a width such as "500+500" be divided as a
// whole. The size is copied as text, so a later change of the scene's width does not move the
// copy.
void Scene::shiftDuplicate(VarExpr const* sourceX, VarExpr const* sourceY, VarExpr* copyX, VarExpr* copyY)
{
    // The copy stands one fiftieth of the scene further along each axis.
    copyX->set(sourceX->get() + "+(" + width.get()->get() + ")/50");
    copyY->set(sourceY->get() + "+(" + height.get()->get() + ")/50");
}

std::string Scene::represent() const { return "..."; }

// Stops at the first failure. Order counts: the expressions are checked before checkPositive
// evaluates three of them, and x and y are left out there because a position may be zero or
// negative.
void Scene::check() const
{
    VarExpr const* const exprs[5] = {framesPerSecond.get(), width.get(), height.get(), x.get(), y.get()};
    char const* const names[5] = {"framesPerSecond", "width", "height", "x", "y"};
    for (int i = 0; i < 5; ++i) {
        try {
            // Empty lists mean no variables and no functions are declared to the scene's own
            // expressions.
            exprs[i]->check(My::List<std::string>(), My::List<My::NumExpr::FuncDecl>());
        } catch (My::Exception const& e) {
            throw My::Exception("<" + std::string(names[i]) + ">::" + e.what());
        }
    }
    checkList(objects);
    checkList(interactions);
    checkList(objectInstanceStarters);
    checkList(interactionInstanceStarters);
    try {
        system.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<system>::" + e.what());
    }
    checkPositive(framesPerSecond.get(), "framesPerSecond");
    checkPositive(width.get(), "width");
    checkPositive(height.get(), "height");
}

// Runners are added in list order, so a runner stands at the same position as the item it came
// from. Starters and the system are compiled against the scene runner after the objects and
// interactions have theirs. The caller owns the result; an exception on the way destroys the
// half-built runner.
SceneRunner* Scene::compile() const
{
    auto runner = std::make_unique<SceneRunner>();
    runner->framesPerSecond.set(compileConstant(framesPerSecond.get()));
    runner->width.set(compileConstant(width.get()));
    runner->height.set(compileConstant(height.get()));
    runner->x.set(compileConstant(x.get()));
    runner->y.set(compileConstant(y.get()));
    for (unsigned int i = 0; i < objects.count(); ++i)
        addRunner(runner->objects, objects.item(i)->compile());
    for (unsigned int i = 0; i < interactions.count(); ++i)
        addRunner(runner->interactions, interactions.item(i)->compile());
    for (unsigned int i = 0; i < objectInstanceStarters.count(); ++i)
        addRunner(runner->objectInstanceStarters, objectInstanceStarters.item(i)->compile(runner.get()));
    for (unsigned int i = 0; i < interactionInstanceStarters.count(); ++i)
        addRunner(runner->interactionInstanceStarters,
                  interactionInstanceStarters.item(i)->compile(runner.get()));
    runner->system.set(system.get()->compile(runner.get()));

    // The starting instances: objects first, in starter order, so that the
    // registrations find each instance at the position of its starter.
    for (unsigned int i = 0; i < runner->objectInstanceStarters.getSize(); ++i) {
        // Handed over by address so that an instance already stored there when work() throws can
        // be deleted here; if none was stored, deleting null does nothing.
        ObjectInstance* born = nullptr;
        try {
            runner->objectInstanceStarters[i].work(&born);
        } catch (...) {
            delete born;
            throw;
        }
        runner->objectInstances.addOwn(born);
        // The same instance is listed twice: owned by the list above, and noted here as created.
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
    // The system instance is set up once all starting instances exist; interactions then run
    // before the system influences, the latter with a default input.
    runner->system.get()->setupSystemInstance(&runner->systemInstance);
    runner->doInteractions();
    SceneInput noInput;
    runner->doSystemInfluences(&noInput);
    return runner.release();
}

// Runs only where something outside can follow the replacement. What it assigns is replaced again
// by the archive read that copyThrough does next, so its result is not the final state of the
// copy.
void Scene::copyMembers(Scene const& other)
{
    My::Owner<VarExpr> Scene::*const exprs[5] = {&Scene::framesPerSecond, &Scene::width, &Scene::height,
                                                 &Scene::x, &Scene::y};
    char const* const names[5] = {"framesPerSecond", "width", "height", "x", "y"};
    for (int i = 0; i < 5; ++i) {
        this->*exprs[i] = other.*exprs[i];
        // The link goes to whatever the owner holds after the assignment, so it has to follow it.
        linkTo((this->*exprs[i]).get());
        announceReconstructed(*this, names[i]);
    }
    objects.copyFrom(other.objects);
    interactions.copyFrom(other.interactions);
    objectInstanceStarters.copyFrom(other.objectInstanceStarters);
    interactionInstanceStarters.copyFrom(other.interactionInstanceStarters);
    system = other.system;
    linkTo(system.get());
    announceReconstructed(*this, "system");
}

void Scene::copy(Scene const& other)
{
    onArchiveStack([&] { copyThrough(other); });
}

// Writes the other scene into memory and reads it back, so the copy gets members of its own. An
// existing scene has the data read twice, first into a scratch scene and then into itself; a scene
// under construction has it read once.
void Scene::copyThrough(Scene const& other)
{
    std::stringstream buffer(std::ios::in | std::ios::out | std::ios::binary);
    {
        // The inner block ends the output archive before anything is read, so all it has written
        // is in the buffer by then.
        boost::archive::binary_oarchive out(buffer, 0);
        writeAsCopy(out, 0);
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
    if (constructing)
        makeMembers(); // a copy construction: start from a default scene's members
    // Nobody to follow the changes: the archive alone builds the copy.
    if (hasOutsideLinks())
        copyMembers(other);
    // The first read may have left the stream at its end with its state flags set: clear() resets
    // the flags and seekg goes back to the start for a fresh archive.
    buffer.clear();
    buffer.seekg(0);
    boost::archive::binary_iarchive in(buffer, 0);
    in >> *this;
}

// Both callers come with the six owners empty, either during a copy construction or after readWith
// has taken the members out. The constructor's starting texts are not repeated, since the read
// that follows replaces all six members.
void Scene::makeMembers()
{
    framesPerSecond.set(new VarExpr);
    width.set(new VarExpr);
    height.set(new VarExpr);
    x.set(new VarExpr);
    y.set(new VarExpr);
    system.set(new System(this));
    linkMembers();
}

// These are the same six members hasOutsideLinks leaves out of account, so a scene linked to
// nothing else still counts as unheard. A member added here has to be added there too, or no load
// would be quiet.
void Scene::linkMembers()
{
    linkTo(framesPerSecond.get());
    linkTo(width.get());
    linkTo(height.get());
    linkTo(x.get());
    linkTo(y.get());
    linkTo(system.get());
}

// The given read may be called twice and on two different scenes, so it must start from the
// beginning of its data on each call and use the scene it is handed.
void Scene::readWith(std::function<void(Scene&)> const& read)
{
    if (hasOutsideLinks()) {
        {
            // A failing read throws here, before this scene has been touched.
            Scene scratch;
            read(scratch);
        }
        // The same again, now into this scene, with its announcements.
        read(*this);
        return;
    }
    // Read once, straight into the scene. Its members stand aside meanwhile,
    // unlinked from it so that the read still finds nothing that hears it;
    // whatever holds or hears them finds the same objects again after a
    // failure, and their end (announced by them) after a success.
    My::Owner<VarExpr> Scene::*const exprs[5] = {&Scene::framesPerSecond, &Scene::width, &Scene::height,
                                                 &Scene::x, &Scene::y};
    std::unique_ptr<VarExpr> keptExprs[5];
    for (int i = 0; i < 5; ++i) {
        // The link is broken while the owner still holds the member; after let() the owner is
        // empty and the unique_ptr is responsible for it.
        breakLink((this->*exprs[i]).get());
        keptExprs[i].reset((this->*exprs[i]).let());
    }
    breakLink(system.get());
    std::unique_ptr<System> keptSystem(system.let());
    try {
        makeMembers();
        read(*this);
    } catch (...) {
        // What the failed read left goes; the members come back in their order.
        release();
        // release() has emptied the owners, so the kept members can return to their places, and
        // linkMembers then restores the links broken above.
        for (int i = 0; i < 5; ++i)
            (this->*exprs[i]).set(keptExprs[i].release());
        system.set(keptSystem.release());
        linkMembers();
        throw;
    }
}

// Expressions, objects, interactions, the two starter lists, then the system: load reads in this
// very order, so a change here needs the same change there.
template <class Archive> void Scene::save(Archive& ar, unsigned int) const
{
    VarExpr const* const exprs[5] = {framesPerSecond.get(), width.get(), height.get(), x.get(), y.get()};
    for (VarExpr const* expr : exprs)
        writePointer(ar, expr);
    saveItems(ar, objects);
    saveItems(ar, interactions);
    saveItems(ar, objectInstanceStarters);
    saveItems(ar, interactionInstanceStarters);
    System const* held = system.get();
    writePointer(ar, held);
}

template <class Archive> void Scene::load(Archive& ar, unsigned int)
{
    // Decided once, before the first member is read: links made during the load would otherwise
    // change the answer halfway. The mark lasts until load returns or throws.
    Building const building(this, !hasOutsideLinks());
    try {
        My::Owner<VarExpr> Scene::*const exprs[5] = {&Scene::framesPerSecond, &Scene::width, &Scene::height,
                                                     &Scene::x, &Scene::y};
        char const* const names[5] = {"framesPerSecond", "width", "height", "x", "y"};
        for (int i = 0; i < 5; ++i) {
            std::unique_ptr<VarExpr> expr = readOwned<VarExpr>(ar, names[i]);
            // A member already present is replaced through replaceOwned; an empty owner simply
            // takes the new one and is linked by hand.
            if ((this->*exprs[i]).get())
                replaceOwned(*this, this->*exprs[i], std::move(expr));
            else {
                (this->*exprs[i]).set(expr.release());
                linkTo((this->*exprs[i]).get());
            }
            announceReconstructed(*this, names[i]);
        }

        loadItems(ar, objects, this, isBuilding(this));
        loadItems(ar, interactions, this, isBuilding(this));
        loadItems(ar, objectInstanceStarters, this, isBuilding(this));
        loadItems(ar, interactionInstanceStarters, this, isBuilding(this));

        std::unique_ptr<System> newSystem = readOwned<System>(ar, "system");
        // The system must point back to this scene. It is tested before being taken over, so a
        // foreign one is destroyed with its unique_ptr and the present system stays.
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

template class ItemList<Object>;
// Explicit instantiation puts the code of these list types into this translation unit; an item
// list of a further type needs its own line.
template class ItemList<Interaction>;
template class ItemList<ObjectInstanceStarter, Scene>;
template class ItemList<InteractionInstanceStarter, Scene>;

} // namespace Tavik
