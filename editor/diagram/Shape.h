#ifndef TAVIK_SHAPE_H
#define TAVIK_SHAPE_H

#include "editor/diagram/KeptPicture.h"
#include "editor/diagram/ShapeEvtHandler.h"

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/region.h>
#include <wx/string.h>

#include <vector>

class wxDC;

namespace Tavik {

class LineShape;
class ShapeCanvas;

// Something drawn on a shape canvas: a centre, a visibility, a selection, the
// lines attached to it, a text centred on it, and the handler that receives
// its mouse gestures. Nothing is drawn outside the canvas's paint handler:
// every change here only asks the canvas to repaint.
class Shape : public ShapeEvtHandler
{
public:
    Shape();
    // Detaches every attached line and deletes the installed handler.
    ~Shape() override;

    void SetCanvas(ShapeCanvas* newCanvas) { canvas = newCanvas; }
    ShapeCanvas* GetCanvas() const { return canvas; }

    double GetX() const { return x; }
    double GetY() const { return y; }
    void SetX(double newX);
    void SetY(double newY);
    void Move(double newX, double newY);

    void Show(bool show);
    bool IsShown() const { return shown; }
    void Select(bool select);
    bool Selected() const { return selected; }
    bool Draggable() const { return draggable; }

    // Adopts the handler, deleted with the shape; null puts the shape itself back.
    void SetEventHandler(ShapeEvtHandler* handler);
    ShapeEvtHandler* GetEventHandler() { return handler ? handler : this; }

    // Attaches `line` from this shape to `other`; both shapes list it.
    void AddLine(LineShape* line, Shape* other);
    std::vector<LineShape*> const& GetLines() const { return lines; }
    // Attached lines are laid out from their ends' places at every paint.
    void MoveLinks();

    // The text drawn centred on the shape.
    void FormatText(wxString const& newText);
    wxString const& GetText() const { return text; }

    // The pixels the shape covers; empty when it covers none.
    virtual wxRect GetRect() const;
    virtual bool HitTest(double px, double py) const;
    // Where a straight line from the centre towards (towardX, towardY) leaves the shape.
    virtual wxRealPoint GetPerimeterPoint(double towardX, double towardY) const;
    virtual void Draw(wxDC& dc) const = 0;
    // The handles at the corners of the shape's rectangle.
    virtual void DrawSelection(wxDC& dc) const;
    // Rectangles that hold every pixel a paint of the shape may touch (its
    // picture, text and handles); none when it draws nothing.
    virtual std::vector<wxRect> GetDrawnAreas() const;
    // Whether the shape may draw into `area` (a part of the canvas to paint),
    // whose bounding box is `box`.
    virtual bool Touches(wxRegion const& area, wxRect const& box) const;
    // Called by the canvas's paint: the shape stands drawn where it is now.
    virtual void NotePainted() const { painted = GetDrawnAreas(); }

    // A selected shape that can be resized is resized by a left drag of one
    // of its handles, about its centre and on screen only: the outline follows
    // the pointer, the drop gives the shape that size and tells the handlers
    // (OnEndSize).
    virtual bool Resizable() const { return false; }
    virtual void SetSize(double width, double height);
    bool HandleAt(double px, double py) const;
    void BeginSizing(double px, double py);
    void DragSizing(double px, double py);
    void EndSizing(double px, double py);

    // A left drag moves the shape: its outline follows the pointer, and the
    // drop moves the centre by as much as the pointer moved.
    void OnBeginDragLeft(double px, double py, int keys) override;
    void OnDragLeft(double px, double py, int keys) override;
    void OnEndDragLeft(double px, double py, int keys) override;

protected:
    void SetDraggable(bool value) { draggable = value; }
    // The text centred on the place, in white with a black rim.
    void DrawText(wxDC& dc) const;
    // Asks the canvas to paint where the shape was last drawn and where it
    // stands now, and its lines, which follow it; not the rest of the canvas.
    void Refresh() const;
    // Asks the canvas to paint where the shape was last drawn.
    virtual void RedrawPainted() const;

private:
    friend class LineShape;

    wxRect outlineAt(double px, double py) const;
    wxRect sizedAt(double px, double py) const;
    std::vector<wxRect> handles() const;

    ShapeCanvas* canvas = nullptr;
    ShapeEvtHandler* handler = nullptr;
    double x = 0;
    double y = 0;
    bool shown = false;
    bool selected = false;
    bool draggable = true;
    double grabX = 0;
    double grabY = 0;
    // Where a handle drag started, the half sizes then, and which way is outward.
    struct Sizing
    {
        double pressX, pressY, halfWidth, halfHeight, outX, outY;
    } sizing{0, 0, 0, 0, 1, 1};
    std::vector<LineShape*> lines;
    wxString text;
    // The text's size as last measured, for the areas it covers.
    mutable wxSize textExtent;
    mutable bool textMeasured = false;
    mutable std::vector<wxRect> painted;
    // The text as drawn last, and what it was drawn of.
    void makeLabel(wxDC& dc) const;
    mutable KeptPicture label;
    mutable wxString labelText;
    mutable wxFont labelFont;
};

} // namespace Tavik

#endif
