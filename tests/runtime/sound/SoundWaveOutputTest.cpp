/*
 * Measures what the device really puts out by letting OpenAL Soft write it to a wave file. Each
 * test builds raw frames, passes them to render and compares the peaks it returns, one for each
 * output channel. render plays the frames to their end in a device session of its own and reads
 * the file only after that session is closed. The output path is fixed once for the suite, so the
 * sessions must follow one another and not overlap.
 */
#include "runtime/sound/Audio.h"
#include "tests/runtime/sound/SoundTestSupport.h"

using namespace Tavik::Audio;
using namespace SoundTest;

namespace {

// OpenAL Soft's wave driver writes what the device plays into a file, so the
// tests hear the output. Each device session rewrites the file.
class WaveOutput : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir = new TempDir;
        selectDriver("wave", *dir, dir->file("out.wav"));
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }

    // Plays the frames once at the volume on a fresh device session and gives
    // the peak of each output channel.
    static std::vector<double> render(std::vector<unsigned char> const& bytes, int channels,
                                      SampleFormat format, float volume)
    {
        // Without this, a session that wrote nothing would be judged by the file of the one
        // before.
        std::filesystem::remove(dir->file("out.wav"));
        {
            Device const device = Device::open();
            if (!device) {
                // ASSERT macros need a function that returns void, so failures are recorded by
                // hand here. The empty result then fails the caller's check for two channels.
                ADD_FAILURE() << "the wave driver gave no device";
                return {};
            }
            // Bytes divided by the size of a frame: 8820 bytes of 16-bit stereo are 8820 / 4 =
            // 2205 frames. The local name hides the class constant, so callers may pass another
            // length, but the rate is always that of the class.
            int const frames = int(bytes.size() / std::size_t(channels * sampleSizeOf(format)));
            SampleBuffer const buffer = createSampleBuffer(bytes.data(), frames, channels, rate, format);
            OutputStream stream = device.openStream(buffer);
            if (!stream) {
                ADD_FAILURE() << "no stream";
                return {};
            }
            stream.setVolume(volume);
            // The volume is set before play, so that no part of the sound goes out at the initial
            // full volume and raises the peak.
            stream.play();
            EXPECT_TRUE(waitUntilDone(stream)) << "the sound never ended";
        } // the last handle closes the device, which completes the file
        return channelPeaks(dir->file("out.wav"));
    }

    static constexpr int rate = 22050;
    // A tenth of a second, 2205 frames, holds 44 full cycles of the 440 Hz tone: enough to reach
    // its peak while each session stays short.
    static constexpr int frames = rate / 10;
    static TempDir* dir;
};

TempDir* WaveOutput::dir = nullptr;

} // namespace

TEST_F(WaveOutput, aToneReachesTheOutputInEveryFormat)
{
    for (SampleFormat format : {SampleFormat::Unsigned8, SampleFormat::Signed16})
        for (int channels : {1, 2}) {
            SCOPED_TRACE(std::to_string(channels) + " channels, format " + std::to_string(int(format)));
            std::vector<double> const peaks =
                render(toneBytes(frames, std::vector<double>(std::size_t(channels), 0.5), rate, format),
                       channels, format, 1.0f);
            ASSERT_EQ(peaks.size(), 2u) << "the wave driver writes stereo";
            // The tone peaks at 0.5, so 0.1 asks only that it arrives on both sides, a mono one
            // included, and leaves room for the gain of the mixer.
            EXPECT_GT(peaks[0], 0.1);
            EXPECT_GT(peaks[1], 0.1);
        }
}

TEST_F(WaveOutput, stereoChannelsKeepTheirSides)
{
    for (SampleFormat format : {SampleFormat::Unsigned8, SampleFormat::Signed16}) {
        SCOPED_TRACE("format " + std::to_string(int(format)));
        std::vector<double> const left = render(toneBytes(frames, {0.5, 0.0}, rate, format), 2, format, 1.0f);
        ASSERT_EQ(left.size(), 2u);
        EXPECT_GT(left[0], 0.1);
        // The quiet side is measured against the loud one, so the check does not hang on the
        // output level. The second half swaps the sides; a mixer that sent everything to the left
        // would pass the first half only.
        EXPECT_LT(left[1], left[0] / 10);

        std::vector<double> const right =
            render(toneBytes(frames, {0.0, 0.5}, rate, format), 2, format, 1.0f);
        ASSERT_EQ(right.size(), 2u);
        EXPECT_GT(right[1], 0.1);
        EXPECT_LT(right[0], right[1] / 10);
    }
}

TEST_F(WaveOutput, theVolumeScalesTheOutputWithinSilentAndFull)
{
    std::vector<unsigned char> const tone = toneBytes(frames, {0.5}, rate, SampleFormat::Signed16);
    // The measured peak at full volume is the reference, not the 0.5 of the input, so the gain of
    // the output path cancels out.
    std::vector<double> const full = render(tone, 1, SampleFormat::Signed16, 1.0f);
    ASSERT_EQ(full.size(), 2u);
    ASSERT_GT(full[0], 0.1);

    struct Case
    {
        float volume;
        double share; // of the full peak
    } const cases[] = {{0.5f, 0.5}, {0.25f, 0.25}, {2.0f, 1.0}, {0.0f, 0.0}, {-1.0f, 0.0}};
    for (Case const& c : cases) {
        std::vector<double> const peaks = render(tone, 1, SampleFormat::Signed16, c.volume);
        ASSERT_EQ(peaks.size(), 2u);
        // The margin is 5% of the full peak: at volume 0.25 the result must lie between 0.20 and
        // 0.30 of it. Volumes 2 and -1 must behave like 1 and 0.
        EXPECT_NEAR(peaks[0], full[0] * c.share, full[0] * 0.05) << "volume " << c.volume;
        EXPECT_NEAR(peaks[1], full[1] * c.share, full[1] * 0.05) << "volume " << c.volume;
    }
}

TEST_F(WaveOutput, silenceStaysSilent)
{
    // 128 is the silent 8-bit value; a signed reading of it would be loud.
    std::vector<unsigned char> const quiet8(std::size_t(frames) * 2, 128);
    std::vector<double> const peaks8 = render(quiet8, 2, SampleFormat::Unsigned8, 1.0f);
    ASSERT_EQ(peaks8.size(), 2u);
    EXPECT_LT(peaks8[0], 0.01);
    EXPECT_LT(peaks8[1], 0.01);

    // At 16 bits silence is 0, and two bytes a frame make this 2205 mono frames.
    std::vector<unsigned char> const quiet16(std::size_t(frames) * 2, 0);
    std::vector<double> const peaks16 = render(quiet16, 1, SampleFormat::Signed16, 1.0f);
    ASSERT_EQ(peaks16.size(), 2u);
    EXPECT_LT(peaks16[0], 0.01);
}
