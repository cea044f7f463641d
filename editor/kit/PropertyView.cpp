/*
 * Compiles NameValueItemView's members for Property and PropertyValue once, here.
 */
#include "editor/kit/PropertyView.h"

#include "editor/kit/NameValueItemViewImpl.h"

namespace Tavik {

template class NameValueItemView<Property, PropertyValue>;

} // namespace Tavik
