/*
 * Keeps the bitmap as it was set beside the picture actually drawn. Each resize scales afresh from
 * the former, so repeated resizing does not add up losses, while GetRect and Draw follow the
 * latter.
 */
#include "editor/diagram/BitmapShape.h"

#include <wx/dc.h>
#include <wx/image.h>

#include <cmath>

namespace Tavik {

void BitmapShape::SetBitmap(wxBitmap const& newBitmap)
{
    bitmap = newBitmap;
    drawn.Set(newBitmap);
    Refresh();
}

void BitmapShape::SetSize(double width, double height)
{
    int const w = static_cast<int>(std::lround(width));
    int const h = static_cast<int>(std::lround(height));
    // A size such as 0.4 rounds to 0 and leaves the previous picture in place.
    if (!bitmap.IsOk() || w <= 0 || h <= 0)
        return;
    if (w == bitmap.GetWidth() && h == bitmap.GetHeight())
        drawn.Set(bitmap);
    else
        drawn.Set(wxBitmap(bitmap.ConvertToImage().Scale(w, h, wxIMAGE_QUALITY_NORMAL)));
    Refresh();
}

wxRect BitmapShape::GetRect() const
{
    if (!drawn.IsOk())
        return Shape::GetRect();
    int const width = drawn.Get().GetWidth();
    int const height = drawn.Get().GetHeight();
    // Centred at x = 100, a width of 51 gives 74.5, rounded to a left edge of 75.
    return wxRect(static_cast<int>(std::lround(GetX() - width / 2.0)),
                  static_cast<int>(std::lround(GetY() - height / 2.0)), width, height);
}

void BitmapShape::Draw(wxDC& dc) const
{
    wxRect const rect = GetRect();
    if (drawn.IsOk() && !rect.IsEmpty())
        drawn.Draw(dc, rect.GetLeft(), rect.GetTop());
    DrawText(dc);
}

} // namespace Tavik
