#include "model/scene/SystemInputNames.h"

#include "runtime/SystemRunner.h"

namespace Tavik {

static_assert(SystemRunner::inputValueCount == systemInputCount, "one name per system input value");

// The runtime's table: names and input values cannot drift apart.
// Made once: every system registration reads them at each check and compile.
My::List<std::string> const& systemInputNames()
{
    static My::List<std::string> const names = SystemRunner::getInputNames();
    return names;
}

} // namespace Tavik
