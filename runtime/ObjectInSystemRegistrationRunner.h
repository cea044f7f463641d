#ifndef TAVIK_OBJECTINSYSTEMREGISTRATIONRUNNER_H
#define TAVIK_OBJECTINSYSTEMREGISTRATIONRUNNER_H

#include "foundation/List.h"
#include "runtime/VarExprRunner.h"

namespace Tavik {

class SystemInstance;
class SystemRunner;

// A compiled registration of an object instance in the system. It owns the
// mapping expressions that its connection borrows.
class ObjectInSystemRegistrationRunner
{
public:
    ObjectInSystemRegistrationRunner() = default;
    ObjectInSystemRegistrationRunner(ObjectInSystemRegistrationRunner const&) = delete;
    ObjectInSystemRegistrationRunner& operator=(ObjectInSystemRegistrationRunner const&) = delete;
    virtual ~ObjectInSystemRegistrationRunner() = default;

    // Appends one connection to the system instance's connections.
    virtual void work(SystemInstance* instance);

    SystemRunner* systemRunner = nullptr;
    // Position of the registered object instance starter among the scene's.
    int objectInstanceStarterIndex = -1;
    // Per influence port of the object, over the 416 system input values.
    My::List<VarExprRunner> objectInfluencePortValueMapping;
};

} // namespace Tavik

#endif
