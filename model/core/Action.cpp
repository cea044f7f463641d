/*
 * Supplies the do-nothing defaults that a kind inherits: check accepts, links and notifications
 * are ignored, save and load carry no fields.
 */
#include "model/core/Action.h"

#include "model/archive/Archive.h"
#include "runtime/ActionRunner.h"

namespace Tavik {

// A copy is a fresh, unlinked action.
Action::Action(Action const&) : Linkable() {}

Action& Action::operator=(Action const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

// The derived part is already destroyed here, so a receiver that casts the sender to its kind gets
// null.
Action::~Action() { announce(*this, "deleting"); }

void Action::handleNotification(Linkable const*, Event) {}

void Action::check() const {}

ActionRunner* Action::compile() const { return new ActionRunner; }

std::string Action::represent() const { return "..."; }

void Action::linkToObject() {}

void Action::copy(Action const&) {}

template <class Archive> void Action::save(Archive&, unsigned int) const {}

template <class Archive> void Action::load(Archive&, unsigned int) {}

TAVIK_ARCHIVE_INSTANTIATE(Action)

} // namespace Tavik
