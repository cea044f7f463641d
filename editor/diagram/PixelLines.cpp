#include "editor/diagram/PixelLines.h"

#include "editor/diagram/KeptPicture.h"

#include <wx/image.h>

#include <algorithm>
#include <cmath>

namespace Tavik {

namespace {

// Rounded down, without the library call: this runs for every step of
// thousands of lines.
int floorOf(double value)
{
    int const whole = static_cast<int>(value);
    return whole - (value < whole);
}

} // namespace

PixelLines::PixelLines(wxRect const& area)
    : area(area), pixels(static_cast<std::size_t>(std::max(area.width, 0)) * std::max(area.height, 0), none)
{
}

void PixelLines::Line(wxPoint a, wxPoint b)
{
    anySet = true;
    // The pixels whose centres lie within half a pixel of the segment between
    // the end pixels' centres, as the toolkit strokes a line a pixel wide.
    // Walked along the longer side, only over the steps within the area.
    bool const steep = std::abs(b.y - a.y) > std::abs(b.x - a.x);
    if (steep) {
        std::swap(a.x, a.y);
        std::swap(b.x, b.y);
    }
    if (a.x > b.x)
        std::swap(a, b);
    double const dx = b.x - a.x;
    double const dy = b.y - a.y;
    double const length2 = dx * dx + dy * dy;
    double const slope = dx > 0 ? dy / dx : 0;
    double const half = 0.5 * std::sqrt(1 + slope * slope); // across the longer side
    auto near = [&](int x, int y) {
        double const t = length2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0, 1.0) : 0;
        double const ox = x - (a.x + t * dx);
        double const oy = y - (a.y + t * dy);
        return ox * ox + oy * oy <= 0.25 + 1e-9;
    };
    int const first = steep ? area.y : area.x;
    int const last = first + (steep ? area.height : area.width) - 1;
    for (int x = std::max(a.x, first), end = std::min(b.x, last); x <= end; ++x) {
        double const centre = a.y + (x - a.x) * slope;
        // Between the end steps the band across the line holds just the
        // pixels near it; at the ends its round caps cut it.
        bool const atEnd = x == a.x || x == b.x;
        for (int y = -floorOf(half - centre + 1e-9), top = floorOf(centre + half + 1e-9); y <= top; ++y)
            if (!atEnd || near(x, y)) {
                if (steep)
                    set(y, x, lineSet);
                else
                    set(x, y, lineSet);
            }
    }
}

void PixelLines::Triangle(wxPoint const (&corners)[3], bool filled)
{
    anySet = true;
    if (filled) {
        // The pixels whose centres lie inside, or on a left or top edge.
        int const top = std::max(std::min({corners[0].y, corners[1].y, corners[2].y}), area.y);
        int const bottom = std::min(std::max({corners[0].y, corners[1].y, corners[2].y}), area.GetBottom());
        for (int y = top; y <= bottom; ++y) {
            double const cy = y + 0.5;
            double left = area.GetRight() + 1;
            double right = area.x - 1;
            for (int i = 0; i < 3; ++i) {
                wxPoint const p = corners[i];
                wxPoint const q = corners[(i + 1) % 3];
                // Corners stand at pixel centres, as the toolkit draws them.
                double const py = p.y + 0.5;
                double const qy = q.y + 0.5;
                if ((cy < py) == (cy < qy))
                    continue;
                double const cx = p.x + 0.5 + (cy - py) * (q.x - p.x) / (qy - py);
                left = std::min(left, cx);
                right = std::max(right, cx);
            }
            for (int x = std::max(static_cast<int>(std::ceil(left - 0.5)), area.x),
                     end = std::min(static_cast<int>(std::ceil(right - 0.5)) - 1, area.GetRight());
                 x <= end; ++x)
                set(x, y, fillSet);
        }
    }
    for (int i = 0; i < 3; ++i)
        Line(corners[i], corners[(i + 1) % 3]);
}

void PixelLines::DrawOn(wxDC& dc, wxColour const& line, wxColour const& fill) const
{
    if (!anySet || area.IsEmpty())
        return;
    wxImage picture(area.width, area.height);
    picture.InitAlpha();
    unsigned char* rgb = picture.GetData();
    unsigned char* alpha = picture.GetAlpha();
    for (unsigned char const what : pixels) {
        wxColour const& colour = what == lineSet ? line : fill;
        rgb[0] = colour.Red();
        rgb[1] = colour.Green();
        rgb[2] = colour.Blue();
        *alpha++ = what == none ? 0 : 255;
        rgb += 3;
    }
    KeptPicture laid;
    laid.Set(picture);
    laid.Draw(dc, area.x, area.y);
}

} // namespace Tavik
