#ifndef TAVIK_SHAPECANVAS_H
#define TAVIK_SHAPECANVAS_H

#include "editor/diagram/Diagram.h"
#include "editor/diagram/ShapeEvtHandler.h"

#include <wx/bitmap.h>
#include <wx/region.h>
#include <wx/window.h>

#include <functional>
#include <vector>

class wxMenu;

namespace Tavik {

class Shape;

// A window that shows a diagram: its shapes in list order over the
// background colour, then the selection marks, then the outline of a shape
// being dragged and the rubber line of a right drag. Everything is drawn by
// the paint handler alone (the toolkit cannot invert pixels on a client
// context, so nothing is drawn and erased between paints).
//
// Mouse gestures go to the handler of the shape under the pointer where the
// button went down, or to the canvas's own handlers when there is none: a
// press and release in place is a click, a press and move is a drag, which
// holds the mouse capture until the release. A left drag that starts on a
// handle of a selected shape resizes that shape instead. The canvas's own
// gestures do nothing here.
class ShapeCanvas : public wxWindow, public MouseGestures
{
public:
    ShapeCanvas(wxWindow* parent, wxWindowID id = wxID_ANY, wxPoint const& pos = wxDefaultPosition,
                wxSize const& size = wxDefaultSize, long style = wxBORDER_SIMPLE,
                wxString const& name = "shapeCanvas");
    ~ShapeCanvas() override;

    Diagram* GetDiagram() { return &diagram; }

    // The topmost shown shape under the point, or null.
    Shape* FindShape(double x, double y) const;
    // The topmost selected shape with a handle under the point, or null.
    Shape* FindHandle(double x, double y) const;
    // Asks for a paint of the whole canvas, or only of `area`.
    void Redraw();
    void RedrawArea(wxRect const& area);
    // Counts the changes of the shapes and the paints asked for: what is
    // worked out from the shapes' places holds until the count moves.
    void CountChange() { ++changes; }
    // Whether the whole canvas is to be drawn again anyway.
    bool AllStale() const { return allStale; }
    unsigned long GetChanges() const { return changes; }
    // What the paint handler shows, drawn whole on any context of the client's size.
    void DrawDiagram(wxDC& dc) const;

    void SetDragOutline(wxRect const& rect);
    void ClearDragOutline();
    void SetRubberLine(wxPoint const& from, wxPoint const& to);
    void ClearRubberLine();
    bool HasDragOutline() const { return hasDragOutline; }
    bool HasRubberLine() const { return hasRubberLine; }

    // Shows a context menu at the pointer; its choice arrives as a menu event of this canvas.
    void ShowPopupMenu(wxMenu& menu);
    // Replaces how context menus are shown (tests choose from them without a
    // blocking menu); answers the previous way. Empty means the toolkit's menu.
    using MenuPopup = std::function<void(ShapeCanvas& canvas, wxMenu& menu)>;
    static MenuPopup SetMenuPopup(MenuPopup popup);

    // A shape that dies takes itself out of any gesture in progress.
    void ForgetShape(Shape* shape);

    // A press that moves no further than this many pixels is still a click.
    static constexpr int dragTolerance = 3;

protected:
    void OnPaint(wxPaintEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);

private:
    enum class Button
    {
        None,
        Left,
        Right
    };

    enum class Gesture
    {
        Click,
        BeginDrag,
        Drag,
        EndDrag
    };

    void beginDrag(int keys);
    void drag(double x, double y, int keys);
    void endDrag(double x, double y, int keys);
    void click(double x, double y, int keys);
    void cancelGesture();
    // The shown shapes, or only those that may draw into `only`; answers them.
    std::vector<Shape const*> drawShapes(wxDC& dc, wxRegion const* only) const;
    // The drag outline and the rubber line, over the shapes.
    void drawGesture(wxDC& dc) const;
    wxRect gestureArea() const;
    void refreshGesture(wxRect const& was);
    // To the handler of the shape the gesture started on, or else to the canvas's own.
    void send(Gesture gesture, Button button, Shape* shape, double x, double y, int keys);

    Diagram diagram;
    Button pressed = Button::None;
    bool dragging = false;
    bool sizing = false;
    Shape* pressShape = nullptr;
    wxPoint pressPoint;
    bool hasDragOutline = false;
    wxRect dragOutline;
    bool hasRubberLine = false;
    wxPoint rubberFrom;
    wxPoint rubberTo;
    bool dying = false;
    // The shapes as last drawn, and what of them must be drawn again.
    wxBitmap drawn;
    bool allStale = true;
    wxRegion stale;
    int staleAreas = 0;
    static constexpr int maxStaleAreas = 256;
    bool redrawAsked = false; // a whole repaint is asked for and not yet painted
    unsigned long changes = 0;

    wxDECLARE_EVENT_TABLE();
};

} // namespace Tavik

#endif
