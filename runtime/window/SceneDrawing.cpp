/*
 * Computes the view rectangle and the placement of a picture's quad, and can follow a single
 * picture point through that placement.
 */
#include "runtime/window/SceneDrawing.h"

#include "foundation/Math.h"

#include <cmath>

namespace Tavik {

Projection projectionOf(double x, double y, double width, double height)
{
    Projection p;
    // The offset is subtracted from both sides: width 800 and x 100 give -500 to 300.
    p.left = -width / 2 - x;
    p.right = width / 2 - x;
    p.bottom = -height / 2 - y;
    p.top = height / 2 - y;
    return p;
}

QuadPlacement placeQuad(double x, double y, double xScale, double yScale, double rotation, double opacity,
                        unsigned int width, unsigned int height)
{
    QuadPlacement q;
    q.x = float(x);
    q.y = float(y);
    q.degrees = float(My::radToDeg(rotation));
    q.xScale = float(xScale);
    q.yScale = float(yScale);
    // Sizes as signed values halved in floating point: odd sizes keep their half pixel.
    q.offsetX = float(-double(int(width)) / 2);
    q.offsetY = float(-double(int(height)) / 2);
    q.alpha = std::isnan(opacity) ? 0.0f : float(My::minMax(0.0, 1.0, opacity));
    return q;
}

DrawnPoint placedPoint(QuadPlacement const& q, double u, double v)
{
    // Centring and scaling come before the turn. A 4 by 2 picture at (10, 0), scaled by 2 and
    // turned 90 degrees, takes corner (4, 2) to (4, 2), then (-2, 4), then about (8, 4).
    double const sx = (u + q.offsetX) * q.xScale;
    double const sy = (v + q.offsetY) * q.yScale;
    double const a = My::degToRad(q.degrees);
    DrawnPoint p;
    p.x = q.x + sx * std::cos(a) - sy * std::sin(a);
    p.y = q.y + sx * std::sin(a) + sy * std::cos(a);
    return p;
}

} // namespace Tavik
