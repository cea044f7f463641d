/*
 * Emits the two-field panel's code for TemporaryVar, declared extern in the header.
 */
#include "editor/items/TemporaryVarView.h"

#include "editor/items/NameValueItemViewImpl.h"

namespace Tavik {

template class NameValueItemView<TemporaryVar, TemporaryVarStartValue>;

} // namespace Tavik
