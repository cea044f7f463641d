/*
 * Checks that the sound layer stays usable when no output device can be opened: Device::open gives
 * an empty handle, streams opened from it are empty too, and calls on them do nothing. The fixture
 * selects a driver that does not exist before the first test opens a device, and that choice holds
 * for the whole process.
 */
#include "runtime/sound/Audio.h"
#include "tests/runtime/sound/SoundTestSupport.h"

#include <limits>

using namespace Tavik::Audio;
using namespace SoundTest;

namespace {

// A driver list naming no driver: OpenAL finds no device, as on a machine
// without a sound card.
class NoDevice : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Kept for the whole suite because the environment points at the configuration file inside
        // it.
        dir = new TempDir;
        selectDriver("no-such-driver", *dir);
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }
    static TempDir* dir;
};

TempDir* NoDevice::dir = nullptr;

// Takes the handle by value, so that a const stream can be passed although play, stop and
// setVolume change it.
void expectSilentStream(OutputStream stream)
{
    stream.play();
    EXPECT_FALSE(stream.isPlaying());
    stream.setVolume(0.5f);
    stream.stop();
    EXPECT_FALSE(stream.isPlaying());
}

} // namespace

TEST_F(NoDevice, openingGivesAnEmptyDeviceAndEveryCallIsSilent)
{
    Device const device = Device::open();
    EXPECT_FALSE(device);
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.describe(), "no device");

    std::vector<unsigned char> const bytes = toneBytes(800, {0.5}, 8000, SampleFormat::Signed16);
    SampleBuffer const buffer = createSampleBuffer(bytes.data(), 800, 1, 8000, SampleFormat::Signed16);
    ASSERT_TRUE(buffer) << "buffers do not need a device";
    OutputStream const stream = device.openStream(buffer);
    EXPECT_FALSE(stream);
    expectSilentStream(stream);

    // The next attempt tries again and still finds nothing.
    EXPECT_FALSE(Device::open());
}

TEST_F(NoDevice, emptyHandlesTakeEveryCall)
{
    Device const device;
    EXPECT_EQ(device.describe(), "no device");
    EXPECT_FALSE(device.openStream(SampleBuffer()));

    OutputStream stream;
    expectSilentStream(stream);
    // Even an empty handle must not report NaN back as its volume.
    stream.setVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(stream.getVolume(), 0.0f);
}
