// The image box's arithmetic: zoom of the fit modes, the rendered region
// around the view, its source in the picture, and when a rendering is reused.

#include "editor/media/ImageBoxGeometry.h"
#include "editor/media/ImageBox.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace G = Tavik::ImageBoxGeometry;

namespace {

struct ScaleCase
{
    double requested;
    int width, height;
    wxSize full, client;
    bool known;
    double expected;
};

TEST(ImageBoxGeometryTest, EffectiveScaleOfZoomsAndFitModes)
{
    wxSize const full(400, 300);
    wxSize const client(385, 285);
    std::vector<ScaleCase> const cases = {
        {1.0, 100, 80, full, client, true, 1.0},
        {2.5, 100, 80, full, client, true, 2.5},
        {G::fitToWidth, 200, 100, full, client, true, 2.0},
        // 2.0 would make it 800 high: the client width decides.
        {G::fitToWidth, 200, 400, full, client, true, 385.0 / 200},
        {G::fitToPage, 200, 400, full, client, true, 0.75},
        {G::fitToPage, 200, 100, full, client, true, 2.0},
        {-7, 200, 400, full, client, true, 0.75},
        {G::fitToHeight, 100, 200, full, client, true, 1.5},
        {G::fitToHeight, 400, 100, full, client, true, 285.0 / 100},
        // No area yet, an empty picture, or no positive zoom: not usable.
        {G::fitToPage, 200, 400, wxSize(0, 0), wxSize(0, 0), false, 0},
        {G::fitToWidth, 200, 400, wxSize(400, 0), wxSize(0, 0), false, 0},
        {G::fitToWidth, 200, 400, wxSize(400, 300), wxSize(-10, 0), false, 0},
        {1.0, 0, 80, full, client, false, 0},
        {0.0, 100, 80, full, client, false, 0},
    };
    for (ScaleCase const& c : cases) {
        double value = -99;
        EXPECT_EQ(G::effectiveScale(c.requested, c.width, c.height, c.full, c.client, value), c.known)
            << c.requested << " " << c.width << "x" << c.height;
        if (c.known)
            EXPECT_DOUBLE_EQ(value, c.expected) << c.requested << " " << c.width << "x" << c.height;
        else
            EXPECT_EQ(value, -99);
    }
}

TEST(ImageBoxGeometryTest, RegionIsTwiceTheViewAroundItCutAtThePicture)
{
    // A small picture: all of it, at (0, 0).
    EXPECT_EQ(G::renderRegion(wxRect(0, 0, 400, 300), 100, 80), wxRect(0, 0, 100, 80));
    // A wide picture scrolled to x 1000: from 800, 800 wide.
    EXPECT_EQ(G::renderRegion(wxRect(1000, 0, 400, 300), 2000, 100), wxRect(800, 0, 800, 100));
    EXPECT_EQ(G::renderRegion(wxRect(1800, 0, 400, 300), 2000, 100), wxRect(1600, 0, 400, 100));
    // A view beyond a picture that shrank, or a window without area: nothing.
    wxRect const beyond = G::renderRegion(wxRect(3000, 500, 400, 300), 2000, 100);
    EXPECT_EQ(beyond.width, 0);
    EXPECT_EQ(beyond.height, 0);
    EXPECT_EQ(G::renderRegion(wxRect(0, 0, -5, 0), 2000, 100), wxRect(0, 0, 0, 0));
    EXPECT_EQ(G::renderRegion(wxRect(0, 0, 400, 300), 0, 100), wxRect(0, 0, 0, 0));
}

TEST(ImageBoxGeometryTest, CachedRegionIsReusedWhileTheViewStaysInside)
{
    wxRect const cached(800, 0, 800, 100);
    EXPECT_TRUE(G::covers(cached, wxRect(1000, 0, 400, 300), 2000, 100));
    EXPECT_TRUE(G::covers(cached, wxRect(1100, 0, 400, 300), 2000, 100));
    EXPECT_FALSE(G::covers(cached, wxRect(1300, 0, 400, 300), 2000, 100));
    EXPECT_FALSE(G::covers(cached, wxRect(700, 0, 400, 300), 2000, 100));
    // The view is cut at the picture's edge before the test.
    EXPECT_TRUE(G::covers(wxRect(1600, 0, 400, 100), wxRect(1700, 0, 400, 300), 2000, 100));
    EXPECT_TRUE(G::covers(wxRect(0, 0, 100, 80), wxRect(0, 0, 400, 300), 100, 80));
    // An empty rendering never covers a view on the picture.
    EXPECT_FALSE(G::covers(wxRect(0, 0, 0, 0), wxRect(0, 0, 400, 300), 100, 80));
}

TEST(ImageBoxGeometryTest, SourceStaysInsideThePictureAndIsWholeWithinOnePerCent)
{
    EXPECT_EQ(G::sourceRect(wxRect(800, 0, 800, 100), 1.0, 2000, 100), wxRect(800, 0, 800, 100));
    EXPECT_EQ(G::sourceRect(wxRect(0, 0, 100, 80), 1.0, 100, 80), wxRect(0, 0, 100, 80));
    // 1995 of 2000 columns: within one per cent, so the whole picture.
    EXPECT_EQ(G::sourceRect(wxRect(0, 0, 1995, 100), 1.0, 2000, 100), wxRect(0, 0, 2000, 100));
    // Zoomed in on a tiny region: at least one pixel.
    EXPECT_EQ(G::sourceRect(wxRect(40, 40, 2, 2), 4.0, 100, 100), wxRect(10, 10, 1, 1));
    // Zoomed out: truncation never reaches past the picture.
    for (double scale : {0.3, 0.7, 0.999, 0.1}) {
        int const paintWidth = G::scaledSide(997, scale);
        int const paintHeight = G::scaledSide(13, scale);
        wxRect const region =
            G::renderRegion(wxRect(paintWidth / 3, 0, paintWidth, 300), paintWidth, paintHeight);
        wxRect const source = G::sourceRect(region, scale, 997, 13);
        EXPECT_GE(source.x, 0);
        EXPECT_GE(source.width, 1);
        EXPECT_LE(source.x + source.width, 997) << scale;
        EXPECT_LE(source.y + source.height, 13) << scale;
    }
}

TEST(ImageBoxGeometryTest, SidesAndRectanglesTruncateTowardZeroWithinBounds)
{
    EXPECT_EQ(ScaleRect(wxRect(3, 5, 7, 9), 0.5), wxRect(1, 2, 3, 4));
    EXPECT_EQ(ScaleRect(wxRect(-3, 0, 1, 1), 0.5), wxRect(-1, 0, 0, 0));
    EXPECT_EQ(G::scaledSide(100, 1.0), 100);
    EXPECT_EQ(G::scaledSide(3, 0.3), 0);
    EXPECT_EQ(G::scaledSide(3, -1.0), 0);
    EXPECT_LT(G::scaledSide(INT_MAX, 1000.0), INT_MAX / 4);
}

TEST(ImageBoxGeometryTest, NearestScalingSamplesTheSourceRectangle)
{
    // Two columns (red, blue) of one row, doubled and a column cut out.
    unsigned char const pixels[] = {255, 0, 0, 0, 0, 255, 0, 255, 0};
    std::vector<unsigned char> out(4 * 2 * 3);
    G::scaleNearest(pixels, 3, wxRect(0, 0, 2, 1), 4, 2, out.data());
    std::vector<unsigned char> const red = {255, 0, 0};
    std::vector<unsigned char> const blue = {0, 0, 255};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            std::vector<unsigned char> const pixel(out.begin() + 3 * (y * 4 + x),
                                                   out.begin() + 3 * (y * 4 + x) + 3);
            EXPECT_EQ(pixel, x < 2 ? red : blue) << x << "," << y;
        }
    G::scaleNearest(pixels, 3, wxRect(2, 0, 1, 1), 1, 1, out.data());
    EXPECT_EQ(out[1], 255);
}

} // namespace
