/*
 * Implements an observable flag: set, copy and load store the value first and then announce
 * "changed", so a receiver calling get sees the new state.
 */
#include "model/core/Boolean.h"

#include "model/archive/Archive.h"
#include "runtime/BooleanRunner.h"

#include <memory>

namespace Tavik {

Boolean::Boolean() : value(true) {}

// Linkable starts afresh, so the other's links stay behind.
Boolean::Boolean(Boolean const& other) : Linkable(), value(true) { copy(other); }

Boolean& Boolean::operator=(Boolean const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

Boolean::~Boolean() { announce(*this, "deleting"); }

void Boolean::handleNotification(Linkable const*, Event) {}

void Boolean::check() const {}

BooleanRunner* Boolean::compile() const
{
    auto runner = std::make_unique<BooleanRunner>();
    runner->value = value;
    return runner.release();
}

std::string Boolean::represent() const { return value ? "True" : "False"; }

void Boolean::copy(Boolean const& other)
{
    value = other.value;
    announce(*this, "changed");
}

void Boolean::set(bool const& newValue)
{
    value = newValue;
    announce(*this, "changed");
}

template <class Archive> void Boolean::save(Archive& ar, unsigned int) const { ar << value; }

template <class Archive> void Boolean::load(Archive& ar, unsigned int)
{
    try {
        bool read = true;
        // Read into a local, so that a failed read leaves value as it was.
        ar >> read;
        value = read;
        announce(*this, "changed");
    } catch (...) {
        // May delete this object, so nothing after it may touch a member.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(Boolean)

} // namespace Tavik
