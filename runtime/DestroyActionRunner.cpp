/*
 * Ends an instance by raising its flag, leaving the object itself in place.
 */
#include "runtime/DestroyActionRunner.h"

#include "runtime/ObjectInstance.h"

namespace Tavik {

void DestroyActionRunner::work(ObjectInstance* instance) { instance->destroyed = true; }

// Bypasses the base version, so the scope is not reloaded.
void DestroyActionRunner::work(ObjectInstance* instance, ObjectScope&) { work(instance); }

} // namespace Tavik
