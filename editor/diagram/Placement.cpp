/*
 * Turns scene positions and sizes into canvas pixels and back, by plain arithmetic on its
 * arguments and without any state. Points and picture sizes pass a finiteness or range check
 * before they are handed out, so a scene width of 0 ends as an empty optional instead of an
 * infinity. toScene undoes toCanvas, so a change to one formula needs the matching change in the
 * other.
 */
#include "editor/diagram/Placement.h"

#include "foundation/String.h"

#include <cmath>

namespace Tavik {
namespace Placement {

namespace {

bool drawable(double coordinate)
{
    return std::isfinite(coordinate) && std::fabs(coordinate) <= maxCoordinate;
}

// trunc to an int, for values already known to be finite and bounded.
std::optional<int> truncated(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > maxSide)
        return std::nullopt;
    return static_cast<int>(std::trunc(value));
}

bool withinArea(int width, int height) { return std::fabs(double(width) * double(height)) <= maxArea; }

} // namespace

std::optional<Point> toCanvas(SceneRect const& scene, int cW, int cH, double sx, double sy)
{
    if (cW <= 0 || cH <= 0)
        return std::nullopt; // no client area, nothing shown
    // With cW 800, scene.width 400, scene.x 0 and sx 100 the x comes to 400 + 200 - 0 = 600.
    Point const p{cW / 2.0 + cW * sx / scene.width - scene.x, cH / 2.0 + cH * (-sy) / scene.height - scene.y};
    if (!drawable(p.x) || !drawable(p.y))
        return std::nullopt;
    return p;
}

std::optional<Point> toScene(SceneRect const& scene, int cW, int cH, double X, double Y)
{
    Point const p{(X - cW / 2.0 + scene.x) * scene.width / cW, -(Y - cH / 2.0 + scene.y) * scene.height / cH};
    // A client side of 0 divides by zero above and is caught here as infinity or NaN.
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return std::nullopt;
    return p;
}

int quarterTurns(double r)
{
    double const s = std::sin(r);
    return (s == 1.0 || s == -1.0) ? 1 : 0;
}

std::optional<Size> objectPictureSize(SceneRect const& scene, int cW, int cH, double w, double h, double kx,
                                      double ky, double r)
{
    if (!std::isfinite(r))
        return std::nullopt;
    std::optional<int> bw = truncated(cW * (w * kx) / scene.width);
    std::optional<int> bh = truncated(cH * (h * ky) / scene.height);
    if (!bw || !bh)
        return std::nullopt;
    if (quarterTurns(r) == 1) {
        // Trades cW for cH in the width and the reverse in the height: on 800 by 400 pixels, a
        // width of 100 becomes 50 and a height of 100 becomes 200.
        bw = truncated(*bw * (double(cH) / cW));
        bh = truncated(*bh * (double(cW) / cH));
        if (!bw || !bh)
            return std::nullopt;
    }
    if (w == 0 || h == 0 || *bw == 0 || *bh == 0 || !withinArea(*bw, *bh))
        return std::nullopt;
    return Size{*bw, *bh};
}

std::optional<Size> interactionPictureSize(SceneRect const& scene, int cW, int cH)
{
    std::optional<int> bw = truncated(double(cW) * symbolSide / scene.width);
    std::optional<int> bh = truncated(double(cH) * symbolSide / scene.height);
    if (!bw || !bh || !withinArea(*bw, *bh))
        return std::nullopt;
    if (*bw == 0 || *bh == 0)
        return Size{0, 0};
    // A negative scene size turns the mapping around; the symbol stays upright.
    return Size{std::abs(*bw), std::abs(*bh)};
}

double midway(double a, double b)
{
    // 1e308 + 1e308 overflows to infinity; halving first gives 1e308.
    double const sum = a + b;
    return std::isfinite(sum) ? sum / 2.0 : a / 2.0 + b / 2.0;
}

std::string expressionText(double value) { return My::toString(value, 15); }

} // namespace Placement
} // namespace Tavik
