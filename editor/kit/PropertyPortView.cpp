/*
 * Compiles NameItemView's members for PropertyPort once, in this unit.
 */
#include "editor/kit/PropertyPortView.h"

#include "editor/kit/NameItemViewImpl.h"

namespace Tavik {

template class NameItemView<PropertyPort>;

} // namespace Tavik
