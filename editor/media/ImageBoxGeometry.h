#ifndef TAVIK_IMAGEBOXGEOMETRY_H
#define TAVIK_IMAGEBOXGEOMETRY_H

// The arithmetic of the image box, apart from any window: which zoom a fit
// mode gives, which part of the zoomed picture is rendered around the view,
// which part of the picture that is, and when a rendering can be reused.
// Every rectangle answered here has no negative side and lies inside its
// picture, so none of them can reach the toolkit as an invalid size.

#include <wx/gdicmn.h>

namespace Tavik {
namespace ImageBoxGeometry {

// The fit modes that a negative requested zoom stands for.
enum
{
    fitToPage = -1,
    fitToWidth = -2,
    fitToHeight = -3
};

// The effective zoom for the requested one on a picture of imageWidth x
// imageHeight in a window of the given full (borders and scroll bars
// included) and client sizes. Answers false when it cannot be known: a fit
// mode before the window has an area, an empty picture, or a result that is
// not a positive finite number.
bool effectiveScale(double requested, int imageWidth, int imageHeight, wxSize full, wxSize client,
                    double& scaleValue);

// One side of the zoomed picture: truncated toward zero, 0 for an unusable
// zoom, and bounded so that sums of positions and sides stay within int.
int scaledSide(int side, double scaleValue);

// Each of x, y, width and height times the factor, truncated toward zero.
wxRect scaleRect(wxRect const& rect, double factor);

// The part of the zoomed picture (paintWidth x paintHeight) to render for the
// visible area: twice its size, centred on it where the picture allows, cut
// at the picture's right and bottom edges. Empty when the view lies beyond
// the picture.
wxRect renderRegion(wxRect const& visible, int paintWidth, int paintHeight);

// The picture pixels behind a rendered region: the region at 1 / scaleValue,
// kept inside the picture and at least one pixel wide and high; the whole
// picture when the region is within one per cent of it in position and size.
wxRect sourceRect(wxRect const& region, double scaleValue, int imageWidth, int imageHeight);

// Whether a rendering of `cached` (in zoomed-picture coordinates) still shows
// everything of the visible area that lies on the picture.
bool covers(wxRect const& cached, wxRect const& visible, int paintWidth, int paintHeight);

// Nearest-pixel scaling of the source rectangle of an RGB picture (3 bytes a
// pixel, rows from the top) to width x height pixels written to `out`: the
// work follows the output's size, whatever the picture's.
void scaleNearest(unsigned char const* pixels, int imageWidth, wxRect const& source, int width, int height,
                  unsigned char* out);

} // namespace ImageBoxGeometry
} // namespace Tavik

#endif
