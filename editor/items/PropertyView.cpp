/*
 * Emits the two-field panel's code for Property, declared extern in the header.
 */
#include "editor/items/PropertyView.h"

#include "editor/items/NameValueItemViewImpl.h"

namespace Tavik {

template class NameValueItemView<Property, PropertyValue>;

} // namespace Tavik
