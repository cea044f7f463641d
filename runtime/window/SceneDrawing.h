#ifndef TAVIK_SCENEDRAWING_H
#define TAVIK_SCENEDRAWING_H

// The maths of drawing a frame, apart from OpenGL so that it can be checked
// without a display: where the view looks, and how each picture's quad is
// placed.
namespace Tavik {

// The orthographic view of a scene rectangle: width by height scene units
// centred on (-x, -y).
struct Projection
{
    double left;
    double right;
    double bottom;
    double top;
};

Projection projectionOf(double x, double y, double width, double height);

// The model-view steps of one picture, in the single precision they reach
// OpenGL with: translate (x, y), rotate by degrees about z, scale, translate
// (offsetX, offsetY), then the quad from (0, 0) to the picture's size in
// pixels, drawn with alpha.
struct QuadPlacement
{
    float x;
    float y;
    float degrees;
    float xScale;
    float yScale;
    float offsetX;
    float offsetY;
    float alpha;
};

// Centres a width by height picture on (x, y), turned by rotation radians
// counter-clockwise about its centre; opacity is clamped to 0 to 1 (a value
// that is not a number counts as 0).
QuadPlacement placeQuad(double x, double y, double xScale, double yScale, double rotation, double opacity,
                        unsigned int width, unsigned int height);

struct DrawnPoint
{
    double x;
    double y;
};

// Where the placement puts the picture's point (u, v), in pixels from its
// bottom-left corner; the same steps OpenGL applies.
DrawnPoint placedPoint(QuadPlacement const& placement, double u, double v);

} // namespace Tavik

#endif
