#include "model/CollisionLayerPort.h"

#include "model/Archive.h"
#include "model/NameString.h"
#include "runtime/CollisionLayerPortRunner.h"
#include "runtime/NameStringRunner.h"

#include "foundation/Exception.h"

#include <memory>

namespace Tavik {

CollisionLayerPort::CollisionLayerPort() : name(new NameString) { linkTo(name.get()); }

CollisionLayerPort::CollisionLayerPort(CollisionLayerPort const& other) : Linkable() { copy(other); }

CollisionLayerPort& CollisionLayerPort::operator=(CollisionLayerPort const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

CollisionLayerPort::~CollisionLayerPort()
{
    breakLink(name.get());
    announce(*this, "deleting");
    name.clean();
}

void CollisionLayerPort::handleNotification(Linkable const* sender, Event event)
{
    if (sender == name.get() && event.name == "changed") {
        announce(*this, "name_changed");
        announce(*this, "changed");
    }
}

void CollisionLayerPort::check() const
{
    try {
        name.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<name>::" + e.what());
    }
}

CollisionLayerPortRunner* CollisionLayerPort::compile() const
{
    auto runner = std::make_unique<CollisionLayerPortRunner>();
    runner->name.set(name.get()->compile());
    return runner.release();
}

std::string CollisionLayerPort::represent() const { return name.get()->get(); }

void CollisionLayerPort::copy(CollisionLayerPort const& other)
{
    name = other.name;
    linkTo(name.get());
    announceReconstructed(*this, "name");
}

template <class Archive> void CollisionLayerPort::save(Archive& ar, unsigned int) const
{
    NameString const* n = name.get();
    ar << n;
}

template <class Archive> void CollisionLayerPort::load(Archive& ar, unsigned int)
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

TAVIK_ARCHIVE_INSTANTIATE(CollisionLayerPort)

} // namespace Tavik
