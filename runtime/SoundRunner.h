#ifndef TAVIK_SOUNDRUNNER_H
#define TAVIK_SOUNDRUNNER_H

#include "foundation/Blob.h"
#include "foundation/Owner.h"
#include "runtime/NameStringRunner.h"

namespace Tavik {

// A sound's samples with their format: interleaved whole frames of
// channelCount samples, unsigned 8-bit or signed 16-bit.
class SoundRunner
{
public:
    SoundRunner() = default;
    virtual ~SoundRunner() = default;
    virtual void work() {}

    int getFrameCount() const;

    My::Owner<NameStringRunner> name;
    int channelCount = 1;
    int sampleRate = 8000;
    int sampleSize = 1;
    My::Blob samples;
};

} // namespace Tavik

#endif
