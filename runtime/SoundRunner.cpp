/*
 * Derives a sound's length in frames from its data size, dropping an incomplete last frame.
 */
#include "runtime/SoundRunner.h"

namespace Tavik {

int SoundRunner::getFrameCount() const
{
    // Non-positive formats count as no frames, which also keeps the divisions below from dividing
    // by zero.
    if (channelCount <= 0 || sampleSize <= 0)
        return 0;
    return static_cast<int>(samples.getSize() / static_cast<unsigned long>(channelCount) /
                            static_cast<unsigned long>(sampleSize));
}

} // namespace Tavik
