#ifndef TAVIK_SCENESOUNDPLAYER_H
#define TAVIK_SCENESOUNDPLAYER_H

#include "foundation/List.h"
#include "runtime/InstanceId.h"
#include "runtime/sound/Audio.h"

#include <map>
#include <vector>

namespace Tavik {

class SceneOutput;
class SoundRunner;

// The sounds of a running scene: one sample buffer per sound, by global sound
// index, and at most one stream per object instance, keyed by instance id.
// Without an output device it does nothing and the scene runs silently.
class SceneSoundPlayer
{
public:
    SceneSoundPlayer() = default;
    SceneSoundPlayer(SceneSoundPlayer const&) = delete;
    SceneSoundPlayer& operator=(SceneSoundPlayer const&) = delete;
    ~SceneSoundPlayer();

    // Opens the default device and, when there is one, makes one buffer per
    // sound runner in the given order.
    void open(My::List<SoundRunner*> const& soundRunners);

    bool hasDevice() const { return bool(audioDevice); }

    // Ends the sounds of the destroyed instances, starts the requested sounds
    // (a sound already playing for the instance starts again from its
    // beginning), then sets every instance's volume. Throws My::Exception
    // "Could not read the sound data!" for a sound that has no buffer; the
    // requests handled before it stay done.
    void apply(SceneOutput const& output);

    // Releases the streams, then the device, then the buffers.
    void close();

    // The stream of an instance; empty when it has none.
    Audio::OutputStream getStream(InstanceId instance) const;
    std::size_t getStreamCount() const { return outputStreams.size(); }
    std::size_t getSampleBufferCount() const { return sampleBuffers.size(); }

private:
    // Declared so that destruction releases streams, device, then buffers.
    std::vector<Audio::SampleBuffer> sampleBuffers;
    Audio::Device audioDevice;
    std::map<InstanceId, Audio::OutputStream> outputStreams;
};

// The sample buffer of a sound runner's bytes: whole frames only; empty when
// its channel count or sample size cannot describe a frame. A runner without
// samples gives a valid silent buffer.
Audio::SampleBuffer makeSampleBuffer(SoundRunner const& sound);

} // namespace Tavik

#endif
