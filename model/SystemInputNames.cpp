#include "model/SystemInputNames.h"

#include "runtime/SystemRunner.h"

namespace Tavik {

static_assert(SystemRunner::inputValueCount == systemInputCount, "one name per system input value");

// The runtime's table: names and input values cannot drift apart.
My::List<std::string> systemInputNames() { return SystemRunner::getInputNames(); }

} // namespace Tavik
