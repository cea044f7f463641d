#include "model/InfluencePort.h"

#include "model/Archive.h"
#include "model/NameString.h"
#include "runtime/InfluencePortRunner.h"
#include "runtime/NameStringRunner.h"

#include "foundation/Exception.h"

#include <memory>

namespace Tavik {

InfluencePort::InfluencePort() : name(new NameString) { linkTo(name.get()); }

InfluencePort::InfluencePort(InfluencePort const& other) : Linkable() { copy(other); }

InfluencePort& InfluencePort::operator=(InfluencePort const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

InfluencePort::~InfluencePort()
{
    breakLink(name.get());
    announce(*this, "deleting");
    name.clean();
}

void InfluencePort::handleNotification(Linkable const* sender, Event event)
{
    if (sender == name.get() && event.name == "changed") {
        announce(*this, "name_changed");
        announce(*this, "changed");
    }
}

void InfluencePort::check() const
{
    try {
        name.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<name>::" + e.what());
    }
}

InfluencePortRunner* InfluencePort::compile() const
{
    auto runner = std::make_unique<InfluencePortRunner>();
    runner->name.set(name.get()->compile());
    return runner.release();
}

std::string InfluencePort::represent() const { return name.get()->get(); }

void InfluencePort::copy(InfluencePort const& other)
{
    name = other.name;
    linkTo(name.get());
    announceReconstructed(*this, "name");
}

template <class Archive> void InfluencePort::save(Archive& ar, unsigned int) const
{
    NameString const* n = name.get();
    ar << n;
}

template <class Archive> void InfluencePort::load(Archive& ar, unsigned int)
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

TAVIK_ARCHIVE_INSTANTIATE(InfluencePort)

} // namespace Tavik
