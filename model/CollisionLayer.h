/*
 * Declares a model item whose only data member is its name, kept in an Owner and lent out by
 * getName.
 */
#ifndef TAVIK_COLLISIONLAYER_H
#define TAVIK_COLLISIONLAYER_H

#include "model/ArchiveBuilt.h"
#include "model/ArchiveFwd.h"
#include "model/Event.h"
#include "model/NameString.h"

#include "foundation/Owner.h"

#include <string>

namespace Tavik {

// Declared only, since compile returns just a pointer; the runner's header stays out of the
// model's.
class CollisionLayerRunner;

// A named kind of collision shape of an object class.
class CollisionLayer : public Linkable
{
public:
    CollisionLayer();
    CollisionLayer(CollisionLayer const& other);
    CollisionLayer& operator=(CollisionLayer const& other);
    ~CollisionLayer() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual CollisionLayerRunner* compile() const;
    virtual std::string represent() const;

    void copy(CollisionLayer const& other);
    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }

    TAVIK_ARCHIVE_MEMBERS

private:
    My::Owner<NameString> name;
};

} // namespace Tavik

// Both macros stand outside Tavik: TAVIK_ARCHIVE_BUILT opens namespace boost itself.
TAVIK_TRACK_ALWAYS(Tavik::CollisionLayer)
TAVIK_ARCHIVE_BUILT(Tavik::CollisionLayer)

#endif
