#ifndef TAVIK_SOUNDPLAY_H
#define TAVIK_SOUNDPLAY_H

#include "runtime/InstanceId.h"

namespace Tavik {

// The sound that one instance's current step plays.
class SoundPlay
{
public:
    InstanceId instance = 0;
    // Global sound index: position in SceneRunner::getAllSoundRunners.
    int sound = 0;
};

} // namespace Tavik

#endif
