/*
 * Shows a picture by keeping one rendered bitmap and redrawing it on paint events. A new picture,
 * zoom or window size goes through UpdatePaintBox, which works out the scale and flags the
 * rendering as stale but draws nothing. The next paint event reaches wxImageBox::OnPaint, which
 * rebuilds the bitmap if it is flagged or no longer covers the view, then lets the base class draw
 * it. Paint sets the bitmap, its position and the painted size, and the base class reads them, so
 * that order matters.
 */
#include "editor/media/ImageBox.h"

#include "editor/kit/ModelText.h"
#include "editor/media/ImageBoxGeometry.h"
#include "editor/media/PictureFile.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <algorithm>

namespace Geometry = Tavik::ImageBoxGeometry;

wxDEFINE_EVENT(EVT_COMMAND_IMAGEBOX_IMAGE_CHANGED, wxCommandEvent);

// OnPaint is virtual, so this entry also reaches the override in wxImageBox, whose own table has
// no paint entry.
wxBEGIN_EVENT_TABLE(wxPaintBox, wxScrolledWindow) EVT_PAINT(wxPaintBox::OnPaint)
    EVT_ERASE_BACKGROUND(wxPaintBox::OnEraseBackground) wxEND_EVENT_TABLE()

        wxPaintBox::wxPaintBox(wxWindow* parent, int id)
    : wxScrolledWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, "panel"),
      bitmap(new wxBitmap())
{
    // One scroll unit is one pixel, so the view can stop at any pixel of the picture.
    SetScrollRate(1, 1);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
}

wxPaintBox::~wxPaintBox() { delete bitmap; }

void wxPaintBox::OnEraseBackground(wxEraseEvent&)
{
    // The paint step covers the whole area: erasing first would only flicker.
}

wxRect wxPaintBox::GetBitmapRect() const
{
    if (!bitmap->IsOk())
        return wxRect(bitmapX, bitmapY, 0, 0);
    return wxRect(bitmapX, bitmapY, bitmap->GetWidth(), bitmap->GetHeight());
}

// Takes ownership of the replacement. It must be a new, non-null bitmap: the old one is deleted
// first, and the other methods dereference the pointer unchecked.
void wxPaintBox::SetBitmap(wxBitmap* replacement)
{
    delete bitmap;
    bitmap = replacement;
}

void wxPaintBox::OnPaint(wxPaintEvent&)
{
    ++paintCount;
    wxSize const wanted(paintWidth, paintHeight);
    if (wanted != virtualSize) {
        virtualSize = wanted;
        SetVirtualSize(wanted);
    }
    // DoPrepareDC shifts the origin by the scroll position, so DrawArea can work in coordinates of
    // the virtual area.
    wxPaintDC dc(this);
    DoPrepareDC(dc);
    DrawArea(dc);
}

void wxPaintBox::DrawArea(wxDC& dc)
{
    if (bitmap->IsOk())
        dc.DrawBitmap(*bitmap, bitmapX, bitmapY, false);

    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    wxSize const client = GetClientSize();
    int const fullWidth = std::max(client.GetWidth(), paintWidth);
    int const fullHeight = std::max(client.GetHeight(), paintHeight);
    // Two strips fill what the picture leaves free. With a 300 x 200 client area and a 100 x 50
    // picture, the first starts at x 100 and is 200 wide, the second starts at y 50 and spans all
    // 300.
    dc.DrawRectangle(paintWidth, 0, fullWidth - paintWidth, fullHeight + 50);
    dc.DrawRectangle(0, paintHeight, fullWidth, fullHeight - paintHeight + 50);
}

wxBEGIN_EVENT_TABLE(wxImageBox, wxPaintBox) EVT_SIZE(wxImageBox::OnResize)
    EVT_RIGHT_DOWN(wxImageBox::OnMouseRightButton) EVT_RIGHT_UP(wxImageBox::OnMouseRightButton)
        wxEND_EVENT_TABLE()

            wxImageBox::wxImageBox(wxWindow* parent, int id)
    : wxPaintBox(parent, id)
{}

wxImageBox::~wxImageBox() = default;

void wxImageBox::Clear()
{
    image = wxImage();
    Update();
}

bool wxImageBox::IsEmpty() { return !image.IsOk(); }

void wxImageBox::SetScale(double newScale)
{
    scale = newScale;
    UpdatePaintBox();
}

// Handlers of the event run before UpdatePaintBox, so a picture they alter is already the one that
// gets scaled and drawn.
void wxImageBox::Update()
{
    wxCommandEvent changed(EVT_COMMAND_IMAGEBOX_IMAGE_CHANGED, GetId());
    changed.SetEventObject(this);
    GetEventHandler()->ProcessEvent(changed);
    UpdatePaintBox();
}

bool wxImageBox::LoadFile(wxString const& path)
{
    // The editor's own picture reader: no toolkit error box, no sniffing.
    try {
        // If the reader throws, the assignment never happens: the previous picture stays and no
        // change is announced.
        image = Tavik::readPictureFile(Tavik::chosenPath(path));
    } catch (My::Exception const&) {
        return false;
    } catch (std::exception const&) {
        return false;
    }
    Update();
    return true;
}

void wxImageBox::UpdatePaintBox()
{
    needsRepaint = true;
    UpdateScaleValue();
    Refresh(true);
}

// Returns whether the scale in use changed, though resetting it for an empty picture returns
// false. When no scale can be computed the old value is kept, and scaleKnown makes Paint show
// nothing.
bool wxImageBox::UpdateScaleValue()
{
    if (!image.IsOk()) {
        scaleValue = 1.0;
        scaleKnown = true;
        return false;
    }
    double const old = scaleValue;
    double value = scaleValue;
    scaleKnown = Geometry::effectiveScale(scale, image.GetWidth(), image.GetHeight(), GetSize(),
                                          GetClientSize(), value);
    if (scaleKnown)
        scaleValue = value;
    return scaleValue != old;
}

wxRect wxImageBox::getPaintRect()
{
    int x = 0;
    int y = 0;
    int unitX = 0;
    int unitY = 0;
    GetViewStart(&x, &y);
    GetScrollPixelsPerUnit(&unitX, &unitY);
    wxSize const client = GetClientSize();
    return wxRect(x * unitX, y * unitY, client.GetWidth(), client.GetHeight());
}

void wxImageBox::Paint()
{
    ++renderCount;
    bool const shown = image.IsOk() && scaleKnown;
    paintWidth = shown ? Geometry::scaledSide(image.GetWidth(), scaleValue) : 0;
    paintHeight = shown ? Geometry::scaledSide(image.GetHeight(), scaleValue) : 0;
    if (paintWidth == 0 || paintHeight == 0) {
        SetBitmap(new wxBitmap());
        return;
    }
    // The position is stored along with the bitmap because GetBitmapRect combines both to decide
    // whether a later view is covered.
    wxRect const region = Geometry::renderRegion(getPaintRect(), paintWidth, paintHeight);
    bitmapX = region.x;
    bitmapY = region.y;
    if (region.width <= 0 || region.height <= 0) {
        SetBitmap(new wxBitmap());
        return;
    }
    wxRect const source = Geometry::sourceRect(region, scaleValue, image.GetWidth(), image.GetHeight());
    // The pixels need no clearing, as scaleNearest writes every one of them.
    wxImage scaled(region.width, region.height, false);
    Geometry::scaleNearest(image.GetData(), image.GetWidth(), source, region.width, region.height,
                           scaled.GetData());
    PaintImg(scaled);
    SetBitmap(new wxBitmap(scaled, wxBITMAP_SCREEN_DEPTH));
}

void wxImageBox::PaintImg(wxImage&) {}

void wxImageBox::OnPaint(wxPaintEvent& event)
{
    // Scrolling within the rendered margin reuses the bitmap; leaving it triggers a new rendering.
    if (needsRepaint || !Geometry::covers(GetBitmapRect(), getPaintRect(), paintWidth, paintHeight)) {
        Paint();
        needsRepaint = false;
    }
    wxPaintBox::OnPaint(event);
}

// The fit modes depend on the window size, so the scale is computed again.
void wxImageBox::OnResize(wxSizeEvent&) { UpdatePaintBox(); }

void wxImageBox::OnMouseRightButton(wxMouseEvent& event)
{
    // Press and release both arrive here, but the menu opens on release only.
    if (event.RightUp() && menu)
        PopupMenu(menu, event.GetPosition());
}

wxRect ScaleRect(wxRect rect, double factor) { return Geometry::scaleRect(rect, factor); }
