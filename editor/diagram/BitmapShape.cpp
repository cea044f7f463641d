#include "editor/diagram/BitmapShape.h"

#include <wx/dc.h>

#include <cmath>

namespace Tavik {

void BitmapShape::SetBitmap(wxBitmap const& newBitmap)
{
    bitmap = newBitmap;
    Refresh();
}

wxRect BitmapShape::GetRect() const
{
    if (!bitmap.IsOk())
        return Shape::GetRect();
    int const width = bitmap.GetWidth();
    int const height = bitmap.GetHeight();
    return wxRect(static_cast<int>(std::lround(GetX() - width / 2.0)),
                  static_cast<int>(std::lround(GetY() - height / 2.0)), width, height);
}

void BitmapShape::Draw(wxDC& dc) const
{
    wxRect const rect = GetRect();
    if (bitmap.IsOk() && !rect.IsEmpty())
        dc.DrawBitmap(bitmap, rect.GetLeft(), rect.GetTop(), true);
    DrawText(dc);
}

} // namespace Tavik
