/*
 * Compiles the name-and-value panel for Influence and its other received value.
 */
#include "editor/items/InfluenceView.h"

#include "editor/items/NameValueItemViewImpl.h"

namespace Tavik {

template class NameValueItemView<Influence, InfluenceOtherReceivedValue>;

} // namespace Tavik
