/*
 * Gives the port's work an empty body: calling it changes nothing.
 */
#include "runtime/PropertyPortRunner.h"

namespace Tavik {

void PropertyPortRunner::work() const {}

} // namespace Tavik
