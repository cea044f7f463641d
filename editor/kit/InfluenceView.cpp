/*
 * Explicitly instantiates the name-and-value item view for influences.
 */
#include "editor/kit/InfluenceView.h"

#include "editor/kit/NameValueItemViewImpl.h"

namespace Tavik {

template class NameValueItemView<Influence, InfluenceOtherReceivedValue>;

} // namespace Tavik
