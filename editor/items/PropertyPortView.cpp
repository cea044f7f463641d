/*
 * Emits the name panel's code for PropertyPort, declared extern in the header.
 */
#include "editor/items/PropertyPortView.h"

#include "editor/items/NameItemViewImpl.h"

namespace Tavik {

template class NameItemView<PropertyPort>;

} // namespace Tavik
