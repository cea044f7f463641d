// Colour adjustments, RGB/HSL conversions and neighbourhood filters of
// pictures, against hand-computed numbers.

#include "editor/media/ImageProc.h"
#include "editor/media/ImageFilters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The false tells wxImage not to clear its buffer, so the loops must write each pixel before the
// picture is read.
wxImage filled(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    wxImage image(width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, r, g, b);
    return image;
}

std::vector<int> pixel(wxImage const& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// A 4 x 3 picture whose every pixel differs.
wxImage ramp()
{
    // Red alone tells the pixels apart: a row spans 30 (10 x 3) and rows lie 60 apart, giving
    // 0..30, 60..90 and 120..150. The largest red, 150, still fits a byte.
    wxImage image(4, 3, false);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(10 * x + 60 * y),
                         static_cast<unsigned char>(200 - 7 * x), static_cast<unsigned char>(5 * y));
    return image;
}

// The expected numbers follow two scales over 128. A positive amount moves the value towards 255:
// 100 by 64 is 100 + (155 x 64) / 128 = 177. A negative one moves it towards 0: 200 by -64 is (200
// x 64) / 128 = 100. Fractions are dropped, so 3 by -1 gives 2.
TEST(ImageProcTest, BrightnessOfOneChannel)
{
    struct Case
    {
        int value, amount, expected;
    };
    for (Case const c : std::vector<Case>{{0, 127, 253},
                                          {255, 127, 255},
                                          {100, 0, 100},
                                          {200, -128, 0},
                                          {200, -64, 100},
                                          {100, 64, 177},
                                          {3, -1, 2},
                                          {77, 1, 78}})
        EXPECT_EQ(wxAdjustBrightness(static_cast<unsigned char>(c.value), static_cast<char>(c.amount)),
                  c.expected)
            << c.value << " by " << c.amount;
}

TEST(ImageProcTest, BrightnessAndTintOverPicturesAndRectangles)
{
    wxImage black = filled(3, 2, 0, 0, 0);
    wxAdjustBrightness(black, static_cast<char>(127));
    // The amount 127 is one short of 128, so black reaches 253 and not 255. The last pixel is the
    // one read, which shows that the loops run to the far corner.
    EXPECT_EQ(pixel(black, 2, 1), (std::vector<int>{253, 253, 253}));

    wxImage image = ramp();
    wxImage const original = image.Copy();
    wxAdjustBrightness(image, static_cast<char>(0));
    wxAdjustToColour(image, wxColour(255, 255, 255));
    // Amount 0 and a white tint are the two neutral settings, so the 36 bytes (4 x 3 pixels of 3
    // channels) must match the untouched copy. This has to be compared before the next line
    // blackens the picture.
    EXPECT_EQ(0, memcmp(image.GetData(), original.GetData(), 4 * 3 * 3));
    wxAdjustBrightness(image, static_cast<char>(-128));
    EXPECT_EQ(pixel(image, 3, 2), (std::vector<int>{0, 0, 0}));

    wxImage tinted = filled(2, 1, 200, 100, 50);
    wxAdjustToColour(tinted, wxColour(0, 0, 0));
    EXPECT_EQ(pixel(tinted, 1, 0), (std::vector<int>{0, 0, 0}));
    tinted = filled(2, 1, 200, 100, 50);
    // A tint scales each channel by the colour's channel over 255: 200 x 128 / 255 = 100, 100 x
    // 255 / 255 = 100 and 50 x 51 / 255 = 10.
    wxAdjustToColour(tinted, wxColour(128, 255, 51));
    EXPECT_EQ(pixel(tinted, 0, 0), (std::vector<int>{100, 100, 10}));

    // A rectangle past the edges is clipped: only its part on the picture changes.
    wxImage part = filled(4, 3, 100, 100, 100);
    // The rectangle covers x 2..101 and y -5..1, of which x 2..3 and y 0..1 lie on the picture.
    // Those four pixels go black and the other eight keep 100.
    wxAdjustBrightness(part, wxRect(2, -5, 100, 7), static_cast<char>(-128));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(part.GetRed(x, y), x >= 2 && y <= 1 ? 0 : 100) << x << "," << y;
    wxAdjustToColour(part, wxRect(-3, -3, 2, 2), wxColour(0, 0, 0)); // wholly outside
    EXPECT_EQ(part.GetRed(0, 0), 100);
}

// Pixel 0 has exactly the mask colour, so it must come through a brightening and a black tint
// unchanged, while pixel 1 ends black. Contrast makes no such exception, hence the opposite check
// on the same pixel at the end.
TEST(ImageProcTest, MaskColourIsSkippedByBrightnessAndTintButNotByContrast)
{
    wxImage image = filled(2, 1, 10, 20, 30);
    image.SetRGB(1, 0, 200, 200, 200);
    image.SetMaskColour(10, 20, 30);
    wxAdjustBrightness(image, static_cast<char>(100));
    wxAdjustToColour(image, wxColour(0, 0, 0));
    EXPECT_EQ(pixel(image, 0, 0), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(pixel(image, 1, 0), (std::vector<int>{0, 0, 0}));
    wxAdjustContrast(image, static_cast<char>(100));
    EXPECT_NE(pixel(image, 0, 0), (std::vector<int>{10, 20, 30}));
}

TEST(ImageProcTest, ContrastTableIsComputedOnceWithItsKnownEntries)
{
    InitializateContrastTable();
    // An assertion that stops the test, because the loop below indexes the table up to 255.
    ASSERT_EQ(contrastTable.size(), 256u);
    struct Entry
    {
        int index, value;
    };
    for (Entry const e : std::vector<Entry>{
             {0, 0}, {54, -105}, {64, -103}, {127, -1}, {128, 1}, {191, 103}, {197, 105}, {255, 0}})
        EXPECT_EQ(contrastTable[e.index], e.value) << e.index;
    int lowest = 0;
    int highest = 0;
    for (int v : contrastTable) {
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_EQ(lowest, -105);
    EXPECT_EQ(highest, 105);
    wxImage image = ramp();
    wxAdjustContrast(image, static_cast<char>(50));
    wxAdjustContrast(image, static_cast<char>(-50));
    // The two contrast calls need the table again. Were it filled a second time by appending, its
    // size would have grown past 256.
    EXPECT_EQ(contrastTable.size(), 256u);
}

TEST(ImageProcTest, ContrastDarkensDarkAndLightensLightWithoutWrapping)
{
    // Brightness 64 (table -103) by 50: d = -51, so the channel goes to (77 x 64) / 128.
    unsigned char r = 64, g = 64, b = 64;
    wxAdjustContrast(r, g, b, static_cast<char>(50));
    EXPECT_EQ(r, 38);
    // By 127 the amount would be -130: clamped at -128 (black), not wrapped to +126 (light).
    r = g = b = 64;
    // The table entry is scaled by amount / 100: -103 x 127 / 100 = -130, which does not fit a
    // signed 8-bit char. Brightness 191 mirrors this, with 103 giving +130 and a clamp at 127.
    EXPECT_EQ(wxContrastAmount(64, static_cast<char>(127)), static_cast<char>(-128));
    wxAdjustContrast(r, g, b, static_cast<char>(127));
    EXPECT_EQ(r, 0);
    r = g = b = 191;
    EXPECT_EQ(wxContrastAmount(191, static_cast<char>(127)), static_cast<char>(127));
    wxAdjustContrast(r, g, b, static_cast<char>(127));
    EXPECT_GT(r, 191);
    // Negative amounts do the reverse.
    r = g = b = 64;
    // Two negatives make a positive here: -103 x -50 / 100 = 51, so the dark value is lightened.
    // The channels are passed by reference and changed in place, which is why they are set anew
    // before each call.
    wxAdjustContrast(r, g, b, static_cast<char>(-50));
    EXPECT_GT(r, 64);
}

TEST(ImageProcTest, ContrastOverARectangleIsClippedToThePicture)
{
    wxImage image = filled(3, 3, 64, 64, 64);
    // Only x 1..2 and y 1..2 of this rectangle lie on the picture, so (2, 2) takes the 64 to 38
    // step worked out in the test above and (0, 0) stays as it was.
    wxAdjustContrast(image, wxRect(1, 1, 50, 50), static_cast<char>(50));
    EXPECT_EQ(image.GetRed(0, 0), 64);
    EXPECT_EQ(image.GetRed(2, 2), 38);
    wxAdjustContrast(image, wxRect(-10, -10, 5, 5), static_cast<char>(50)); // wholly outside
    EXPECT_EQ(image.GetRed(0, 0), 64);
}

// Only the smallest and largest channel count: (10 + 200) / 2 = 105, whatever the third one is,
// where a mean of the three would give 80. The half of 255 is cut down to 127.
TEST(ImageProcTest, BrightnessOfAPixelIsTheMiddleOfItsExtremes)
{
    EXPECT_EQ(wxGetBrightness(255, 0, 0), 127);
    EXPECT_EQ(wxGetBrightness(10, 200, 31), 105);
    EXPECT_EQ(wxGetBrightness(9, 9, 9), 9);
}

TEST(ImageProcTest, RgbToHslAndBack)
{
    struct Case
    {
        wxColour colour;
        double hue, saturation, lightness;
    };
    // Hue is a fraction of the full circle, so green lies at 1/3 and yellow at 1/6. Pure red is
    // reported as 1.0 and not 0, while a grey has hue 0 and saturation 0.
    for (Case const& c : std::vector<Case>{{wxColour(255, 0, 0), 1.0, 1.0, 0.5},
                                           {wxColour(0, 255, 0), 1.0 / 3, 1.0, 0.5},
                                           {wxColour(0, 0, 255), 2.0 / 3, 1.0, 0.5},
                                           {wxColour(128, 128, 128), 0.0, 0.0, 128.0 / 255},
                                           {wxColour(255, 255, 0), 1.0 / 6, 1.0, 0.5}}) {
        // The -1 lies outside the range of the results, so an output that RGB2HSL left unwritten
        // would show, also for grey, where hue has no meaning.
        double h = -1, s = -1, l = -1;
        RGB2HSL(c.colour, h, s, l);
        EXPECT_NEAR(h, c.hue, 1e-12) << c.colour.GetAsString().utf8_string();
        EXPECT_NEAR(s, c.saturation, 1e-12);
        EXPECT_NEAR(l, c.lightness, 1e-12);
    }
    EXPECT_EQ(HSL2RGB(1, 1, 0.5), wxColour(255, 0, 0));
    // With saturation 0 the hue has no effect, as the 0.9 below confirms. The channel is rounded,
    // not cut: 0.5 x 255 = 127.5 becomes 128.
    EXPECT_EQ(HSL2RGB(0.3, 0, 0.5), wxColour(128, 128, 128));
    EXPECT_EQ(HSL2RGB(0.9, 0, 0.5), wxColour(128, 128, 128));
    EXPECT_EQ(HSL2RGB(1, 1, 0.5).Alpha(), 255);
    // Round trips of colours of every hue sector.
    for (wxColour const& colour :
         {wxColour(255, 0, 0), wxColour(200, 150, 10), wxColour(10, 200, 60), wxColour(20, 120, 240),
          wxColour(130, 20, 200), wxColour(240, 10, 90), wxColour(90, 90, 91), wxColour(250, 240, 230)}) {
        double h = 0, s = 0, l = 0;
        RGB2HSL(colour, h, s, l);
        wxColour const back = HSL2RGB(h, s, l);
        // A channel may come back one off, since it passes through floating point and is rounded
        // to a byte again.
        EXPECT_NEAR(back.Red(), colour.Red(), 1) << colour.GetAsString().utf8_string();
        EXPECT_NEAR(back.Green(), colour.Green(), 1);
        EXPECT_NEAR(back.Blue(), colour.Blue(), 1);
    }
}

TEST(ImageProcTest, LinearKernelsOfBothKinds)
{
    wxImage image = filled(5, 5, 1, 2, 3);
    // The kernel is ready after construction, without a Run. The weights fit size + 1 less the
    // steps from the centre, across plus down: for size 3 the centre is 4, an edge 3 and a corner
    // 4 - 2 = 2. For size 5 a corner is 6 - 4 = 2 as well.
    wxLinearImageFilter pyramid(image, wxLINEAR_FILTER_PYRAMID, 3);
    std::vector<int> const kernel(pyramid.GetKernel().begin(), pyramid.GetKernel().end());
    EXPECT_EQ(kernel, (std::vector<int>{2, 3, 2, 3, 4, 3, 2, 3, 2}));
    wxLinearImageFilter mean(image, wxLINEAR_FILTER_MEAN, 5);
    EXPECT_EQ(mean.GetKernel().size(), 25u);
    wxLinearImageFilter pyramid5(image, wxLINEAR_FILTER_PYRAMID, 5);
    std::vector<int> const row0(pyramid5.GetKernel().begin(), pyramid5.GetKernel().begin() + 5);
    EXPECT_EQ(row0, (std::vector<int>{2, 3, 4, 3, 2}));
}

TEST(ImageProcTest, MeanFilterAveragesTheMirroredNeighbourhood)
{
    wxImage image = ramp();
    wxImage const before = image.Copy();
    wxLinearImageFilter mean(image, wxLINEAR_FILTER_MEAN, 3);
    ASSERT_TRUE(mean.Run());
    // Reflects an index about the edge pixel without repeating that pixel: with max 2, -1 becomes
    // 1 and 3 becomes 2 - |2 - 3| = 1.
    auto const mirror = [](int v, int max) { return max - std::abs(max - std::abs(v)); };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 3; ++c) {
                // The sum is taken from the copy because Run has already overwritten the picture.
                // For red at (0, 0) the mirrored columns are 1, 0, 1 and so are the rows, so the
                // sum is 60 + 360 = 420, and 420 / 9 is cut to 46.
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        sum += before.GetData()[3 * (mirror(y + dy, 2) * 4 + mirror(x + dx, 3)) + c];
                EXPECT_EQ(image.GetData()[3 * (y * 4 + x) + c], sum / 9) << x << "," << y << " " << c;
            }
}

TEST(ImageProcTest, FiltersKeepAPictureOfOneColour)
{
    for (int kind : {0, 1}) {
        wxImage image = filled(6, 4, 17, 99, 250);
        wxLinearImageFilter filter(image, static_cast<wxLinearImageFilterType>(kind), 3);
        ASSERT_TRUE(filter.Run());
        // The far corner depends on mirrored reads beyond both edges. The weighted sum must also
        // be held in more than a byte: the pyramid's weights add up to 24, and 24 x 250 is 6000
        // before the division.
        EXPECT_EQ(pixel(image, 5, 3), (std::vector<int>{17, 99, 250}));
    }
    wxImage image = filled(6, 4, 17, 99, 250);
    wxMedianImageFilter median(image, 3);
    ASSERT_TRUE(median.Run());
    EXPECT_EQ(pixel(image, 0, 0), (std::vector<int>{17, 99, 250}));
}

TEST(ImageProcTest, MedianTakesTheValueAtPositionHalfOfSizeSquaredPlusOne)
{
    // Nine distinct reds around the centre: 10, 20, ..., 90; position 5 holds 60.
    wxImage image(3, 3, false);
    for (int i = 0; i < 9; ++i)
        image.SetRGB(i % 3, i / 3, static_cast<unsigned char>(10 * (i + 1)), 0, 0);
    wxMedianImageFilter median(image, 3);
    ASSERT_TRUE(median.Run());
    // Positions count from 0 in ascending order, so (9 + 1) / 2 = 5 selects the sixth value, 60,
    // although the centre pixel itself holds 50.
    EXPECT_EQ(image.GetRed(1, 1), 60);
    EXPECT_LT(IntCompareValues(1, 2), 0);
}

TEST(ImageProcTest, FiltersRefuseSizesAndKindsThatCannotWork)
{
    wxImage image = ramp(); // 4 x 3
    wxImage const before = image.Copy();
    // Pairs of kind and size. Refused are even sizes, zero, a negative size, kinds other than 0
    // and 1, and size 7, whose half of 3 is too much for three rows: from row 2 it would reach
    // index 5, which mirrors to 2 - |2 - 5| = -1.
    std::vector<std::pair<int, int>> const refused = {{0, 2}, {0, 0}, {0, -3}, {0, 7},
                                                      {1, 4}, {5, 3}, {-1, 3}};
    for (auto const& [kind, size] : refused) {
        wxLinearImageFilter filter(image, static_cast<wxLinearImageFilterType>(kind), size);
        EXPECT_FALSE(filter.IsOk()) << kind << " " << size;
        EXPECT_FALSE(filter.Run());
    }
    wxMedianImageFilter small(image, 1);
    EXPECT_FALSE(small.Run());
    wxMedianImageFilter large(image, 7);
    EXPECT_FALSE(large.Run());
    // This must stand before the size 5 filter below, which does run and change the picture.
    EXPECT_EQ(0, memcmp(image.GetData(), before.GetData(), 4 * 3 * 3));
    // Size 5 on a 4 x 3 picture: its half (2) still fits, every read stays inside.
    wxLinearImageFilter wide(image, wxLINEAR_FILTER_PYRAMID, 5);
    EXPECT_TRUE(wide.Run());
    wxImage empty;
    wxLinearImageFilter none(empty, wxLINEAR_FILTER_MEAN, 3);
    EXPECT_FALSE(none.Run());
}

} // namespace
