/*
 * Translates mouse positions and mouse events into the scene's own coordinates and codes.
 */
#include "runtime/window/InputCapture.h"

#include <wx/event.h>

namespace Tavik {

ScenePoint scenePointOfPixel(int px, int py, int clientWidth, int clientHeight, double sceneWidth,
                             double sceneHeight)
{
    int const cw = clientWidth > 0 ? clientWidth : 1;
    int const ch = clientHeight > 0 ? clientHeight : 1;
    ScenePoint point;
    // With an 800 pixel client and a scene 400 wide, px 600 gives 300 - 200 = 100.
    point.x = px * sceneWidth / cw - sceneWidth / 2;
    point.y = double(ch - py) * sceneHeight / ch - sceneHeight / 2;
    return point;
}

// Tests button changes, not held buttons, so a drag gives 6, as does a double-click.
int mouseTypeOf(wxMouseEvent const& event)
{
    if (event.LeftDown())
        return 0;
    if (event.LeftUp())
        return 3;
    if (event.RightDown())
        return 1;
    if (event.RightUp())
        return 4;
    if (event.MiddleDown())
        return 2;
    if (event.MiddleUp())
        return 5;
    return 6;
}

} // namespace Tavik
