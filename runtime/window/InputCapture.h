#ifndef TAVIK_INPUTCAPTURE_H
#define TAVIK_INPUTCAPTURE_H

#include "foundation/List.h"

class wxMouseEvent;

// Conversions from toolkit input to the scene's input records, kept apart
// from the canvas so that they can be tried without a display.
namespace Tavik {

// The most events of one kind kept between two steps.
constexpr unsigned int inputQueueLimit = 100;

// Appends a copy of item; beyond the limit the oldest entries go, so the
// queue keeps the newest ones.
template <class T> void queueBounded(My::List<T>& queue, T const& item, unsigned int limit = inputQueueLimit)
{
    queue.add(item);
    while (queue.getSize() > limit)
        queue.remove(0);
}

struct ScenePoint
{
    double x;
    double y;
};

// A pointer position in client pixels (y down) as a point in scene units
// relative to the view's centre (y up): the scene's width and height span the
// client area. A client side of 0 pixels counts as 1 so that a window shrunk to
// nothing gives finite positions.
ScenePoint scenePointOfPixel(int px, int py, int clientWidth, int clientHeight, double sceneWidth,
                             double sceneHeight);

// The scene's code of a mouse event: 0, 1, 2 for the left, right and middle
// button going down, 3, 4, 5 for them going up, 6 for anything else.
int mouseTypeOf(wxMouseEvent const& event);

} // namespace Tavik

#endif
