/*
 * Works out where a line between two shapes runs, and answers bounds, hits, repaint areas and
 * drawing from that one segment. GetEnds finds it from the shapes' edges, segment() caches it
 * until the canvas counts another change, and walkPieces and layOut turn it into rectangles and
 * pixel points. NotePainted keeps a copy of what was painted, so that RedrawPainted can still
 * reach the old place once the line has moved.
 */
#include "editor/diagram/LineShape.h"

#include "editor/diagram/PixelLines.h"
#include "editor/diagram/ShapeCanvas.h"

#include <wx/dc.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>

namespace Tavik {

namespace {

// Cuts the segment a-b to the rectangle (Liang-Barsky); false when nothing of
// it lies inside. Keeps far-away points out of the toolkit's integer drawing.
bool clipToRect(wxRealPoint& a, wxRealPoint& b, double left, double top, double right, double bottom)
{
    double const dx = b.x - a.x;
    double const dy = b.y - a.y;
    double t0 = 0;
    double t1 = 1;
    // Each side i allows the part of the line where t * p[i] <= q[i]; a negative p enters there, a
    // positive one leaves. From x = -10 to 10 with left 0 and right 5, t0 becomes 0.5 and t1 0.75,
    // which keeps x from 0 to 5.
    double const p[4] = {-dx, dx, -dy, dy};
    double const q[4] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side: no t can bring the line across it, and dividing would be by zero.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        double const t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    // Held apart because the new b is still worked out from the old a.
    wxRealPoint const start(a.x + t0 * dx, a.y + t0 * dy);
    b = wxRealPoint(a.x + t1 * dx, a.y + t1 * dy);
    a = start;
    return true;
}

wxPoint toPixel(wxRealPoint p)
{
    return wxPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
}

double distanceToSegment(double px, double py, wxRealPoint a, wxRealPoint b)
{
    double const dx = b.x - a.x;
    double const dy = b.y - a.y;
    double const lengthSquared = dx * dx + dy * dy;
    // The projection onto the segment, clamped so that points beyond an end measure to that end; a
    // segment without length measures to a.
    double t = lengthSquared > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

} // namespace

// A line has no position of its own to drag: it follows its two shapes.
LineShape::LineShape() { SetDraggable(false); }

LineShape::~LineShape() { Unlink(); }

// Removes the line from both shapes' lists, so that neither keeps a pointer to it after the
// destructor. A second call finds both ends null and does nothing.
void LineShape::Unlink()
{
    for (Shape* end : {from, to})
        if (end) {
            std::vector<LineShape*>& attached = end->lines;
            attached.erase(std::remove(attached.begin(), attached.end(), this), attached.end());
        }
    if (from || to)
        Refresh();
    from = nullptr;
    to = nullptr;
}

bool LineShape::GetEnds(wxRealPoint* start, wxRealPoint* end) const
{
    if (!from || !to || from == to || !from->IsShown() || !to->IsShown())
        return false;
    wxRealPoint const a = from->GetPerimeterPoint(to->GetX(), to->GetY());
    wxRealPoint const b = to->GetPerimeterPoint(from->GetX(), from->GetY());
    // Shapes that overlap so far that the edges pass each other leave no line.
    double const along =
        (b.x - a.x) * (to->GetX() - from->GetX()) + (b.y - a.y) * (to->GetY() - from->GetY());
    // With centres at x = 0 and 10 but edge points at 8 and 2, along is -60 and there is no line.
    // The negated test also refuses NaN, and a segment that passes has two distinct ends, which
    // layOut needs for its division.
    if (!(along > 0))
        return false;
    *start = a;
    *end = b;
    return true;
}

wxRect LineShape::GetRect() const
{
    Segment const& at = segment();
    if (!at.shown)
        return wxRect();
    // This constructor sorts the corners, so a line running up or to the left gives a proper box
    // too.
    wxRect rect(toPixel(at.start), toPixel(at.end));
    rect.Inflate(static_cast<int>(hitTolerance));
    return rect;
}

template <class Visit> bool LineShape::walkPieces(Segment const& at, Visit const& visit) const
{
    if (!at.shown)
        return false;
    wxRealPoint const a = at.start;
    wxRealPoint const b = at.end;
    // Short pieces keep a slanted line's box close to it: many lines meet at
    // an interaction's symbol. The pen stays within a pixel or two of the
    // segment, the head within its size of the tip, the end marks within
    // four pixels of the ends.
    int const near = std::max(pen.GetWidth(), 1) + 2;
    int const headNear = static_cast<int>(std::ceil(arrowSize)) + near;
    int const marksNear = near + (at.selected ? 4 : 0);
    double const length = std::hypot(b.x - a.x, b.y - a.y);
    // A length of 20 gives three pieces of about 6.7; the minimum of one keeps the division below
    // valid.
    int const pieces = std::max(1, static_cast<int>(std::ceil(length / pieceLength)));
    for (int i = 0; i < pieces; ++i) {
        double const t0 = double(i) / pieces;
        double const t1 = double(i + 1) / pieces;
        wxRect piece(toPixel(wxRealPoint(a.x + t0 * (b.x - a.x), a.y + t0 * (b.y - a.y))),
                     toPixel(wxRealPoint(a.x + t1 * (b.x - a.x), a.y + t1 * (b.y - a.y))));
        int margin = i == 0 || i == pieces - 1 ? marksNear : near;
        // Measured from the piece's far end to the tip, with one piece length to spare. An arrow
        // of 10 on a length of 100 makes 13 pieces, of which the last three get the head's margin.
        if (arrowSize > 0 && (1 - t1) * length <= arrowSize + pieceLength)
            margin = std::max(margin, headNear);
        if (visit(piece.Inflate(margin)))
            return true;
    }
    return false;
}

LineShape::Segment const& LineShape::segment() const
{
    // A paint asks for it several times over thousands of lines: worked out
    // again only after a change has been asked of the canvas, as every
    // change of the line or of its ends is.
    ShapeCanvas const* canvas = GetCanvas();
    // Without a canvas there is no change count to compare, so placed stays false and each call
    // works the segment out again.
    if (!canvas || !placed || placedAt != canvas->GetChanges()) {
        place = Segment();
        place.shown = IsShown() && GetEnds(&place.start, &place.end);
        place.selected = Selected();
        placed = canvas != nullptr;
        placedAt = canvas ? canvas->GetChanges() : 0;
    }
    // A reference into the cache, overwritten by the next recalculation; NotePainted copies it for
    // that reason.
    return place;
}

std::vector<wxRect> LineShape::GetDrawnAreas() const
{
    std::vector<wxRect> areas;
    walkPieces(segment(), [&](wxRect const& piece) {
        areas.push_back(piece);
        return false;
    });
    return areas;
}

bool LineShape::Touches(wxRegion const& area, wxRect const& box) const
{
    Segment const& at = segment();
    if (!at.shown)
        return false;
    // One test of the whole box spares distant lines the walk over their pieces.
    wxRect bounds(toPixel(at.start), toPixel(at.end));
    if (!bounds.Inflate(static_cast<int>(std::ceil(arrowSize)) + 8).Intersects(box))
        return false;
    return walkPieces(
        at, [&](wxRect const& piece) { return piece.Intersects(box) && area.Contains(piece) != wxOutRegion; });
}

void LineShape::NotePainted() const { painted = segment(); }

void LineShape::RedrawPainted() const
{
    ShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return;
    // Walks the remembered segment, not the current one. Before the first paint it is not shown,
    // so nothing is asked for.
    walkPieces(painted, [&](wxRect const& piece) {
        canvas->RedrawArea(piece);
        return false;
    });
}

bool LineShape::HitTest(double px, double py) const
{
    Segment const& at = segment();
    return at.shown && distanceToSegment(px, py, at.start, at.end) <= hitTolerance;
}

LineShape::Drawn LineShape::layOut(wxSize const& size) const
{
    Drawn drawn;
    Segment const& at = segment();
    if (!at.shown)
        return drawn;
    wxRealPoint const a = at.start;
    wxRealPoint const b = at.end;
    // Cut ends fall outside the drawing, where they can't be seen. A head reaches less than twice
    // its size from its tip, so one whose tip lies beyond this margin can't show either.
    double const margin = 2 * arrowSize + 2;
    double const left = -margin;
    double const top = -margin;
    double const right = size.GetWidth() + margin;
    double const bottom = size.GetHeight() + margin;

    // The head is placed from the true end, since clipping may move the line's end.
    wxRealPoint const tip = b;
    wxRealPoint start = a;
    wxRealPoint end = b;
    if (clipToRect(start, end, left, top, right, bottom)) {
        drawn.hasLine = true;
        drawn.line[0] = toPixel(start);
        drawn.line[1] = toPixel(end);
    }
    if (arrowSize <= 0 || tip.x < left || tip.x > right || tip.y < top || tip.y > bottom)
        return drawn;
    double const length = std::hypot(b.x - a.x, b.y - a.y);
    double const ux = (b.x - a.x) / length;
    double const uy = (b.y - a.y) / length;
    double const halfWidth = arrowSize / 2;
    // For a line from (0, 0) to (100, 0) and an arrow of 10, the base is (90, 0) and the other
    // corners are (90, 5) and (90, -5).
    wxRealPoint const base(tip.x - arrowSize * ux, tip.y - arrowSize * uy);
    drawn.hasHead = true;
    drawn.head[0] = toPixel(tip);
    drawn.head[1] = toPixel(wxRealPoint(base.x - halfWidth * uy, base.y + halfWidth * ux));
    drawn.head[2] = toPixel(wxRealPoint(base.x + halfWidth * uy, base.y - halfWidth * ux));
    return drawn;
}

void LineShape::Draw(wxDC& dc) const
{
    Drawn const drawn = layOut(dc.GetSize());
    dc.SetPen(pen);
    if (drawn.hasLine)
        dc.DrawLine(drawn.line[0], drawn.line[1]);
    if (drawn.hasHead) {
        dc.SetBrush(brush);
        dc.DrawPolygon(3, drawn.head);
    }
}

void LineShape::DrawAll(wxDC& dc, std::vector<LineShape const*> const& lines, wxRect const& area)
{
    if (lines.empty())
        return;
    // The first line's pen and brush stand for all, so callers must pass only lines for which
    // LooksLike holds.
    wxPen const& pen = lines.front()->pen;
    wxBrush const& brush = lines.front()->brush;
    wxGraphicsContext const* context = dc.GetGraphicsContext();
    // PixelLines sets hard, one-pixel, single-colour pixels; any other pen, brush or smoothing
    // goes through the toolkit line by line.
    bool const plain = pen.IsOk() && pen.GetStyle() == wxPENSTYLE_SOLID && pen.GetWidth() <= 1 &&
                       brush.IsOk() && (brush.GetStyle() == wxBRUSHSTYLE_SOLID || brush.IsTransparent()) &&
                       (!context || context->GetAntialiasMode() == wxANTIALIAS_NONE);
    if (!plain) {
        for (LineShape const* line : lines)
            line->Draw(dc);
        return;
    }
    // The buffer takes a byte for each pixel of this rectangle, so it is kept to the part being
    // painted.
    wxRect const on = area.Intersect(wxRect(dc.GetSize()));
    PixelLines pixels(on);
    for (LineShape const* line : lines) {
        Drawn const drawn = line->layOut(dc.GetSize());
        if (drawn.hasHead)
            pixels.Triangle(drawn.head, !brush.IsTransparent());
        if (drawn.hasLine)
            pixels.Line(drawn.line[0], drawn.line[1]);
    }
    pixels.DrawOn(dc, pen.GetColour(), brush.GetColour());
}

void LineShape::DrawSelection(wxDC& dc) const
{
    wxRealPoint a, b;
    if (!GetEnds(&a, &b))
        return;
    // A mark at x = 100 covers 97 to 102, within the four extra pixels walkPieces allows a
    // selected line.
    int const size = 6;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    for (wxRealPoint end : {a, b}) {
        wxPoint const p = toPixel(end);
        dc.DrawRectangle(p.x - size / 2, p.y - size / 2, size, size);
    }
}

} // namespace Tavik
