/*
 * Checks how the player keeps one buffer per sound and one stream per playing instance, using
 * OpenAL's null output so that nothing is heard. Helpers build raw sounds and requests; a test
 * fills a SceneOutput with plays, volume changes or destroyed instances, hands it to apply, then
 * reads the streams back by instance id. The player is opened with the sound list first, because a
 * play names its sound by position in that list. Tests that need a device are skipped where none
 * opens.
 */
#include "runtime/window/SceneSoundPlayer.h"
#include "foundation/Exception.h"
#include "runtime/SceneOutput.h"
#include "runtime/SoundRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Sounds play into nothing: the bookkeeping is what is tried here.
struct NullDriver
{
    // Runs during static initialisation, before a test opens a device, because OpenAL Soft reads
    // the variable when it chooses its driver. The last argument replaces a value already in the
    // environment.
    NullDriver() { setenv("ALSOFT_DRIVERS", "null", 1); }
} const nullDriver;

// The caller owns the result. byteCount covers all channels: 88200 bytes of mono 16-bit at 22050
// Hz last two seconds.
Tavik::SoundRunner* sound(int channelCount, int sampleSize, unsigned long byteCount, int rate = 22050)
{
    auto* runner = new Tavik::SoundRunner;
    runner->channelCount = channelCount;
    runner->sampleSize = sampleSize;
    runner->sampleRate = rate;
    // Unsigned 8-bit samples rest at 128, signed 16-bit ones at 0.
    std::vector<unsigned char> bytes(byteCount, sampleSize == 1 ? 128 : 0);
    for (std::size_t i = 0; i < bytes.size(); i += 7)
        bytes[i] = 100; // not silence
    if (byteCount)
        runner->samples.read(bytes.data(), bytes.size());
    return runner;
}

// Owns the sounds added: runners keeps them for deletion, while list holds the same pointers in
// the form that open takes.
class Sounds
{
public:
    ~Sounds()
    {
        for (Tavik::SoundRunner* s : runners)
            delete s;
    }
    Tavik::SoundRunner* add(Tavik::SoundRunner* runner)
    {
        runners.push_back(runner);
        list.add(runner);
        return runner;
    }
    std::vector<Tavik::SoundRunner*> runners;
    My::List<Tavik::SoundRunner*> list;
};

Tavik::SoundPlay play(Tavik::InstanceId instance, int soundIndex)
{
    Tavik::SoundPlay p;
    p.instance = instance;
    p.sound = soundIndex;
    return p;
}

Tavik::VolumeChange volume(Tavik::InstanceId instance, double value)
{
    Tavik::VolumeChange v;
    v.instance = instance;
    v.volume = value;
    return v;
}

// A frame is one sample for every channel, so 4003 bytes of stereo 16-bit give 4003 / 4 = 1000
// frames, with 3 bytes left over.
TEST(SceneSampleBuffer, FramesFormatAndEmptySounds)
{
    struct Case
    {
        char const* what;
        int channels, size;
        unsigned long bytes;
        bool valid;
        int frames;
        Tavik::Audio::SampleFormat format;
    } const cases[] = {
        {"stereo 16-bit", 2, 2, 4000, true, 1000, Tavik::Audio::SampleFormat::Signed16},
        {"mono 8-bit", 1, 1, 300, true, 300, Tavik::Audio::SampleFormat::Unsigned8},
        {"a partial frame is dropped", 2, 2, 4003, true, 1000, Tavik::Audio::SampleFormat::Signed16},
        {"zero bytes is a silent buffer, not none", 1, 2, 0, true, 0, Tavik::Audio::SampleFormat::Signed16},
        {"no channel", 0, 2, 400, false, 0, Tavik::Audio::SampleFormat::Signed16},
        {"no sample size", 1, 0, 400, false, 0, Tavik::Audio::SampleFormat::Signed16},
    };
    for (auto const& c : cases) {
        std::unique_ptr<Tavik::SoundRunner> runner(sound(c.channels, c.size, c.bytes));
        Tavik::Audio::SampleBuffer const buffer = Tavik::makeSampleBuffer(*runner);
        ASSERT_EQ(bool(buffer), c.valid) << c.what;
        if (!c.valid)
            continue;
        EXPECT_EQ(buffer.getLength(), c.frames) << c.what;
        EXPECT_EQ(buffer.getFormat(), c.format) << c.what;
        EXPECT_EQ(buffer.getChannelCount(), c.channels) << c.what;
    }
}

class SceneSoundPlayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Sounds 0 and 1 last two seconds and one, long enough to be still playing when a test
        // asks; sound 2 is empty.
        sounds.add(sound(1, 2, 44100 * 2));
        sounds.add(sound(2, 1, 22050 * 2));
        sounds.add(sound(1, 2, 0));
        player.open(sounds.list);
        if (!player.hasDevice())
            GTEST_SKIP() << "no OpenAL device, even the null one";
    }

    // Declared before player and so destroyed after it: the sounds outlive the player.
    Sounds sounds;
    Tavik::SceneSoundPlayer player;
};

TEST_F(SceneSoundPlayer, OneBufferPerSoundInOrder) { EXPECT_EQ(player.getSampleBufferCount(), 3u); }

// Plays and volumes arrive in the same output, so the streams must exist before the volumes are
// applied.
TEST_F(SceneSoundPlayer, PlaysStartThenVolumesApply)
{
    Tavik::SceneOutput output;
    output.soundPlays.add(play(1, 0));
    output.soundPlays.add(play(2, 1));
    output.volumeChanges.add(volume(1, 0.25));
    output.volumeChanges.add(volume(2, 1));
    output.volumeChanges.add(volume(3, 0.5)); // never played: no stream appears
    player.apply(output);
    EXPECT_EQ(player.getStreamCount(), 2u);
    EXPECT_TRUE(player.getStream(1).isPlaying());
    EXPECT_FLOAT_EQ(player.getStream(1).getVolume(), 0.25f);
    EXPECT_FLOAT_EQ(player.getStream(2).getVolume(), 1.0f);
    EXPECT_FALSE(player.getStream(3));
}

TEST_F(SceneSoundPlayer, ReplayStopsTheOldStreamAndStartsAgain)
{
    Tavik::SceneOutput output;
    output.soundPlays.add(play(7, 0));
    output.volumeChanges.add(volume(7, 1));
    player.apply(output);
    // Keeps a handle to the old stream, since after the replay getStream(7) answers the new one.
    Tavik::Audio::OutputStream const first = player.getStream(7);
    ASSERT_TRUE(first.isPlaying());
    player.apply(output);
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(player.getStream(7).isPlaying());
    EXPECT_EQ(player.getStreamCount(), 1u);
}

// An id without a stream is passed over, and the surviving instance still takes its volume from
// the same output.
TEST_F(SceneSoundPlayer, DestroyedInstancesLoseTheirStreamFirst)
{
    Tavik::SceneOutput first;
    first.soundPlays.add(play(1, 0));
    first.soundPlays.add(play(2, 0));
    player.apply(first);
    ASSERT_EQ(player.getStreamCount(), 2u);
    Tavik::SceneOutput next;
    next.destroyedInstances.add(1);
    next.destroyedInstances.add(99); // never had one
    next.volumeChanges.add(volume(2, 0.5));
    player.apply(next);
    EXPECT_EQ(player.getStreamCount(), 1u);
    EXPECT_FALSE(player.getStream(1));
    EXPECT_FLOAT_EQ(player.getStream(2).getVolume(), 0.5f);
}

TEST_F(SceneSoundPlayer, VolumesOutsideZeroToOneAreClamped)
{
    double const values[][2] = {{1.5, 1}, {-0.5, 0}, {0.75, 0.75}};
    for (auto const& v : values) {
        Tavik::SceneOutput output;
        output.soundPlays.add(play(1, 0));
        output.volumeChanges.add(volume(1, v[0]));
        player.apply(output);
        EXPECT_FLOAT_EQ(player.getStream(1).getVolume(), float(v[1])) << v[0];
    }
}

TEST_F(SceneSoundPlayer, EmptySoundPlaysWithoutError)
{
    Tavik::SceneOutput output;
    output.soundPlays.add(play(4, 2));
    EXPECT_NO_THROW(player.apply(output));
}

TEST_F(SceneSoundPlayer, SoundWithoutBufferFailsAfterTheEarlierRequests)
{
    // Three buffers exist, so 3 is the first index past the end.
    int const badIndices[] = {3, -1, 1000};
    for (int bad : badIndices) {
        Tavik::SceneOutput output;
        output.soundPlays.add(play(1, 0));
        output.soundPlays.add(play(2, bad));
        output.soundPlays.add(play(3, 0));
        try {
            player.apply(output);
            ADD_FAILURE() << "no error for sound " << bad;
        } catch (My::Exception const& e) {
            EXPECT_EQ(e.what(), "Could not read the sound data!");
        }
        // Plays are carried out in order until one fails: instance 1 has started, while instance
        // 3, queued after the bad one, gets no stream.
        EXPECT_TRUE(player.getStream(1).isPlaying()) << bad;
        EXPECT_FALSE(player.getStream(3)) << bad;
    }
}

TEST_F(SceneSoundPlayer, CloseReleasesEverything)
{
    Tavik::SceneOutput output;
    output.soundPlays.add(play(1, 0));
    player.apply(output);
    player.close();
    EXPECT_FALSE(player.hasDevice());
    EXPECT_EQ(player.getStreamCount(), 0u);
    EXPECT_EQ(player.getSampleBufferCount(), 0u);
    // The buffers are gone, yet without a device the play is ignored instead of failing as a bad
    // index does.
    EXPECT_NO_THROW(player.apply(output)); // silent now
}

// Has its own suite name because GoogleTest does not let TEST and TEST_F share one.
TEST(SceneSoundPlayerBrokenSound, SoundThatCannotBeBufferedFailsOnlyWhenPlayed)
{
    Sounds sounds;
    sounds.add(sound(0, 2, 100));
    Tavik::SceneSoundPlayer player;
    player.open(sounds.list);
    if (!player.hasDevice())
        GTEST_SKIP() << "no OpenAL device";
    // The sound without channels still takes its place in the buffer list, which keeps positions
    // in step with the sound list.
    ASSERT_EQ(player.getSampleBufferCount(), 1u);
    Tavik::SceneOutput quiet;
    quiet.volumeChanges.add(volume(1, 1));
    EXPECT_NO_THROW(player.apply(quiet));
    Tavik::SceneOutput output;
    output.soundPlays.add(play(1, 0));
    EXPECT_THROW(player.apply(output), My::Exception);
}

} // namespace
