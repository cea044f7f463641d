#include "model/PropertyPort.h"

#include "model/Archive.h"
#include "model/Interaction.h"
#include "runtime/NameStringRunner.h"
#include "runtime/PropertyPortRunner.h"

#include "foundation/Exception.h"

#include <memory>

namespace Tavik {

PropertyPort::PropertyPort() : name(new NameString) { linkTo(name.get()); }

PropertyPort::PropertyPort(PropertyPort const& other) : Linkable() { copy(other); }

PropertyPort& PropertyPort::operator=(PropertyPort const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

PropertyPort::~PropertyPort()
{
    breakLink(name.get());
    announce(*this, "deleting");
    name.clean();
}

void PropertyPort::handleNotification(Linkable const* sender, Event event)
{
    if (sender == name.get() && event.name == "changed") {
        announce(*this, "name_changed");
        announce(*this, "changed");
    }
}

void PropertyPort::check() const
{
    try {
        name.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<name>::" + e.what());
    }
}

PropertyPortRunner* PropertyPort::compile() const
{
    auto runner = std::make_unique<PropertyPortRunner>();
    runner->name.set(name.get()->compile());
    return runner.release();
}

std::string PropertyPort::represent() const { return name.get()->get(); }

void PropertyPort::copy(PropertyPort const& other)
{
    name = other.name;
    linkTo(name.get());
    announceReconstructed(*this, "name");
}

template <class Archive> void PropertyPort::save(Archive& ar, unsigned int) const
{
    NameString const* n = name.get();
    ar << n;
}

template <class Archive> void PropertyPort::load(Archive& ar, unsigned int)
{
    try {
        std::unique_ptr<NameString> newName = readOwned<NameString>(ar, "name");
        replaceOwned(*this, name, std::move(newName));
        announceReconstructed(*this, "name");
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(PropertyPort)

} // namespace Tavik
