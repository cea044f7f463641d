/*
 * Carries one owned name as its only data; its virtual work takes no arguments and does nothing by
 * default.
 */
#ifndef TAVIK_COLLISIONLAYERPORTRUNNER_H
#define TAVIK_COLLISIONLAYERPORTRUNNER_H

#include "runtime/NameStringRunner.h"

#include "foundation/Owner.h"

namespace Tavik {

class CollisionLayerPortRunner
{
public:
    CollisionLayerPortRunner() = default;
    virtual ~CollisionLayerPortRunner() = default;
    virtual void work() const;

    My::Owner<NameStringRunner> name;
};

} // namespace Tavik

#endif
