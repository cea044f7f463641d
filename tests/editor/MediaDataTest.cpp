// The numbers and pictures of the media editors, apart from their windows.

#include "editor/media/MediaData.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

namespace M = Tavik::MediaData;

namespace {

// Sizes that pictureFits refuses, null data and zero sides end in the same 64 x 64 black picture,
// so callers get a valid wxImage in each of these cases instead of an error.
TEST(MediaDataTest, PicturesHoldTheirOwnCopyOrABlackPlaceholder)
{
    std::vector<unsigned char> rgb = {1, 2, 3, 4, 5, 6};
    wxImage const copy = M::copyPicture(rgb.data(), 2, 1);
    rgb[0] = 99; // the model's buffer changes or goes: the picture keeps its own
    ASSERT_TRUE(copy.IsOk());
    EXPECT_EQ(copy.GetWidth(), 2);
    EXPECT_EQ(copy.GetRed(0, 0), 1);
    EXPECT_EQ(copy.GetBlue(1, 0), 6);

    // An array[] handed over is copied and freed as an array (the sanitizer watches).
    wxImage const adopted = M::adoptPicture(new unsigned char[3]{7, 8, 9}, 1, 1);
    EXPECT_EQ(adopted.GetGreen(0, 0), 8);
    // A zero width is refused, but the array was already handed over and nobody here keeps its
    // pointer, so this path has to free it as well or it leaks.
    wxImage const refused = M::adoptPicture(new unsigned char[3]{7, 8, 9}, 0, 1);
    EXPECT_EQ(refused.GetWidth(), 64);

    // The buffer holds only six bytes, so the size has to be refused before any pixel is read:
    // 70000 x 70000 pixels at 3 bytes each is 14.7 billion bytes.
    for (wxImage const& black : {M::copyPicture(nullptr, 2, 1), M::copyPicture(rgb.data(), 0, 5),
                                 M::copyPicture(rgb.data(), 70000, 70000), M::blackPicture()}) {
        EXPECT_EQ(black.GetWidth(), 64);
        EXPECT_EQ(black.GetHeight(), 64);
        EXPECT_EQ(black.GetRed(63, 63), 0);
    }
}

// The limit is on bytes, not pixels: width x height x 3 must fit in an int. 26754 squared times 3
// is 2,147,329,548, just under INT_MAX; 26755 squared times 3 is 2,147,490,075, just over it.
TEST(MediaDataTest, PictureSizesAreBoundedIn64Bits)
{
    struct Case
    {
        std::uint64_t width, height;
        bool fits;
    };
    // The product needs 64 bits: 2^31 x 2^31 is 2^62, whose low 32 bits are all zero, so a 32-bit
    // multiplication would see an empty picture instead of a huge one.
    for (Case const c : std::vector<Case>{{1, 1, true},
                                          {100, 80, true},
                                          {0, 80, false},
                                          {80, 0, false},
                                          {26754, 26754, true},
                                          {26755, 26755, false},
                                          {std::uint64_t(INT_MAX) + 1, 1, false},
                                          {1u << 31, 1u << 31, false},
                                          {UINT_MAX, UINT_MAX, false}})
        EXPECT_EQ(M::pictureFits(c.width, c.height), c.fits) << c.width << "x" << c.height;
}

TEST(MediaDataTest, SliderShowsTheNearestPositionOfAPrecision)
{
    struct Case
    {
        double precision;
        int position;
    };
    // Positions are rounded, not truncated: 0.29 * 100 comes out slightly below 29 in a double,
    // and cutting it off would show 28. Values outside 0 to 1 are clamped to the ends of the
    // slider.
    for (Case const c : std::vector<Case>{{0.0, 0},
                                          {0.001, 0},
                                          {0.1, 10},
                                          {0.29, 29},
                                          {0.57, 57},
                                          {0.58, 58},
                                          {1.0, 100},
                                          {7.0, 100},
                                          {-1.0, 0}})
        EXPECT_EQ(M::precisionPosition(c.precision), c.position) << c.precision;
    // A position stored as a precision shows the same position again.
    for (int v = 0; v <= 100; ++v)
        EXPECT_EQ(M::precisionPosition(v / 100.0), v);
}

TEST(MediaDataTest, SoundFormatLineAndFrameCounts)
{
    EXPECT_EQ(M::soundFormatLine(8, 1, 1), "(rate:8hz, channels:1, bits:8)");
    EXPECT_EQ(M::soundFormatLine(22050, 2, 2), "(rate:22050hz, channels:2, bits:16)");
    // The bits are the sample size times 8, here 17,179,869,176, which an int cannot hold, so the
    // multiplication must be done in a wider type.
    EXPECT_EQ(M::soundFormatLine(1, 1, INT_MAX), "(rate:1hz, channels:1, bits:17179869176)");

    struct Case
    {
        std::uint64_t bytes;
        int sampleSize, channels;
        bool ok;
        int frames;
    };
    // A frame is one sample for each channel, so 9 bytes of 2-byte stereo give 9 / 4 = 2 frames
    // and the odd byte is dropped. Sizes or channel counts that are not positive are refused, and
    // so is a count beyond INT_MAX.
    for (Case const c : std::vector<Case>{{8, 2, 2, true, 2},
                                          {9, 2, 2, true, 2},
                                          {3, 1, 1, true, 3},
                                          {8, 0, 2, false, 0},
                                          {8, 2, 0, false, 0},
                                          {8, -2, 1, false, 0},
                                          {std::uint64_t(INT_MAX) * 4, 1, 1, false, 0}}) {
        // Starts at a value no case expects, so a success that forgets to write the count is
        // noticed. After a refusal the count is not compared.
        int frames = -1;
        EXPECT_EQ(M::soundFrameCount(c.bytes, c.sampleSize, c.channels, frames), c.ok) << c.bytes;
        if (c.ok) {
            EXPECT_EQ(frames, c.frames);
        }
    }
}

TEST(MediaDataTest, FileTitleDropsFolderAndLastExtension)
{
    EXPECT_EQ(M::fileTitle("/some/where/tree.png"), "tree");
    EXPECT_EQ(M::fileTitle("/x/my sound.wav"), "my sound");
    // Only the last dot starts the extension.
    EXPECT_EQ(M::fileTitle("/x/archive.tar.gz"), "archive.tar");
    EXPECT_EQ(M::fileTitle("/x/noextension"), "noextension");
}

} // namespace
