#ifndef TAVIK_IMAGEBOX_H
#define TAVIK_IMAGEBOX_H

// Scrolled picture boxes, named in the toolkit's own style. wxPaintBox draws
// one cached bitmap inside its virtual area and paints the rest with its
// background, never erasing first; wxImageBox holds a picture and shows it at
// a zoom or fitted to the window, rendering only the region around the view.

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/scrolwin.h>

class wxMenu;

wxDECLARE_EVENT(EVT_COMMAND_IMAGEBOX_IMAGE_CHANGED, wxCommandEvent);

class wxPaintBox : public wxScrolledWindow
{
public:
    wxPaintBox(wxWindow* parent, int id);
    ~wxPaintBox() override;

    // Repainting happens from paint events only.
    void Update() override {}
    virtual void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    // The paint step on any context prepared for the scroll position: the
    // cached bitmap at its place, the background right of and below the picture.
    void DrawArea(wxDC& dc);

    // Where the cached rendering sits in the virtual area, and its size.
    wxRect GetBitmapRect() const;
    wxSize GetPaintSize() const { return wxSize(paintWidth, paintHeight); }
    // How many paint events the box has handled.
    unsigned long GetPaintCount() const { return paintCount; }

protected:
    void SetBitmap(wxBitmap* replacement);

    wxBitmap* bitmap;
    int bitmapX = 0;
    int bitmapY = 0;
    int paintWidth = 0;
    int paintHeight = 0;

private:
    wxSize virtualSize;
    unsigned long paintCount = 0;

    wxDECLARE_EVENT_TABLE();
};

class wxImageBox : public wxPaintBox
{
public:
    enum
    {
        scFIT_TO_PAGE = -1,
        scFIT_TO_WIDTH = -2,
        scFIT_TO_HEIGHT = -3
    };

    wxImageBox(wxWindow* parent, int id);
    ~wxImageBox() override;

    void OnPaint(wxPaintEvent& event) override;
    virtual void Clear();
    virtual bool IsEmpty();
    virtual void UpdatePaintBox();
    virtual void Paint();
    // Lets a subclass draw on the scaled picture before it becomes the bitmap.
    virtual void PaintImg(wxImage& scaled);
    virtual void OnMouseRightButton(wxMouseEvent& event);
    // Announces a new picture to the parents, then repaints.
    void Update() override;

    wxImage& GetImage() { return image; }
    void SetScale(double newScale);
    double GetScale() const { return scale; }
    double GetScaleValue() const { return scaleValue; }
    bool LoadFile(wxString const& path);
    bool UpdateScaleValue();
    wxRect getPaintRect();
    void OnResize(wxSizeEvent& event);
    void SetMenu(wxMenu* newMenu) { menu = newMenu; }

    // How often the cached rendering was rebuilt.
    unsigned long GetRenderCount() const { return renderCount; }

protected:
    wxImage image;
    double scaleValue = 1.0;
    double scale = 1.0;
    bool needsRepaint = false;
    wxMenu* menu = nullptr;

private:
    // False while a fit mode cannot be computed (the window has no area yet):
    // the box then shows its background only.
    bool scaleKnown = true;
    unsigned long renderCount = 0;

    wxDECLARE_EVENT_TABLE();
};

wxRect ScaleRect(wxRect rect, double factor);

#endif
