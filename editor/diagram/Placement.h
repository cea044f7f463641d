#ifndef TAVIK_PLACEMENT_H
#define TAVIK_PLACEMENT_H

// Where and how large the scene diagram draws a starter: the mapping between
// scene units (y upwards) and canvas pixels (y downwards), its inverse for a
// dropped shape, and the pixel sizes of the pictures. Every result that could
// not be drawn (not finite, or beyond the bounds below) is refused, so that
// no infinity is ever converted to an integer or written as a number.

#include <optional>
#include <string>

namespace Tavik {
namespace Placement {

// The scene's x, y, width and height, evaluated.
struct SceneRect
{
    double x;
    double y;
    double width;
    double height;
};

struct Point
{
    double x;
    double y;
};

// Pixel sizes; a negative side means the picture is mirrored along it.
struct Size
{
    int width;
    int height;
};

// Canvas coordinates farther out than this are refused.
constexpr double maxCoordinate = 1e9;
// A picture side and area beyond these are refused rather than allocated.
constexpr int maxSide = 8192;
constexpr double maxArea = 8.0 * 1024 * 1024;
// The side of a picture without icon, and of an interaction's, in scene units.
constexpr double symbolSide = 64;

// The canvas point of the scene point (sx, sy) on a client of cW by cH pixels.
// The scene's x and y are taken as canvas pixels. Refused on an empty client.
std::optional<Point> toCanvas(SceneRect const& scene, int cW, int cH, double sx, double sy);

// The exact inverse: the scene point of the canvas point (X, Y).
std::optional<Point> toScene(SceneRect const& scene, int cW, int cH, double X, double Y);

// 1 when sin(r) comes out exactly +1 or -1 (a quarter turn given as pi/2), else 0.
int quarterTurns(double r);

// The size of a w by h picture at scales kx, ky and rotation r, before the
// rotation; at a quarter turn the canvas's two scale factors change places.
// Refused when a side comes out 0 (nothing to draw) or out of bounds.
std::optional<Size> objectPictureSize(SceneRect const& scene, int cW, int cH, double w, double h, double kx,
                                      double ky, double r);

// The size of the interaction picture, a square of symbolSide scene units,
// as positive sides; {0, 0} when it comes out 0 pixels in either direction
// (the shape keeps the picture it had). Refused when it cannot be drawn.
std::optional<Size> interactionPictureSize(SceneRect const& scene, int cW, int cH);

// Halfway between two scene values, without overflowing on the way.
double midway(double a, double b);

// The text written into an expression for a finite number: at most 15 significant digits.
std::string expressionText(double value);

} // namespace Placement
} // namespace Tavik

#endif
