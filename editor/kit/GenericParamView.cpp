/*
 * Explicitly instantiates the name-and-value item view for generic parameters.
 */
#include "editor/kit/GenericParamView.h"

#include "editor/kit/NameValueItemViewImpl.h"

namespace Tavik {

template class NameValueItemView<GenericParam, GenericParamDefaultValue>;

} // namespace Tavik
