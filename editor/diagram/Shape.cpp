#include "editor/diagram/Shape.h"

#include "editor/diagram/LineShape.h"
#include "editor/diagram/ShapeCanvas.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tavik {

Shape::Shape() : ShapeEvtHandler(nullptr, this) {}

Shape::~Shape()
{
    while (!lines.empty())
        lines.front()->Unlink();
    if (canvas)
        canvas->ForgetShape(this);
    delete handler;
}

void Shape::SetX(double newX)
{
    x = newX;
    Refresh();
}

void Shape::SetY(double newY)
{
    y = newY;
    Refresh();
}

void Shape::Move(double newX, double newY)
{
    x = newX;
    y = newY;
    Refresh();
}

void Shape::Show(bool show)
{
    if (shown == show)
        return;
    shown = show;
    Refresh();
}

void Shape::Select(bool select)
{
    if (selected == select)
        return;
    selected = select;
    Refresh();
}

void Shape::SetEventHandler(ShapeEvtHandler* newHandler)
{
    if (newHandler == handler)
        return;
    delete handler;
    handler = newHandler == this ? nullptr : newHandler;
}

void Shape::AddLine(LineShape* line, Shape* other)
{
    line->Unlink();
    line->from = this;
    line->to = other;
    lines.push_back(line);
    if (other != this)
        other->lines.push_back(line);
    line->Refresh();
}

void Shape::MoveLinks() { Refresh(); }

void Shape::FormatText(wxString const& newText)
{
    if (text == newText)
        return;
    Refresh(); // where the old text stood
    text = newText;
    textMeasured = false;
    Refresh();
}

wxRect Shape::GetRect() const
{
    return wxRect(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), 0, 0);
}

bool Shape::HitTest(double px, double py) const
{
    wxRect const rect = GetRect();
    return !rect.IsEmpty() && px >= rect.GetLeft() && px < rect.GetLeft() + rect.GetWidth() &&
           py >= rect.GetTop() && py < rect.GetTop() + rect.GetHeight();
}

wxRealPoint Shape::GetPerimeterPoint(double towardX, double towardY) const
{
    wxRect const rect = GetRect();
    double const halfWidth = rect.GetWidth() / 2.0;
    double const halfHeight = rect.GetHeight() / 2.0;
    double const dx = towardX - x;
    double const dy = towardY - y;
    // The smallest stretch of the direction that reaches a side of the box;
    // a point inside the box is its own perimeter point.
    double t = 1;
    if (dx != 0)
        t = std::min(t, halfWidth / std::fabs(dx));
    if (dy != 0)
        t = std::min(t, halfHeight / std::fabs(dy));
    return wxRealPoint(x + t * dx, y + t * dy);
}

std::vector<wxRect> Shape::handles() const
{
    wxRect const rect = GetRect();
    int const size = 6;
    std::vector<wxRect> boxes;
    for (wxPoint corner :
         {rect.GetTopLeft(), rect.GetTopRight(), rect.GetBottomLeft(), rect.GetBottomRight()})
        boxes.emplace_back(corner.x - size / 2, corner.y - size / 2, size, size);
    return boxes;
}

void Shape::DrawSelection(wxDC& dc) const
{
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    for (wxRect const& box : handles())
        dc.DrawRectangle(box);
}

void Shape::SetSize(double, double) {}

bool Shape::HandleAt(double px, double py) const
{
    if (!selected || !shown || !Resizable())
        return false;
    wxPoint const point(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)));
    for (wxRect box : handles())
        if (box.Inflate(1).Contains(point)) // a pixel's grace around a small target
            return true;
    return false;
}

wxRect Shape::sizedAt(double px, double py) const
{
    // About the centre: the dragged corner follows the pointer, the opposite one mirrors it.
    double const smallest = 2;
    double const halfWidth = std::max(sizing.halfWidth + (px - sizing.pressX) * sizing.outX, smallest);
    double const halfHeight = std::max(sizing.halfHeight + (py - sizing.pressY) * sizing.outY, smallest);
    return wxRect(static_cast<int>(std::lround(x - halfWidth)), static_cast<int>(std::lround(y - halfHeight)),
                  static_cast<int>(std::lround(2 * halfWidth)),
                  static_cast<int>(std::lround(2 * halfHeight)));
}

void Shape::BeginSizing(double px, double py)
{
    wxRect const rect = GetRect();
    sizing = Sizing{
        px, py, rect.GetWidth() / 2.0, rect.GetHeight() / 2.0, px < x ? -1.0 : 1.0, py < y ? -1.0 : 1.0};
    if (canvas)
        canvas->SetDragOutline(sizedAt(px, py));
}

void Shape::DragSizing(double px, double py)
{
    if (canvas)
        canvas->SetDragOutline(sizedAt(px, py));
}

void Shape::EndSizing(double px, double py)
{
    if (canvas)
        canvas->ClearDragOutline();
    wxRect const size = sizedAt(px, py);
    SetSize(size.GetWidth(), size.GetHeight());
    GetEventHandler()->OnEndSize(size.GetWidth(), size.GetHeight());
}

void Shape::DrawText(wxDC& dc) const
{
    if (text.empty())
        return;
    wxFont const font = dc.GetFont();
    if (!label.IsOk() || labelText != text || !(labelFont == font))
        makeLabel(dc);
    int const left = static_cast<int>(std::lround(x)) - textExtent.GetWidth() / 2;
    int const top = static_cast<int>(std::lround(y)) - textExtent.GetHeight() / 2;
    label.Draw(dc, left - 1, top - 1);
}

// The text with its rim is drawn once and kept as a picture until the text
// or the font changes: laying text out costs far more than copying a
// picture, and a diagram shows a name on every shape.
void Shape::makeLabel(wxDC& dc) const
{
    textExtent = dc.GetTextExtent(text);
    textMeasured = true;
    int const width = textExtent.GetWidth() + 2;
    int const height = textExtent.GetHeight() + 2;
    // The text is laid out once, white on black: its red is how much of each
    // pixel the text covers.
    wxBitmap picture(width, height, 24);
    {
        wxMemoryDC on(picture);
        // Smoothed, or not, as the diagram draws.
        if (wxGraphicsContext const* target = dc.GetGraphicsContext())
            if (wxGraphicsContext* own = on.GetGraphicsContext())
                own->SetAntialiasMode(target->GetAntialiasMode());
        on.SetBackground(*wxBLACK_BRUSH);
        on.Clear();
        on.SetFont(dc.GetFont());
        on.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        on.SetTextForeground(*wxWHITE);
        on.DrawText(text, 1, 1);
    }
    wxImage const covered = picture.ConvertToImage();
    // How much of each pixel the text leaves bare, with a bare border around.
    int const across = width + 2;
    std::vector<double> bare(static_cast<std::size_t>(across) * (height + 2), 1.0);
    unsigned char const* red = covered.GetData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, red += 3)
            bare[(y + 1) * across + x + 1] = 1 - *red / 255.0;
    // A dark rim keeps the text readable on the black canvas and on light
    // pictures alike: the text in black a pixel left, right, up and down,
    // then in white in place, each laid over the ones before.
    wxImage result(width, height);
    result.InitAlpha();
    unsigned char* rgb = result.GetData();
    unsigned char* alpha = result.GetAlpha();
    red = covered.GetData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, rgb += 3, ++alpha, red += 3) {
            double const* at = &bare[(y + 1) * across + x + 1];
            double const white = *red / 255.0;
            double const rim = 1 - at[1] * at[-1] * at[across] * at[-across];
            double const shown = white + rim * (1 - white);
            // Rounded as lround does: the values are never negative.
            *alpha = static_cast<unsigned char>(shown * 255 + 0.5);
            rgb[0] = rgb[1] = rgb[2] =
                static_cast<unsigned char>(shown > 0 ? std::min(1.0, white / shown) * 255 + 0.5 : 0);
        }
    label.Set(result);
    labelText = text;
    labelFont = dc.GetFont();
}

std::vector<wxRect> Shape::GetDrawnAreas() const
{
    if (!shown)
        return {};
    wxRect area = GetRect();
    if (selected)
        area.Inflate(4); // the handles straddle the corners
    if (!text.empty()) {
        if (!textMeasured && canvas) {
            textExtent = canvas->GetTextExtent(text);
            textMeasured = true;
        }
        // Centred on the place, with its one-pixel rim and a pixel of rounding.
        wxRect const box(static_cast<int>(std::lround(x)) - textExtent.GetWidth() / 2 - 2,
                         static_cast<int>(std::lround(y)) - textExtent.GetHeight() / 2 - 2,
                         textExtent.GetWidth() + 4, textExtent.GetHeight() + 4);
        area = area.IsEmpty() ? box : area.Union(box);
    }
    if (area.IsEmpty())
        return {};
    return {area.Inflate(1)};
}

bool Shape::Touches(wxRegion const& area, wxRect const& box) const
{
    for (wxRect const& rect : GetDrawnAreas())
        if (rect.Intersects(box) && area.Contains(rect) != wxOutRegion)
            return true;
    return false;
}

void Shape::Refresh() const
{
    // While a whole paint is pending (a scene read in) the areas are not
    // worked out: the paint covers them.
    if (canvas) {
        canvas->CountChange();
        if (!canvas->AllStale()) {
            RedrawPainted();
            for (wxRect const& rect : GetDrawnAreas())
                canvas->RedrawArea(rect);
        }
    }
    // Even without a canvas of its own: the lines' canvas learns of the change.
    for (LineShape const* line : lines)
        if (line != this)
            line->Refresh();
}

void Shape::RedrawPainted() const
{
    for (wxRect const& rect : painted)
        canvas->RedrawArea(rect);
}

wxRect Shape::outlineAt(double px, double py) const
{
    wxRect rect = GetRect();
    rect.Offset(static_cast<int>(std::lround(px - grabX - x)), static_cast<int>(std::lround(py - grabY - y)));
    return rect;
}

void Shape::OnBeginDragLeft(double px, double py, int)
{
    if (!draggable || !canvas)
        return;
    grabX = px - x;
    grabY = py - y;
    canvas->SetDragOutline(outlineAt(px, py));
}

void Shape::OnDragLeft(double px, double py, int)
{
    if (!draggable || !canvas)
        return;
    canvas->SetDragOutline(outlineAt(px, py));
}

void Shape::OnEndDragLeft(double px, double py, int)
{
    if (!draggable || !canvas)
        return;
    canvas->ClearDragOutline();
    Move(px - grabX, py - grabY);
}

} // namespace Tavik
