#ifndef TAVIK_SYSTEMINPUTNAMES_H
#define TAVIK_SYSTEMINPUTNAMES_H

#include "foundation/List.h"

#include <string>

namespace Tavik {

// The 416 names under which system registrations read one step's input: the
// pointer, three names per mouse button, then three per key position. Name k
// is input value k of the system runner.
constexpr unsigned int systemInputCount = 416;

My::List<std::string> const& systemInputNames();

} // namespace Tavik

#endif
