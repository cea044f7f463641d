/*
 * Holds a scene's object registrations as one owned list and carries them through checking,
 * copying, archiving and compiling into a SystemRunner. Each registration points back to its
 * system: copying sets that pointer anew, and loading refuses a registration that names another
 * system. The scene pointer is only a reference, which also tells whether a load is filling that
 * scene, when change announcements are held back.
 */
#include "model/scene/System.h"

#include "model/archive/ValueMappingArchive.h"
#include "model/core/ItemListDefs.h"
#include "model/core/ListMember.h"
#include "model/scene/ObjectInSystemRegistration.h"
#include "model/scene/Scene.h"
#include "runtime/ObjectInSystemRegistrationRunner.h"
#include "runtime/SystemRunner.h"

#include "foundation/Exception.h"
#include "foundation/String.h"

#include <memory>

namespace Tavik {

System::System(Scene const* scene) : sceneFixedReference(scene) {}

// The Linkable base starts fresh rather than from `other`; the scene reference is null only until
// copy takes over the source's.
System::System(System const& other) : Linkable(), sceneFixedReference(nullptr) { copy(other); }

System& System::operator=(System const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

System::~System()
{
    // The items outlive the "deleting" announcement: their links go first, and they are destroyed
    // only once listeners have been told.
    objectInSystemRegistrations.breakLinks();
    announce(*this, "deleting");
    objectInSystemRegistrations.items().clear();
}

void System::handleNotification(Linkable const* sender, Event event)
{
    // Events other than "changed" stop here.
    if (event.name == "changed" && !Scene::isBuilding(sceneFixedReference))
        objectInSystemRegistrations.reannounceChange(sender);
}

void System::check() const
{
    for (unsigned int i = 0; i < objectInSystemRegistrations.count(); ++i) {
        try {
            objectInSystemRegistrations.item(i)->check();
        } catch (My::Exception const& e) {
            // Each level puts its own place before the message, so a failure in the third
            // registration reads "<member>[2]::" and then the item's own text.
            throw My::Exception(std::string("<") + objectInSystemRegistrations.member() + ">[" +
                                My::toString<unsigned int>(i) + "]::" + e.what());
        }
    }
}

SystemRunner* System::compile(SceneRunner* sceneRunner) const
{
    auto runner = std::make_unique<SystemRunner>();
    runner->sceneRunner = sceneRunner;
    for (unsigned int i = 0; i < objectInSystemRegistrations.count(); ++i) {
        std::unique_ptr<ObjectInSystemRegistrationRunner> registration(
            objectInSystemRegistrations.item(i)->compile(runner.get()));
        // The local pointer lets go only after addOwn returns, so a throw from it does not leak
        // the registration.
        runner->objectInSystemRegistrations.addOwn(registration.get());
        registration.release();
    }
    runner->leftButtonHeld = false;
    runner->rightButtonHeld = false;
    runner->middleButtonHeld = false;
    runner->lastMouseX = 0.0;
    runner->lastMouseY = 0.0;
    for (bool& held : runner->keyHeld)
        held = false;
    // The caller owns the runner; until here an exception frees it.
    return runner.release();
}

std::string System::represent() const { return "..."; }

void System::copy(System const& other)
{
    // The copy names the source's scene, not a new one, while its registrations are pointed at
    // this system.
    sceneFixedReference = other.sceneFixedReference;
    objectInSystemRegistrations.copyFrom(other.objectInSystemRegistrations);
    for (unsigned int i = 0; i < objectInSystemRegistrations.count(); ++i)
        objectInSystemRegistrations.item(i)->setSystemFixedReference(this);
}

template <class Archive> void System::save(Archive& ar, unsigned int) const
{
    // load reads in this same order: scene, count, then the registrations.
    Scene const* scene = sceneFixedReference;
    writePointer(ar, scene);
    writeCount(ar, objectInSystemRegistrations.count());
    for (unsigned int i = 0; i < objectInSystemRegistrations.count(); ++i) {
        ObjectInSystemRegistration const* registration = objectInSystemRegistrations.item(i);
        writePointer(ar, registration);
    }
}

template <class Archive> void System::load(Archive& ar, unsigned int)
{
    try {
        sceneFixedReference = readFixedParent<Scene>(ar, "sceneFixedReference");
        char const* const member = objectInSystemRegistrations.member();
        while (objectInSystemRegistrations.count() != 0)
            objectInSystemRegistrations.remove(0);
        unsigned int const count = readCount(ar, member);
        for (unsigned int i = 0; i < count; ++i) {
            std::unique_ptr<ObjectInSystemRegistration> registration =
                readOwned<ObjectInSystemRegistration>(ar, member);
            // The registration is still held by the local pointer here, so a refused one is freed.
            if (registration->getSystemFixedReference() != this)
                throwArchiveError(std::string("Foreign item in '") + member + "'!");
            if (Scene::isBuilding(sceneFixedReference))
                objectInSystemRegistrations.insertBuilding(i, registration.release());
            else
                objectInSystemRegistrations.insert(i, registration.release());
        }
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        // Rethrown so the failure reaches the caller; registrations listed before it are not
        // rolled back here.
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(System)

template class ItemList<ObjectInSystemRegistration, System>;

} // namespace Tavik
