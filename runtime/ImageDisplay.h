#ifndef TAVIK_IMAGEDISPLAY_H
#define TAVIK_IMAGEDISPLAY_H

namespace Tavik {

// One picture to draw, centred on (x, y); rotation in radians, opacity not
// clamped (the drawing clamps it).
class ImageDisplay
{
public:
    double x = 0.0;
    double y = 0.0;
    double xScale = 0.0;
    double yScale = 0.0;
    double rotation = 0.0;
    double opacity = 0.0;
    // Global image index: position in SceneRunner::getAllImageRunners.
    int image = 0;
};

} // namespace Tavik

#endif
