#include "model/scene/System.h"

#include "model/archive/ValueMappingArchive.h"
#include "model/core/ListMember.h"
#include "model/scene/ObjectInSystemRegistration.h"
#include "model/scene/Scene.h"
#include "runtime/ObjectInSystemRegistrationRunner.h"
#include "runtime/SystemRunner.h"

#include "foundation/Exception.h"
#include "foundation/String.h"

#include <memory>

namespace Tavik {

namespace {

char const* const registrationsMember = "objectInSystemRegistrations";

} // namespace

System::System(Scene const* scene) : sceneFixedReference(scene) {}

System::System(System const& other) : Linkable(), sceneFixedReference(nullptr) { copy(other); }

System& System::operator=(System const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

System::~System()
{
    for (unsigned int i = 0; i < objectInSystemRegistrations.getSize(); ++i)
        breakLink(&objectInSystemRegistrations[i]);
    announce(*this, "deleting");
    objectInSystemRegistrations.clear();
}

ObjectInSystemRegistration* System::getObjectInSystemRegistrationsItem(unsigned int index) const
{
    return &objectInSystemRegistrations[index];
}

unsigned int System::getObjectInSystemRegistrationsCount() const
{
    return objectInSystemRegistrations.getSize();
}

ObjectInSystemRegistration* System::getObjectInSystemRegistrationsNewItem(unsigned int index)
{
    return listAddNew(*this, objectInSystemRegistrations, registrationsMember, index,
                      new ObjectInSystemRegistration(this));
}

ObjectInSystemRegistration* System::getObjectInSystemRegistrationsNewItem()
{
    return getObjectInSystemRegistrationsNewItem(getObjectInSystemRegistrationsCount());
}

void System::removeObjectInSystemRegistrationsItem(unsigned int index)
{
    listRemove(*this, objectInSystemRegistrations, registrationsMember, index);
}

void System::moveObjectInSystemRegistrationsItem(unsigned int from, unsigned int to)
{
    listMove(*this, objectInSystemRegistrations, registrationsMember, from, to);
}

ObjectInSystemRegistration* System::cutObjectInSystemRegistrationsItem(unsigned int index)
{
    return listCut(*this, objectInSystemRegistrations, registrationsMember, index);
}

void System::insertObjectInSystemRegistrationsItem(unsigned int index, ObjectInSystemRegistration* item)
{
    listInsert(*this, objectInSystemRegistrations, registrationsMember, index, item);
}

ObjectInSystemRegistration* System::duplicateObjectInSystemRegistrationsItem(unsigned int index)
{
    auto copy = std::make_unique<ObjectInSystemRegistration>(this);
    *copy = objectInSystemRegistrations[index];
    return listAddNew(*this, objectInSystemRegistrations, registrationsMember, index + 1, copy.release());
}

void System::handleNotification(Linkable const* sender, Event event)
{
    if (event.name == "changed" && !Scene::isBuilding(sceneFixedReference))
        listReannounceChange(*this, objectInSystemRegistrations, registrationsMember, sender);
}

void System::check() const
{
    for (unsigned int i = 0; i < objectInSystemRegistrations.getSize(); ++i) {
        try {
            objectInSystemRegistrations[i].check();
        } catch (My::Exception const& e) {
            throw My::Exception(std::string("<") + registrationsMember + ">[" +
                                My::toString<unsigned int>(i) + "]::" + e.what());
        }
    }
}

SystemRunner* System::compile(SceneRunner* sceneRunner) const
{
    auto runner = std::make_unique<SystemRunner>();
    runner->sceneRunner = sceneRunner;
    for (unsigned int i = 0; i < objectInSystemRegistrations.getSize(); ++i) {
        std::unique_ptr<ObjectInSystemRegistrationRunner> registration(
            objectInSystemRegistrations[i].compile(runner.get()));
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
    return runner.release();
}

std::string System::represent() const { return "..."; }

void System::copy(System const& other)
{
    sceneFixedReference = other.sceneFixedReference;
    while (getObjectInSystemRegistrationsCount() != 0)
        removeObjectInSystemRegistrationsItem(0);
    for (unsigned int i = 0; i < other.getObjectInSystemRegistrationsCount(); ++i)
        *getObjectInSystemRegistrationsNewItem(i) = other.objectInSystemRegistrations[i];
    for (unsigned int i = 0; i < objectInSystemRegistrations.getSize(); ++i)
        objectInSystemRegistrations[i].setSystemFixedReference(this);
}

template <class Archive> void System::save(Archive& ar, unsigned int) const
{
    Scene const* scene = sceneFixedReference;
    ar << scene;
    writeCount(ar, objectInSystemRegistrations.getSize());
    for (unsigned int i = 0; i < objectInSystemRegistrations.getSize(); ++i) {
        ObjectInSystemRegistration const* registration = &objectInSystemRegistrations[i];
        ar << registration;
    }
}

template <class Archive> void System::load(Archive& ar, unsigned int)
{
    try {
        sceneFixedReference = readFixedParent<Scene>(ar, "sceneFixedReference");
        while (getObjectInSystemRegistrationsCount() != 0)
            removeObjectInSystemRegistrationsItem(0);
        unsigned int const count = readCount(ar, registrationsMember);
        for (unsigned int i = 0; i < count; ++i) {
            std::unique_ptr<ObjectInSystemRegistration> registration =
                readOwned<ObjectInSystemRegistration>(ar, registrationsMember);
            if (registration->getSystemFixedReference() != this)
                throwArchiveError(std::string("Foreign item in '") + registrationsMember + "'!");
            if (Scene::isBuilding(sceneFixedReference))
                listInsertBuilding(*this, objectInSystemRegistrations, i, registration.release());
            else
                insertObjectInSystemRegistrationsItem(i, registration.release());
        }
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(System)

} // namespace Tavik
