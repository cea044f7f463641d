#ifndef TAVIK_SYSTEM_H
#define TAVIK_SYSTEM_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"

#include "foundation/List.h"

#include <string>

namespace Tavik {

class ObjectInSystemRegistration;
class Scene;
class SceneRunner;
class SystemRunner;

// The scene's input system: the registrations that feed mouse and keyboard
// input into object instances.
class System : public Linkable
{
public:
    explicit System(Scene const* scene = nullptr);
    System(System const& other);
    System& operator=(System const& other);
    ~System() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual SystemRunner* compile(SceneRunner* sceneRunner) const;
    virtual std::string represent() const;

    void copy(System const& other);

    Scene const* getSceneFixedReference() const { return sceneFixedReference; }

    ObjectInSystemRegistration* getObjectInSystemRegistrationsItem(unsigned int index) const;
    unsigned int getObjectInSystemRegistrationsCount() const;
    ObjectInSystemRegistration* getObjectInSystemRegistrationsNewItem(unsigned int index);
    ObjectInSystemRegistration* getObjectInSystemRegistrationsNewItem();
    void removeObjectInSystemRegistrationsItem(unsigned int index);
    void moveObjectInSystemRegistrationsItem(unsigned int from, unsigned int to);
    ObjectInSystemRegistration* cutObjectInSystemRegistrationsItem(unsigned int index);
    void insertObjectInSystemRegistrationsItem(unsigned int index, ObjectInSystemRegistration* item);
    ObjectInSystemRegistration* duplicateObjectInSystemRegistrationsItem(unsigned int index);

    TAVIK_ARCHIVE_MEMBERS

private:
    Scene const* sceneFixedReference;
    My::List<ObjectInSystemRegistration> objectInSystemRegistrations;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::System)
TAVIK_ARCHIVE_BUILT(Tavik::System)

#endif
