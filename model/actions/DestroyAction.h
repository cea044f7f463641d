/*
 * Declares an object action without parameters, which fits beside the other actions in a branch
 * list through the common Action interface. It keeps a pointer to its object for copying and
 * archiving.
 */
#ifndef TAVIK_DESTROYACTION_H
#define TAVIK_DESTROYACTION_H

#include "model/core/Action.h"
#include "model/core/ArchiveBuilt.h"
#include "runtime/DestroyActionRunner.h"

namespace Tavik {

class Object;

// Removes the running instance from the scene.
class DestroyAction : public Action
{
public:
    explicit DestroyAction(Object const* object = nullptr);
    DestroyAction(DestroyAction const& other);
    DestroyAction& operator=(DestroyAction const& other);
    ~DestroyAction() override;

    void handleNotification(Linkable const* sender, Event event) override;
    void check() const override;
    using Action::compile;
    std::string represent() const override;
    // The caller receives a new runner and must delete it or pass it on.
    DestroyActionRunner* compile(ObjectRunner* objectRunner) const override;

    void copy(DestroyAction const& other);
    Object const* getObjectFixedReference() const { return objectFixedReference; }

    TAVIK_ARCHIVE_MEMBERS

private:
    // Not owned: the destructor leaves the object alone, and copies share the pointer.
    Object const* objectFixedReference;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::DestroyAction)
TAVIK_ARCHIVE_BUILT(Tavik::DestroyAction)

#endif
