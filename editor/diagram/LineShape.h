#ifndef TAVIK_LINESHAPE_H
#define TAVIK_LINESHAPE_H

#include "editor/diagram/Shape.h"

#include <wx/brush.h>
#include <wx/pen.h>

namespace Tavik {

// A straight line between two shapes, from the edge of its first shape to the
// edge of its second, with an optional filled arrow head at the second. It is
// drawn, and hit, only while both of its shapes are attached and shown.
class LineShape : public Shape
{
public:
    LineShape();
    ~LineShape() override;

    void SetPen(wxPen const& newPen) { pen = newPen; }
    void SetBrush(wxBrush const& newBrush) { brush = newBrush; }
    // A filled triangle of this length at the line's second end; 0 for none.
    void AddArrow(double size) { arrowSize = size; }
    double GetArrowSize() const { return arrowSize; }

    Shape* GetFrom() const { return from; }
    Shape* GetTo() const { return to; }
    // Detaches the line from both of its shapes.
    void Unlink();

    // The segment drawn; false when there is none to draw.
    bool GetEnds(wxRealPoint* start, wxRealPoint* end) const;

    wxRect GetRect() const override;
    // Short pieces along the segment: a long slanted line leaves the rest of
    // its bounding box alone.
    std::vector<wxRect> GetDrawnAreas() const override;
    bool Touches(wxRegion const& area, wxRect const& box) const override;
    void NotePainted() const override;
    bool HitTest(double px, double py) const override;
    void Draw(wxDC& dc) const override;
    void DrawSelection(wxDC& dc) const override;

    // Whether the two draw in the same colours: their pixels then lie alike
    // whatever their order.
    bool LooksLike(LineShape const& other) const { return pen == other.pen && brush == other.brush; }
    // Draws lines that look alike, in their order, where they meet `area`:
    // one-pixel lines in one pass, which for a diagram's thousands of arrows
    // costs far less than a draw of each.
    static void DrawAll(wxDC& dc, std::vector<LineShape const*> const& lines, wxRect const& area);

    // How far from the segment, in pixels, a click still hits it.
    static constexpr double hitTolerance = 4.0;

private:
    friend class Shape;
    static constexpr double pieceLength = 8;
    // Where the line is drawn: its ends, and whether it is marked selected.
    struct Segment
    {
        bool shown = false;
        wxRealPoint start, end;
        bool selected = false;
    };
    Segment const& segment() const;
    // Calls visit with the area of each piece of the segment until it
    // answers true; answers that.
    template <class Visit> bool walkPieces(Segment const& at, Visit const& visit) const;
    // The pixels a draw on a context of `size` joins: the part of the line
    // on it, and the head's corners; false for either that is not drawn.
    struct Drawn
    {
        bool hasLine = false;
        wxPoint line[2];
        bool hasHead = false;
        wxPoint head[3];
    };
    Drawn layOut(wxSize const& size) const;

    Shape* from = nullptr;
    Shape* to = nullptr;
    wxPen pen = *wxBLACK_PEN;
    wxBrush brush = *wxBLACK_BRUSH;
    double arrowSize = 0;
    mutable Segment painted;
    mutable Segment place;
    mutable bool placed = false;
    mutable unsigned long placedAt = 0;

protected:
    void RedrawPainted() const override;
};

} // namespace Tavik

#endif
