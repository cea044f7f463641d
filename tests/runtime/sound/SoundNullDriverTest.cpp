/*
 * Checks the life of devices, buffers and streams on OpenAL Soft's null driver, where playing runs
 * as usual but nothing is heard. The fixture selects the driver once, before the first device is
 * opened; each test then opens its own device, makes a buffer with toneBuffer and opens streams on
 * it. Most of the checks concern state: what plays, which volume is kept, what is refused, and
 * what lives on after other handles are gone.
 */
#include "runtime/sound/Audio.h"
#include "tests/runtime/sound/SoundTestSupport.h"

#include <limits>

using namespace Tavik::Audio;
using namespace SoundTest;

namespace {

// OpenAL Soft's null driver: a real device that plays into nothing.
class NullDriver : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir = new TempDir;
        selectDriver("null", *dir);
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }

    // Gives a 440 Hz tone at half of full scale on each channel, at 8000 frames a second. The
    // tests that ask isPlaying pass 8000 * 30 = 240000 frames, thirty seconds, so that the sound
    // cannot run out between two calls.
    static SampleBuffer toneBuffer(int frames, int channels, SampleFormat format)
    {
        std::vector<unsigned char> const bytes =
            toneBytes(frames, std::vector<double>(std::size_t(channels), 0.5), 8000, format);
        return createSampleBuffer(bytes.data(), frames, channels, 8000, format);
    }

    static TempDir* dir;
};

TempDir* NullDriver::dir = nullptr;

} // namespace

TEST_F(NullDriver, aStreamPlaysStopsAndStartsAgain)
{
    Device const device = Device::open();
    ASSERT_TRUE(device);
    EXPECT_NE(device.describe(), "no device");

    // Long enough to still play when asked right after starting.
    OutputStream stream = device.openStream(toneBuffer(8000 * 30, 1, SampleFormat::Signed16));
    ASSERT_TRUE(stream);
    EXPECT_FALSE(stream.isPlaying()) << "a new stream waits for play";
    EXPECT_EQ(stream.getVolume(), 1.0f);

    stream.play();
    EXPECT_TRUE(stream.isPlaying());
    // A second play on a running stream must neither fail nor stop it.
    stream.play(); // goes on
    EXPECT_TRUE(stream.isPlaying());
    stream.stop();
    EXPECT_FALSE(stream.isPlaying());
    // stop must not use the stream up: the same handle has to play again without being opened
    // anew.
    stream.play();
    EXPECT_TRUE(stream.isPlaying());
}

TEST_F(NullDriver, everyFormatOfOneOrTwoChannelsPlays)
{
    Device const device = Device::open();
    ASSERT_TRUE(device);
    for (SampleFormat format : {SampleFormat::Unsigned8, SampleFormat::Signed16})
        for (int channels : {1, 2}) {
            // Each stream is released at the end of its round, so the four combinations play one
            // after the other on one device.
            OutputStream stream = device.openStream(toneBuffer(8000 * 30, channels, format));
            ASSERT_TRUE(stream) << channels << " channels, format " << int(format);
            stream.play();
            EXPECT_TRUE(stream.isPlaying()) << channels << " channels, format " << int(format);
        }
}

TEST_F(NullDriver, volumesAreClampedToSilentAndFull)
{
    Device const device = Device::open();
    ASSERT_TRUE(device);
    OutputStream stream = device.openStream(toneBuffer(800, 1, SampleFormat::Signed16));
    ASSERT_TRUE(stream);
    // The infinities must land on the nearest bound. NaN compares false with both 0 and 1, so a
    // clamp made of plain comparisons would let it through; the table wants silence for it.
    float const infinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        float given, kept;
    } const cases[] = {{0.25f, 0.25f},   {-1.0f, 0.0f},     {0.0f, 0.0f},
                       {1.0f, 1.0f},     {2.0f, 1.0f},      {-0.0001f, 0.0f},
                       {infinity, 1.0f}, {-infinity, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (Case const& c : cases) {
        stream.setVolume(c.given);
        // Exact comparison is right here: 0, 0.25 and 1 are held by a float without rounding.
        EXPECT_EQ(stream.getVolume(), c.kept) << "given " << c.given;
    }
}

TEST_F(NullDriver, streamsThatCannotPlayAreRefusedOrSilent)
{
    Device const device = Device::open();
    ASSERT_TRUE(device);

    // Six channels of two bytes for 100 frames, 1200 bytes in all. The buffer itself is valid; it
    // is the stream that must be refused.
    std::vector<unsigned char> const bytes(6 * 2 * 100, 0);
    SampleBuffer const sixChannels = createSampleBuffer(bytes.data(), 100, 6, 8000, SampleFormat::Signed16);
    ASSERT_TRUE(sixChannels);
    EXPECT_FALSE(device.openStream(sixChannels));
    EXPECT_FALSE(device.openStream(SampleBuffer()));

    // A sound of no frames is a real stream that has nothing to play.
    OutputStream empty = device.openStream(createSampleBuffer(nullptr, 0, 1, 8000, SampleFormat::Unsigned8));
    ASSERT_TRUE(empty);
    empty.play();
    EXPECT_FALSE(empty.isPlaying());
    empty.setVolume(0.5f);
    // A stream without frames still keeps its volume, which sets it apart from an empty handle.
    EXPECT_EQ(empty.getVolume(), 0.5f);
}

TEST_F(NullDriver, handlesMayBeReleasedInAnyOrder)
{
    // Each order lets a handle outlive those it depends on; the layer must keep
    // sources before buffers and buffers before the device.
    for (int order = 0; order < 3; ++order) {
        // The handles sit in unique_ptrs so that each can be released at a chosen point instead of
        // in reverse order of declaration.
        auto device = std::make_unique<Device>(Device::open());
        ASSERT_TRUE(*device);
        auto buffer = std::make_unique<SampleBuffer>(toneBuffer(8000 * 30, 2, SampleFormat::Signed16));
        auto stream = std::make_unique<OutputStream>(device->openStream(*buffer));
        ASSERT_TRUE(*stream);
        stream->play();
        if (order == 0) {
            device.reset();
            buffer.reset();
            // Device and buffer handles are both gone by now, so the stream alone has to keep
            // alive what it needs.
            EXPECT_TRUE(stream->isPlaying()) << "the stream keeps what it plays";
            stream->setVolume(0.5f);
            stream.reset();
        } else if (order == 1) {
            buffer.reset();
            stream.reset();
            device.reset();
        } else {
            device.reset();
            stream.reset();
            buffer.reset();
        }
    }
    // Opening again shows that none of the three orders left the device in a state that blocks the
    // next one.
    EXPECT_TRUE(Device::open()) << "the device opens again after a full release";
}

TEST_F(NullDriver, releasedStreamsGiveTheirRoomBack)
{
    // One device serves all four rounds, so only the release of the streams can make room again,
    // not the closing of the device.
    Device const device = Device::open();
    ASSERT_TRUE(device);
    SampleBuffer const buffer = toneBuffer(8000 * 30, 1, SampleFormat::Unsigned8);
    // More streams than the device has room for, several times over.
    std::size_t firstRefused = 0;
    for (int round = 0; round < 4; ++round) {
        std::vector<OutputStream> streams;
        for (int i = 0; i < 400; ++i) {
            streams.push_back(device.openStream(buffer));
            // Also called on streams that were refused, which must take it quietly.
            streams.back().play();
        }
        ASSERT_TRUE(streams.front()) << "round " << round;
        EXPECT_TRUE(streams.front().isPlaying()) << "round " << round;
        // Streams the device could not take are empty and silent.
        std::size_t refused = 0;
        for (OutputStream& stream : streams)
            if (!stream) {
                ++refused;
                EXPECT_FALSE(stream.isPlaying());
            }
        // The first round sets the measure for the others. If the device had room for 300 of the
        // 400 streams, each round would refuse 100; a stream that kept its place after release
        // would make a later round refuse more.
        if (round == 0)
            firstRefused = refused;
        EXPECT_EQ(refused, firstRefused) << "round " << round << " found less room";
    }
}

TEST_F(NullDriver, oneBufferFeedsManyStreamsAndOutlivesThem)
{
    Device const device = Device::open();
    ASSERT_TRUE(device);
    SampleBuffer const buffer = toneBuffer(8000 * 30, 1, SampleFormat::Signed16);
    OutputStream first = device.openStream(buffer);
    OutputStream second = device.openStream(buffer);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    first.play();
    second.play();
    // Assigning an empty handle drops the stream that first held; second plays from the same
    // buffer and must not notice.
    first = OutputStream(); // releasing a stream ends its sound only
    EXPECT_TRUE(second.isPlaying());
    second.stop();
    // The new stream is opened before the assignment lets go of the stopped one, so for a moment
    // the buffer feeds both.
    second = device.openStream(buffer);
    second.play();
    EXPECT_TRUE(second.isPlaying());
}
