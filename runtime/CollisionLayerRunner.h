#ifndef TAVIK_COLLISIONLAYERRUNNER_H
#define TAVIK_COLLISIONLAYERRUNNER_H

#include "foundation/Owner.h"
#include "runtime/NameStringRunner.h"

namespace Tavik {

// A collision layer of an object; only the count of them matters at run time.
class CollisionLayerRunner
{
public:
    CollisionLayerRunner() = default;
    virtual ~CollisionLayerRunner() = default;
    virtual void work() {}

    My::Owner<NameStringRunner> name;
};

} // namespace Tavik

#endif
