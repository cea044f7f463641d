#include "editor/diagram/BitmapShape.h"

#include <wx/dc.h>
#include <wx/image.h>

#include <cmath>

namespace Tavik {

void BitmapShape::SetBitmap(wxBitmap const& newBitmap)
{
    bitmap = newBitmap;
    drawn = newBitmap;
    Refresh();
}

void BitmapShape::SetSize(double width, double height)
{
    int const w = static_cast<int>(std::lround(width));
    int const h = static_cast<int>(std::lround(height));
    if (!bitmap.IsOk() || w <= 0 || h <= 0)
        return;
    if (w == bitmap.GetWidth() && h == bitmap.GetHeight())
        drawn = bitmap;
    else
        drawn = wxBitmap(bitmap.ConvertToImage().Scale(w, h, wxIMAGE_QUALITY_NORMAL));
    Refresh();
}

wxRect BitmapShape::GetRect() const
{
    if (!drawn.IsOk())
        return Shape::GetRect();
    int const width = drawn.GetWidth();
    int const height = drawn.GetHeight();
    return wxRect(static_cast<int>(std::lround(GetX() - width / 2.0)),
                  static_cast<int>(std::lround(GetY() - height / 2.0)), width, height);
}

void BitmapShape::Draw(wxDC& dc) const
{
    wxRect const rect = GetRect();
    if (drawn.IsOk() && !rect.IsEmpty())
        dc.DrawBitmap(drawn, rect.GetLeft(), rect.GetTop(), true);
    DrawText(dc);
}

} // namespace Tavik
