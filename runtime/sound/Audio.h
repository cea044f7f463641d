#ifndef TAVIK_AUDIO_H
#define TAVIK_AUDIO_H

#include <cstddef>
#include <memory>
#include <string>

// The sound layer: decoding of sound files into raw frames, and playback of
// such frames on the default output device.
//
// Device, SampleBuffer and OutputStream are shared handles: copying one adds a
// reference, and the object goes with its last reference. An empty handle is
// valid and every operation on it does nothing, so a machine without a sound
// device runs silently. Releasing the last reference to a stream ends its sound.
namespace Tavik {
namespace Audio {

namespace detail {
struct DeviceState;
struct BufferState;
struct StreamState;
struct Access;
} // namespace detail

// The values are those stored by callers that keep a format as a number.
enum class SampleFormat
{
    Unsigned8 = 0, // one byte a sample, 128 is silence
    Signed16 = 1   // two bytes a sample, little-endian
};

// Bytes in one sample of the format.
int sampleSizeOf(SampleFormat format);

// Raw interleaved frames with their format, held in memory. Immutable.
class SampleBuffer
{
public:
    SampleBuffer() = default; // empty

    explicit operator bool() const { return state != nullptr; }

    int getChannelCount() const;
    int getSampleRate() const;
    SampleFormat getFormat() const;
    void getFormat(int& channelCount, int& sampleRate, SampleFormat& format) const;
    int getSampleSize() const;
    // Length in frames.
    int getLength() const;
    // getLength() * getChannelCount() * getSampleSize() bytes; null when empty.
    void const* getSamples() const;
    std::size_t getByteCount() const;

private:
    friend struct detail::Access;
    explicit SampleBuffer(std::shared_ptr<detail::BufferState> state) : state(std::move(state)) {}

    std::shared_ptr<detail::BufferState> state;
};

// Copies frameCount whole frames from samples. Gives an empty handle when the
// arguments describe no valid block: a channel count below 1, a rate below 1, a
// negative frame count, an unknown format, a block beyond the int range, or no
// samples for a positive frame count. Zero frames give a valid silent buffer.
SampleBuffer createSampleBuffer(void const* samples, int frameCount, int channelCount, int sampleRate,
                                SampleFormat format);

// The whole frames of a byte block (a trailing part of a frame is left out);
// empty under the same conditions as createSampleBuffer.
SampleBuffer createSampleBufferFromBytes(void const* bytes, std::size_t byteCount, int channelCount,
                                         int sampleRate, SampleFormat format);

// Decodes a whole sound file (the format is detected from its content). 8-bit
// sources give Unsigned8 frames, every other source Signed16; channel count
// and rate are those of the file. Throws My::Exception when the file cannot
// be read or decoded.
SampleBuffer decodeFile(std::string const& path);
// The same for a file image held in memory.
SampleBuffer decodeMemory(void const* data, std::size_t size);

// One playing of a sample buffer on a device, from its start.
class OutputStream
{
public:
    OutputStream() = default; // empty: plays nothing

    explicit operator bool() const { return state != nullptr; }

    // Starts the sound from its beginning; a sound already playing goes on.
    void play();
    // Ends the sound; a later play() starts it from the beginning.
    void stop();
    bool isPlaying() const;
    // 0 silent to 1 full; values outside are clamped, NaN counts as 0.
    void setVolume(float volume);
    float getVolume() const;

private:
    friend struct detail::Access;
    explicit OutputStream(std::shared_ptr<detail::StreamState> state) : state(std::move(state)) {}

    std::shared_ptr<detail::StreamState> state;
};

// The default output device. All open handles share one device, which closes
// when the last device, buffer or stream that uses it is released.
class Device
{
public:
    Device() = default; // no device

    // Opens the default output device; an empty handle when there is none.
    static Device open();

    explicit operator bool() const { return state != nullptr; }
    bool isOpen() const { return state != nullptr; }
    // The device's name, or "no device".
    std::string describe() const;

    // A stopped stream of the buffer at volume 1. Empty when there is no
    // device, no buffer, the buffer's channel count is neither 1 nor 2, or the
    // device has no room for another sound.
    OutputStream openStream(SampleBuffer const& buffer) const;

private:
    friend struct detail::Access;
    explicit Device(std::shared_ptr<detail::DeviceState> state) : state(std::move(state)) {}

    std::shared_ptr<detail::DeviceState> state;
};

} // namespace Audio
} // namespace Tavik

#endif
