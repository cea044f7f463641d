#ifndef TAVIK_SOUND_TEST_SUPPORT_H
#define TAVIK_SOUND_TEST_SUPPORT_H

#include "runtime/sound/Audio.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace SoundTest {

// A fresh directory, removed with everything in it at the end.
class TempDir
{
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavik-sound-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        char* made = mkdtemp(name.data());
        if (!made)
            throw std::runtime_error("cannot create a temporary directory");
        path = made;
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDir(TempDir const&) = delete;
    TempDir& operator=(TempDir const&) = delete;

    std::string file(std::string const& name) const { return (path / name).string(); }

private:
    std::filesystem::path path;
};

// Writes interleaved 16-bit values in the given container and encoding;
// libsndfile converts them to the file's own sample type.
inline void writeSoundFile(std::string const& path, int format, int channels, int rate,
                           std::vector<short> const& interleaved)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    info.format = format;
    info.channels = channels;
    info.samplerate = rate;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    sf_count_t const frames = sf_count_t(interleaved.size() / std::size_t(channels));
    EXPECT_EQ(sf_writef_short(file, interleaved.data(), frames), frames);
    sf_close(file);
}

inline std::vector<unsigned char> readBytes(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(std::string const& path, std::vector<unsigned char> const& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(bytes.size()));
}

// A sine of the given peak (0 to 1) per channel, as interleaved 16-bit values.
inline std::vector<short> tone(int frames, std::vector<double> const& channelPeaks, int rate,
                               double frequency)
{
    std::vector<short> values;
    values.reserve(std::size_t(frames) * channelPeaks.size());
    for (int i = 0; i < frames; ++i)
        for (double peak : channelPeaks)
            values.push_back(
                short(std::lround(32767.0 * peak * std::sin(2.0 * M_PI * frequency * i / rate))));
    return values;
}

// Raw frames of a tone in the layer's formats.
inline std::vector<unsigned char> toneBytes(int frames, std::vector<double> const& channelPeaks, int rate,
                                            Tavik::Audio::SampleFormat format)
{
    std::vector<unsigned char> bytes;
    for (short value : tone(frames, channelPeaks, rate, 440.0)) {
        if (format == Tavik::Audio::SampleFormat::Unsigned8) {
            bytes.push_back(static_cast<unsigned char>((value >> 8) + 128));
        } else {
            auto const word = static_cast<unsigned short>(value);
            bytes.push_back(static_cast<unsigned char>(word & 0xff));
            bytes.push_back(static_cast<unsigned char>(word >> 8));
        }
    }
    return bytes;
}

// The largest absolute value of each channel of a sound file, 1 being full scale.
inline std::vector<double> channelPeaks(std::string const& path)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        ADD_FAILURE() << "cannot read " << path << ": " << sf_strerror(nullptr);
        return {};
    }
    std::vector<double> peaks(std::size_t(info.channels), 0.0);
    std::vector<double> chunk(std::size_t(info.channels) * 1024);
    sf_count_t read;
    while ((read = sf_readf_double(file, chunk.data(), 1024)) > 0)
        for (sf_count_t i = 0; i < read * info.channels; ++i) {
            double& peak = peaks[std::size_t(i % info.channels)];
            peak = std::max(peak, std::fabs(chunk[std::size_t(i)]));
        }
    sf_close(file);
    return peaks;
}

// Selects OpenAL Soft's output driver for this process; must run before the
// first device is opened, since the library reads its settings once.
inline void selectDriver(char const* drivers, TempDir const& dir, std::string const& waveFile = "")
{
    std::string const config = dir.file("alsoft.conf");
    std::ofstream(config) << "[wave]\nfile = " << waveFile << "\n";
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", drivers, 1);
}

// Waits for the stream to finish; false if it still plays after a bound that
// a machine busy with parallel builds stays within.
inline bool waitUntilDone(Tavik::Audio::OutputStream const& stream)
{
    auto const giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (stream.isPlaying()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace SoundTest

#endif
