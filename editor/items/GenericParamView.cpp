/*
 * Compiles the name-and-value panel for GenericParam and its default value.
 */
#include "editor/items/GenericParamView.h"

#include "editor/items/NameValueItemViewImpl.h"

namespace Tavik {

template class NameValueItemView<GenericParam, GenericParamDefaultValue>;

} // namespace Tavik
