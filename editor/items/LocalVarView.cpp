/*
 * Compiles the name-and-value panel for LocalVar and its start value.
 */
#include "editor/items/LocalVarView.h"

#include "editor/items/NameValueItemViewImpl.h"

namespace Tavik {

template class NameValueItemView<LocalVar, LocalVarStartValue>;

} // namespace Tavik
