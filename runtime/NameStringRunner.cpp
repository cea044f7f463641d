/*
 * Copies the stored name over whatever the caller's string held.
 */
#include "runtime/NameStringRunner.h"

namespace Tavik {

void NameStringRunner::work(std::string* out) const { *out = value; }

} // namespace Tavik
