/*
 * Carries an interaction starter's own parts, two shape expressions and an ordered list of object
 * registrations, through copying, announcing, checking, compiling and archiving. Copying, checking
 * and compiling call the shared base for the scene, name, target and settings, and treat the own
 * parts beside it. The starter links itself to its expressions, so their "changed" arrives in
 * handleNotification and goes out again as the starter's own. Registrations find their interaction
 * through this starter, which is why copying points them back at it and loading rejects one that
 * belongs elsewhere. Saving and loading must keep the same order of parts.
 */
#include "model/scene/InteractionInstanceStarter.h"

#include "model/archive/ValueMappingArchive.h"
#include "model/core/ItemListDefs.h"
#include "model/core/ListMember.h"
#include "model/interaction/GenericParam.h"
#include "model/interaction/Interaction.h"
#include "model/scene/ObjectInInteractionRegistration.h"
#include "model/scene/Scene.h"
#include "runtime/GenericParamConfigRunner.h"
#include "runtime/InteractionInstanceStarterRunner.h"
#include "runtime/NameStringRunner.h"
#include "runtime/ObjectInInteractionRegistrationRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"
#include "foundation/String.h"

#include <memory>
#include <vector>

namespace Tavik {

namespace {

// Serves both as the path element in the messages of check() and as the archive name in load(), so
// the two agree.
char const* const registrationsMember = "objectInInteractionRegistrations";

} // namespace

InteractionInstanceStarter::InteractionInstanceStarter(Scene const* scene)
    : InstanceStarterOf(scene), shapeX(new VarExpr), shapeY(new VarExpr)
{
    // Without these links a change of either expression would not reach handleNotification, which
    // recognises the sender by these same pointers.
    linkTo(shapeX.get());
    linkTo(shapeY.get());
}

InteractionInstanceStarter::InteractionInstanceStarter(InteractionInstanceStarter const& other)
    : InstanceStarterOf(other)
{
    // The base's copy constructor leaves its half empty and no expressions are made here; copy()
    // fills both halves, as it does for assignment.
    copy(other);
}

InteractionInstanceStarter& InteractionInstanceStarter::operator=(InteractionInstanceStarter const& other)
{
    // copy() replaces the very parts it reads from, so a starter assigned to itself is left alone.
    if (&other != this)
        copy(other);
    return *this;
}

InteractionInstanceStarter::~InteractionInstanceStarter()
{
    // The order is fixed: links are broken, the end is announced, and only then are the parts
    // deleted. Were the shapes or the list cleaned before announceEnd(), a listener looking at the
    // starter would find them gone.
    unlinkStarter();
    objectInInteractionRegistrations.breakLinks();
    breakLink(shapeX.get());
    breakLink(shapeY.get());
    announceEnd();
    shapeY.clean();
    shapeX.clean();
    objectInInteractionRegistrations.items().clear();
    cleanStarter();
}

void InteractionInstanceStarter::handleNotification(Linkable const* sender, Event event)
{
    InstanceStarterOf::handleNotification(sender, event);
    EventName const& what = event.name;
    // The list passes a registration's change on only when the scene is not being built; the two
    // shape tests below have no such condition.
    if (what == "changed" && !Scene::isBuilding(sceneFixedReference))
        objectInInteractionRegistrations.reannounceChange(sender);
    // One edit gives two events, the particular one first: shapeX_changed for those who follow
    // this value, then changed for those who follow the starter as a whole.
    if (what == "changed" && sender == shapeX.get()) {
        announce(*this, "shapeX_changed");
        announce(*this, "changed");
    }
    if (what == "changed" && sender == shapeY.get()) {
        announce(*this, "shapeY_changed");
        announce(*this, "changed");
    }
}

void InteractionInstanceStarter::check() const
{
    // The first failure ends the check. The order is name and settings, registrations by index,
    // shapeX, shapeY and last the target.
    checkStarter();
    for (unsigned int j = 0; j < objectInInteractionRegistrations.count(); ++j) {
        try {
            objectInInteractionRegistrations.item(j)->check();
        } catch (My::Exception const& e) {
            // The path is built from the inside out: if the registration at index 2 fails with
            // "bad", the message becomes "<objectInInteractionRegistrations>[2]::bad".
            throw My::Exception(std::string("<") + registrationsMember + ">[" +
                                My::toString<unsigned int>(j) + "]::" + e.what());
        }
    }
    try {
        // A shape is offered no variable names and no function declarations. compile() passes the
        // same empty lists, and the two must stay alike, or an expression accepted here could fail
        // there.
        shapeX.get()->check(My::List<std::string>(), My::List<My::NumExpr::FuncDecl>());
    } catch (My::Exception const& e) {
        throw My::Exception("<shapeX>::" + e.what());
    }
    try {
        shapeY.get()->check(My::List<std::string>(), My::List<My::NumExpr::FuncDecl>());
    } catch (My::Exception const& e) {
        throw My::Exception("<shapeY>::" + e.what());
    }
    checkReference();
}

InteractionInstanceStarterRunner* InteractionInstanceStarter::compile(SceneRunner* sceneRunner) const
{
    // Held by a unique_ptr until the end, so an exception from any step below frees the half-built
    // runner. The caller owns what is returned.
    auto runner = std::make_unique<InteractionInstanceStarterRunner>();
    runner->sceneRunner = sceneRunner;
    runner->interactionIndex = referenceIndex();
    compileStarter(runner->name, runner->genericParamConfigMapping);
    for (unsigned int j = 0; j < objectInInteractionRegistrations.count(); ++j) {
        std::unique_ptr<ObjectInInteractionRegistrationRunner> registration(
            objectInInteractionRegistrations.item(j)->compile(runner.get()));
        // Ownership is given up only after addOwn() has returned; if it throws, the unique_ptr
        // still deletes the registration runner.
        runner->objectInInteractionRegistrations.addOwn(registration.get());
        registration.release();
    }
    runner->shapeX.set(shapeX.get()->compile(My::List<std::string>(), My::List<My::NumExpr::FuncDecl>()));
    runner->shapeY.set(shapeY.get()->compile(My::List<std::string>(), My::List<My::NumExpr::FuncDecl>()));
    return runner.release();
}

void InteractionInstanceStarter::copy(InteractionInstanceStarter const& other)
{
    copyStarter(other);
    objectInInteractionRegistrations.copyFrom(other.objectInInteractionRegistrations);
    shapeX = other.shapeX;
    // Linked after the assignment, to the expression the owner holds now. In the copy constructor
    // this is the first link to it.
    linkTo(shapeX.get());
    announceReconstructed(*this, "shapeX");
    shapeY = other.shapeY;
    linkTo(shapeY.get());
    announceReconstructed(*this, "shapeY");
    // A registration takes its mapping keys from the interaction of its starter. Left pointing at
    // another starter, it would follow that one's interaction.
    for (unsigned int j = 0; j < objectInInteractionRegistrations.count(); ++j)
        objectInInteractionRegistrations.item(j)->setInteractionInstanceStarterFixedReference(this);
}

template <class Archive> void InteractionInstanceStarter::save(Archive& ar, unsigned int) const
{
    // load() reads in exactly this order, with the registration count ahead of the registrations,
    // so a part added or moved here must be added or moved there too.
    Scene const* scene = sceneFixedReference;
    Interaction const* interaction = getInteractionReference();
    NameString const* n = name.get();
    writePointer(ar, scene);
    writePointer(ar, interaction);
    writePointer(ar, n);
    saveMapping(ar, genericParamConfigMapping, getGenericParamConfigMappingKeys());
    writeCount(ar, objectInInteractionRegistrations.count());
    for (unsigned int j = 0; j < objectInInteractionRegistrations.count(); ++j) {
        ObjectInInteractionRegistration const* registration = objectInInteractionRegistrations.item(j);
        writePointer(ar, registration);
    }
    VarExpr const* x = shapeX.get();
    VarExpr const* y = shapeY.get();
    writePointer(ar, x);
    writePointer(ar, y);
}

template <class Archive> void InteractionInstanceStarter::load(Archive& ar, unsigned int)
{
    try {
        // Everything else is read and validated before anything is replaced.
        // The parent is stored at once: the items read below reach the scene
        // through it.
        sceneFixedReference = readFixedParent<Scene>(ar, "sceneFixedReference");
        Interaction* interaction = readReference<Interaction>(ar, "interactionReference");
        requireOwnedTarget(ar, interaction, "interactionReference");
        std::unique_ptr<NameString> newName = readOwned<NameString>(ar, "name");
        auto pairs = readMapping<GenericParam, GenericParamConfig>(ar, "genericParamConfigMapping");
        unsigned int const count = readCount(ar, registrationsMember);
        std::vector<std::unique_ptr<ObjectInInteractionRegistration>> registrations;
        for (unsigned int j = 0; j < count; ++j) {
            registrations.push_back(readOwned<ObjectInInteractionRegistration>(ar, registrationsMember));
            // Compares addresses: the parent read with the registration must be this very object.
            // The item is already in the vector, so a foreign one is deleted with the others when
            // the exception unwinds.
            if (registrations.back()->getInteractionInstanceStarterFixedReference() != this)
                throwArchiveError(std::string("Foreign item in '") + registrationsMember + "'!");
        }
        std::unique_ptr<VarExpr> newX = readOwned<VarExpr>(ar, "shapeX");
        std::unique_ptr<VarExpr> newY = readOwned<VarExpr>(ar, "shapeY");

        // The registrations above were read while the starter still had its earlier target; they
        // listen for interactionReference_changed to take up the new one.
        setInteractionReference(interaction);
        replaceOwned(*this, name, std::move(newName));
        announceReconstructed(*this, "name");
        genericParamConfigMapping.adopt(*this, pairs);
        genericParamConfigMapping.announceChangedValues(*this, getGenericParamConfigMappingKeys());
        // Emptied first, so that index j below is the end of the list at each step: three
        // registrations go in at 0, 1 and 2.
        while (objectInInteractionRegistrations.count() != 0)
            objectInInteractionRegistrations.remove(0);
        bool const building = Scene::isBuilding(sceneFixedReference);
        for (unsigned int j = 0; j < registrations.size(); ++j) {
            if (building)
                objectInInteractionRegistrations.insertBuilding(j, registrations[j].release());
            else
                objectInInteractionRegistrations.insert(j, registrations[j].release());
        }
        replaceOwned(*this, shapeX, std::move(newX));
        announceReconstructed(*this, "shapeX");
        replaceOwned(*this, shapeY, std::move(newY));
        announceReconstructed(*this, "shapeY");
    } catch (...) {
        // The object may be gone after this call, so nothing but the rethrow may follow it.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

// save() and load() are templates defined only in this file, so they have to be instantiated here
// for other files to link against them.
TAVIK_ARCHIVE_INSTANTIATE(InteractionInstanceStarter)

template class ItemList<ObjectInInteractionRegistration, InteractionInstanceStarter>;

} // namespace Tavik
