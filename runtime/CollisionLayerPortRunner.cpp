/*
 * Defines the port's work as a no-op that subclasses can override.
 */
#include "runtime/CollisionLayerPortRunner.h"

namespace Tavik {

void CollisionLayerPortRunner::work() const {}

} // namespace Tavik
