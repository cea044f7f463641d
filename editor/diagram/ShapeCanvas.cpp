#include "editor/diagram/ShapeCanvas.h"

#include "editor/diagram/LineShape.h"
#include "editor/diagram/Shape.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/menu.h>

#include <cstdlib>

namespace Tavik {

namespace {

ShapeCanvas::MenuPopup& menuPopup()
{
    static ShapeCanvas::MenuPopup popup;
    return popup;
}

// A dotted white line over a solid black one: visible on any picture.
void drawMarked(wxDC& dc, std::function<void(wxDC&)> const& draw)
{
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    draw(dc);
    dc.SetPen(wxPen(*wxWHITE, 1, wxPENSTYLE_DOT));
    draw(dc);
}

} // namespace

ShapeCanvas::ShapeCanvas(wxWindow* parent, wxWindowID id, wxPoint const& pos, wxSize const& size, long style,
                         wxString const& name)
    : wxWindow(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE, name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    diagram.SetCanvas(this);
}

ShapeCanvas::~ShapeCanvas()
{
    dying = true;
    cancelGesture();
    diagram.DeleteAllShapes();
}

Shape* ShapeCanvas::FindShape(double x, double y) const
{
    std::vector<Shape*> const& shapes = diagram.GetShapeList();
    // Last drawn is on top: the first one found.
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it)
        if ((*it)->IsShown() && (*it)->HitTest(x, y))
            return *it;
    return nullptr;
}

Shape* ShapeCanvas::FindHandle(double x, double y) const
{
    std::vector<Shape*> const& shapes = diagram.GetShapeList();
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it)
        if ((*it)->HandleAt(x, y))
            return *it;
    return nullptr;
}

void ShapeCanvas::Redraw()
{
    ++changes;
    if (dying)
        return;
    allStale = true;
    stale.Clear();
    // One request stands for every change until the paint: a scene read in
    // asks once a shape, and the toolkit's request is not cheap.
    if (redrawAsked)
        return;
    redrawAsked = true;
    Refresh();
}

void ShapeCanvas::RedrawArea(wxRect const& area)
{
    ++changes;
    // A shape asks again at each of its changes: once is enough.
    if (dying || allStale || area.IsEmpty() || stale.Contains(area) == wxInRegion)
        return;
    // Each piece makes the region more costly to grow: many changes at once
    // (a load, a new size) draw everything again.
    if (++staleAreas > maxStaleAreas) {
        Redraw();
        return;
    }
    stale.Union(area);
    RefreshRect(area, false);
}

void ShapeCanvas::refreshGesture(wxRect const& was)
{
    if (dying)
        return;
    // The marks lie over the drawn shapes: the paint shows the shapes
    // again where they were and draws them where they are.
    wxRect const is = gestureArea();
    if (!was.IsEmpty())
        RefreshRect(was, false);
    if (!is.IsEmpty())
        RefreshRect(is, false);
}

void ShapeCanvas::DrawDiagram(wxDC& dc) const
{
    drawShapes(dc, nullptr);
    drawGesture(dc);
}

std::vector<Shape const*> ShapeCanvas::drawShapes(wxDC& dc, wxRegion const* only) const
{
    // Crisp one-pixel lines and pictures edge to edge, not blended ones.
    if (wxGraphicsContext* context = dc.GetGraphicsContext())
        context->SetAntialiasMode(wxANTIALIAS_NONE);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    wxRect const area(dc.GetSize());
    wxRect const box = only ? only->GetBox() : area;
    std::vector<Shape const*> touching;
    for (Shape* shape : diagram.GetShapeList())
        if (shape->IsShown() && (!only || shape->Touches(*only, box)))
            touching.push_back(shape);
    // Lines next to each other in the order that look alike go together.
    std::vector<LineShape const*> lines;
    auto drawLines = [&] {
        LineShape::DrawAll(dc, lines, box);
        lines.clear();
    };
    for (Shape const* shape : touching) {
        if (!shape->GetRect().Intersects(area))
            continue;
        auto const* line = dynamic_cast<LineShape const*>(shape);
        if (!line || (!lines.empty() && !line->LooksLike(*lines.front())))
            drawLines();
        if (line)
            lines.push_back(line);
        else
            shape->Draw(dc);
    }
    drawLines();
    for (Shape const* shape : touching)
        if (shape->Selected())
            shape->DrawSelection(dc);
    return touching;
}

void ShapeCanvas::drawGesture(wxDC& dc) const
{
    if (hasDragOutline)
        drawMarked(dc, [this](wxDC& on) { on.DrawRectangle(dragOutline); });
    if (hasRubberLine)
        drawMarked(dc, [this](wxDC& on) { on.DrawLine(rubberFrom, rubberTo); });
}

wxRect ShapeCanvas::gestureArea() const
{
    wxRect area;
    if (hasDragOutline)
        area = wxRect(dragOutline).Inflate(2);
    if (hasRubberLine) {
        wxRect const line = wxRect(rubberFrom, rubberTo).Inflate(2);
        area = area.IsEmpty() ? line : area.Union(line);
    }
    return area;
}

void ShapeCanvas::SetDragOutline(wxRect const& rect)
{
    wxRect const was = gestureArea();
    hasDragOutline = true;
    dragOutline = rect;
    refreshGesture(was);
}

void ShapeCanvas::ClearDragOutline()
{
    if (!hasDragOutline)
        return;
    wxRect const was = gestureArea();
    hasDragOutline = false;
    refreshGesture(was);
}

void ShapeCanvas::SetRubberLine(wxPoint const& from, wxPoint const& to)
{
    wxRect const was = gestureArea();
    hasRubberLine = true;
    rubberFrom = from;
    rubberTo = to;
    refreshGesture(was);
}

void ShapeCanvas::ClearRubberLine()
{
    if (!hasRubberLine)
        return;
    wxRect const was = gestureArea();
    hasRubberLine = false;
    refreshGesture(was);
}

void ShapeCanvas::ShowPopupMenu(wxMenu& menu)
{
    if (menuPopup())
        menuPopup()(*this, menu);
    else
        PopupMenu(&menu);
}

ShapeCanvas::MenuPopup ShapeCanvas::SetMenuPopup(MenuPopup popup)
{
    MenuPopup previous = std::move(menuPopup());
    menuPopup() = std::move(popup);
    return previous;
}

void ShapeCanvas::ForgetShape(Shape* shape)
{
    if (shape == pressShape)
        cancelGesture();
}

void ShapeCanvas::OnPaint(wxPaintEvent&)
{
    redrawAsked = false; // whatever changes from here on is asked for again
    wxPaintDC dc(this);
    // The shapes stay drawn on a picture of the whole canvas: a change draws
    // again only the shapes in the areas it made stale, and a paint of any
    // part (a change, or a window moved away) copies that part.
    wxSize const size = GetClientSize();
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0)
        return;
    if (!drawn.IsOk() || drawn.GetSize() != size) {
        drawn = wxBitmap(size, 24);
        allStale = true;
    }
    if (allStale || !stale.IsEmpty()) {
        wxMemoryDC on(drawn);
        if (!allStale)
            on.SetDeviceClippingRegion(stale);
        // Only what is drawn counts as drawn: the rest keeps its last paint.
        for (Shape const* shape : drawShapes(on, allStale ? nullptr : &stale))
            shape->NotePainted();
    }
    allStale = false;
    stale.Clear();
    staleAreas = 0;
    wxRect const box = GetUpdateRegion().GetBox().Intersect(wxRect(size));
    if (!box.IsEmpty()) {
        wxMemoryDC from(drawn);
        dc.Blit(box.GetPosition(), box.GetSize(), &from, box.GetPosition());
    }
    drawGesture(dc);
}

void ShapeCanvas::OnMouseEvent(wxMouseEvent& event)
{
    event.Skip(); // focus and the like stay the toolkit's
    double const x = event.GetX();
    double const y = event.GetY();
    int const keys = (event.ShiftDown() ? KEY_SHIFT : 0) | (event.ControlDown() ? KEY_CTRL : 0);

    if (event.LeftDown() || event.RightDown()) {
        if (pressed != Button::None)
            return; // one gesture at a time
        pressed = event.LeftDown() ? Button::Left : Button::Right;
        dragging = false;
        pressPoint = event.GetPosition();
        // A handle lies over its own shape's corner and over its neighbours.
        pressShape = pressed == Button::Left ? FindHandle(x, y) : nullptr;
        sizing = pressShape != nullptr;
        if (!pressShape)
            pressShape = FindShape(x, y);
        return;
    }
    bool const released =
        (pressed == Button::Left && event.LeftUp()) || (pressed == Button::Right && event.RightUp());
    if (released) {
        if (dragging)
            endDrag(x, y, keys);
        else
            click(x, y, keys);
        return;
    }
    if (event.GetEventType() != wxEVT_MOTION || pressed == Button::None)
        return;
    bool const held = pressed == Button::Left ? event.LeftIsDown() : event.RightIsDown();
    if (!held) {
        // The release happened where this window could not see it.
        cancelGesture();
        return;
    }
    if (!dragging) {
        if (std::abs(event.GetX() - pressPoint.x) <= dragTolerance &&
            std::abs(event.GetY() - pressPoint.y) <= dragTolerance)
            return;
        beginDrag(keys);
        if (!dragging)
            return;
    }
    drag(x, y, keys);
}

void ShapeCanvas::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    // The capture is gone already: the gesture ends without a drop.
    cancelGesture();
}

void ShapeCanvas::beginDrag(int keys)
{
    dragging = true;
    if (!HasCapture())
        CaptureMouse();
    if (sizing)
        pressShape->BeginSizing(pressPoint.x, pressPoint.y);
    else
        send(Gesture::BeginDrag, pressed, pressShape, pressPoint.x, pressPoint.y, keys);
}

void ShapeCanvas::drag(double x, double y, int keys)
{
    if (sizing)
        pressShape->DragSizing(x, y);
    else
        send(Gesture::Drag, pressed, pressShape, x, y, keys);
}

void ShapeCanvas::endDrag(double x, double y, int keys)
{
    Button const button = pressed;
    Shape* const shape = pressShape;
    bool const sized = sizing;
    pressed = Button::None;
    dragging = false;
    sizing = false;
    pressShape = nullptr;
    // Released before the drop runs: a drop may open a modal dialog.
    if (HasCapture())
        ReleaseMouse();
    if (sized)
        shape->EndSizing(x, y);
    else
        send(Gesture::EndDrag, button, shape, x, y, keys);
}

void ShapeCanvas::click(double x, double y, int keys)
{
    Button const button = pressed;
    Shape* const shape = pressShape;
    pressed = Button::None;
    sizing = false;
    pressShape = nullptr;
    send(Gesture::Click, button, shape, x, y, keys);
}

void ShapeCanvas::send(Gesture gesture, Button button, Shape* shape, double x, double y, int keys)
{
    using On = void (MouseGestures::*)(double, double, int);
    // Left and right, in the order of Gesture.
    static On const routes[][2] = {
        {&MouseGestures::OnLeftClick, &MouseGestures::OnRightClick},
        {&MouseGestures::OnBeginDragLeft, &MouseGestures::OnBeginDragRight},
        {&MouseGestures::OnDragLeft, &MouseGestures::OnDragRight},
        {&MouseGestures::OnEndDragLeft, &MouseGestures::OnEndDragRight},
    };
    MouseGestures* taker = this;
    if (shape)
        taker = shape->GetEventHandler();
    (taker->*routes[static_cast<int>(gesture)][button == Button::Left ? 0 : 1])(x, y, keys);
}

void ShapeCanvas::cancelGesture()
{
    pressed = Button::None;
    dragging = false;
    sizing = false;
    pressShape = nullptr;
    if (HasCapture())
        ReleaseMouse();
    hasDragOutline = false;
    hasRubberLine = false;
    Redraw();
}

// clang-format off
wxBEGIN_EVENT_TABLE(ShapeCanvas, wxWindow)
    EVT_PAINT(ShapeCanvas::OnPaint)
    EVT_MOUSE_EVENTS(ShapeCanvas::OnMouseEvent)
    EVT_MOUSE_CAPTURE_LOST(ShapeCanvas::OnMouseCaptureLost)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace Tavik
