/*
 * Emits the name panel's code for the CollisionLayerPort model class.
 */
#include "editor/kit/CollisionLayerPortView.h"

#include "editor/kit/NameItemViewImpl.h"

namespace Tavik {

template class NameItemView<CollisionLayerPort>;

} // namespace Tavik
