/*
 * Checks how sample buffers are built from raw bytes and what their handles report. One factory
 * takes a frame count and refuses a block that makes no sense; the other takes a byte count and
 * works out the whole frames itself. A refused block comes back as a handle that tests false,
 * whereas a block of zero frames is valid and tests true. Sizes follow one rule throughout: bytes
 * = frames * channels * sample size.
 */
#include "runtime/sound/Audio.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using Tavik::Audio::createSampleBuffer;
using Tavik::Audio::SampleBuffer;
using Tavik::Audio::SampleFormat;

TEST(SampleBuffer, holdsACopyOfWholeFramesWithTheirFormat)
{
    std::vector<unsigned char> bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    // Three stereo 16-bit frames: 12 bytes; the 13th byte is not part of the block.
    SampleBuffer const buffer = createSampleBuffer(bytes.data(), 3, 2, 44100, SampleFormat::Signed16);
    // Changing the source after creation shows that the buffer owns its bytes: the comparison
    // below still expects 1 in first place.
    bytes[0] = 99;

    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer.getLength(), 3);
    EXPECT_EQ(buffer.getByteCount(), 12u);
    // These start with values other than the expected ones, so the checks pass only if getFormat
    // writes all three.
    int channels = 0, rate = 0;
    SampleFormat format = SampleFormat::Unsigned8;
    buffer.getFormat(channels, rate, format);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(format, SampleFormat::Signed16);
    EXPECT_EQ(buffer.getSampleSize(), 2);
    auto const* held = static_cast<unsigned char const*>(buffer.getSamples());
    EXPECT_EQ(std::vector<unsigned char>(held, held + 12),
              (std::vector<unsigned char>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    SampleBuffer const copy = buffer; // a handle, not a second block
    EXPECT_EQ(copy.getSamples(), buffer.getSamples());
}

TEST(SampleBuffer, zeroFramesGiveAValidSilentBuffer)
{
    for (SampleFormat format : {SampleFormat::Unsigned8, SampleFormat::Signed16}) {
        // A null source is accepted here because there are no frames to read. The handle is still
        // true although getSamples returns null, so validity cannot be judged from the sample
        // pointer.
        SampleBuffer const fromNothing = createSampleBuffer(nullptr, 0, 1, 8000, format);
        ASSERT_TRUE(fromNothing);
        EXPECT_EQ(fromNothing.getLength(), 0);
        EXPECT_EQ(fromNothing.getByteCount(), 0u);
        EXPECT_EQ(fromNothing.getSamples(), nullptr);
        EXPECT_EQ(fromNothing.getFormat(), format);

        unsigned char byte = 0;
        EXPECT_TRUE(createSampleBuffer(&byte, 0, 2, 8000, format));
    }
}

TEST(SampleBuffer, refusesBlocksThatDescribeNoSound)
{
    unsigned char bytes[16] = {};
    // Each row breaks one condition and keeps the other arguments plausible. In the last two the
    // byte count overflows a 32-bit int: INT_MAX frames * 2 channels * 2 bytes is 8589934588. They
    // must be refused before any sample is read, since the source has only 16 bytes.
    struct Case
    {
        char const* what;
        void const* samples;
        int frames, channels, rate;
        SampleFormat format;
    } const cases[] = {
        {"no channel", bytes, 1, 0, 8000, SampleFormat::Unsigned8},
        {"negative channels", bytes, 1, -2, 8000, SampleFormat::Unsigned8},
        {"negative frames", bytes, -1, 1, 8000, SampleFormat::Signed16},
        {"no rate", bytes, 1, 1, 0, SampleFormat::Signed16},
        {"negative rate", bytes, 1, 1, -8000, SampleFormat::Signed16},
        {"unknown format", bytes, 1, 1, 8000, static_cast<SampleFormat>(7)},
        {"no samples", nullptr, 1, 1, 8000, SampleFormat::Unsigned8},
        {"beyond the int range", bytes, INT_MAX, 2, 8000, SampleFormat::Signed16},
        {"frame beyond the int range", bytes, 1, INT_MAX, 8000, SampleFormat::Signed16},
    };
    for (Case const& c : cases)
        EXPECT_FALSE(createSampleBuffer(c.samples, c.frames, c.channels, c.rate, c.format)) << c.what;
}

TEST(SampleBuffer, anEmptyHandleAnswersNothing)
{
    SampleBuffer const none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.getLength(), 0);
    EXPECT_EQ(none.getChannelCount(), 0);
    EXPECT_EQ(none.getSampleRate(), 0);
    EXPECT_EQ(none.getSampleSize(), 0);
    EXPECT_EQ(none.getByteCount(), 0u);
    EXPECT_EQ(none.getSamples(), nullptr);
}

TEST(SampleBuffer, sampleSizesOfTheFormats)
{
    EXPECT_EQ(Tavik::Audio::sampleSizeOf(SampleFormat::Unsigned8), 1);
    EXPECT_EQ(Tavik::Audio::sampleSizeOf(SampleFormat::Signed16), 2);
    // Pins the numeric values of the enumerators, so reordering them fails here.
    EXPECT_EQ(static_cast<int>(SampleFormat::Unsigned8), 0);
    EXPECT_EQ(static_cast<int>(SampleFormat::Signed16), 1);
}

TEST(SampleBuffer, fromBytesKeepsWholeFramesOnly)
{
    std::vector<unsigned char> const bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // The frame count is rounded down: 11 bytes of 16-bit stereo at 4 bytes a frame give 2 frames,
    // and 3 bytes give 0, which is still a valid buffer. A channel count of 0 or less is refused,
    // as it gives no usable frame size.
    struct Case
    {
        std::size_t byteCount;
        int channels;
        SampleFormat format;
        int frames; // -1: refused
    } const cases[] = {
        {11, 2, SampleFormat::Signed16, 2},   {11, 1, SampleFormat::Signed16, 5},
        {11, 2, SampleFormat::Unsigned8, 5},  {11, 1, SampleFormat::Unsigned8, 11},
        {3, 2, SampleFormat::Signed16, 0},    {0, 1, SampleFormat::Unsigned8, 0},
        {11, 0, SampleFormat::Unsigned8, -1}, {11, -1, SampleFormat::Signed16, -1},
    };
    for (Case const& c : cases) {
        SampleBuffer const buffer =
            Tavik::Audio::createSampleBufferFromBytes(bytes.data(), c.byteCount, c.channels, 8000, c.format);
        if (c.frames < 0) {
            EXPECT_FALSE(buffer) << c.byteCount << " bytes, " << c.channels << " channels";
            continue;
        }
        ASSERT_TRUE(buffer) << c.byteCount << " bytes, " << c.channels << " channels";
        EXPECT_EQ(buffer.getLength(), c.frames) << c.byteCount << " bytes, " << c.channels << " channels";
        // The leftover bytes are not kept: for the first row this is 2 * 2 * 2 = 8, not 11.
        EXPECT_EQ(buffer.getByteCount(),
                  std::size_t(c.frames) * std::size_t(c.channels) * std::size_t(buffer.getSampleSize()));
    }
}
