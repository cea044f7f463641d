/*
 * Evaluates a generic parameter's default expression straight into the caller's result.
 */
#include "runtime/GenericParamRunner.h"

namespace Tavik {

void GenericParamRunner::work(double* result) const { defaultValue.get()->work(result, nullptr, nullptr); }

} // namespace Tavik
