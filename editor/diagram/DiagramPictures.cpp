#include "editor/diagram/DiagramPictures.h"

#include "model/Color.h"
#include "model/Image.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Tavik {

namespace {

// Mask colour of the built-in symbols: the canvas behind them is black too.
unsigned char const maskRed = 0;
unsigned char const maskGreen = 0;
unsigned char const maskBlue = 0;

wxImage makeInteractionPicture()
{
    // Two linked rings: two instances taking part in one interaction.
    int const side = 16;
    wxImage image(side, side);
    image.SetRGB(wxRect(0, 0, side, side), maskRed, maskGreen, maskBlue);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            double const left = std::hypot(x + 0.5 - 5.5, y + 0.5 - 8);
            double const right = std::hypot(x + 0.5 - 10.5, y + 0.5 - 8);
            if (std::fabs(left - 4.5) < 1.1)
                image.SetRGB(x, y, 255, 200, 40);
            else if (std::fabs(right - 4.5) < 1.1)
                image.SetRGB(x, y, 90, 170, 255);
        }
    image.SetMaskColour(maskRed, maskGreen, maskBlue);
    return image;
}

wxImage makeNoImagePicture()
{
    int const side = 16;
    wxImage image(side, side);
    image.SetRGB(wxRect(0, 0, side, side), 255, 255, 255);
    // Only what a rotation adds around the square is see-through.
    image.SetMaskColour(maskRed, maskGreen, maskBlue);
    return image;
}

} // namespace

wxImage const& interactionPicture()
{
    static wxImage const picture = makeInteractionPicture();
    return picture;
}

wxImage const& noImagePicture()
{
    static wxImage const picture = makeNoImagePicture();
    return picture;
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
    wxImage picture(static_cast<int>(width), static_cast<int>(height), false);
    if (!picture.IsOk())
        return wxImage();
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
