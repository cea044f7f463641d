/*
 * Sound files and memory images are opened through libsndfile and decoded into one block of raw
 * frames. Both entry points build a message prefix, open a library handle, hand it to a guard that
 * closes it, and pass it to one shared read loop. For memory input, libsndfile calls back into a
 * small set of functions that keep a read position over the caller's bytes. The loop pulls frames
 * as 16-bit samples, converts them to the output format and gives the finished block to
 * adoptSamples; each failure leaves as My::Exception carrying the prefix.
 */
#include "runtime/sound/Audio.h"
#include "runtime/sound/AudioState.h"

#include "foundation/Exception.h"
#include "foundation/ReadFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace Tavik {
namespace Audio {

namespace {

// Owns an open libsndfile handle, so it is closed even when decoding throws. Callers test for null
// first, and copying is deleted because a second owner would close the handle twice.
class SoundFile
{
public:
    explicit SoundFile(SNDFILE* file) : file(file) {}
    ~SoundFile() { sf_close(file); }
    SoundFile(SoundFile const&) = delete;
    SoundFile& operator=(SoundFile const&) = delete;

    SNDFILE* get() const { return file; }

private:
    SNDFILE* file;
};

// Reads every frame of an open file. 8-bit sources stay 8-bit (unsigned);
// everything else becomes signed 16-bit little-endian.
SampleBuffer decodeAll(SNDFILE* file, SF_INFO const& info, std::string const& what)
{
    if (info.channels < 1)
        throw My::Exception(what + ": no channels.");
    if (info.samplerate < 1)
        throw My::Exception(what + ": invalid sample rate.");
    int const subtype = info.format & SF_FORMAT_SUBMASK;
    SampleFormat const format = subtype == SF_FORMAT_PCM_U8 || subtype == SF_FORMAT_PCM_S8
                                    ? SampleFormat::Unsigned8
                                    : SampleFormat::Signed16;
    std::size_t const sampleSize = std::size_t(sampleSizeOf(format));
    std::size_t const channels = std::size_t(info.channels);

    std::vector<unsigned char> bytes;
    // sf_readf_short counts in frames, so the chunk needs room for one short per channel in each
    // of its 4096 frames.
    std::vector<short> chunk(channels * 4096);
    sf_count_t const chunkFrames = sf_count_t(chunk.size() / channels);
    std::size_t frames = 0;
    for (;;) {
        sf_count_t const read = sf_readf_short(file, chunk.data(), chunkFrames);
        if (read <= 0)
            break;
        std::size_t const count = std::size_t(read) * channels;
        // Tested before the block grows. It also bounds the frame count, so the narrowing to int
        // further down loses nothing: at 4 bytes a frame (stereo, 16-bit) the limit is 536870911
        // frames.
        if ((frames + std::size_t(read)) * channels * sampleSize > detail::maxByteCount)
            throw My::Exception(what + ": the sound is too long.");
        std::size_t const at = bytes.size();
        bytes.resize(at + count * sampleSize);
        unsigned char* out = bytes.data() + at;
        if (format == SampleFormat::Unsigned8) {
            // Keeps the high byte and moves the signed range to the unsigned one: -32768 becomes
            // 0, 0 becomes 128 and 32767 becomes 255.
            for (std::size_t i = 0; i < count; ++i)
                out[i] = static_cast<unsigned char>((chunk[i] >> 8) + 128);
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                // Splitting through an unsigned value fixes the byte order whatever the machine's
                // own: -2 is 0xFFFE and is stored as FE, FF.
                auto const value = static_cast<unsigned short>(chunk[i]);
                out[2 * i] = static_cast<unsigned char>(value & 0xff);
                out[2 * i + 1] = static_cast<unsigned char>(value >> 8);
            }
        }
        frames += std::size_t(read);
    }
    // The loop stops alike at the end of the data and on a read error; only this test tells them
    // apart.
    if (sf_error(file) != SF_ERR_NO_ERROR)
        throw My::Exception(what + ": " + sf_strerror(file));
    SampleBuffer buffer =
        detail::adoptSamples(std::move(bytes), int(frames), info.channels, info.samplerate, format);
    if (!buffer)
        throw My::Exception(what + ": unsupported sample layout.");
    return buffer;
}

// The user data behind the callbacks. It borrows the bytes, so they must outlive the library
// handle, and position stays between 0 and size.
struct MemoryFile
{
    unsigned char const* data;
    sf_count_t size;
    sf_count_t position;
};

sf_count_t memoryLength(void* user) { return static_cast<MemoryFile*>(user)->size; }

sf_count_t memorySeek(sf_count_t offset, int whence, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR)
        base = file->position;
    else if (whence == SEEK_END)
        base = file->size;
    else if (whence != SEEK_SET)
        return -1;
    sf_count_t const target = base + offset;
    if (target < 0)
        return -1;
    // A seek past the end stops at the end: with size 100 and position 90, moving by 20 gives 100.
    // A negative target fails and leaves the position alone.
    file->position = std::min(target, file->size);
    return file->position;
}

sf_count_t memoryRead(void* destination, sf_count_t count, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    if (count <= 0)
        return 0;
    sf_count_t const available = file->size - file->position;
    // A request near the end is cut short: 4096 bytes wanted at position 90 of 100 gives 10, and
    // the next read gives 0.
    sf_count_t const length = std::min(count, available);
    if (length <= 0)
        return 0;
    std::memcpy(destination, file->data + file->position, std::size_t(length));
    file->position += length;
    return length;
}

sf_count_t memoryWrite(void const*, sf_count_t, void*)
{
    return 0; // read-only
}

sf_count_t memoryTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

} // namespace

SampleBuffer decodeFile(std::string const& path)
{
    std::string const what = "Could not decode the sound file '" + path + "'";
    // A FIFO or a device is refused before the library reads it: it would wait
    // on one and read the other without end.
    std::unique_ptr<My::RegularFile> regular;
    try {
        regular = std::make_unique<My::RegularFile>(path);
    } catch (My::Exception const& e) {
        throw My::Exception(what + ": " + e.what());
    }
    SF_INFO info;
    // libsndfile expects the format field to be zero when it opens a file for reading.
    std::memset(&info, 0, sizeof info);
    // The descriptor stays ours: closed with `regular`, after the library is done.
    SNDFILE* file = sf_open_fd(regular->descriptor(), SFM_READ, &info, SF_FALSE);
    // There is no handle to ask after a failed open; a null argument makes sf_strerror report the
    // last open failure.
    if (!file)
        throw My::Exception(what + ": " + sf_strerror(nullptr));
    SoundFile guard(file);
    return decodeAll(file, info, what);
}

SampleBuffer decodeMemory(void const* data, std::size_t size)
{
    std::string const what = "Could not decode the sound data";
    if (data == nullptr || size == 0)
        throw My::Exception(what + ": no data.");
    MemoryFile memory{static_cast<unsigned char const*>(data), sf_count_t(size), 0};
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!file)
        throw My::Exception(what + ": " + sf_strerror(nullptr));
    SoundFile guard(file);
    return decodeAll(file, info, what);
}

} // namespace Audio
} // namespace Tavik
