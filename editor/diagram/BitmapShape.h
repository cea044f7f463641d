#ifndef TAVIK_BITMAPSHAPE_H
#define TAVIK_BITMAPSHAPE_H

#include "editor/diagram/Shape.h"

#include <wx/bitmap.h>

namespace Tavik {

// A picture centred on the shape's place; pixels of its mask are not drawn.
// It covers, and is hit on, the picture's whole rectangle.
class BitmapShape : public Shape
{
public:
    BitmapShape() = default;

    // Sizes the shape to the bitmap.
    void SetBitmap(wxBitmap const& newBitmap);
    wxBitmap const& GetBitmap() const { return bitmap; }

    // The picture is stretched to a size given by the handles, until the next bitmap.
    bool Resizable() const override { return true; }
    void SetSize(double width, double height) override;

    wxRect GetRect() const override;
    void Draw(wxDC& dc) const override;

private:
    wxBitmap bitmap;
    KeptPicture drawn;
};

} // namespace Tavik

#endif
