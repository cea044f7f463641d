// The window's sounds reach the output: OpenAL Soft writes what it mixes into
// a wave file, which is read back.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path const outputDir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavik-window-sound-XXXXXX").string();
    return std::filesystem::path(mkdtemp(pattern.data()));
}();
std::string const waveFile = (outputDir / "out.wav").string();

// Before the toolkit and the sound library start.
struct WaveDriver
{
    WaveDriver()
    {
        std::string const config = (outputDir / "alsoft.conf").string();
        std::ofstream(config) << "[wave]\nfile = " << waveFile << "\n";
        setenv("ALSOFT_CONF", config.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    ~WaveDriver()
    {
        std::error_code ignored;
        std::filesystem::remove_all(outputDir, ignored);
    }
} const waveDriver;

} // namespace

#include "WindowTestSupport.h"

#include "runtime/window/SceneGLCanvas.h"
#include "runtime/window/SceneShow.h"

#include <sndfile.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace WindowTest;

namespace {

// A 440 Hz tone of the given peak, mono, signed 16-bit little-endian.
Tavik::SoundRunner* tone(double peak, int rate = 22050, double seconds = 1.0)
{
    auto* sound = new Tavik::SoundRunner;
    sound->channelCount = 1;
    sound->sampleSize = 2;
    sound->sampleRate = rate;
    int const frames = int(rate * seconds);
    std::vector<unsigned char> bytes;
    for (int i = 0; i < frames; ++i) {
        auto const value = static_cast<unsigned short>(
            short(std::lround(32767.0 * peak * std::sin(2 * M_PI * 440.0 * i / rate))));
        bytes.push_back(static_cast<unsigned char>(value & 0xff));
        bytes.push_back(static_cast<unsigned char>(value >> 8));
    }
    sound->samples.read(bytes.data(), bytes.size());
    return sound;
}

// The largest absolute sample of the written file, 1 being full scale.
double writtenPeak()
{
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    SNDFILE* file = sf_open(waveFile.c_str(), SFM_READ, &info);
    if (!file) {
        ADD_FAILURE() << "no wave file: " << sf_strerror(nullptr);
        return 0;
    }
    std::vector<double> chunk(std::size_t(info.channels) * 1024);
    double peak = 0;
    sf_count_t read;
    while ((read = sf_readf_double(file, chunk.data(), 1024)) > 0)
        for (sf_count_t i = 0; i < read * info.channels; ++i)
            peak = std::max(peak, std::fabs(chunk[std::size_t(i)]));
    sf_close(file);
    return peak;
}

// Runs a window whose one instance plays the tone at the given volume, for a
// while, then closes it so that the device ends its file.
double peakOfScenePlaying(double volume)
{
    MessageRecorder recorder;
    auto* runner = new RecordingRunner(100, 100, 10);
    Tavik::ObjectRunner& object = runner->addObject({solid(4, 4, {255, 0, 0, 255})}, {tone(0.8)});
    Tavik::ObjectInstance& instance = runner->addInstance(object, 0, 0, 0);
    instance.currentSound = 0;
    instance.soundVolume = volume;
    wxWeakRef<Tavik::SceneShow> frame =
        new Tavik::SceneShow(nullptr, runner, "", wxDefaultPosition, wxSize(200, 200));
    frame->Show(true);
    EXPECT_TRUE(runUntil([&]() { return runner->steps >= 3; }));
    EXPECT_TRUE(frame->getCanvas()->getSoundPlayer().hasDevice());
    EXPECT_EQ(frame->getCanvas()->getSoundPlayer().getStreamCount(), 1u);
    frame->Close(true);
    runUntil([&]() { return !frame; });
    Environment::runPending();
    EXPECT_TRUE(recorder.messages.empty());
    return writtenPeak();
}

TEST(SceneWindowSound, ToneIsWrittenAndHalfVolumeHalvesIt)
{
    double const full = peakOfScenePlaying(1.0);
    EXPECT_GT(full, 0.2) << "silence written";
    double const half = peakOfScenePlaying(0.5);
    EXPECT_GT(half, 0.05);
    EXPECT_NEAR(half / full, 0.5, 0.08) << full << " " << half;
}

TEST(SceneWindowSound, MutedInstanceWritesSilence) { EXPECT_LT(peakOfScenePlaying(0.0), 0.01); }

} // namespace
