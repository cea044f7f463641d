/*
 * Holds the one explicit instantiation of the name panel for CollisionLayerPort.
 */
#include "editor/items/CollisionLayerPortView.h"

#include "editor/items/NameItemViewImpl.h"

namespace Tavik {

template class NameItemView<CollisionLayerPort>;

} // namespace Tavik
