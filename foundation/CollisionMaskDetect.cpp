#include "foundation/CollisionMask.h"

#include "foundation/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace My {

namespace {

using Vec = CollisionMask::_Vector2D;
using Rect = CollisionMask::_RotRect;

// The placement of get_RotRect with the angle's cosine and sine given, so that
// a caller placing many rectangles at one angle computes them once.
inline void placeRect(double x, double y, double w, double h, double sx, double sy, double a, double ca,
                      double sa, double cx, double cy, Rect& out)
{
    double const hw = sx * w / 2;
    double const hh = sy * h / 2;
    double const px = (x - cx) * sx + cx + hw;
    double const py = (y - cy) * sy + cy + hh;
    out.centre.x = cx + (px - cx) * ca - (py - cy) * sa;
    out.centre.y = cy + (px - cx) * sa + (py - cy) * ca;
    out.halfSize.x = My::abs(hw);
    out.halfSize.y = My::abs(hh);
    out.angle = a;
}

// What RotRectsCollision derives from the first rectangle's size and the two
// angles alone: the same for every pair of cells of two masks.
struct Frame
{
    double ca2, sa2; // angle of the second rectangle
    double p;
    Vec A, B;
};

inline void makeFrame(double angle1, Vec const& half1, double angle2, Frame& f)
{
    double const d = angle1 - angle2;
    double const c = std::cos(d);
    double const s = std::sin(d);
    f.ca2 = std::cos(angle2);
    f.sa2 = std::sin(angle2);
    f.A.x = half1.x * c - half1.y * s;
    f.A.y = half1.x * s + half1.y * c;
    f.B.x = -half1.x * c - half1.y * s;
    f.B.y = -half1.x * s + half1.y * c;
    f.p = s * c;
    if (f.p < 0)
        std::swap(f.A, f.B);
    if (s < 0) {
        f.B.x = -f.B.x;
        f.B.y = -f.B.y;
    }
}

// Whether the rectangle of the frame centred at c1 and the one of half size h2
// centred at c2 overlap or touch.
inline bool overlapInFrame(Frame const& f, Vec const& c1, Vec const& c2, Vec const& h2)
{
    double const dx = c2.x - c1.x;
    double const dy = c2.y - c1.y;
    double const Cx = dx * f.ca2 + dy * f.sa2;
    double const Cy = -dx * f.sa2 + dy * f.ca2;
    double const blx = Cx - h2.x;
    double const bly = Cy - h2.y;
    double const trx = Cx + h2.x;
    double const try_ = Cy + h2.y;
    Vec const& A = f.A;
    Vec const& B = f.B;
    if (B.x > trx || B.x > -blx)
        return false;
    double e1;
    double e2;
    if (f.p == 0) {
        e1 = A.y;
        e2 = -A.y;
    } else {
        double u = blx - A.x;
        double v = trx - A.x;
        e1 = A.y;
        if (u * v > 0) {
            if (u < 0)
                e1 = A.y + (A.y - B.y) * v / (A.x - B.x);
            else
                e1 = A.y + (A.y + B.y) * u / (A.x + B.x);
        }
        u = blx + A.x;
        v = trx + A.x;
        e2 = -A.y;
        if (u * v > 0) {
            if (u < 0)
                e2 = (-A.y - B.y) * v / (-A.x - B.x) - A.y;
            else
                e2 = (-A.y + B.y) * u / (-A.x + B.x) - A.y;
        }
    }
    if (e1 < bly && e2 < bly)
        return false;
    if (e1 > try_ && e2 > try_)
        return false;
    return true;
}

bool allFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

struct Box
{
    double x0, y0, x1, y1;
};

// Reused between calls: the test allocates nothing once these have grown.
struct Scratch
{
    std::vector<Vec> centres1, centres2;
    std::vector<std::uint32_t> bucketStart, bucketFill, bucketItems;
};

Scratch& scratch()
{
    thread_local Scratch s;
    return s;
}

Box boundsOf(std::vector<Vec> const& centres, double ex, double ey)
{
    Box b{centres[0].x, centres[0].y, centres[0].x, centres[0].y};
    for (Vec const& c : centres) {
        b.x0 = std::min(b.x0, c.x);
        b.x1 = std::max(b.x1, c.x);
        b.y0 = std::min(b.y0, c.y);
        b.y1 = std::max(b.y1, c.y);
    }
    b.x0 -= ex;
    b.x1 += ex;
    b.y0 -= ey;
    b.y1 += ey;
    return b;
}

} // namespace

void CollisionMask::AddVectors2D(_Vector2D* v1, _Vector2D* v2)
{
    v1->x += v2->x;
    v1->y += v2->y;
}

void CollisionMask::SubVectors2D(_Vector2D* v1, _Vector2D* v2)
{
    v1->x -= v2->x;
    v1->y -= v2->y;
}

void CollisionMask::RotateVector2DClockwise(_Vector2D* v, double angle)
{
    double const c = std::cos(angle);
    double const s = std::sin(angle);
    double const x = v->x;
    double const y = v->y;
    v->x = x * c + y * s;
    v->y = -x * s + y * c;
}

void CollisionMask::RotateVector2DAnticlockwiseAroundCenter(_Vector2D* v, double angle, double centreX,
                                                            double centreY)
{
    double const c = std::cos(angle);
    double const s = std::sin(angle);
    double const x = v->x;
    double const y = v->y;
    v->x = centreX + (x - centreX) * c - (y - centreY) * s;
    v->y = centreY + (x - centreX) * s + (y - centreY) * c;
}

CollisionMask::_RotRect CollisionMask::get_RotRect(double x, double y, double width, double height,
                                                   double xScale, double yScale, double angle, double centreX,
                                                   double centreY)
{
    _RotRect r;
    placeRect(x, y, width, height, xScale, yScale, angle, std::cos(angle), std::sin(angle), centreX, centreY,
              r);
    return r;
}

int CollisionMask::RotRectsCollision(_RotRect* r1, _RotRect* r2)
{
    Frame f;
    makeFrame(r1->angle, r1->halfSize, r2->angle, f);
    return overlapInFrame(f, r1->centre, r2->centre, r2->halfSize) ? 1 : 0;
}

bool CollisionMask::detect(CollisionMask const* mask1, double x1, double y1, double xScale1, double yScale1,
                           double angle1, double centreX1, double centreY1, CollisionMask const* mask2,
                           double x2, double y2, double xScale2, double yScale2, double angle2,
                           double centreX2, double centreY2)
{
    if (mask1 == nullptr || mask2 == nullptr || mask1->isEmpty() || mask2->isEmpty())
        return false;
    // A mask placed at NaN or at an infinity is nowhere.
    if (!allFinite({x1, y1, xScale1, yScale1, angle1, centreX1, centreY1, x2, y2, xScale2, yScale2, angle2,
                    centreX2, centreY2}))
        return false;

    _RotRect b1 = get_RotRect(
        mask1->minX + x1, mask1->minY + y1, static_cast<double>(mask1->maxX) - mask1->minX + 1,
        static_cast<double>(mask1->maxY) - mask1->minY + 1, xScale1, yScale1, angle1, centreX1, centreY1);
    _RotRect b2 = get_RotRect(
        mask2->minX + x2, mask2->minY + y2, static_cast<double>(mask2->maxX) - mask2->minX + 1,
        static_cast<double>(mask2->maxY) - mask2->minY + 1, xScale2, yScale2, angle2, centreX2, centreY2);
    if (RotRectsCollision(&b1, &b2) == 0)
        return false;

    std::vector<precision_pixel_t> const& cells1 = mask1->precisionMask.cells;
    std::vector<precision_pixel_t> const& cells2 = mask2->precisionMask.cells;
    if (cells1.empty() || cells2.empty())
        return false;

    // Everything that does not depend on the pair of cells is computed once;
    // every pair is then tested with the same arithmetic as RotRectsCollision.
    double const w1 = 1 / mask1->xPrecision;
    double const h1 = 1 / mask1->yPrecision;
    double const w2 = 1 / mask2->xPrecision;
    double const h2 = 1 / mask2->yPrecision;
    double const ca1 = std::cos(angle1);
    double const sa1 = std::sin(angle1);
    double const ca2 = std::cos(angle2);
    double const sa2 = std::sin(angle2);

    Scratch& s = scratch();
    _RotRect r;
    s.centres1.resize(cells1.size());
    for (std::size_t i = 0; i < cells1.size(); ++i) {
        placeRect(x1 + cells1[i].left, y1 + cells1[i].bottom, w1, h1, xScale1, yScale1, angle1, ca1, sa1,
                  centreX1, centreY1, r);
        s.centres1[i] = r.centre;
    }
    Vec const half1 = r.halfSize;
    s.centres2.resize(cells2.size());
    for (std::size_t i = 0; i < cells2.size(); ++i) {
        placeRect(x2 + cells2[i].left, y2 + cells2[i].bottom, w2, h2, xScale2, yScale2, angle2, ca2, sa2,
                  centreX2, centreY2, r);
        s.centres2[i] = r.centre;
    }
    Vec const half2 = r.halfSize;
    Frame frame;
    makeFrame(angle1, half1, angle2, frame);

    std::size_t const n1 = cells1.size();
    std::size_t const n2 = cells2.size();
    auto allPairs = [&]() {
        for (std::size_t i = 0; i < n1; ++i)
            for (std::size_t k = 0; k < n2; ++k)
                if (overlapInFrame(frame, s.centres1[i], s.centres2[k], half2))
                    return true;
        return false;
    };
    if (static_cast<std::uint64_t>(n1) * n2 <= 1024)
        return allPairs();

    // Many cells: only pairs whose scene-aligned boxes come within a margin of
    // each other can touch. The margin is far above the rounding of the exact
    // test, so the pairs left out are ones it would reject anyway.
    double const ex1 = My::abs(half1.x * ca1) + My::abs(half1.y * sa1);
    double const ey1 = My::abs(half1.x * sa1) + My::abs(half1.y * ca1);
    double const ex2 = My::abs(half2.x * ca2) + My::abs(half2.y * sa2);
    double const ey2 = My::abs(half2.x * sa2) + My::abs(half2.y * ca2);
    Box const box1 = boundsOf(s.centres1, ex1, ey1);
    Box const box2 = boundsOf(s.centres2, ex2, ey2);
    double const reach =
        std::max({std::abs(box1.x0), std::abs(box1.x1), std::abs(box1.y0), std::abs(box1.y1),
                  std::abs(box2.x0), std::abs(box2.x1), std::abs(box2.y0), std::abs(box2.y1)});
    double const margin = 1e-6 * (1 + reach);
    Box const region{std::max(box1.x0, box2.x0) - margin, std::max(box1.y0, box2.y0) - margin,
                     std::min(box1.x1, box2.x1) + margin, std::min(box1.y1, box2.y1) + margin};
    if (!allFinite({region.x0, region.y0, region.x1, region.y1, ex1, ey1, ex2, ey2, margin}))
        return allPairs();
    if (region.x0 > region.x1 || region.y0 > region.y1)
        return false;

    // A grid of buckets over the region, each about one second-mask cell wide,
    // listing the second mask's cells that reach into it.
    double const regionW = region.x1 - region.x0;
    double const regionH = region.y1 - region.y0;
    auto buckets = [](double size, double cell) {
        double const n = cell > 0 ? size / cell : 256;
        return n >= 256 ? 256 : static_cast<int>(n) + 1;
    };
    int gx = buckets(regionW, 2 * ex2);
    int gy = buckets(regionH, 2 * ey2);
    while (static_cast<std::uint64_t>(gx) * gy > 4 * static_cast<std::uint64_t>(n2) + 64) {
        gx = (gx + 1) / 2;
        gy = (gy + 1) / 2;
    }
    double const bw = regionW / gx;
    double const bh = regionH / gy;
    auto column = [&](double v) {
        if (!(bw > 0))
            return 0;
        double const c = std::floor((v - region.x0) / bw);
        return c < 0 ? 0 : c >= gx ? gx - 1 : static_cast<int>(c);
    };
    auto row = [&](double v) {
        if (!(bh > 0))
            return 0;
        double const c = std::floor((v - region.y0) / bh);
        return c < 0 ? 0 : c >= gy ? gy - 1 : static_cast<int>(c);
    };
    auto touchesRegion = [&](Vec const& c, double ex, double ey) {
        return c.x + ex + margin >= region.x0 && c.x - ex - margin <= region.x1 &&
               c.y + ey + margin >= region.y0 && c.y - ey - margin <= region.y1;
    };

    std::size_t const nb = static_cast<std::size_t>(gx) * static_cast<std::size_t>(gy);
    s.bucketStart.assign(nb + 1, 0);
    auto forBucketsOf = [&](Vec const& c, double ex, double ey, auto f) {
        int const bx0 = column(c.x - ex - margin), bx1 = column(c.x + ex + margin);
        int const by0 = row(c.y - ey - margin), by1 = row(c.y + ey + margin);
        for (int by = by0; by <= by1; ++by)
            for (int bx = bx0; bx <= bx1; ++bx)
                if (f(static_cast<std::size_t>(by) * static_cast<std::size_t>(gx) +
                      static_cast<std::size_t>(bx)))
                    return true;
        return false;
    };
    for (std::size_t k = 0; k < n2; ++k)
        if (touchesRegion(s.centres2[k], ex2, ey2))
            forBucketsOf(s.centres2[k], ex2, ey2, [&](std::size_t b) {
                ++s.bucketStart[b + 1];
                return false;
            });
    for (std::size_t b = 0; b < nb; ++b)
        s.bucketStart[b + 1] += s.bucketStart[b];
    s.bucketItems.resize(s.bucketStart[nb]);
    s.bucketFill.assign(s.bucketStart.begin(), s.bucketStart.end() - 1);
    for (std::size_t k = 0; k < n2; ++k)
        if (touchesRegion(s.centres2[k], ex2, ey2))
            forBucketsOf(s.centres2[k], ex2, ey2, [&](std::size_t b) {
                s.bucketItems[s.bucketFill[b]++] = static_cast<std::uint32_t>(k);
                return false;
            });

    double const limX = ex1 + ex2 + margin;
    double const limY = ey1 + ey2 + margin;
    for (std::size_t i = 0; i < n1; ++i) {
        Vec const& c = s.centres1[i];
        if (!touchesRegion(c, ex1, ey1))
            continue;
        bool const hit = forBucketsOf(c, ex1, ey1, [&](std::size_t b) {
            for (std::uint32_t m = s.bucketStart[b]; m < s.bucketStart[b + 1]; ++m) {
                Vec const& c2 = s.centres2[s.bucketItems[m]];
                if (My::abs(c2.x - c.x) > limX || My::abs(c2.y - c.y) > limY)
                    continue;
                if (overlapInFrame(frame, c, c2, half2))
                    return true;
            }
            return false;
        });
        if (hit)
            return true;
    }
    return false;
}

} // namespace My
