#ifndef TAVIK_SYSTEMINSTANCE_H
#define TAVIK_SYSTEMINSTANCE_H

#include "foundation/List.h"
#include "runtime/ObjectInSystemConnection.h"

namespace Tavik {

// The live input system of a scene.
class SystemInstance
{
public:
    SystemInstance() = default;
    SystemInstance(SystemInstance const&) = delete;
    SystemInstance& operator=(SystemInstance const&) = delete;
    ~SystemInstance() = default;

    // Owned, in registration order.
    My::List<ObjectInSystemConnection> objectInSystemConnections;
};

} // namespace Tavik

#endif
