// Where the scene diagram places and how large it draws a starter, and where
// a dropped shape lands in the scene: pure arithmetic, no display needed.

#include "editor/diagram/Placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Tavik::Placement;

namespace {

SceneRect const standard{0, 0, 1000, 1000}; // the rectangle of a new scene
double const quarter = std::acos(-1.0) / 2;
double const inf = std::numeric_limits<double>::infinity();
double const nan = std::numeric_limits<double>::quiet_NaN();

TEST(DiagramPlacement, SceneUnitsMapOntoTheClientWithTheSceneOffsetInPixels)
{
    std::optional<Point> p = toCanvas(standard, 500, 400, 100, 100);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->x, 300);
    EXPECT_DOUBLE_EQ(p->y, 160);

    // x and y of the scene move the picture by pixels, not scene units.
    p = toCanvas(SceneRect{10, 0, 1000, 1000}, 500, 400, 100, 100);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->x, 290);
    p = toCanvas(SceneRect{0, -20, 1000, 1000}, 500, 400, 0, 0);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->y, 220);
}

TEST(DiagramPlacement, ADropIsTheExactInverseOfThePlacement)
{
    struct Case
    {
        SceneRect scene;
        int cW, cH;
        double sx, sy;
    } const cases[] = {
        {standard, 500, 400, 100, 100},
        {SceneRect{10, -7, 600, 500}, 500, 400, -150, 100},
        {SceneRect{0, 0, 1000, 1000}, 333, 217, 1.0 / 3, -2.5},
        {SceneRect{3.5, 2, -800, 700}, 640, 480, 40, 40}, // a negative width turns the axis round
    };
    for (Case const& c : cases) {
        std::optional<Point> canvas = toCanvas(c.scene, c.cW, c.cH, c.sx, c.sy);
        ASSERT_TRUE(canvas);
        std::optional<Point> back = toScene(c.scene, c.cW, c.cH, canvas->x, canvas->y);
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->x, c.sx, 1e-9);
        EXPECT_NEAR(back->y, c.sy, 1e-9);
    }

    // A drop on the centre of a scene at 0, 0: the y is a negated zero sum.
    std::optional<Point> centre = toScene(standard, 500, 400, 250, 200);
    ASSERT_TRUE(centre);
    EXPECT_EQ(expressionText(centre->x), "0");
    EXPECT_EQ(expressionText(centre->y), "-0");
    EXPECT_EQ(expressionText(1.0 / 3), "0.333333333333333");
}

TEST(DiagramPlacement, PictureSizesFollowTheClientTheSceneAndTheStartersScales)
{
    struct Case
    {
        char const* what;
        int cW, cH;
        double w, h, kx, ky, r;
        int width, height;
    } const cases[] = {
        {"32x32 icon", 500, 400, 32, 32, 1, 1, 0, 16, 12},
        {"quarter turn swaps the canvas factors", 500, 400, 32, 32, 1, 1, quarter, 12, 15},
        {"a quarter turn downwards too", 500, 400, 32, 32, 1, 1, -quarter, 12, 15},
        {"1.5 is no quarter turn", 500, 400, 32, 32, 1, 1, 1.5, 16, 12},
        {"mirrored left to right", 500, 400, 32, 32, -1, 1, 0, -16, 12},
        {"mirrored top to bottom", 500, 400, 32, 32, 1, -1, 0, 16, -12},
        {"no icon: the 64 unit square", 500, 400, 64, 64, 1, 1, 0, 32, 25},
        {"scaled", 500, 400, 64, 64, 2.5, 0.5, 0, 80, 12},
    };
    for (Case const& c : cases) {
        std::optional<Size> size = objectPictureSize(standard, c.cW, c.cH, c.w, c.h, c.kx, c.ky, c.r);
        ASSERT_TRUE(size) << c.what;
        EXPECT_EQ(size->width, c.width) << c.what;
        EXPECT_EQ(size->height, c.height) << c.what;
    }
    std::optional<Size> symbol = interactionPictureSize(standard, 500, 400);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->width, 32);
    EXPECT_EQ(symbol->height, 25);
}

TEST(DiagramPlacement, WhatCannotBeDrawnIsRefusedAndTinySymbolsKeepTheirPicture)
{
    // Too small: an 8x8 icon on a 100x100 client is 0 pixels wide; the symbol still 6x6.
    EXPECT_FALSE(objectPictureSize(standard, 100, 100, 8, 8, 1, 1, 0));
    std::optional<Size> symbol = interactionPictureSize(standard, 100, 100);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->width, 6);
    EXPECT_EQ(symbol->height, 6);
    symbol = interactionPictureSize(standard, 10, 10);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->width, 0);
    EXPECT_FALSE(objectPictureSize(standard, 500, 400, 0, 32, 1, 1, 0)); // an empty icon

    // Not finite, or too large to allocate.
    struct Case
    {
        char const* what;
        SceneRect scene;
        int cW, cH;
        double kx, ky, r;
    } const cases[] = {
        {"zero scene width", SceneRect{0, 0, 0, 1000}, 500, 400, 1, 1, 0},
        {"zero scene height", SceneRect{0, 0, 1000, 0}, 500, 400, 1, 1, 0},
        {"infinite scale", standard, 500, 400, inf, 1, 0},
        {"not a number", standard, 500, 400, 1, nan, 0},
        {"huge scale", standard, 500, 400, 1e12, 1, 0},
        {"giant area", standard, 500, 400, 200, 200, 0},
        {"zero client", standard, 0, 0, 1, 1, 0},
        {"rotation not a number", standard, 500, 400, 1, 1, nan},
    };
    for (Case const& c : cases)
        EXPECT_FALSE(objectPictureSize(c.scene, c.cW, c.cH, 64, 64, c.kx, c.ky, c.r)) << c.what;
    EXPECT_FALSE(interactionPictureSize(SceneRect{0, 0, 0, 1000}, 500, 400));
    EXPECT_FALSE(interactionPictureSize(SceneRect{0, 0, 1e-300, 1000}, 500, 400));

    EXPECT_FALSE(toCanvas(SceneRect{0, 0, 0, 1000}, 500, 400, 100, 0));
    EXPECT_FALSE(toCanvas(SceneRect{nan, 0, 1000, 1000}, 500, 400, 0, 0));
    EXPECT_FALSE(toCanvas(standard, 500, 400, 1e300, 0));
    EXPECT_FALSE(toCanvas(standard, 0, 400, 0, 0));
    EXPECT_FALSE(toScene(standard, 0, 400, 10, 10));
    EXPECT_FALSE(toScene(SceneRect{inf, 0, 1000, 1000}, 500, 400, 10, 10));

    // A negative scene size turns the symbol's sides positive.
    symbol = interactionPictureSize(SceneRect{0, 0, -1000, 1000}, 500, 400);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->width, 32);
}

TEST(DiagramPlacement, MidwayDoesNotOverflow)
{
    EXPECT_DOUBLE_EQ(midway(100, 300), 200);
    EXPECT_DOUBLE_EQ(midway(-1, 2), 0.5);
    EXPECT_TRUE(std::isfinite(midway(1.7e308, 1.7e308)));
}

} // namespace
