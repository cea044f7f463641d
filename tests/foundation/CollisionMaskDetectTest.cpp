#include "foundation/CollisionMask.h"
#include "foundation/Math.h"

#include "tests/foundation/CollisionOracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

using CollisionOracle::Placement;
using My::CollisionMask;

namespace {

CollisionMask square(int size, double precision = 1.0)
{
    CollisionMask m;
    m.setPrecision(precision, precision);
    m.setRect(0, 0, size, size, true);
    return m;
}

// A 10 x 10 mask at (x, y), unscaled and unturned unless said, turning and
// scaling about the middle of its picture.
Placement at(double x, double y, double angle = 0, double scale = 1)
{
    Placement p;
    p.x = x;
    p.y = y;
    p.xScale = scale;
    p.yScale = scale;
    p.angle = angle;
    p.centreX = x + 5;
    p.centreY = y + 5;
    return p;
}

bool collide(CollisionMask const& a, Placement const& pa, CollisionMask const& b, Placement const& pb)
{
    bool const fast = CollisionOracle::detect(a, pa, b, pb);
    // Whatever shortcut the test takes, it answers as the plain loop does.
    EXPECT_EQ(fast, CollisionOracle::detectByCells(a, pa, b, pb));
    return fast;
}

} // namespace

TEST(CollisionMaskGeometry, VectorHelpers)
{
    CollisionMask::_Vector2D a{1, 2}, b{0.5, -3};
    CollisionMask::AddVectors2D(&a, &b);
    EXPECT_EQ(a.x, 1.5);
    EXPECT_EQ(a.y, -1);
    CollisionMask::SubVectors2D(&a, &b);
    EXPECT_EQ(a.x, 1);
    EXPECT_EQ(a.y, 2);
    CollisionMask::_Vector2D v{1, 0};
    CollisionMask::RotateVector2DClockwise(&v, My::pi / 2);
    EXPECT_NEAR(v.x, 0, 1e-15);
    EXPECT_NEAR(v.y, -1, 1e-15);
    CollisionMask::_Vector2D w{3, 2};
    CollisionMask::RotateVector2DAnticlockwiseAroundCenter(&w, My::pi / 2, 2, 2);
    EXPECT_NEAR(w.x, 2, 1e-15);
    EXPECT_NEAR(w.y, 3, 1e-15);
}

TEST(CollisionMaskGeometry, PlacedRectangles)
{
    // Scaled about (5, 5): the rectangle from 0 to 10 reaches from -5 to 15.
    CollisionMask::_RotRect r = CollisionMask::get_RotRect(0, 0, 10, 10, 2, 2, 0, 5, 5);
    EXPECT_EQ(r.centre.x, 5);
    EXPECT_EQ(r.centre.y, 5);
    EXPECT_EQ(r.halfSize.x, 10);
    // A negative scale mirrors the place, never the size.
    r = CollisionMask::get_RotRect(6, 0, 2, 2, -1, 1, 0, 5, 0);
    EXPECT_EQ(r.centre.x, 3);
    EXPECT_EQ(r.halfSize.x, 1);
    // Turned a quarter about the origin: (1, 0.5) -> (-0.5, 1).
    r = CollisionMask::get_RotRect(0, 0, 2, 1, 1, 1, My::pi / 2, 0, 0);
    EXPECT_NEAR(r.centre.x, -0.5, 1e-15);
    EXPECT_NEAR(r.centre.y, 1, 1e-15);
    EXPECT_EQ(r.angle, My::pi / 2);
}

TEST(CollisionMaskGeometry, RectangleOverlap)
{
    struct Case
    {
        double c1x, c1y, h1x, h1y, a1, c2x, c2y, h2x, h2y, a2;
        int expected;
        char const* what;
    };
    double const q = My::pi / 4;
    double const r2 = std::sqrt(2.0);
    Case const cases[] = {
        {0, 0, 1, 1, 0, 2, 0, 1, 1, 0, 1, "edges touch"},
        {0, 0, 1, 1, 0, 2.01, 0, 1, 1, 0, 0, "apart on x"},
        {0, 0, 1, 1, 0, 0, -2.01, 1, 1, 0, 0, "apart on y"},
        {0, 0, 1, 1, 0, 2, 2, 1, 1, 0, 1, "corners touch"},
        {0, 0, 1, 1, 0, 0.5, 0.5, 0.1, 0.1, 0, 1, "inside"},
        {0, 0, 5, 5, 0, 0, 0, 1, 1, q, 1, "turned inside"},
        {0, 0, 1, 1, q, 1 + r2 + 0.01, 0, 1, 1, 0, 0, "diamond beside a square"},
        {0, 0, 1, 1, q, 1 + r2 - 0.01, 0, 1, 1, 0, 1, "diamond into a square"},
        {0, 0, 1, 1, 0, 1 + r2 + 0.01, 0, 1, 1, q, 0, "square beside a diamond"},
        {0, 0, 1, 1, 0, 1 + r2 - 0.01, 0, 1, 1, q, 1, "square into a diamond"},
        {0, 0, 1, 1, q, 1.8, 1.8, 1, 1, 0, 0, "diamond off a corner"},
        {0, 0, 1, 1, q, 1.6, 1.6, 1, 1, 0, 1, "corner into a diamond"},
        {0, 0, 10, 0.1, q, 3, 3, 1, 1, 0, 1, "long thin bar crosses"},
        {0, 0, 10, 0.1, q, 3, -3, 1, 1, 0, 0, "long thin bar misses"},
        {0, 0, 1, 1, 3 * q, 2.9, 0, 1, 1, -q, 0, "both turned, apart"},
        {0, 0, 1, 1, 3 * q, 2.7, 0, 1, 1, -q, 1, "both turned, overlap"},
    };
    for (Case const& c : cases) {
        CollisionMask::_RotRect a{{c.c1x, c.c1y}, {c.h1x, c.h1y}, c.a1};
        CollisionMask::_RotRect b{{c.c2x, c.c2y}, {c.h2x, c.h2y}, c.a2};
        EXPECT_EQ(CollisionMask::RotRectsCollision(&a, &b), c.expected) << c.what;
        EXPECT_EQ(CollisionMask::RotRectsCollision(&b, &a), c.expected) << c.what << " (swapped)";
        EXPECT_EQ(a.centre.x, c.c1x); // untouched
    }
}

TEST(CollisionMaskDetect, TableOfPlacements)
{
    CollisionMask const m = square(10);
    double const quarter = My::pi / 2;
    struct Case
    {
        Placement a, b;
        bool expected;
        char const* what;
    };
    Placement scaled = at(0, 0, 0, 2);
    Case const cases[] = {
        {at(0, 0), at(10, 0), true, "edges touch"},
        {at(0, 0), at(10.5, 0), false, "half a pixel apart"},
        {at(0, 0), at(11, 0, quarter), false, "quarter turn, apart"},
        {at(0, 0), at(9, 0, quarter), true, "quarter turn, overlap"},
        {at(0, 0), at(10, 10), true, "corners touch"},
        {at(0, 0), at(10.5, 10), false, "corners half a pixel apart"},
        {scaled, at(15, 0), true, "scaled first touches"},
        {scaled, at(15.5, 0), false, "scaled first, half a pixel apart"},
        {at(0, 0), at(0, 0), true, "same place"},
        {at(0, 0), at(3, -4, 0.3), true, "turned, overlapping"},
        {at(0, 0), at(0, 20, My::pi / 4), false, "diamond above"},
        {at(0, 0), at(0, 11.5, My::pi / 4), true, "diamond corner dips in"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(collide(m, c.a, m, c.b), c.expected) << c.what;
        EXPECT_EQ(collide(m, c.b, m, c.a), c.expected) << c.what << " (swapped)";
    }
}

TEST(CollisionMaskDetect, ThinStripAtCoarsePrecisionHasNoCellAndNeverCollides)
{
    CollisionMask strip;
    strip.setPrecision(0.1, 0.1);
    strip.setRect(0, 0, 10, 4, true);
    EXPECT_FALSE(strip.isEmpty());
    EXPECT_TRUE(strip.getPrecisionMask().cells.empty());
    CollisionMask const other = square(10);
    EXPECT_FALSE(collide(strip, at(0, 0), other, at(0, 0)));
    EXPECT_FALSE(collide(other, at(2, 1), strip, at(0, 0)));
    EXPECT_FALSE(collide(strip, at(0, 0), strip, at(0, 0)));
}

TEST(CollisionMaskDetect, EmptyMasksNeverCollide)
{
    CollisionMask const empty;
    CollisionMask const full = square(10);
    EXPECT_FALSE(collide(empty, at(0, 0), empty, at(0, 0)));
    EXPECT_FALSE(collide(empty, at(0, 0), full, at(0, 0)));
    EXPECT_FALSE(collide(full, at(0, 0), empty, at(0, 0)));
    EXPECT_FALSE(CollisionMask::detect(nullptr, 0, 0, 1, 1, 0, 0, 0, &full, 0, 0, 1, 1, 0, 0, 0));
}

TEST(CollisionMaskDetect, NonFinitePlacementIsNowhere)
{
    CollisionMask const m = square(10);
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    double const bad[] = {nan, inf, -inf};
    for (double v : bad)
        for (int k = 0; k < 7; ++k) {
            Placement p = at(0, 0);
            double* fields[] = {&p.x, &p.y, &p.xScale, &p.yScale, &p.angle, &p.centreX, &p.centreY};
            *fields[k] = v;
            EXPECT_FALSE(CollisionOracle::detect(m, p, m, at(0, 0))) << "field " << k << " = " << v;
            EXPECT_FALSE(CollisionOracle::detect(m, at(0, 0), m, p)) << "field " << k << " = " << v;
        }
}

TEST(CollisionMaskDetect, HolesAndCoarseCells)
{
    // A ring: the inner square fits in its hole at full precision only.
    CollisionMask ring = square(12);
    ring.setRect(3, 3, 9, 9, false);
    CollisionMask const inner = square(4);
    Placement p = at(0, 0);
    Placement q = at(4, 4);
    EXPECT_FALSE(collide(ring, p, inner, q));
    ring.setPrecision(0.2, 0.2); // cells of 5 x 5 pixels reach into the hole
    EXPECT_TRUE(collide(ring, p, inner, q));
    // Masks with pixels away from the origin and negative scales.
    CollisionMask far;
    far.setRect(100, 50, 103, 53, true);
    Placement f;
    f.x = -100;
    f.y = -50;
    f.xScale = -1;
    f.yScale = 1;
    f.centreX = 0;
    f.centreY = 0;
    // Mirrored about x = 0: the pixels land on -3..0, 0..3.
    Placement left = at(-13, 0);
    EXPECT_TRUE(collide(far, f, square(10), left));
    left.x = -13.5;
    left.centreX = left.x + 5;
    EXPECT_FALSE(collide(far, f, square(10), left));
}

// Random shapes and placements: the test agrees with the plain loop exactly,
// and with point sampling wherever the shapes are clearly apart or clearly
// overlapping.
TEST(CollisionMaskDetect, AgreesWithPointSamplingOnRandomPlacements)
{
    std::mt19937 rng(2024);
    std::uniform_real_distribution<double> unit(0, 1);
    auto shape = [&]() {
        CollisionMask m;
        int const w = 3 + int(rng() % 12), h = 3 + int(rng() % 12);
        switch (rng() % 4) {
        case 0:
            m.setRect(0, 0, w, h, true);
            break;
        case 1: // blob
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (rng() % 5 < 3)
                        m.set(x, y, true);
            break;
        case 2: // diagonal line
            for (int k = 0; k < w; ++k)
                m.set(k, k * h / w, true);
            break;
        default: // ring
            m.setRect(0, 0, w, h, true);
            m.setRect(1, 1, w - 1, h - 1, false);
            break;
        }
        return m;
    };
    int const placements = 3000;
    int sampledDisagreements = 0, collisions = 0;
    for (int n = 0; n < placements; ++n) {
        CollisionMask const a = shape();
        CollisionMask const b = shape();
        Placement pa, pb;
        bool const exact = n % 5 == 0; // grid positions and quarter turns: many exact touches
        auto place = [&](Placement& p, double spread) {
            if (exact) {
                p.x = double(int(rng() % 31) - 15);
                p.y = double(int(rng() % 31) - 15);
                p.angle = (int(rng() % 4) - 1) * My::pi / 2;
                p.xScale = p.yScale = 1;
                p.centreX = p.x + int(rng() % 8);
                p.centreY = p.y + int(rng() % 8);
            } else {
                p.x = (unit(rng) - 0.5) * spread;
                p.y = (unit(rng) - 0.5) * spread;
                p.angle = (unit(rng) - 0.5) * 2 * My::pi;
                p.xScale = (rng() % 2 ? 1 : -1) * (0.75 + unit(rng) * 0.75);
                p.yScale = 0.75 + unit(rng) * 0.75;
                p.centreX = p.x + unit(rng) * 10;
                p.centreY = p.y + unit(rng) * 10;
            }
        };
        place(pa, 10);
        place(pb, 30);
        bool const fast = CollisionOracle::detect(a, pa, b, pb);
        ASSERT_EQ(fast, CollisionOracle::detectByCells(a, pa, b, pb)) << "placement " << n;
        collisions += fast;
        // Samples 1/8 pixel apart, scales at most 2 to 1: a real overlap puts
        // a sample within 0.18 pixel of the other mask.
        bool const sampled = CollisionOracle::sampled(a, pa, b, pb, 8, 0);
        if (sampled == fast)
            continue;
        ++sampledDisagreements;
        if (fast)
            EXPECT_TRUE(CollisionOracle::sampled(a, pa, b, pb, 8, 0.25))
                << "collides though apart, placement " << n;
        else
            EXPECT_FALSE(CollisionOracle::sampled(a, pa, b, pb, 8, -0.02))
                << "misses a clear overlap, placement " << n;
    }
    // The random set has both outcomes, and sampling misses only near-touches.
    EXPECT_GT(collisions, placements / 5);
    EXPECT_LT(collisions, placements * 4 / 5);
    EXPECT_LT(sampledDisagreements, placements / 10);
}

// Many cells on both sides take the shortcut of the test; it must answer as
// the plain loop at every precision, also for scales far from 1 and zero.
TEST(CollisionMaskDetect, ShortcutMatchesThePlainLoopForLargeMasks)
{
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> unit(0, 1);
    CollisionMask disc;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if ((x - 19.5) * (x - 19.5) + (y - 19.5) * (y - 19.5) < 400 && (x * 7 + y * 3) % 11 != 0)
                disc.set(x, y, true);
    CollisionMask ring = square(40);
    ring.setRect(2, 2, 38, 38, false);
    CollisionMask const shapes[] = {disc, ring};
    double const precisions[] = {1.0, 0.5, 0.3, 0.1};
    double const scales[] = {1, 0.5, 3, -1, 0, 1e-9, 7.25};
    int hits = 0;
    for (int n = 0; n < 300; ++n) {
        CollisionMask a = shapes[rng() % 2];
        CollisionMask b = shapes[rng() % 2];
        a.setPrecision(precisions[rng() % 4], precisions[rng() % 4]);
        b.setPrecision(precisions[rng() % 4], precisions[rng() % 4]);
        Placement pa, pb;
        pa.xScale = scales[rng() % 7];
        pa.yScale = n % 3 == 0 ? pa.xScale : scales[rng() % 7];
        pb.xScale = scales[rng() % 7];
        pb.yScale = scales[rng() % 7];
        bool const grid = n % 2 == 0;
        pa.angle = grid ? (int(rng() % 4)) * My::pi / 2 : unit(rng) * 7;
        pb.angle = grid ? (int(rng() % 4)) * My::pi / 2 : unit(rng) * 7;
        pb.x = grid ? double(int(rng() % 81) - 40) : (unit(rng) - 0.5) * 80;
        pb.y = grid ? double(int(rng() % 81) - 40) : (unit(rng) - 0.5) * 80;
        pa.centreX = 20;
        pa.centreY = 20;
        pb.centreX = pb.x + 20;
        pb.centreY = pb.y + 20;
        // Far from the origin the same scene shifted keeps its answer.
        double const shift = n % 5 == 0 ? 1e7 : n % 5 == 1 ? -3.5e5 : 0;
        pa.x += shift;
        pa.centreX += shift;
        pb.x += shift;
        pb.centreX += shift;
        bool const fast = CollisionOracle::detect(a, pa, b, pb);
        ASSERT_EQ(fast, CollisionOracle::detectByCells(a, pa, b, pb)) << "placement " << n;
        hits += fast;
    }
    EXPECT_GT(hits, 30);
    EXPECT_LT(hits, 270);
}

// A mask placed once is tested against many others (the engine places each
// instance once per step). The answers are those of the test that places both
// masks itself, also for masks whose cells spread too far to be kept as bits.
TEST(CollisionMaskDetect, OnePlacementServesEveryPartner)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> unit(0, 1);
    CollisionMask block = square(24);
    block.set(0, 1 << 27, true); // cells over 2^27 rows: no bits, the grid of cells instead
    CollisionMask disc;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if ((x - 14.5) * (x - 14.5) + (y - 14.5) * (y - 14.5) < 200)
                disc.set(x, y, true);
    CollisionMask const* const masks[] = {&block, &disc};
    Placement pa;
    pa.angle = 0.4;
    pa.centreX = pa.centreY = 12;
    for (CollisionMask const* a : masks) {
        CollisionMask::Placement const once =
            CollisionMask::place(a, pa.x, pa.y, pa.xScale, pa.yScale, pa.angle, pa.centreX, pa.centreY);
        int hits = 0;
        for (int n = 0; n < 200; ++n) {
            Placement pb;
            pb.x = (unit(rng) - 0.5) * 70;
            pb.y = (unit(rng) - 0.5) * 70;
            pb.angle = n % 2 ? 0.4 : unit(rng) * 7;
            pb.xScale = n % 3 ? 1 : 0.5 + unit(rng);
            pb.centreX = pb.x + 15;
            pb.centreY = pb.y + 15;
            CollisionMask::Placement const other = CollisionMask::place(
                &disc, pb.x, pb.y, pb.xScale, pb.yScale, pb.angle, pb.centreX, pb.centreY);
            bool const answer = CollisionMask::detect(once, other);
            ASSERT_EQ(answer, CollisionOracle::detect(*a, pa, disc, pb)) << "placement " << n;
            if (n % 10 == 0) // the plain loop is slow
                ASSERT_EQ(answer, CollisionOracle::detectByCells(*a, pa, disc, pb)) << "placement " << n;
            hits += answer;
        }
        EXPECT_GT(hits, 20);
        EXPECT_LT(hits, 180);
    }
    EXPECT_FALSE(CollisionMask::detect(CollisionMask::place(nullptr, 0, 0, 1, 1, 0, 0, 0),
                                       CollisionMask::place(&disc, 0, 0, 1, 1, 0, 0, 0)));
    EXPECT_FALSE(CollisionMask::detect(CollisionMask::place(&disc, 0, 0, 1, 1, 0, 0, 0),
                                       CollisionMask::place(&disc, 0, 0, 1, 1, std::nan(""), 0, 0)));
}

// Large masks whose cells are looked up by place: a mask that lies among the
// inner cells of the other touches none of its edge cells, and still
// collides, in either order; in a hole it stays apart until the hole is
// partly filled again.
TEST(CollisionMaskDetect, MaskInsideTheInnerCellsOfAnother)
{
    CollisionMask big = square(120);
    CollisionMask const small = square(30);
    Placement p;
    p.angle = 0.3;
    p.centreX = p.centreY = 60;
    Placement q;
    q.x = q.y = 45;
    q.angle = -0.5;
    q.xScale = 0.9;
    q.centreX = q.centreY = 60;
    EXPECT_TRUE(CollisionOracle::detect(big, p, small, q));
    EXPECT_TRUE(CollisionOracle::detect(small, q, big, p));
    // a hole the turned small square (at most 41 wide) fits in
    big.setRect(38, 38, 82, 82, false);
    q.angle = 0;
    q.xScale = 1;
    EXPECT_FALSE(CollisionOracle::detect(big, p, small, q));
    EXPECT_FALSE(CollisionOracle::detect(small, q, big, p));
    big.setRect(44, 44, 76, 76, true);
    EXPECT_TRUE(CollisionOracle::detect(big, p, small, q));
    EXPECT_TRUE(CollisionOracle::detect(small, q, big, p));
}
