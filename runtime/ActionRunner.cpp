#include "runtime/ActionRunner.h"

namespace Tavik {

void ActionRunner::work(ObjectInstance*) {}

} // namespace Tavik
