#ifndef TAVIK_MOUSEEVENT_H
#define TAVIK_MOUSEEVENT_H

namespace Tavik {

// One mouse event in scene units: the view's centre is (0, 0), y grows upwards.
class MouseEvent
{
public:
    enum Type
    {
        leftDown = 0,
        rightDown = 1,
        middleDown = 2,
        leftUp = 3,
        rightUp = 4,
        middleUp = 5,
        other = 6
    };

    MouseEvent() = default;
    MouseEvent(double x, double y, int type) : x(x), y(y), type(type) {}

    double x = 0.0;
    double y = 0.0;
    int type = other;
};

} // namespace Tavik

#endif
