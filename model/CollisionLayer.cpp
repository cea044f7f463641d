#include "model/CollisionLayer.h"

#include "model/ObjectArchive.h"
#include "runtime/CollisionLayerRunner.h"

#include "foundation/Exception.h"

#include <memory>

namespace Tavik {

CollisionLayer::CollisionLayer() : name(new NameString()) { linkTo(name.get()); }

CollisionLayer::CollisionLayer(CollisionLayer const& other) : Linkable() { copy(other); }

CollisionLayer& CollisionLayer::operator=(CollisionLayer const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

CollisionLayer::~CollisionLayer()
{
    if (name.get())
        breakLink(name.get());
    announce(*this, "deleting");
    name.clean();
}

void CollisionLayer::handleNotification(Linkable const* sender, Event event)
{
    if (sender == name.get() && event.name == "changed") {
        announce(*this, "name_changed");
        announce(*this, "changed");
    }
}

void CollisionLayer::check() const
{
    try {
        name.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<name>::" + e.what());
    }
}

CollisionLayerRunner* CollisionLayer::compile() const
{
    auto runner = std::make_unique<CollisionLayerRunner>();
    runner->name.set(name.get()->compile());
    return runner.release();
}

std::string CollisionLayer::represent() const { return name.get()->get(); }

void CollisionLayer::copy(CollisionLayer const& other)
{
    name = other.name;
    linkTo(name.get());
    announceReconstructed(*this, "name");
}

template <class Archive> void CollisionLayer::save(Archive& ar, unsigned int) const
{
    NameString* held = const_cast<NameString*>(name.get());
    ar << held;
}

template <class Archive> void CollisionLayer::load(Archive& ar, unsigned int)
{
    try {
        std::unique_ptr<NameString> read = readOwned<NameString>(ar, "name");
        replaceOwned(*this, name, std::move(read));
        announceReconstructed(*this, "name");
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(CollisionLayer)

} // namespace Tavik
