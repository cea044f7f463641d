#ifndef TAVIK_VOLUMECHANGE_H
#define TAVIK_VOLUMECHANGE_H

#include "runtime/InstanceId.h"

namespace Tavik {

// The sound volume of one live instance, passed on unclamped.
class VolumeChange
{
public:
    InstanceId instance = 0;
    double volume = 0.0;
};

} // namespace Tavik

#endif
