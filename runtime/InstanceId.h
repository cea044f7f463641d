#ifndef TAVIK_INSTANCEID_H
#define TAVIK_INSTANCEID_H

#include <cstdint>

namespace Tavik {

class ObjectInstance;

// An object instance is identified by its address for its whole life, so the
// id must hold a full pointer.
using InstanceId = std::uintptr_t;

inline InstanceId getInstanceId(ObjectInstance const* instance)
{
    return reinterpret_cast<InstanceId>(instance);
}

} // namespace Tavik

#endif
