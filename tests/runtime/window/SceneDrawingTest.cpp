/*
 * Checks the arithmetic that turns scene values into a projection, a placed picture and a timer
 * period, by comparing plain functions' answers with tables. No window is opened. Placement takes
 * two steps: placeQuad builds a placement and placedPoint maps picture pixels through it. Timing
 * is chained as well: timerIntervalOf turns a frame rate into milliseconds, and timerPeriodOf
 * makes that a whole number or throws.
 */
#include "runtime/window/SceneDrawing.h"
#include "foundation/Exception.h"
#include "foundation/Math.h"
#include "runtime/window/SceneTiming.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

constexpr double tolerance = 1e-3;

// The offset enters negated, with half the size on either side: x = 10 and w = 600 give -10 - 300
// = -310 and -10 + 300 = 290.
TEST(SceneDrawing, ProjectionLooksAtMinusXMinusY)
{
    struct Case
    {
        double x, y, w, h;
        double left, right, bottom, top;
    } const cases[] = {
        {0, 0, 1000, 1000, -500, 500, -500, 500},
        {-500, 0, 1000, 1000, 0, 1000, -500, 500},
        {10, -20, 600, 500, -310, 290, -230, 270},
    };
    for (auto const& c : cases) {
        Tavik::Projection const p = Tavik::projectionOf(c.x, c.y, c.w, c.h);
        EXPECT_DOUBLE_EQ(p.left, c.left);
        EXPECT_DOUBLE_EQ(p.right, c.right);
        EXPECT_DOUBLE_EQ(p.bottom, c.bottom);
        EXPECT_DOUBLE_EQ(p.top, c.top);
    }
}

// Where a picture's corners land, as (u, v) in its pixels -> scene point.
struct CornerCase
{
    char const* what;
    double x, y, xScale, yScale, rotation;
    unsigned int w, h;
    double u, v;
    double sx, sy;
};

// Points are measured from the picture's middle, scaled, turned, then moved. In the last case (10,
// 2) is (5, 0) from the middle, doubled to (10, 0) and turned to (0, 10); turning first would give
// (0, 5).
TEST(SceneDrawing, PicturesAreCentredTurnedAndScaled)
{
    double const quarter = My::pi / 2;
    CornerCase const cases[] = {
        {"centre of a 5x3 picture", 0, 0, 1, 1, 0, 5, 3, 2.5, 1.5, 0, 0},
        {"odd size keeps its half pixel", 0, 0, 1, 1, 0, 5, 3, 0, 0, -2.5, -1.5},
        {"moved", 500, 0, 1, 1, 0, 10, 10, 10, 10, 505, 5},
        {"scaled", 0, 0, 2, 3, 0, 10, 10, 10, 10, 10, 15},
        {"mirrored", 0, 0, -1, 1, 0, 10, 10, 10, 10, -5, 5},
        {"quarter turn counter-clockwise", 0, 0, 1, 1, quarter, 10, 4, 10, 2, 0, 5},
        {"turned about its own centre", 100, 50, 1, 1, quarter, 10, 4, 5, 2, 100, 50},
        {"scale applies before the turn", 0, 0, 2, 1, quarter, 10, 4, 10, 2, 0, 10},
    };
    for (CornerCase const& c : cases) {
        Tavik::QuadPlacement const q =
            Tavik::placeQuad(c.x, c.y, c.xScale, c.yScale, c.rotation, 1, c.w, c.h);
        Tavik::DrawnPoint const p = Tavik::placedPoint(q, c.u, c.v);
        EXPECT_NEAR(p.x, c.sx, tolerance) << c.what;
        EXPECT_NEAR(p.y, c.sy, tolerance) << c.what;
    }
}

// NaN compares false with both bounds, so it needs a case of its own; it must come out as 0.
TEST(SceneDrawing, OpacityIsClampedToZeroToOne)
{
    struct Case
    {
        double opacity;
        float alpha;
    } const cases[] = {{1.5, 1.0f},
                       {1.0, 1.0f},
                       {0.25, 0.25f},
                       {0.0, 0.0f},
                       {-0.5, 0.0f},
                       {std::numeric_limits<double>::infinity(), 1.0f},
                       {-std::numeric_limits<double>::infinity(), 0.0f},
                       {std::numeric_limits<double>::quiet_NaN(), 0.0f}};
    for (auto const& c : cases)
        EXPECT_EQ(Tavik::placeQuad(0, 0, 1, 1, 0, c.opacity, 4, 4).alpha, c.alpha) << c.opacity;
}

// Fractions are cut off, not rounded: 60 fps gives 16.67 ms and a period of 16.
TEST(SceneTiming, PeriodIsTheIntervalInWholeMilliseconds)
{
    struct Case
    {
        double fps;
        int period;
    } const cases[] = {{24, 41}, {7.5, 133}, {1000, 1}, {1, 1000}, {60, 16}, {0.001, 1000000}};
    for (auto const& c : cases)
        EXPECT_EQ(Tavik::timerPeriodOf(Tavik::timerIntervalOf(c.fps)), c.period) << c.fps;
    EXPECT_NEAR(Tavik::timerIntervalOf(24), 41.6666, 1e-3);
}

TEST(SceneTiming, UnusablePeriodsAreRefused)
{
    // Rates above 1000 give less than one millisecond; 1e-7 gives 1e10 ms, more than an int holds.
    double const fpsValues[] = {1001,
                                1e9,
                                0,
                                -24,
                                1e-7,
                                1e-300,
                                std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity()};
    for (double fps : fpsValues)
        EXPECT_THROW(Tavik::timerPeriodOf(Tavik::timerIntervalOf(fps)), My::Exception) << fps;
    // A double holds INT_MAX and the next whole number exactly, so the upper limit is tried to the
    // unit.
    EXPECT_EQ(Tavik::timerPeriodOf(double(INT_MAX)), INT_MAX);
    EXPECT_THROW(Tavik::timerPeriodOf(double(INT_MAX) + 1.0), My::Exception);
    EXPECT_THROW(Tavik::timerPeriodOf(0.999), My::Exception);
}

} // namespace
