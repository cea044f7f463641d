/*
 * Implements the stateless base of the interaction actions, so copying, saving, loading and
 * checking have nothing to do here and leave the work to the derived kinds.
 */
#include "model/core/InteractionAction.h"

#include "model/archive/Archive.h"
#include "runtime/InteractionActionRunner.h"

namespace Tavik {

// A copy is a fresh, unlinked action.
InteractionAction::InteractionAction(InteractionAction const&) : Linkable() {}

// Keeps the target's own links and announces nothing, as copy is empty.
InteractionAction& InteractionAction::operator=(InteractionAction const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

InteractionAction::~InteractionAction() { announce(*this, "deleting"); }

void InteractionAction::handleNotification(Linkable const*, Event) {}

void InteractionAction::check() const {}

InteractionActionRunner* InteractionAction::compile() const { return new InteractionActionRunner; }

std::string InteractionAction::represent() const { return "..."; }

void InteractionAction::copy(InteractionAction const&) {}

// Writes nothing, so load must read nothing either, or the records would no longer line up.
template <class Archive> void InteractionAction::save(Archive&, unsigned int) const {}

template <class Archive> void InteractionAction::load(Archive&, unsigned int) {}

TAVIK_ARCHIVE_INSTANTIATE(InteractionAction)

} // namespace Tavik
