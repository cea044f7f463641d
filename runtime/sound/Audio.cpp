/*
 * Plays sample buffers through OpenAL behind handles that share reference-counted state.
 * createSampleBuffer checks the format and copies the bytes, Device::open makes or reuses the one
 * shared device, and openStream uploads the buffer there and attaches a source for OutputStream to
 * control. A stream keeps its device and buffer alive, and an uploaded buffer keeps its device
 * alive. A failed creation gives an empty handle, whose methods do nothing or return a neutral
 * value. Work on sources and buffers first takes alLock, then makes the device's context current.
 */
#include "runtime/sound/Audio.h"
#include "runtime/sound/AudioState.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <cstring>
#include <mutex>

namespace Tavik {
namespace Audio {
namespace detail {

namespace {

// OpenAL keeps one current context per process; every use of it goes through
// this lock so that handles may be released from any thread.
std::recursive_mutex& alLock()
{
    // Recursive so that a device released inside upload, where the lock is already held, can lock
    // again in its destructor.
    static std::recursive_mutex mutex;
    return mutex;
}

bool hostIsLittleEndian()
{
    // A little-endian host stores the low byte of 1 first, so the first byte in memory is 1.
    unsigned short const probe = 1;
    unsigned char first;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

} // namespace

struct DeviceState
{
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;
    bool directChannels = false;

    // Call with alLock held: the current context is shared by the whole process, and another
    // thread could switch it before the OpenAL calls that follow.
    void makeCurrent() const
    {
        if (alcGetCurrentContext() != context)
            alcMakeContextCurrent(context);
    }

    ~DeviceState()
    {
        std::lock_guard<std::recursive_mutex> lock(alLock());
        // A context must not be current when it is destroyed, and it must be gone before its
        // device can close.
        if (alcGetCurrentContext() == context)
            alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }
};

namespace {

// The one device all handles share while any of them lives.
std::weak_ptr<DeviceState>& sharedDevice()
{
    // Weak, so this entry does not itself keep the device open; once the last owner is gone, the
    // next Device::open starts a new one.
    static std::weak_ptr<DeviceState> device;
    return device;
}

} // namespace

struct StreamState
{
    // Declared in this order so that the source goes first, then the buffer's
    // reference, then the device's.
    std::shared_ptr<DeviceState> device;
    std::shared_ptr<BufferState> buffer;
    ALuint source = 0;
    float volume = 1.0f;

    ~StreamState()
    {
        // A stream over an empty buffer, or one whose opening failed early, has no source to free.
        if (source == 0)
            return;
        std::lock_guard<std::recursive_mutex> lock(alLock());
        device->makeCurrent();
        alSourceStop(source);
        // Detaching comes before the buffer's reference is dropped, since OpenAL refuses to delete
        // a buffer that a source still uses.
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }
};

BufferState::~BufferState()
{
    // A buffer that was not uploaded has no alDevice to make current.
    if (alBuffer == 0)
        return;
    std::lock_guard<std::recursive_mutex> lock(alLock());
    alDevice->makeCurrent();
    alDeleteBuffers(1, &alBuffer);
    // alDevice is released after this body, so the context outlives the buffer.
}

// Returns the size in bytes of the given frames. Zero frames are valid, so ok is what tells a size
// of 0 from a refusal, which returns 0 too.
std::size_t byteCountOf(int frameCount, int channelCount, SampleFormat format, bool& ok)
{
    ok = false;
    if (frameCount < 0 || channelCount < 1)
        return 0;
    if (format != SampleFormat::Unsigned8 && format != SampleFormat::Signed16)
        return 0;
    std::size_t const frameSize = std::size_t(channelCount) * std::size_t(sampleSizeOf(format));
    // Dividing the limit avoids a product that could overflow: for stereo 16-bit, frameSize is 4
    // and frameCount may reach maxByteCount / 4. frameSize is at least 1 here.
    if (frameSize > maxByteCount || std::size_t(frameCount) > maxByteCount / frameSize)
        return 0;
    ok = true;
    return std::size_t(frameCount) * frameSize;
}

SampleBuffer adoptSamples(std::vector<unsigned char> bytes, int frameCount, int channelCount, int sampleRate,
                          SampleFormat format)
{
    bool ok = false;
    std::size_t const byteCount = byteCountOf(frameCount, channelCount, format, ok);
    // The size must match exactly, as upload relies on whole frames: 10 stereo 16-bit frames need
    // 40 bytes, no more and no fewer.
    if (!ok || sampleRate < 1 || bytes.size() != byteCount)
        return SampleBuffer();
    auto state = std::make_shared<BufferState>();
    state->bytes = std::move(bytes);
    state->frameCount = frameCount;
    state->channelCount = channelCount;
    state->sampleRate = sampleRate;
    state->format = format;
    return Access::buffer(std::move(state));
}

namespace {

ALenum alFormatOf(BufferState const& buffer)
{
    // Anything but one channel is treated as stereo, so callers must let only 1 or 2 channels
    // through, as openStream does.
    bool const wide = buffer.format == SampleFormat::Signed16;
    if (buffer.channelCount == 1)
        return wide ? AL_FORMAT_MONO16 : AL_FORMAT_MONO8;
    return wide ? AL_FORMAT_STEREO16 : AL_FORMAT_STEREO8;
}

// Gives the buffer a device copy of its frames on the device; false when
// OpenAL refuses. Called with the lock held and the device current.
bool upload(BufferState& buffer, std::shared_ptr<DeviceState> const& device)
{
    // Streams of the same buffer on one device share a single upload.
    if (buffer.alBuffer != 0 && buffer.alDevice == device)
        return true;
    if (buffer.alBuffer != 0) {
        // The buffer id belongs to the old device's context, so it must be deleted with that
        // context current.
        buffer.alDevice->makeCurrent();
        alDeleteBuffers(1, &buffer.alBuffer);
        buffer.alBuffer = 0;
        buffer.alDevice.reset();
        // Needed after the reset, which may destroy the old device and leave no context current.
        device->makeCurrent();
    }
    // Clears any earlier error, so that the check below reports on this call alone.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR)
        return false;
    unsigned char const* data = buffer.bytes.data();
    std::vector<unsigned char> swapped;
    // The stored 16-bit samples are little-endian while OpenAL reads the host's order. A
    // big-endian host swaps a copy and leaves the buffer's own bytes as they are.
    if (buffer.format == SampleFormat::Signed16 && !hostIsLittleEndian()) {
        swapped = buffer.bytes;
        for (std::size_t i = 0; i + 1 < swapped.size(); i += 2)
            std::swap(swapped[i], swapped[i + 1]);
        data = swapped.data();
    }
    // The byte count is a whole number of frames by construction.
    alBufferData(id, alFormatOf(buffer), data, ALsizei(buffer.bytes.size()), buffer.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        return false;
    }
    // Recorded only after success, so a non-zero alBuffer stands for a filled buffer and alDevice
    // for its owner.
    buffer.alBuffer = id;
    buffer.alDevice = device;
    return true;
}

// Limits a gain to 0 through 1: -0.5 gives 0 and 1.5 gives 1.
float clampVolume(float volume)
{
    if (!(volume > 0.0f)) // NaN included
        return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

} // namespace

} // namespace detail

using detail::Access;
using detail::alLock;

int sampleSizeOf(SampleFormat format) { return format == SampleFormat::Signed16 ? 2 : 1; }

// ---------------------------------------------------------------- SampleBuffer

int SampleBuffer::getChannelCount() const { return state ? state->channelCount : 0; }

int SampleBuffer::getSampleRate() const { return state ? state->sampleRate : 0; }

// An empty handle also answers Unsigned8; its sample size of 0 tells it apart from a real 8-bit
// buffer.
SampleFormat SampleBuffer::getFormat() const { return state ? state->format : SampleFormat::Unsigned8; }

void SampleBuffer::getFormat(int& channelCount, int& sampleRate, SampleFormat& format) const
{
    channelCount = getChannelCount();
    sampleRate = getSampleRate();
    format = getFormat();
}

int SampleBuffer::getSampleSize() const { return state ? sampleSizeOf(state->format) : 0; }

int SampleBuffer::getLength() const { return state ? state->frameCount : 0; }

void const* SampleBuffer::getSamples() const
{
    // A valid buffer of zero frames gives null as well, so null does not prove an empty handle.
    return state && !state->bytes.empty() ? state->bytes.data() : nullptr;
}

std::size_t SampleBuffer::getByteCount() const { return state ? state->bytes.size() : 0; }

SampleBuffer createSampleBuffer(void const* samples, int frameCount, int channelCount, int sampleRate,
                                SampleFormat format)
{
    bool ok = false;
    std::size_t const byteCount = detail::byteCountOf(frameCount, channelCount, format, ok);
    // Null samples are accepted for zero frames and give a valid buffer of length 0.
    if (!ok || (byteCount > 0 && samples == nullptr))
        return SampleBuffer();
    auto const* bytes = static_cast<unsigned char const*>(samples);
    // The bytes are copied, so the caller may free its memory afterwards.
    return detail::adoptSamples(std::vector<unsigned char>(bytes, bytes + byteCount), frameCount,
                                channelCount, sampleRate, format);
}

SampleBuffer createSampleBufferFromBytes(void const* bytes, std::size_t byteCount, int channelCount,
                                         int sampleRate, SampleFormat format)
{
    // Checked before the division below, which zero channels would break.
    if (channelCount < 1 || (format != SampleFormat::Unsigned8 && format != SampleFormat::Signed16))
        return SampleBuffer();
    // Rounds down to whole frames: 10 bytes of stereo 16-bit give 2 frames, and the last 2 bytes
    // are left out.
    std::size_t const frames = byteCount / std::size_t(channelCount) / std::size_t(sampleSizeOf(format));
    // Bounds the count before it is narrowed to int; byteCountOf then applies the limit in bytes.
    if (frames > detail::maxByteCount)
        return SampleBuffer();
    return createSampleBuffer(bytes, int(frames), channelCount, sampleRate, format);
}

// ---------------------------------------------------------------- OutputStream

void OutputStream::play()
{
    // Streams over empty buffers have no source, so playing them does nothing.
    if (!state || state->source == 0)
        return;
    std::lock_guard<std::recursive_mutex> lock(alLock());
    state->device->makeCurrent();
    ALint sourceState = AL_STOPPED;
    alGetSourcei(state->source, AL_SOURCE_STATE, &sourceState);
    // alSourcePlay would restart a playing source from the beginning, so one that is still running
    // is left alone. A finished one plays again.
    if (sourceState != AL_PLAYING)
        alSourcePlay(state->source);
}

void OutputStream::stop()
{
    if (!state || state->source == 0)
        return;
    std::lock_guard<std::recursive_mutex> lock(alLock());
    state->device->makeCurrent();
    alSourceStop(state->source);
}

bool OutputStream::isPlaying() const
{
    if (!state || state->source == 0)
        return false;
    std::lock_guard<std::recursive_mutex> lock(alLock());
    state->device->makeCurrent();
    // Preset so that a failed query reads as not playing.
    ALint sourceState = AL_STOPPED;
    alGetSourcei(state->source, AL_SOURCE_STATE, &sourceState);
    return sourceState == AL_PLAYING;
}

void OutputStream::setVolume(float volume)
{
    if (!state)
        return;
    // Stored even without a source, so getVolume returns what was set, after clamping.
    state->volume = detail::clampVolume(volume);
    if (state->source == 0)
        return;
    std::lock_guard<std::recursive_mutex> lock(alLock());
    state->device->makeCurrent();
    alSourcef(state->source, AL_GAIN, state->volume);
}

float OutputStream::getVolume() const { return state ? state->volume : 0.0f; }

// ---------------------------------------------------------------- Device

Device Device::open()
{
    // Held over both lookup and creation, so two threads cannot each open a device.
    std::lock_guard<std::recursive_mutex> lock(alLock());
    if (auto existing = detail::sharedDevice().lock())
        return Access::device(existing);

    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return Device(); // no sound card: silence
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        return Device();
    }
    auto state = std::make_shared<detail::DeviceState>();
    // From here on the state's destructor destroys the context and closes the device.
    state->device = device;
    state->context = context;
    char const* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    state->name = name ? name : "sound device";
    // The extension query below asks the current context, so this must come first.
    state->makeCurrent();
    // Stereo sounds go to the speakers as they are, not through the panner.
    state->directChannels = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
    detail::sharedDevice() = state;
    return Access::device(std::move(state));
}

std::string Device::describe() const { return state ? state->name : std::string("no device"); }

OutputStream Device::openStream(SampleBuffer const& buffer) const
{
    detail::BufferState* data = Access::state(buffer);
    // Buffers may have more channels, but only mono and stereo have a format in alFormatOf.
    if (!state || !data || (data->channelCount != 1 && data->channelCount != 2))
        return OutputStream();

    auto stream = std::make_shared<detail::StreamState>();
    stream->device = state;
    stream->buffer = Access::shared(buffer);
    // The stream is valid but has no source: play does nothing and isPlaying stays false.
    if (data->frameCount == 0)
        return Access::stream(std::move(stream)); // nothing to hear

    std::lock_guard<std::recursive_mutex> lock(alLock());
    state->makeCurrent();
    if (!detail::upload(*data, state))
        return OutputStream();
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return OutputStream(); // the device has no room for another sound
    stream->source = source;
    alSourcei(source, AL_BUFFER, ALint(data->alBuffer));
    // Sounds are not placed in space: heard as recorded, whatever the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcef(source, AL_GAIN, stream->volume);
    if (state->directChannels)
        alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    // OpenAL keeps the first error until it is read, so one check covers all the settings above.
    if (alGetError() != AL_NO_ERROR)
        return OutputStream(); // the stream's destructor frees the source
    return Access::stream(std::move(stream));
}

} // namespace Audio
} // namespace Tavik
