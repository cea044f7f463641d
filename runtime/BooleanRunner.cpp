/*
 * Copies the stored boolean through a pointer that must not be null.
 */
#include "runtime/BooleanRunner.h"

namespace Tavik {

void BooleanRunner::work(bool* out) const { *out = value; }

} // namespace Tavik
