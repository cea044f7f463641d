#ifndef TAVIK_KEPTPICTURE_H
#define TAVIK_KEPTPICTURE_H

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/image.h>

namespace Tavik {

// A picture drawn at every paint: made into the drawing context's own form
// once, not again at each draw, which costs more than the draw itself. Its
// mask or transparency is kept.
class KeptPicture
{
public:
    void Set(wxBitmap const& bitmap)
    {
        picture = bitmap;
        image = wxImage();
        made = wxGraphicsBitmap();
    }
    // A picture made as an image goes to the drawing context's form
    // straight, without a toolkit bitmap between.
    void Set(wxImage const& newImage)
    {
        picture = wxBitmap();
        image = newImage;
        made = wxGraphicsBitmap();
    }
    wxBitmap const& Get() const { return picture; }
    bool IsOk() const { return picture.IsOk() || image.IsOk(); }

    void Draw(wxDC& dc, int x, int y) const
    {
        if (!IsOk())
            return;
        wxGraphicsContext* context = dc.GetGraphicsContext();
        if (!context) {
            dc.DrawBitmap(picture.IsOk() ? picture : wxBitmap(image), x, y, true);
            return;
        }
        if (made.IsNull() || renderer != context->GetRenderer()) {
            renderer = context->GetRenderer();
            made = picture.IsOk() ? renderer->CreateBitmap(picture) : renderer->CreateBitmapFromImage(image);
        }
        wxSize const size = picture.IsOk() ? picture.GetSize() : image.GetSize();
        // Composed over what is drawn, whatever the logical function.
        wxCompositionMode const mode = context->GetCompositionMode();
        context->SetCompositionMode(wxCOMPOSITION_OVER);
        context->DrawBitmap(made, x, y, size.GetWidth(), size.GetHeight());
        context->SetCompositionMode(mode);
    }

private:
    wxBitmap picture;
    wxImage image;
    mutable wxGraphicsBitmap made;
    mutable wxGraphicsRenderer* renderer = nullptr;
};

} // namespace Tavik

#endif
