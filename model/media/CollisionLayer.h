#ifndef TAVIK_COLLISIONLAYER_H
#define TAVIK_COLLISIONLAYER_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/NamedItem.h"

namespace Tavik {

class CollisionLayerRunner;

// A named kind of collision shape of an object class.
class CollisionLayer : public NamedItem<CollisionLayer, CollisionLayerRunner>
{
public:
    ~CollisionLayer() override;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::CollisionLayer)
TAVIK_ARCHIVE_BUILT(Tavik::CollisionLayer)

#endif
