/*
 * Copies the stored colour through a pointer that must not be null.
 */
#include "runtime/ColorRunner.h"

namespace Tavik {

void ColorRunner::work(My::Color* out) const { *out = value; }

} // namespace Tavik
