/*
 * Explicitly instantiates the name-and-value item view for local variables.
 */
#include "editor/kit/LocalVarView.h"

#include "editor/kit/NameValueItemViewImpl.h"

namespace Tavik {

template class NameValueItemView<LocalVar, LocalVarStartValue>;

} // namespace Tavik
