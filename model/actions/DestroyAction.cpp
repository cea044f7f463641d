/*
 * Implements the simplest object action, whose only state is a pointer to the object it belongs
 * to. There is no expression or reference to validate or follow, so checking and notification
 * handling are empty. Compiling gives a runner that knows just its object runner, and the archive
 * record is the base followed by the object pointer.
 */
#include "model/actions/DestroyAction.h"

#include "model/archive/Archive.h"
#include "model/object/Object.h"

#include <boost/serialization/base_object.hpp>

#include <memory>

namespace Tavik {

DestroyAction::DestroyAction(Object const* object) : objectFixedReference(object) {}

// The base is default-constructed instead of copied, so only the object pointer is taken from the
// source.
DestroyAction::DestroyAction(DestroyAction const& other) : Action(), objectFixedReference(nullptr)
{
    copy(other);
}

DestroyAction& DestroyAction::operator=(DestroyAction const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

// Announced here, in the class's own destructor, while the action is still a complete
// DestroyAction.
DestroyAction::~DestroyAction() { announce(*this, "deleting"); }

// This class makes no links, so no event needs an answer.
void DestroyAction::handleNotification(Linkable const*, Event) {}

void DestroyAction::check() const {}

std::string DestroyAction::represent() const { return "Destroy();"; }

DestroyActionRunner* DestroyAction::compile(ObjectRunner* objectRunner) const
{
    // Ownership passes to the caller through release.
    auto runner = std::make_unique<DestroyActionRunner>();
    runner->objectRunner = objectRunner;
    return runner.release();
}

void DestroyAction::copy(DestroyAction const& other) { objectFixedReference = other.objectFixedReference; }

template <class Archive> void DestroyAction::save(Archive& ar, unsigned int) const
{
    ar << boost::serialization::base_object<Action>(*this);
    Object const* object = objectFixedReference;
    writePointer(ar, object);
}

template <class Archive> void DestroyAction::load(Archive& ar, unsigned int)
{
    try {
        ar >> boost::serialization::base_object<Action>(*this);
        // The assignment happens only after the read has succeeded, so a failing read leaves the
        // old pointer in place.
        objectFixedReference = readFixedParent<Object>(ar, "objectFixedReference");
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(DestroyAction)

} // namespace Tavik
