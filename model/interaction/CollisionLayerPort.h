#ifndef TAVIK_COLLISIONLAYERPORT_H
#define TAVIK_COLLISIONLAYERPORT_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/NamedItem.h"

namespace Tavik {

class CollisionLayerPortRunner;

// A collision layer that an interaction expects from each object taking part.
class CollisionLayerPort : public NamedItem<CollisionLayerPort, CollisionLayerPortRunner>
{
public:
    ~CollisionLayerPort() override;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::CollisionLayerPort)
TAVIK_ARCHIVE_BUILT(Tavik::CollisionLayerPort)

#endif
