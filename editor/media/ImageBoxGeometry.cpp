/*
 * Holds the arithmetic of the picture box, free of any window state. Two coordinate systems meet
 * here: pixels of the picture and pixels of its scaled form, linked by the scale. A rendering goes
 * from the scale to the painted size, then to the region around the view, back to the matching
 * source pixels and finally to the copy; a separate test tells whether an earlier rendering still
 * suffices.
 */
#include "editor/media/ImageBoxGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Tavik {
namespace ImageBoxGeometry {

namespace {

// Zoomed sides stay far below the int range, so positions plus sides (and
// their doubles) never overflow.
constexpr double maxSide = double(1 << 28);

// Truncation toward zero of a value that may lie outside the int range.
int truncated(double value)
{
    // Only NaN differs from itself. It is caught here, and other values are clamped below, because
    // converting a double outside the int range is undefined.
    if (!(value == value))
        return 0;
    return int(std::max(-maxSide, std::min(maxSide, value)));
}

} // namespace

// On false, scaleValue is left as it was. Zero or positive requests are taken as the zoom itself,
// negative ones as fit modes.
bool effectiveScale(double requested, int imageWidth, int imageHeight, wxSize full, wxSize client,
                    double& scaleValue)
{
    if (imageWidth <= 0 || imageHeight <= 0)
        return false;
    double value = requested;
    if (requested < 0) {
        if (full.GetWidth() <= 0 || full.GetHeight() <= 0)
            return false;
        double const w = imageWidth;
        double const h = imageHeight;
        double const fullWidth = full.GetWidth();
        double const fullHeight = full.GetHeight();
        if (requested == fitToWidth) {
            // Tries the full width first. If the height then overflows, a vertical scrollbar takes
            // room, so the client width counts instead: a 100 x 400 picture in a 200 x 300 window
            // with 183 client pixels goes from 2.0 to 1.83.
            value = fullWidth / w;
            if (h * value > fullHeight)
                value = client.GetWidth() / w;
        } else if (requested == fitToHeight) {
            value = fullHeight / h;
            if (w * value > fullWidth)
                value = client.GetHeight() / h;
        } else {
            // Any other negative value fits the whole picture by the smaller ratio: 400 x 100 in
            // 200 x 200 gives 0.5, not 2.
            value = fullWidth / w;
            if (value > fullHeight / h)
                value = fullHeight / h;
        }
    }
    if (!(value > 0) || !std::isfinite(value))
        return false;
    scaleValue = value;
    return true;
}

int scaledSide(int side, double scaleValue)
{
    double const value = double(side) * scaleValue;
    if (!(value > 0))
        return 0;
    return truncated(value);
}

wxRect scaleRect(wxRect const& rect, double factor)
{
    return wxRect(truncated(rect.x * factor), truncated(rect.y * factor), truncated(rect.width * factor),
                  truncated(rect.height * factor));
}

// Adds half a view on each side, then trims to the picture. A 200 x 100 view at (300, 0) on a 450
// x 80 picture gives x 200, y 0, width 250 and height 80.
wxRect renderRegion(wxRect const& visible, int paintWidth, int paintHeight)
{
    if (paintWidth <= 0 || paintHeight <= 0)
        return wxRect(0, 0, 0, 0);
    int const viewWidth = std::max(0, visible.width);
    int const viewHeight = std::max(0, visible.height);
    wxRect region(std::max(0, visible.x - viewWidth / 2), std::max(0, visible.y - viewHeight / 2),
                  2 * viewWidth, 2 * viewHeight);
    if (region.x > paintWidth)
        region.x = paintWidth;
    if (region.y > paintHeight)
        region.y = paintHeight;
    if (region.x + region.width > paintWidth)
        region.width = paintWidth - region.x;
    if (region.y + region.height > paintHeight)
        region.height = paintHeight - region.y;
    return region;
}

// Expects a positive scale and a picture of at least one pixel. The clamps keep the result inside
// the picture and at least one pixel large.
wxRect sourceRect(wxRect const& region, double scaleValue, int imageWidth, int imageHeight)
{
    wxRect source = scaleRect(region, 1.0 / scaleValue);
    source.x = std::max(0, std::min(source.x, imageWidth - 1));
    source.y = std::max(0, std::min(source.y, imageHeight - 1));
    source.width = std::max(1, std::min(source.width, imageWidth - source.x));
    source.height = std::max(1, std::min(source.height, imageHeight - source.y));

    std::int64_t const w = imageWidth;
    std::int64_t const h = imageHeight;
    // The integer division drops differences below one percent: in a picture 1000 wide, an x of 9
    // counts as 0 and an x of 10 as 1. If all four values come to 0, the whole picture is used.
    bool const part = std::int64_t(source.x) * 100 / w != 0 || std::int64_t(source.y) * 100 / h != 0 ||
                      (std::int64_t(source.width) - w) * 100 / w != 0 ||
                      (std::int64_t(source.height) - h) * 100 / h != 0;
    return part ? source : wxRect(0, 0, imageWidth, imageHeight);
}

bool covers(wxRect const& cached, wxRect const& visible, int paintWidth, int paintHeight)
{
    // The view is cut at the picture's edges first, since the background beyond them needs no
    // cached pixels.
    wxRect view = visible;
    if (view.x + view.width - 1 >= paintWidth)
        view.width = paintWidth - view.x;
    if (view.y + view.height - 1 >= paintHeight)
        view.height = paintHeight - view.y;
    if (view.width <= 0 || view.height <= 0)
        return true; // nothing of the picture is in view
    return view.x >= cached.x && view.y >= cached.y && view.x + view.width <= cached.x + cached.width &&
           view.y + view.height <= cached.y + cached.height;
}

void scaleNearest(unsigned char const* pixels, int imageWidth, wxRect const& source, int width, int height,
                  unsigned char* out)
{
    if (width <= 0 || height <= 0)
        return;
    // Byte offsets of the source columns are the same for every row, so they are computed once.
    // Four source pixels from x 10 spread over eight give columns 10, 10, 11, 11 and so on, hence
    // offsets 30, 30, 33, 33. Nothing is bounds-checked, so source must lie inside the picture.
    std::vector<std::size_t> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[std::size_t(x)] = 3 * std::size_t(source.x + std::int64_t(x) * source.width / width);
    for (int y = 0; y < height; ++y) {
        std::size_t const row = std::size_t(source.y + std::int64_t(y) * source.height / height);
        unsigned char const* in = pixels + row * std::size_t(imageWidth) * 3;
        for (int x = 0; x < width; ++x, out += 3) {
            unsigned char const* pixel = in + columns[std::size_t(x)];
            out[0] = pixel[0];
            out[1] = pixel[1];
            out[2] = pixel[2];
        }
    }
}

} // namespace ImageBoxGeometry
} // namespace Tavik
