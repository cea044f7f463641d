/*
 * Gives the port's virtual work call an empty body, so it changes nothing.
 */
#include "runtime/InfluencePortRunner.h"

namespace Tavik {

void InfluencePortRunner::work() const {}

} // namespace Tavik
