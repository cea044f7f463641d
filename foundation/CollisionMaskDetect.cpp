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

// The half extents on the scene's axes of a rectangle of half size h turned
// by the angle of cosine ca and sine sa.
inline Vec alignedHalf(Vec const& h, double ca, double sa)
{
    Vec e;
    e.x = My::abs(h.x * ca) + My::abs(h.y * sa);
    e.y = My::abs(h.x * sa) + My::abs(h.y * ca);
    return e;
}

// What RotRectsCollision derives from the first rectangle's size and the two
// angles alone: the same for every pair of cells of two masks.
struct Frame
{
    double ca2, sa2; // angle of the second rectangle
    double p;
    Vec A, B;
};

// The frame from the cosine and sine of the angles' difference and of the
// second angle.
inline void makeFrame(double c, double s, double ca2, double sa2, Vec const& half1, Frame& f)
{
    f.ca2 = ca2;
    f.sa2 = sa2;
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

inline void makeFrame(double angle1, Vec const& half1, double angle2, Frame& f)
{
    double const d = angle1 - angle2;
    makeFrame(std::cos(d), std::sin(d), std::cos(angle2), std::sin(angle2), half1, f);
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

// The exact test for a pair whose centres lie within limX, limY of each
// other on the scene's axes; pairs further apart are rejected at once.
inline bool nearAndOverlapping(Frame const& f, Vec const& c1, Vec const& c2, Vec const& h2, double limX,
                               double limY)
{
    if (My::abs(c2.x - c1.x) > limX || My::abs(c2.y - c1.y) > limY)
        return false;
    return overlapInFrame(f, c1, c2, h2);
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

namespace {

// One mask as placed for a test: its cells, placement and cell size.
struct Placed
{
    std::vector<CollisionMask::precision_pixel_t> const* cells;
    int minColumn, maxColumn;
    // The cells as bits over their bounds (rows of rowWords words), or null;
    // with them, the edge cells (those missing one of their eight neighbours).
    std::uint64_t const* bits;
    std::uint64_t const* edges;
    std::size_t rowWords;
    double x, y, sx, sy, a, cx, cy, ca, sa, w, h;
    Vec half;      // half size of a placed cell
    double ex, ey; // half extents of a placed cell's scene-aligned box

    void centre(CollisionMask::precision_pixel_t const& c, Vec& out) const
    {
        Rect r;
        placeRect(x + c.left, y + c.bottom, w, h, sx, sy, a, ca, sa, cx, cy, r);
        out = r.centre;
    }

    // Scene-aligned box around all cells.
    Box box(double margin) const
    {
        Rect r;
        double const left = minColumn * w, bottom = cells->front().row * h;
        placeRect(x + left, y + bottom, (static_cast<double>(maxColumn) - minColumn + 1) * w,
                  (static_cast<double>(cells->back().row) - cells->front().row + 1) * h, sx, sy, a, ca, sa,
                  cx, cy, r);
        Vec const e = alignedHalf(r.halfSize, ca, sa);
        double const bx = e.x + margin;
        double const by = e.y + margin;
        return Box{r.centre.x - bx, r.centre.y - by, r.centre.x + bx, r.centre.y + by};
    }

    // The columns and rows of the cells that could reach into a scene box
    // (mx +- hx, my +- hy), clipped to the cells' own range; false when none.
    bool reach(double mx, double my, double hx, double hy, std::int64_t& c0, std::int64_t& c1,
               std::int64_t& r0, std::int64_t& r1) const
    {
        double const dx = mx - cx;
        double const dy = my - cy;
        double const qx = (dx * ca + dy * sa) / sx + cx - x;
        double const qy = (-dx * sa + dy * ca) / sy + cy - y;
        double const qhx = (My::abs(ca) * hx + My::abs(sa) * hy) / My::abs(sx);
        double const qhy = (My::abs(sa) * hx + My::abs(ca) * hy) / My::abs(sy);
        // Cell c covers c * w to c * w + w.
        double lo = std::ceil((qx - qhx) / w - 1);
        double hi = std::floor((qx + qhx) / w);
        double rlo = std::ceil((qy - qhy) / h - 1);
        double rhi = std::floor((qy + qhy) / h);
        if (!(lo <= hi) || !(rlo <= rhi))
            return false;
        lo = std::max(lo, static_cast<double>(minColumn));
        hi = std::min(hi, static_cast<double>(maxColumn));
        rlo = std::max(rlo, static_cast<double>(cells->front().row));
        rhi = std::min(rhi, static_cast<double>(cells->back().row));
        if (!(lo <= hi) || !(rlo <= rhi))
            return false;
        c0 = static_cast<std::int64_t>(lo);
        c1 = static_cast<std::int64_t>(hi);
        r0 = static_cast<std::int64_t>(rlo);
        r1 = static_cast<std::int64_t>(rhi);
        return true;
    }

    // Whether a cell sits at column c, row r (within the cells' bounds).
    bool hasCell(std::int64_t c, std::int64_t r) const
    {
        std::size_t const column = static_cast<std::size_t>(c - minColumn);
        std::size_t const row = static_cast<std::size_t>(r - cells->front().row);
        return (bits[row * rowWords + column / 64] >> (column % 64) & 1u) != 0;
    }

    // The centre of the placed cell at column c, row r: the arithmetic of
    // centre() on the cell's own edges.
    void centreAt(std::int64_t c, std::int64_t r, Vec& out) const
    {
        Rect rect;
        placeRect(x + static_cast<double>(c) * w, y + static_cast<double>(r) * h, w, h, sx, sy, a, ca, sa, cx,
                  cy, rect);
        out = rect.centre;
    }

    // Calls f(index) for the cells of rows r0 to r1 and columns c0 to c1, in
    // order, until f returns true.
    template <class F>
    bool forCells(std::int64_t c0, std::int64_t c1, std::int64_t r0, std::int64_t r1, F f) const
    {
        std::vector<CollisionMask::precision_pixel_t> const& cs = *cells;
        for (std::int64_t r = r0; r <= r1; ++r) {
            CollisionMask::precision_pixel_t key;
            key.row = static_cast<int>(r);
            key.column = static_cast<int>(c0);
            for (auto it = std::lower_bound(cs.begin(), cs.end(), key);
                 it != cs.end() && it->row == key.row && it->column <= c1; ++it)
                if (f(static_cast<std::size_t>(it - cs.begin())))
                    return true;
        }
        return false;
    }
};

// Reused between calls: the test allocates nothing once these have grown.
struct Scratch
{
    std::vector<Vec> centres1, centres2;
    std::vector<std::uint32_t> bucketStart, bucketFill, bucketItems;
    std::vector<unsigned char> placedFlags;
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

double reachOf(Box const& a, Box const& b)
{
    return std::max({std::abs(a.x0), std::abs(a.x1), std::abs(a.y0), std::abs(a.y1), std::abs(b.x0),
                     std::abs(b.x1), std::abs(b.y0), std::abs(b.y1)});
}

// Every pair, all second-mask centres placed first.
bool byAllPairs(Placed const& m1, Placed const& m2, Frame const& frame)
{
    Scratch& s = scratch();
    std::vector<CollisionMask::precision_pixel_t> const& cells2 = *m2.cells;
    s.centres2.resize(cells2.size());
    for (std::size_t k = 0; k < cells2.size(); ++k)
        m2.centre(cells2[k], s.centres2[k]);
    for (CollisionMask::precision_pixel_t const& cell : *m1.cells) {
        Vec c1;
        m1.centre(cell, c1);
        for (Vec const& c2 : s.centres2)
            if (overlapInFrame(frame, c1, c2, m2.half))
                return true;
    }
    return false;
}

// Many cells: only pairs whose scene-aligned boxes come within a margin of each
// other can touch. The margin is far above the rounding of the exact test, so
// the pairs left out are ones it would reject anyway. This form works in the
// scene: a grid of buckets over the common area lists the second mask's cells.
bool byGrid(Placed const& m1, Placed const& m2, Frame const& frame)
{
    Scratch& s = scratch();
    std::vector<CollisionMask::precision_pixel_t> const& cells1 = *m1.cells;
    std::vector<CollisionMask::precision_pixel_t> const& cells2 = *m2.cells;
    s.centres1.resize(cells1.size());
    for (std::size_t i = 0; i < cells1.size(); ++i)
        m1.centre(cells1[i], s.centres1[i]);
    s.centres2.resize(cells2.size());
    for (std::size_t i = 0; i < cells2.size(); ++i)
        m2.centre(cells2[i], s.centres2[i]);
    std::size_t const n1 = cells1.size();
    std::size_t const n2 = cells2.size();
    double const ex1 = m1.ex, ey1 = m1.ey, ex2 = m2.ex, ey2 = m2.ey;
    Box const box1 = boundsOf(s.centres1, ex1, ey1);
    Box const box2 = boundsOf(s.centres2, ex2, ey2);
    double const margin = 1e-6 * (1 + reachOf(box1, box2));
    Box const region{std::max(box1.x0, box2.x0) - margin, std::max(box1.y0, box2.y0) - margin,
                     std::min(box1.x1, box2.x1) + margin, std::min(box1.y1, box2.y1) + margin};
    if (!allFinite({region.x0, region.y0, region.x1, region.y1, ex1, ey1, ex2, ey2, margin}))
        return byAllPairs(m1, m2, frame);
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
    // The bucket of a coordinate on one axis, kept within the grid.
    auto bucket = [](double v, double origin, double size, int count) {
        if (!(size > 0))
            return 0;
        double const c = std::floor((v - origin) / size);
        return c < 0 ? 0 : c >= count ? count - 1 : static_cast<int>(c);
    };
    auto column = [&](double v) { return bucket(v, region.x0, bw, gx); };
    auto row = [&](double v) { return bucket(v, region.y0, bh, gy); };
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
                if (nearAndOverlapping(frame, c, c2, m2.half, limX, limY))
                    return true;
            }
            return false;
        });
        if (hit)
            return true;
    }
    return false;
}

// Where two placed masks can meet, for the forms that work in their grids:
// the bounds of their distance tests and, in each mask's grid, the columns
// and rows of the cells that reach into the common area of their boxes.
struct Common
{
    bool found = false;        // false: no such cells, or the numbers cannot decide
    double limX = 0, limY = 0; // how far apart two centres may be and their cells still touch
    std::int64_t a0 = 0, a1 = -1, b0 = 0, b1 = -1; // first mask: columns, rows
    std::int64_t p0 = 0, p1 = -1, q0 = 0, q1 = -1; // second mask: columns, rows
};

// Where none are found, `done` tells whether the masks are known apart
// (true) or the numbers cannot decide (false).
Common commonArea(Placed const& m1, Placed const& m2, bool& done)
{
    Common common;
    done = false;
    Box const probe1 = m1.box(0);
    Box const probe2 = m2.box(0);
    // Mapping scene points back into a grid loses bits in proportion to the
    // positions and centres too.
    double const margin =
        1e-6 * (1 + reachOf(probe1, probe2) + m1.ex + m1.ey + m2.ex + m2.ey +
                std::max({std::abs(m1.x), std::abs(m1.y), std::abs(m1.cx), std::abs(m1.cy), std::abs(m2.x),
                          std::abs(m2.y), std::abs(m2.cx), std::abs(m2.cy)}));
    Box const box1 = m1.box(margin);
    Box const box2 = m2.box(margin);
    Box const region{std::max(box1.x0, box2.x0), std::max(box1.y0, box2.y0), std::min(box1.x1, box2.x1),
                     std::min(box1.y1, box2.y1)};
    if (!allFinite({region.x0, region.y0, region.x1, region.y1, margin, m1.ex, m1.ey, m2.ex, m2.ey}))
        return common;
    if (region.x0 > region.x1 || region.y0 > region.y1) {
        done = true;
        return common;
    }
    double const mx = (region.x0 + region.x1) / 2, my = (region.y0 + region.y1) / 2;
    double const hx = (region.x1 - region.x0) / 2, hy = (region.y1 - region.y0) / 2;
    common.limX = m1.ex + m2.ex + margin;
    common.limY = m1.ey + m2.ey + margin;
    if (!m1.reach(mx, my, hx + m1.ex, hy + m1.ey, common.a0, common.a1, common.b0, common.b1) ||
        !m2.reach(mx, my, hx + m2.ex, hy + m2.ey, common.p0, common.p1, common.q0, common.q1)) {
        done = true;
        return common;
    }
    common.found = true;
    return common;
}

// The usual form: works in the cell grids of the masks. Only the cells of
// each mask that lie in the common area are looked at; for each such cell of
// the first mask, the second mask's cells near it are found by mapping a box
// around it back into the second mask's grid. Needs non-zero scales.
bool byLattice(Placed const& m1, Placed const& m2, Frame const& frame, bool& done)
{
    Common const area = commonArea(m1, m2, done);
    if (!area.found)
        return false;
    // The second mask's cells in the common area, by grid place.
    std::uint64_t const cols = static_cast<std::uint64_t>(area.p1 - area.p0 + 1);
    std::uint64_t const rows = static_cast<std::uint64_t>(area.q1 - area.q0 + 1);
    if (cols * rows > (std::uint64_t(1) << 22))
        return false;
    Scratch& s = scratch();
    // Grid place -> 1 + slot; a slot's centre is placed when first needed.
    s.bucketStart.assign(static_cast<std::size_t>(cols * rows), 0);
    s.bucketItems.clear();
    s.centres2.clear();
    s.placedFlags.clear();
    m2.forCells(area.p0, area.p1, area.q0, area.q1, [&](std::size_t k) {
        CollisionMask::precision_pixel_t const& cell = (*m2.cells)[k];
        s.bucketItems.push_back(static_cast<std::uint32_t>(k));
        s.bucketStart[static_cast<std::size_t>((cell.row - area.q0) * static_cast<std::int64_t>(cols) +
                                               (cell.column - area.p0))] =
            static_cast<std::uint32_t>(s.bucketItems.size());
        return false;
    });
    if (s.bucketItems.empty()) {
        done = true;
        return false;
    }
    s.centres2.resize(s.bucketItems.size());
    s.placedFlags.assign(s.bucketItems.size(), 0);
    bool const hit = m1.forCells(area.a0, area.a1, area.b0, area.b1, [&](std::size_t i) {
        Vec c1;
        m1.centre((*m1.cells)[i], c1);
        std::int64_t c0 = 0, c1x = -1, r0 = 0, r1 = -1;
        if (!m2.reach(c1.x, c1.y, area.limX, area.limY, c0, c1x, r0, r1))
            return false;
        c0 = std::max(c0, area.p0);
        c1x = std::min(c1x, area.p1);
        r0 = std::max(r0, area.q0);
        r1 = std::min(r1, area.q1);
        for (std::int64_t r = r0; r <= r1; ++r) {
            std::uint32_t const* line =
                &s.bucketStart[static_cast<std::size_t>((r - area.q0) * static_cast<std::int64_t>(cols))];
            for (std::int64_t c = c0; c <= c1x; ++c) {
                std::uint32_t const slot = line[c - area.p0];
                if (slot == 0)
                    continue;
                Vec& c2 = s.centres2[slot - 1];
                if (!s.placedFlags[slot - 1]) {
                    m2.centre((*m2.cells)[s.bucketItems[slot - 1]], c2);
                    s.placedFlags[slot - 1] = 1;
                }
                if (nearAndOverlapping(frame, c1, c2, m2.half, area.limX, area.limY))
                    return true;
            }
        }
        return false;
    });
    done = true;
    return hit;
}

// Calls f(column, row) for the cells of `bits` (one of the mask's bit
// arrays) in columns c0 to c1 and rows r0 to r1, in order, until f returns
// true.
template <class F>
bool forBits(Placed const& m, std::uint64_t const* bits, std::int64_t c0, std::int64_t c1, std::int64_t r0,
             std::int64_t r1, F f)
{
    std::int64_t const firstRow = m.cells->front().row;
    std::size_t const from = static_cast<std::size_t>(c0 - m.minColumn);
    std::size_t const to = static_cast<std::size_t>(c1 - m.minColumn);
    for (std::int64_t r = r0; r <= r1; ++r) {
        std::uint64_t const* line = bits + static_cast<std::size_t>(r - firstRow) * m.rowWords;
        for (std::size_t word = from / 64; word <= to / 64; ++word) {
            std::uint64_t set = line[word];
            if (word == from / 64)
                set &= ~std::uint64_t(0) << (from % 64);
            if (word == to / 64 && to % 64 != 63)
                set &= (std::uint64_t(1) << (to % 64 + 1)) - 1;
            while (set != 0) {
                int const bit = __builtin_ctzll(set);
                set &= set - 1;
                if (f(m.minColumn + static_cast<std::int64_t>(word * 64 + bit), r))
                    return true;
            }
        }
    }
    return false;
}

// The affine map from scene points to a mask's grid coordinates (in cells).
struct GridMap
{
    double xx, xy, yx, yy, x0, y0, cx, cy;

    explicit GridMap(Placed const& m)
    {
        double const kx = 1 / (m.sx * m.w), ky = 1 / (m.sy * m.h);
        xx = m.ca * kx;
        xy = m.sa * kx;
        yx = -m.sa * ky;
        yy = m.ca * ky;
        x0 = (m.cx - m.x) / m.w;
        y0 = (m.cy - m.y) / m.h;
        cx = m.cx;
        cy = m.cy;
    }
    bool finite() const { return allFinite({xx, xy, yx, yy, x0, y0}); }
    double gx(Vec const& p) const { return (p.x - cx) * xx + (p.y - cy) * xy + x0; }
    double gy(Vec const& p) const { return (p.y - cy) * yy + (p.x - cx) * yx + y0; }
};

// The form for masks whose cells are also kept as bits: nothing is built
// per call. Two masks touch only where an edge cell of the first touches a
// cell of the second, or where a whole part of the second lies among the
// inner cells of the first, and then the centres of that part's edge cells
// fall in cells of the first. So only edge cells are looked at: those of
// the first in the common area look up the second mask's cells near them by
// their place (the one under their centre first, so that overlapping masks
// stop early), and those of the second look up the cell under their centre.
// Needs non-zero scales; false in `done` when it cannot decide.
bool byBits(Placed const& m1, Placed const& m2, Frame const& frame, bool& done)
{
    Common const area = commonArea(m1, m2, done);
    if (!area.found)
        return false;
    // The search box around a centre maps to a box of fixed half size in the
    // second mask's grid, widened a little against the rounding of this
    // shortcut: cells found in excess are left out by the distance test.
    GridMap const grid1(m1), grid2(m2);
    double const kx = 1 / (m2.sx * m2.w), ky = 1 / (m2.sy * m2.h);
    double const halfColumns =
        (My::abs(m2.ca) * area.limX + My::abs(m2.sa) * area.limY) * My::abs(kx) * (1 + 1e-9) + 1e-6;
    double const halfRows =
        (My::abs(m2.sa) * area.limX + My::abs(m2.ca) * area.limY) * My::abs(ky) * (1 + 1e-9) + 1e-6;
    if (!grid1.finite() || !grid2.finite() || !allFinite({halfColumns, halfRows}))
        return false;
    auto clampedFloor = [](double v, std::int64_t low, std::int64_t high) {
        if (!(v > static_cast<double>(low)))
            return low;
        if (!(v < static_cast<double>(high)))
            return high;
        auto const i = static_cast<std::int64_t>(v); // v lies between two ints
        return static_cast<double>(i) > v ? i - 1 : i;
    };
    // Whether the first mask's cell centred at c1 touches the second's cell
    // at column cc, row rr (within the common area).
    auto touches = [&](Vec const& c1, std::int64_t cc, std::int64_t rr) {
        if (!m2.hasCell(cc, rr))
            return false;
        Vec c2;
        m2.centreAt(cc, rr, c2);
        return nearAndOverlapping(frame, c1, c2, m2.half, area.limX, area.limY);
    };

    done = true;
    // Masks that overlap have edge cells whose centres fall in a cell of the
    // other: one lookup per cell finds most of them.
    if (forBits(m1, m1.edges, area.a0, area.a1, area.b0, area.b1, [&](std::int64_t c, std::int64_t r) {
            Vec c1;
            m1.centreAt(c, r, c1);
            std::int64_t const cc = clampedFloor(grid2.gx(c1), area.p0 - 1, area.p1 + 1);
            std::int64_t const rr = clampedFloor(grid2.gy(c1), area.q0 - 1, area.q1 + 1);
            return cc >= area.p0 && cc <= area.p1 && rr >= area.q0 && rr <= area.q1 && touches(c1, cc, rr);
        }))
        return true;
    // Every pair of an edge cell of the first that could touch.
    if (forBits(m1, m1.edges, area.a0, area.a1, area.b0, area.b1, [&](std::int64_t c, std::int64_t r) {
            Vec c1;
            m1.centreAt(c, r, c1);
            double const gx = grid2.gx(c1), gy = grid2.gy(c1);
            // Cell column k covers grid coordinates k to k + 1.
            std::int64_t const c0 = clampedFloor(gx - halfColumns, area.p0 - 1, area.p1 + 1);
            std::int64_t const c1x = clampedFloor(gx + halfColumns, area.p0 - 1, area.p1);
            std::int64_t const r0 = clampedFloor(gy - halfRows, area.q0 - 1, area.q1 + 1);
            std::int64_t const r1 = clampedFloor(gy + halfRows, area.q0 - 1, area.q1);
            for (std::int64_t rr = std::max(r0, area.q0); rr <= r1; ++rr)
                for (std::int64_t cc = std::max(c0, area.p0); cc <= c1x; ++cc)
                    if (touches(c1, cc, rr))
                        return true;
            return false;
        }))
        return true;
    // A part of the second among the first's inner cells.
    std::int64_t const firstRow1 = m1.cells->front().row, lastRow1 = m1.cells->back().row;
    return forBits(m2, m2.edges, area.p0, area.p1, area.q0, area.q1, [&](std::int64_t cc, std::int64_t rr) {
        Vec c2;
        m2.centreAt(cc, rr, c2);
        std::int64_t const c = clampedFloor(grid1.gx(c2), m1.minColumn - 1, m1.maxColumn + 1);
        std::int64_t const r = clampedFloor(grid1.gy(c2), firstRow1 - 1, lastRow1 + 1);
        if (c < m1.minColumn || c > m1.maxColumn || r < firstRow1 || r > lastRow1 || !m1.hasCell(c, r))
            return false;
        Vec c1;
        m1.centreAt(c, r, c1);
        return nearAndOverlapping(frame, c1, c2, m2.half, area.limX, area.limY);
    });
}

Placed placed(std::vector<CollisionMask::precision_pixel_t> const& cells, int minColumn, int maxColumn,
              double xPrecision, double yPrecision, double x, double y, double sx, double sy, double a,
              double ca, double sa, double cx, double cy)
{
    Placed p;
    p.cells = &cells;
    p.minColumn = minColumn;
    p.maxColumn = maxColumn;
    p.bits = nullptr;
    p.edges = nullptr;
    p.rowWords = 0;
    p.x = x;
    p.y = y;
    p.sx = sx;
    p.sy = sy;
    p.a = a;
    p.cx = cx;
    p.cy = cy;
    p.ca = ca;
    p.sa = sa;
    p.w = 1 / xPrecision;
    p.h = 1 / yPrecision;
    Rect r;
    placeRect(0, 0, p.w, p.h, sx, sy, a, p.ca, p.sa, cx, cy, r);
    p.half = r.halfSize;
    Vec const e = alignedHalf(p.half, p.ca, p.sa);
    p.ex = e.x;
    p.ey = e.y;
    return p;
}

} // namespace

CollisionMask::Placement CollisionMask::place(CollisionMask const* mask, double x, double y, double xScale,
                                              double yScale, double angle, double centreX, double centreY)
{
    Placement p;
    p.mask = mask;
    // A mask placed at NaN or at an infinity is nowhere.
    if (mask == nullptr || mask->isEmpty() || !allFinite({x, y, xScale, yScale, angle, centreX, centreY}))
        return p;
    p.x = x;
    p.y = y;
    p.xScale = xScale;
    p.yScale = yScale;
    p.angle = angle;
    p.centreX = centreX;
    p.centreY = centreY;
    p.cosAngle = std::cos(angle);
    p.sinAngle = std::sin(angle);
    placeRect(mask->minX + x, mask->minY + y, static_cast<double>(mask->maxX) - mask->minX + 1,
              static_cast<double>(mask->maxY) - mask->minY + 1, xScale, yScale, angle, p.cosAngle, p.sinAngle,
              centreX, centreY, p.bounds);
    Vec const e = alignedHalf(p.bounds.halfSize, p.cosAngle, p.sinAngle);
    p.boxX0 = p.bounds.centre.x - e.x;
    p.boxX1 = p.bounds.centre.x + e.x;
    p.boxY0 = p.bounds.centre.y - e.y;
    p.boxY1 = p.bounds.centre.y + e.y;
    p.reach = std::max({std::abs(p.boxX0), std::abs(p.boxX1), std::abs(p.boxY0), std::abs(p.boxY1)});
    p.testable = true;
    return p;
}

bool CollisionMask::detect(Placement const& p1, Placement const& p2)
{
    if (!p1.testable || !p2.testable)
        return false;
    // Boxes apart by far more than any rounding: the bounding rectangles are
    // apart too, and the exact test below would say so at a greater cost.
    double const margin = 1e-6 * (1 + std::max(p1.reach, p2.reach));
    if (p1.boxX0 > p2.boxX1 + margin || p2.boxX0 > p1.boxX1 + margin || p1.boxY0 > p2.boxY1 + margin ||
        p2.boxY0 > p1.boxY1 + margin)
        return false;

    // One angle difference serves the bounding test and every pair of cells;
    // the same angles need no sine or cosine at all.
    double const d = p1.angle - p2.angle;
    double const cd = d == 0 ? 1.0 : std::cos(d);
    double const sd = d == 0 ? 0.0 : std::sin(d);
    Frame boundsFrame;
    makeFrame(cd, sd, p2.cosAngle, p2.sinAngle, p1.bounds.halfSize, boundsFrame);
    if (!overlapInFrame(boundsFrame, p1.bounds.centre, p2.bounds.centre, p2.bounds.halfSize))
        return false;

    CollisionMask const* mask1 = p1.mask;
    CollisionMask const* mask2 = p2.mask;
    std::vector<precision_pixel_t> const& cells1 = mask1->precisionMask.cells;
    std::vector<precision_pixel_t> const& cells2 = mask2->precisionMask.cells;
    if (cells1.empty() || cells2.empty())
        return false;

    // Everything that does not depend on the pair of cells is computed once;
    // every pair is then tested with the same arithmetic as RotRectsCollision.
    Placed const m1 =
        placed(cells1, mask1->cellMinColumn, mask1->cellMaxColumn, mask1->xPrecision, mask1->yPrecision, p1.x,
               p1.y, p1.xScale, p1.yScale, p1.angle, p1.cosAngle, p1.sinAngle, p1.centreX, p1.centreY);
    Placed const m2 =
        placed(cells2, mask2->cellMinColumn, mask2->cellMaxColumn, mask2->xPrecision, mask2->yPrecision, p2.x,
               p2.y, p2.xScale, p2.yScale, p2.angle, p2.cosAngle, p2.sinAngle, p2.centreX, p2.centreY);
    Frame frame;
    makeFrame(cd, sd, p2.cosAngle, p2.sinAngle, m1.half, frame);

    if (static_cast<std::uint64_t>(cells1.size()) * cells2.size() <= 1024)
        return byAllPairs(m1, m2, frame);
    if (p1.xScale != 0 && p1.yScale != 0 && p2.xScale != 0 && p2.yScale != 0) {
        bool done = false;
        if (!mask1->cellBits.empty() && !mask2->cellBits.empty()) {
            Placed b1 = m1, b2 = m2;
            b1.bits = mask1->cellBits.data();
            b1.edges = mask1->cellEdgeBits.data();
            b1.rowWords = mask1->cellBitsRowWords;
            b2.bits = mask2->cellBits.data();
            b2.edges = mask2->cellEdgeBits.data();
            b2.rowWords = mask2->cellBitsRowWords;
            bool const hit = byBits(b1, b2, frame, done);
            if (done)
                return hit;
        }
        bool const hit = byLattice(m1, m2, frame, done);
        if (done)
            return hit;
    }
    return byGrid(m1, m2, frame);
}

bool CollisionMask::detect(CollisionMask const* mask1, double x1, double y1, double xScale1, double yScale1,
                           double angle1, double centreX1, double centreY1, CollisionMask const* mask2,
                           double x2, double y2, double xScale2, double yScale2, double angle2,
                           double centreX2, double centreY2)
{
    return detect(place(mask1, x1, y1, xScale1, yScale1, angle1, centreX1, centreY1),
                  place(mask2, x2, y2, xScale2, yScale2, angle2, centreX2, centreY2));
}

} // namespace My
