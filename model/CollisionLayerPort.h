/*
 * Declares a port that holds nothing but a name and leaves the layer behind it open; it has the
 * same shape as CollisionLayer but is a separate type, so the two cannot be mixed up.
 */
#ifndef TAVIK_COLLISIONLAYERPORT_H
#define TAVIK_COLLISIONLAYERPORT_H

#include "model/ArchiveBuilt.h"
#include "model/ArchiveFwd.h"
#include "model/Event.h"
#include "model/NameString.h"

#include "foundation/Owner.h"

#include <string>

namespace Tavik {

class CollisionLayerPortRunner;

// A collision layer that an interaction expects from each object taking part.
class CollisionLayerPort : public Linkable
{
public:
    CollisionLayerPort();
    CollisionLayerPort(CollisionLayerPort const& other);
    CollisionLayerPort& operator=(CollisionLayerPort const& other);
    // Its body calls dismantle while the name still exists, since members are destroyed after it.
    ~CollisionLayerPort() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual CollisionLayerPortRunner* compile() const;
    virtual std::string represent() const;

    void copy(CollisionLayerPort const& other);
    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }

    TAVIK_ARCHIVE_MEMBERS

private:
    // Both forms of getName lend this pointer; it is not the caller's to delete.
    My::Owner<NameString> name;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::CollisionLayerPort)
TAVIK_ARCHIVE_BUILT(Tavik::CollisionLayerPort)

#endif
