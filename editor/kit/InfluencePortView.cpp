/*
 * Explicitly instantiates the name-only item view for influence ports.
 */
#include "editor/kit/InfluencePortView.h"

#include "editor/kit/NameItemViewImpl.h"

namespace Tavik {

template class NameItemView<InfluencePort>;

} // namespace Tavik
