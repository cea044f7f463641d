#ifndef TAVIK_PIXELLINES_H
#define TAVIK_PIXELLINES_H

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <vector>

class wxDC;

namespace Tavik {

// Lines a pixel wide and filled triangles, set straight in the pixels of a
// part of a drawing and then laid over it at once, unsmoothed. A diagram has
// thousands of arrows: the toolkit's drawing costs far more for each of them
// than its pixels do. The pixels set are those the toolkit sets without
// smoothing, but for rounding at a few.
class PixelLines
{
public:
    // Only the pixels within `area` of the drawing are set.
    explicit PixelLines(wxRect const& area);

    // The pixels from `a` to `b`, both ends included, in the line colour.
    void Line(wxPoint a, wxPoint b);
    // The triangle filled in the fill colour, its outline in the line colour.
    void Triangle(wxPoint const (&corners)[3], bool filled);

    // Lays the pixels set over what `dc` holds, in their colours.
    void DrawOn(wxDC& dc, wxColour const& line, wxColour const& fill) const;

private:
    enum : unsigned char
    {
        none,
        fillSet,
        lineSet
    };
    void set(int x, int y, unsigned char what)
    {
        x -= area.x;
        y -= area.y;
        if (x >= 0 && y >= 0 && x < area.width && y < area.height)
            pixels[static_cast<std::size_t>(y) * area.width + x] = what;
    }

    wxRect area;
    std::vector<unsigned char> pixels;
    bool anySet = false;
};

} // namespace Tavik

#endif
