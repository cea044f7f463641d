/*
 * Instantiates the name panel for InfluencePort, once.
 */
#include "editor/items/InfluencePortView.h"

#include "editor/items/NameItemViewImpl.h"

namespace Tavik {

template class NameItemView<InfluencePort>;

} // namespace Tavik
