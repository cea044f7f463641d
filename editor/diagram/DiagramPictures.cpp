/*
 * Supplies the diagram's pictures as wxImage values: two shared built-in symbols, an icon copied
 * out of the model's pixel buffer, and a picture mirrored, scaled and turned for its place.
 * Failure shows as an invalid image, which placedPicture passes on, so an icon's result can go
 * straight into it.
 */
#include "editor/diagram/DiagramPictures.h"

#include "editor/kit/TavikImages.h"
#include "model/core/Color.h"
#include "model/media/Image.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Tavik {

wxImage const& interactionPicture()
{
    TavikImages::build();
    return TavikImages::interactionImage;
}

wxImage const& noImagePicture()
{
    TavikImages::build();
    return TavikImages::noImageImage;
}

wxImage iconPicture(Image const& icon)
{
    unsigned int const width = icon.getWidth();
    unsigned int const height = icon.getHeight();
    unsigned char const* pixels = icon.getRGBData();
    // The toolkit counts bytes in an int: larger icons are not drawn.
    if (width == 0 || height == 0 || !pixels ||
        static_cast<unsigned long long>(width) * height > (1ull << 28))
        return wxImage();
    // The false leaves the new pixels uncleared, since the copy below overwrites every one.
    wxImage picture(static_cast<int>(width), static_cast<int>(height), false);
    if (!picture.IsOk())
        return wxImage();
    // Three bytes a pixel; the limit above keeps the count to at most 805,306,368, which fits an
    // int.
    std::memcpy(picture.GetData(), pixels, static_cast<size_t>(width) * height * 3);
    My::Color const key = icon.getTransparentColor()->get();
    picture.SetMaskColour(key.getR(), key.getG(), key.getB());
    return picture;
}

wxImage placedPicture(wxImage const& picture, Placement::Size size, double r)
{
    if (!picture.IsOk() || size.width == 0 || size.height == 0)
        return wxImage();
    wxImage placed = picture;
    if (size.width < 0)
        placed = placed.Mirror(true);
    if (size.height < 0)
        placed = placed.Mirror(false);
    // The signs are spent on mirroring, so a width of -32 gives a flipped picture 32 wide.
    int const width = std::abs(size.width);
    int const height = std::abs(size.height);
    placed = placed.Scale(width, height, wxIMAGE_QUALITY_NORMAL);
    // A turn by nothing would only blur the picture.
    if (r != 0)
        placed = placed.Rotate(
            r, wxPoint(static_cast<int>(std::trunc(width / 2.0)), static_cast<int>(std::trunc(height / 2.0))),
            true);
    return placed;
}

} // namespace Tavik
