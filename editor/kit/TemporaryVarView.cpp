/*
 * Compiles NameValueItemView's members for TemporaryVar and TemporaryVarStartValue once, here.
 */
#include "editor/kit/TemporaryVarView.h"

#include "editor/kit/NameValueItemViewImpl.h"

namespace Tavik {

template class NameValueItemView<TemporaryVar, TemporaryVarStartValue>;

} // namespace Tavik
