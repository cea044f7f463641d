#ifndef TAVIK_TESTS_COLLISIONORACLE_H
#define TAVIK_TESTS_COLLISIONORACLE_H

// Slow, obviously right references for the collision test: the plain loop over
// every pair of cells, and point sampling of the placed pixels; and a fast
// plain per-pixel test that is approximate at sub-pixel contacts.

#include "foundation/CollisionMask.h"

#include <cmath>
#include <vector>

namespace CollisionOracle {

using My::CollisionMask;

struct Placement
{
    double x = 0;
    double y = 0;
    double xScale = 1;
    double yScale = 1;
    double angle = 0;
    double centreX = 0;
    double centreY = 0;
};

inline bool detect(CollisionMask const& a, Placement const& pa, CollisionMask const& b, Placement const& pb)
{
    return CollisionMask::detect(&a, pa.x, pa.y, pa.xScale, pa.yScale, pa.angle, pa.centreX, pa.centreY, &b,
                                 pb.x, pb.y, pb.xScale, pb.yScale, pb.angle, pb.centreX, pb.centreY);
}

inline CollisionMask::_RotRect placed(Placement const& p, double x, double y, double w, double h)
{
    return CollisionMask::get_RotRect(p.x + x, p.y + y, w, h, p.xScale, p.yScale, p.angle, p.centreX,
                                      p.centreY);
}

// The bounding test, then every pair of cells in list order, each rectangle
// placed and tested on its own.
inline bool detectByCells(CollisionMask const& a, Placement const& pa, CollisionMask const& b,
                          Placement const& pb)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    CollisionMask::_RotRect ba = placed(pa, a.getMinX(), a.getMinY(), double(a.getMaxX()) - a.getMinX() + 1,
                                        double(a.getMaxY()) - a.getMinY() + 1);
    CollisionMask::_RotRect bb = placed(pb, b.getMinX(), b.getMinY(), double(b.getMaxX()) - b.getMinX() + 1,
                                        double(b.getMaxY()) - b.getMinY() + 1);
    if (CollisionMask::RotRectsCollision(&ba, &bb) == 0)
        return false;
    for (CollisionMask::precision_pixel_t const& ca : a.getPrecisionMask().cells) {
        CollisionMask::_RotRect ra =
            placed(pa, ca.left, ca.bottom, 1 / a.getXPrecision(), 1 / a.getYPrecision());
        for (CollisionMask::precision_pixel_t const& cb : b.getPrecisionMask().cells) {
            CollisionMask::_RotRect rb =
                placed(pb, cb.left, cb.bottom, 1 / b.getXPrecision(), 1 / b.getYPrecision());
            if (CollisionMask::RotRectsCollision(&ra, &rb) == 1)
                return true;
        }
    }
    return false;
}

// A placement with the cosine and sine of its angle.
struct Turned
{
    Placement p;
    double c, s;
    explicit Turned(Placement const& placement)
        : p(placement), c(std::cos(placement.angle)), s(std::sin(placement.angle))
    {}

    // Scene point of a mask point: moved by the position, scaled about the
    // centre, then turned anticlockwise about it.
    void toScene(double qx, double qy, double& wx, double& wy) const
    {
        double const dx = (qx + p.x - p.centreX) * p.xScale;
        double const dy = (qy + p.y - p.centreY) * p.yScale;
        wx = p.centreX + dx * c - dy * s;
        wy = p.centreY + dx * s + dy * c;
    }

    // Mask point of a scene point; needs non-zero scales.
    void toMask(double wx, double wy, double& qx, double& qy) const
    {
        double const dx = wx - p.centreX;
        double const dy = wy - p.centreY;
        qx = (dx * c + dy * s) / p.xScale + p.centreX - p.x;
        qy = (-dx * s + dy * c) / p.yScale + p.centreY - p.y;
    }
};

// Whether mask point q lies in a set pixel of m grown by `grow` on every side
// (shrunk when grow is negative).
inline bool inGrownPixel(CollisionMask const& m, double qx, double qy, double grow)
{
    if (grow < 0) {
        double const fx = std::floor(qx);
        double const fy = std::floor(qy);
        return qx - fx >= -grow && qx - fx <= 1 + grow && qy - fy >= -grow && qy - fy <= 1 + grow &&
               m.isSet(int(fx), int(fy));
    }
    for (double px = std::ceil(qx - 1 - grow); px <= std::floor(qx + grow); ++px)
        for (double py = std::ceil(qy - 1 - grow); py <= std::floor(qy + grow); ++py)
            if (m.isSet(int(px), int(py)))
                return true;
    return false;
}

// Point sampling: (steps + 1)^2 points spread over every set pixel of a, its
// edges included; true when one of them lands in a grown set pixel of b.
inline bool sampled(CollisionMask const& a, Placement const& pa, CollisionMask const& b, Placement const& pb,
                    int steps, double grow)
{
    double const h = 1.0 / steps;
    Turned const ta(pa), tb(pb);
    for (CollisionMask::run_t const& r : a.getPixels().getRuns())
        for (double x = r.xFirst; x <= r.xLast; ++x)
            for (int i = 0; i <= steps; ++i)
                for (int j = 0; j <= steps; ++j) {
                    double wx, wy, qx, qy;
                    ta.toScene(x + i * h, r.y + j * h, wx, wy);
                    tb.toMask(wx, wy, qx, qy);
                    if (inGrownPixel(b, qx, qy, grow))
                        return true;
                }
    return false;
}

// The set pixels of a mask as one byte each over its bounds.
struct Bitmap
{
    explicit Bitmap(CollisionMask const& m)
        : minX(m.getMinX()), minY(m.getMinY()), width(m.isEmpty() ? 0 : m.getMaxX() - minX + 1),
          height(m.isEmpty() ? 0 : m.getMaxY() - minY + 1),
          bits(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0)
    {
        m.getPixels().forEachPixel([this](int x, int y) {
            bits[static_cast<std::size_t>(y - minY) * width + static_cast<std::size_t>(x - minX)] = 1;
        });
    }
    bool at(double qx, double qy) const
    {
        double const fx = std::floor(qx) - minX;
        double const fy = std::floor(qy) - minY;
        if (fx < 0 || fy < 0 || fx >= width || fy >= height)
            return false;
        return bits[static_cast<std::size_t>(fy) * width + static_cast<std::size_t>(fx)] != 0;
    }
    int minX, minY, width, height;
    std::vector<unsigned char> bits;
};

// The plain per-pixel test: the centre of every set pixel of a, placed, lands
// in a set pixel of b. Approximate at sub-pixel contacts: pixels that overlap
// by less than half a pixel, or only at their corners, can be missed; for
// speed comparisons only, never as the rule.
inline bool pixelCentres(CollisionMask const& a, Placement const& pa, Bitmap const& b, Placement const& pb)
{
    Turned const ta(pa), tb(pb);
    for (CollisionMask::run_t const& r : a.getPixels().getRuns())
        for (double x = r.xFirst; x <= r.xLast; ++x) {
            double wx, wy, qx, qy;
            ta.toScene(x + 0.5, r.y + 0.5, wx, wy);
            tb.toMask(wx, wy, qx, qy);
            if (b.at(qx, qy))
                return true;
        }
    return false;
}

} // namespace CollisionOracle

#endif
