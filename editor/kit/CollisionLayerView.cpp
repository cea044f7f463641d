/*
 * Emits the name panel's code for the CollisionLayer model class.
 */
#include "editor/kit/CollisionLayerView.h"

#include "editor/kit/NameItemViewImpl.h"

namespace Tavik {

template class NameItemView<CollisionLayer>;

} // namespace Tavik
