/*
 * Compiles the name panel's members for CollisionLayer in one place.
 */
#include "editor/items/CollisionLayerView.h"

#include "editor/items/NameItemViewImpl.h"

namespace Tavik {

template class NameItemView<CollisionLayer>;

} // namespace Tavik
