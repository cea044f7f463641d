/*
 * Ties a list of registrations to one scene and offers it through index-based calls, each a single
 * forward to the list. The list is constructed with this object as its owner and with its own
 * member name as a string. It is also a public member, so code can change it without going through
 * these calls. The list template is declared extern, so its non-inline code comes from a single
 * explicit instantiation.
 */
#ifndef TAVIK_SYSTEM_H
#define TAVIK_SYSTEM_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"
#include "model/core/ItemList.h"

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
    // A constructor that does not initialize the list itself gets the initializer at its
    // declaration, which names the new object as owner, not the one copied from.
    System(System const& other);
    System& operator=(System const& other);
    ~System() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual SystemRunner* compile(SceneRunner* sceneRunner) const;
    virtual std::string represent() const;

    void copy(System const& other);

    Scene const* getSceneFixedReference() const { return sceneFixedReference; }

    // The index is passed on unchecked, so the result for one at or past the count is whatever the
    // list's item does.
    ObjectInSystemRegistration* getObjectInSystemRegistrationsItem(unsigned int index) const
    {
        return objectInSystemRegistrations.item(index);
    }
    unsigned int getObjectInSystemRegistrationsCount() const { return objectInSystemRegistrations.count(); }
    ObjectInSystemRegistration* getObjectInSystemRegistrationsNewItem(unsigned int index)
    {
        return objectInSystemRegistrations.addNew(index);
    }
    ObjectInSystemRegistration* getObjectInSystemRegistrationsNewItem()
    {
        return objectInSystemRegistrations.addNew();
    }
    void removeObjectInSystemRegistrationsItem(unsigned int index)
    {
        objectInSystemRegistrations.remove(index);
    }
    // Both indices reach the list unchanged; its own rule decides how the target counts once the
    // item is lifted out.
    void moveObjectInSystemRegistrationsItem(unsigned int from, unsigned int to)
    {
        objectInSystemRegistrations.move(from, to);
    }
    // Hands back the item taken out, where the remove call returns nothing.
    ObjectInSystemRegistration* cutObjectInSystemRegistrationsItem(unsigned int index)
    {
        return objectInSystemRegistrations.cut(index);
    }
    void insertObjectInSystemRegistrationsItem(unsigned int index, ObjectInSystemRegistration* item)
    {
        objectInSystemRegistrations.insert(index, item);
    }
    ObjectInSystemRegistration* duplicateObjectInSystemRegistrationsItem(unsigned int index)
    {
        return objectInSystemRegistrations.duplicate(index);
    }

    TAVIK_ARCHIVE_MEMBERS

private:
    // The scene is reached as const, so it cannot be changed through this pointer.
    Scene const* sceneFixedReference;

public:
    // The list, reached through the operations above or whole (the editor's
    // list descriptors).
    ItemList<ObjectInSystemRegistration, System> objectInSystemRegistrations{*this,
                                                                             "objectInSystemRegistrations"};
};

// Instantiated in the .cpp.
extern template class ItemList<ObjectInSystemRegistration, System>;

} // namespace Tavik

// Both macros stand at global scope, hence the qualified class name.
TAVIK_TRACK_ALWAYS(Tavik::System)
TAVIK_ARCHIVE_BUILT(Tavik::System)

#endif
