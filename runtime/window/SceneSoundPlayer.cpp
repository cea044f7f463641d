/*
 * Turns a scene's sound requests into audio streams. open() makes the buffers once, and apply()
 * then runs for each reported output, looking buffers up by sound index and streams up by instance
 * id. Within one output the order is fixed: destroyed instances, new plays, then volume changes.
 */
#include "runtime/window/SceneSoundPlayer.h"

#include "foundation/Exception.h"
#include "runtime/SceneOutput.h"
#include "runtime/SoundRunner.h"

#include <climits>
#include <unordered_map>

namespace Tavik {

Audio::SampleBuffer makeSampleBuffer(SoundRunner const& sound)
{
    if (sound.channelCount < 1 || sound.sampleSize < 1)
        return Audio::SampleBuffer();
    // Integer division drops an incomplete last frame: 10 bytes with 2 channels of 2 bytes give 10
    // / 2 / 2 = 2 frames, and the last 2 bytes are not used.
    unsigned long const frames = sound.samples.getSize() / static_cast<unsigned long>(sound.channelCount) /
                                 static_cast<unsigned long>(sound.sampleSize);
    if (frames > static_cast<unsigned long>(INT_MAX))
        return Audio::SampleBuffer();
    Audio::SampleFormat const format =
        sound.sampleSize == 1 ? Audio::SampleFormat::Unsigned8 : Audio::SampleFormat::Signed16;
    // A zero-byte sound has no data pointer; it still makes a (silent) buffer.
    return Audio::createSampleBuffer(frames > 0 ? sound.samples.getData() : nullptr, static_cast<int>(frames),
                                     sound.channelCount, sound.sampleRate, format);
}

SceneSoundPlayer::~SceneSoundPlayer() { close(); }

void SceneSoundPlayer::open(My::List<SoundRunner*> const& soundRunners)
{
    audioDevice = Audio::Device::open();
    if (!audioDevice)
        return;
    // A null runner still gets an empty entry, so that later buffers keep the index that
    // play.sound refers to.
    for (unsigned int i = 0; i < soundRunners.getSize(); ++i)
        sampleBuffers.push_back(soundRunners[i] ? makeSampleBuffer(*soundRunners[i]) : Audio::SampleBuffer());
}

void SceneSoundPlayer::apply(SceneOutput const& output)
{
    if (!audioDevice)
        return;
    for (unsigned int i = 0; i < output.destroyedInstances.getSize(); ++i)
        outputStreams.erase(output.destroyedInstances[i]);
    // Filled only when something is to be played. If an instance has several changes the last one
    // wins, which matches the result of the loop at the end.
    std::unordered_map<InstanceId, double> volumes;
    if (!output.soundPlays.isEmpty())
        for (unsigned int i = 0; i < output.volumeChanges.getSize(); ++i)
            volumes[output.volumeChanges[i].instance] = output.volumeChanges[i].volume;
    for (unsigned int i = 0; i < output.soundPlays.getSize(); ++i) {
        SoundPlay const& play = output.soundPlays[i];
        if (play.sound < 0 || static_cast<std::size_t>(play.sound) >= sampleBuffers.size() ||
            !sampleBuffers[static_cast<std::size_t>(play.sound)])
            throw My::Exception("Could not read the sound data!");
        // Creates an empty entry for an instance that has no stream yet. An existing stream is
        // stopped before it is replaced, so the instance never sounds twice.
        Audio::OutputStream& stream = outputStreams[play.instance];
        if (stream)
            stream.stop();
        stream = audioDevice.openStream(sampleBuffers[static_cast<std::size_t>(play.sound)]);
        // A new stream starts at full volume: give it the instance's volume
        // before it sounds, not a moment after.
        auto const volume = volumes.find(play.instance);
        if (volume != volumes.end())
            stream.setVolume(static_cast<float>(volume->second));
        stream.play();
    }
    // Also reaches streams started by earlier outputs. A change for an instance without a stream
    // is dropped, not kept for a later play.
    for (unsigned int i = 0; i < output.volumeChanges.getSize(); ++i) {
        VolumeChange const& change = output.volumeChanges[i];
        auto const found = outputStreams.find(change.instance);
        if (found != outputStreams.end() && found->second)
            found->second.setVolume(static_cast<float>(change.volume));
    }
}

void SceneSoundPlayer::close()
{
    outputStreams.clear();
    audioDevice = Audio::Device();
    sampleBuffers.clear();
}

Audio::OutputStream SceneSoundPlayer::getStream(InstanceId instance) const
{
    auto const found = outputStreams.find(instance);
    return found == outputStreams.end() ? Audio::OutputStream() : found->second;
}

} // namespace Tavik
