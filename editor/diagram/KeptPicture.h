#ifndef TAVIK_KEPTPICTURE_H
#define TAVIK_KEPTPICTURE_H

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/graphics.h>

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
        made = wxGraphicsBitmap();
    }
    wxBitmap const& Get() const { return picture; }
    bool IsOk() const { return picture.IsOk(); }

    void Draw(wxDC& dc, int x, int y) const
    {
        if (!picture.IsOk())
            return;
        wxGraphicsContext* context = dc.GetGraphicsContext();
        if (!context) {
            dc.DrawBitmap(picture, x, y, true);
            return;
        }
        if (made.IsNull() || renderer != context->GetRenderer()) {
            renderer = context->GetRenderer();
            made = renderer->CreateBitmap(picture);
        }
        context->DrawBitmap(made, x, y, picture.GetWidth(), picture.GetHeight());
    }

private:
    wxBitmap picture;
    mutable wxGraphicsBitmap made;
    mutable wxGraphicsRenderer* renderer = nullptr;
};

} // namespace Tavik

#endif
