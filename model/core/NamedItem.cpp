/*
 * Gives an item whose whole content is one owned NameString its events, check, runner, copying and
 * archive record. A change of the name reaches the item through the link made whenever a name is
 * installed, and the item passes it on as its own events. The code is compiled here once for each
 * listed item class, which must call dismantle from its own destructor.
 */
#include "model/core/NamedItem.h"

#include "model/archive/Archive.h"
#include "model/interaction/CollisionLayerPort.h"
#include "model/interaction/InfluencePort.h"
#include "model/interaction/PropertyPort.h"
#include "model/media/CollisionLayer.h"
#include "runtime/CollisionLayerPortRunner.h"
#include "runtime/CollisionLayerRunner.h"
#include "runtime/InfluencePortRunner.h"
#include "runtime/NameStringRunner.h"
#include "runtime/PropertyPortRunner.h"

#include "foundation/Exception.h"

#include <memory>

namespace Tavik {

template <class Self, class Runner> NamedItem<Self, Runner>::NamedItem() : name(new NameString)
{
    linkTo(name.get());
}

template <class Self, class Runner> NamedItem<Self, Runner>::NamedItem(NamedItem const& other) : Linkable()
{
    copyFrom(other);
}

template <class Self, class Runner>
NamedItem<Self, Runner>& NamedItem<Self, Runner>::operator=(NamedItem const& other)
{
    if (&other != this)
        copyFrom(other);
    return *this;
}

template <class Self, class Runner> NamedItem<Self, Runner>::~NamedItem() = default;

template <class Self, class Runner> void NamedItem<Self, Runner>::dismantle()
{
    // The link goes first, so the item no longer hears its name when that is destroyed. The name
    // itself stays until after "deleting", so listeners can still read it.
    breakLink(name.get());
    announce(*this, "deleting");
    name.clean();
}

template <class Self, class Runner>
void NamedItem<Self, Runner>::handleNotification(Linkable const* sender, Event event)
{
    if (sender == name.get() && event.name == "changed") {
        // The specific event comes before the general one, and a listener to both hears two events
        // for one rename.
        announce(*this, "name_changed");
        announce(*this, "changed");
    }
}

template <class Self, class Runner> void NamedItem<Self, Runner>::check() const
{
    try {
        name.get()->check();
    } catch (My::Exception const& e) {
        // The prefix tells which part failed: "Invalid value 'a b'!" becomes "<name>::Invalid
        // value 'a b'!".
        throw My::Exception("<name>::" + e.what());
    }
}

template <class Self, class Runner> Runner* NamedItem<Self, Runner>::compile() const
{
    auto runner = std::make_unique<Runner>();
    // The unique_ptr frees the half-built runner if compiling the name throws. On success the
    // caller owns the result.
    runner->name.set(name.get()->compile());
    return runner.release();
}

template <class Self, class Runner> std::string NamedItem<Self, Runner>::represent() const
{
    return name.get()->get();
}

template <class Self, class Runner> void NamedItem<Self, Runner>::copy(Self const& other) { copyFrom(other); }

template <class Self, class Runner> void NamedItem<Self, Runner>::copyFrom(NamedItem const& other)
{
    name = other.name;
    // Linked after the assignment, so that the link goes to the NameString the item now holds.
    linkTo(name.get());
    announceReconstructed(*this, "name");
}

template <class Self, class Runner>
template <class Archive>
void NamedItem<Self, Runner>::save(Archive& ar, unsigned int) const
{
    NameString const* n = name.get();
    writePointer(ar, n);
}

template <class Self, class Runner>
template <class Archive>
void NamedItem<Self, Runner>::load(Archive& ar, unsigned int)
{
    try {
        // Read completely before the swap, so a failed read leaves the current name in place.
        std::unique_ptr<NameString> newName = readOwned<NameString>(ar, "name");
        replaceOwned(*this, name, std::move(newName));
        announceReconstructed(*this, "name");
    } catch (...) {
        // Handed over as Self, the class under which the archive knows the item, not as this base.
        destroyIfArchiveBuilt(ar, static_cast<Self*>(this));
        throw;
    }
}

// Each item class with its runner; the archive members go with them.
#define TAVIK_NAMED_ITEM(Item)                                                                               \
    template class NamedItem<Item, Item##Runner>;                                                            \
    using Item##Base = NamedItem<Item, Item##Runner>;                                                        \
    TAVIK_ARCHIVE_INSTANTIATE(Item##Base)

// Each line pastes names together: CollisionLayer yields NamedItem<CollisionLayer,
// CollisionLayerRunner> and the alias CollisionLayerBase. A further item class needs a line here
// and the headers of both its classes.
TAVIK_NAMED_ITEM(CollisionLayer)
TAVIK_NAMED_ITEM(CollisionLayerPort)
TAVIK_NAMED_ITEM(InfluencePort)
TAVIK_NAMED_ITEM(PropertyPort)

} // namespace Tavik
