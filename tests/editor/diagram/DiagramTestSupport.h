#ifndef TAVIK_DIAGRAM_TEST_SUPPORT_H
#define TAVIK_DIAGRAM_TEST_SUPPORT_H

// Mouse gestures sent to a canvas as the toolkit sends them, and the
// canvas's picture as its paint handler draws it.

#include "editor/diagram/ShapeCanvas.h"
#include "editor/diagram/ShapeEvtHandler.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/event.h>
#include <wx/image.h>

#include <ostream>

// Colours shown as numbers in failure messages.
inline void PrintTo(wxColour const& colour, std::ostream* out)
{
    *out << "rgb(" << int(colour.Red()) << "," << int(colour.Green()) << "," << int(colour.Blue()) << ")";
}

namespace DiagramTest {

enum class Button
{
    Left,
    Right
};

inline void sendMouse(wxWindow* window, wxEventType type, wxPoint at, bool leftDown, bool rightDown,
                      int keys = 0)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetLeftDown(leftDown);
    event.SetRightDown(rightDown);
    event.SetShiftDown((keys & Tavik::KEY_SHIFT) != 0);
    event.SetControlDown((keys & Tavik::KEY_CTRL) != 0);
    event.SetEventObject(window);
    window->HandleWindowEvent(event);
}

inline void press(wxWindow* window, Button button, wxPoint at, int keys = 0)
{
    bool const left = button == Button::Left;
    sendMouse(window, left ? wxEVT_LEFT_DOWN : wxEVT_RIGHT_DOWN, at, left, !left, keys);
}

inline void moveHeld(wxWindow* window, Button button, wxPoint at, int keys = 0)
{
    bool const left = button == Button::Left;
    sendMouse(window, wxEVT_MOTION, at, left, !left, keys);
}

inline void release(wxWindow* window, Button button, wxPoint at, int keys = 0)
{
    sendMouse(window, button == Button::Left ? wxEVT_LEFT_UP : wxEVT_RIGHT_UP, at, false, false, keys);
}

inline void click(wxWindow* window, Button button, wxPoint at, int keys = 0)
{
    press(window, button, at, keys);
    release(window, button, at, keys);
}

// Press at `from`, move in two steps to `to`, release there.
inline void drag(wxWindow* window, Button button, wxPoint from, wxPoint to, int keys = 0)
{
    press(window, button, from, keys);
    moveHeld(window, button, (from + to) / 2, keys);
    moveHeld(window, button, to, keys);
    release(window, button, to, keys);
}

// What the paint handler draws, on a bitmap of the client's size.
inline wxImage render(Tavik::ShapeCanvas* canvas)
{
    wxSize const size = canvas->GetClientSize();
    wxBitmap bitmap(size.GetWidth(), size.GetHeight(), 24);
    {
        wxMemoryDC dc(bitmap);
        canvas->DrawDiagram(dc);
    }
    return bitmap.ConvertToImage();
}

inline wxColour pixel(wxImage const& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

inline wxImage filled(int width, int height, wxColour colour)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    return image;
}

} // namespace DiagramTest

#endif
