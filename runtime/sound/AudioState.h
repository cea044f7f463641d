#ifndef TAVIK_AUDIO_STATE_H
#define TAVIK_AUDIO_STATE_H

// Internals shared by the sound layer's sources; not for its users.

#include "runtime/sound/Audio.h"

#include <climits>
#include <memory>
#include <vector>

namespace Tavik {
namespace Audio {
namespace detail {

// The largest sample block: sizes are ints for the model and for OpenAL.
constexpr std::size_t maxByteCount = INT_MAX;

struct BufferState
{
    std::vector<unsigned char> bytes;
    int frameCount = 0;
    int channelCount = 1;
    int sampleRate = 1;
    SampleFormat format = SampleFormat::Unsigned8;
    // The device copy, made for the first stream and tied to that device so
    // that the device outlives it.
    std::shared_ptr<DeviceState> alDevice;
    unsigned int alBuffer = 0;

    ~BufferState();
};

struct Access
{
    static SampleBuffer buffer(std::shared_ptr<BufferState> state) { return SampleBuffer(std::move(state)); }
    static BufferState* state(SampleBuffer const& buffer) { return buffer.state.get(); }
    static std::shared_ptr<BufferState> const& shared(SampleBuffer const& buffer) { return buffer.state; }
    static StreamState* state(OutputStream const& stream) { return stream.state.get(); }
    static OutputStream stream(std::shared_ptr<StreamState> state) { return OutputStream(std::move(state)); }
    static Device device(std::shared_ptr<DeviceState> state) { return Device(std::move(state)); }
    static std::shared_ptr<DeviceState> const& shared(Device const& device) { return device.state; }
};

// The byte count of frameCount frames, or 0 with ok false when the format is
// invalid or the block would exceed maxByteCount.
std::size_t byteCountOf(int frameCount, int channelCount, SampleFormat format, bool& ok);

// Adopts bytes that hold exactly frameCount frames of the given format.
SampleBuffer adoptSamples(std::vector<unsigned char> bytes, int frameCount, int channelCount, int sampleRate,
                          SampleFormat format);

} // namespace detail
} // namespace Audio
} // namespace Tavik

#endif
