/*
 * Changes the colours of a picture pixel by pixel and converts single colours between RGB and HSL.
 * The image overloads without a rectangle pass the whole picture to the rectangle ones, which all
 * end in forPixels, where clipping and the mask test happen. Brightness and tint get there through
 * wxAdjustColours with a callback and an untyped data pointer, while contrast passes a lambda.
 * Contrast is itself a brightness change whose amount depends on the pixel, looked up in a shared
 * table that is filled on first use.
 */
#include "editor/media/ImageProc.h"

#include <algorithm>
#include <cmath>

// Shared by all contrast calls and filled without a lock, so the first use should not happen on
// two threads at once.
wxArrayInt contrastTable;

namespace {

// Where plain char is unsigned, an amount of -56 would otherwise read as 200.
int signedAmount(char amount) { return static_cast<signed char>(amount); }

// The rectangle's pixels inside the picture; false when none are.
bool clip(wxImage const& image, wxRect const& rect, int& left, int& top, int& right, int& bottom)
{
    if (!image.IsOk())
        return false;
    // Edges in 64 bits: a rectangle near the int range must not wrap.
    long long const rightEdge = static_cast<long long>(rect.x) + rect.width - 1;
    // The edges are inclusive, so a zero width puts the right edge left of the left one and the
    // final test fails. With x = -5 and width 10, columns 0 to 4 remain.
    long long const bottomEdge = static_cast<long long>(rect.y) + rect.height - 1;
    left = std::max(rect.x, 0);
    top = std::max(rect.y, 0);
    right = static_cast<int>(std::min<long long>(rightEdge, image.GetWidth() - 1));
    bottom = static_cast<int>(std::min<long long>(bottomEdge, image.GetHeight() - 1));
    return left <= right && top <= bottom;
}

unsigned char toByte(double value)
{
    // Rounds to the nearest byte, so 0.5 becomes 128, and clamps because a lightness or hue
    // outside its range can push a channel past either end.
    double const scaled = std::floor(value * 255 + 0.5);
    return static_cast<unsigned char>(std::max(0.0, std::min(255.0, scaled)));
}

// Calls f(pixel) on the RGB bytes of each pixel of the rectangle, clipped to
// the picture, skipping the pixels of its mask colour when asked to.
template <class F> void forPixels(wxImage& image, wxRect const& rect, bool skipMasked, F f)
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    if (!clip(image, rect, left, top, right, bottom))
        return;
    // The mask colour is read once, and each pixel is compared before f changes it, so a pixel is
    // judged by its colour on entry.
    bool const masked = skipMasked && image.HasMask();
    unsigned char const maskRed = masked ? image.GetMaskRed() : 0;
    unsigned char const maskGreen = masked ? image.GetMaskGreen() : 0;
    unsigned char const maskBlue = masked ? image.GetMaskBlue() : 0;
    unsigned char* pixels = image.GetData();
    std::size_t const width = static_cast<std::size_t>(image.GetWidth());
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            unsigned char* p =
                pixels + 3 * (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x));
            if (masked && p[0] == maskRed && p[1] == maskGreen && p[2] == maskBlue)
                continue;
            f(p);
        }
}

// The whole picture as a rectangle; an empty one for a picture that is not.
wxRect whole(wxImage const& image)
{
    return image.IsOk() ? wxRect(0, 0, image.GetWidth(), image.GetHeight()) : wxRect();
}

} // namespace

void wxAdjustColours(wxImage& image, wxRect rect, void* data, wxAdjustColoursFunc function)
{
    forPixels(image, rect, true, [&](unsigned char* p) { function(p[0], p[1], p[2], data); });
}

unsigned char wxAdjustBrightness(unsigned char value, char amount)
{
    int const a = signedAmount(amount);
    int const v = value;
    // Zero and below scale towards black, above zero moves towards white by a share of the
    // remaining distance. For -64, 200 becomes 64 * 200 / 128 = 100; for 64, 100 becomes 100 + 64
    // * 155 / 128 = 177. At -128 everything is 0, but 127 lifts 0 only to 253. Neither branch can
    // leave the byte range.
    return static_cast<unsigned char>(a <= 0 ? (a + 128) * v / 128 : v + a * (255 - v) / 128);
}

void wxAdjustBrightness(unsigned char& red, unsigned char& green, unsigned char& blue, char amount)
{
    red = wxAdjustBrightness(red, amount);
    green = wxAdjustBrightness(green, amount);
    blue = wxAdjustBrightness(blue, amount);
}

void wxAdjustBrightnessFunc(unsigned char& red, unsigned char& green, unsigned char& blue, void* amount)
{
    // The data pointer must point to a char, as the rectangle overload below passes it.
    wxAdjustBrightness(red, green, blue, *static_cast<char*>(amount));
}

void wxAdjustBrightness(wxImage& image, char amount) { wxAdjustBrightness(image, whole(image), amount); }

void wxAdjustBrightness(wxImage& image, wxRect rect, char amount)
{
    // Passing the address of a parameter works because the callback runs only during this call and
    // the pointer is not kept.
    wxAdjustColours(image, rect, &amount, wxAdjustBrightnessFunc);
}

unsigned char wxAdjustToColour(unsigned char value, unsigned char channel)
{
    // A channel of 255 keeps the value and 0 clears it; 200 with channel 128 gives 25600 / 255 =
    // 100. The result never exceeds the value, so tinting only darkens or preserves.
    return static_cast<unsigned char>(int(value) * int(channel) / 255);
}

void wxAdjustToColour(unsigned char& red, unsigned char& green, unsigned char& blue, wxColour const& colour)
{
    red = wxAdjustToColour(red, colour.Red());
    green = wxAdjustToColour(green, colour.Green());
    blue = wxAdjustToColour(blue, colour.Blue());
}

void wxAdjustToColourFunc(unsigned char& red, unsigned char& green, unsigned char& blue, void* colour)
{
    wxAdjustToColour(red, green, blue, *static_cast<wxColour*>(colour));
}

void wxAdjustToColour(wxImage& image, wxColour colour) { wxAdjustToColour(image, whole(image), colour); }

void wxAdjustToColour(wxImage& image, wxRect rect, wxColour colour)
{
    wxAdjustColours(image, rect, &colour, wxAdjustToColourFunc);
}

unsigned char wxGetBrightness(unsigned char red, unsigned char green, unsigned char blue)
{
    int const largest = std::max({int(red), int(green), int(blue)});
    int const smallest = std::min({int(red), int(green), int(blue)});
    // The midpoint of the extremes, not an average of three: 200, 100, 50 gives 125.
    return static_cast<unsigned char>((largest + smallest) / 2);
}

void InitializateContrastTable()
{
    if (!contrastTable.IsEmpty())
        return;
    for (int i = 0; i < 256; ++i) {
        double const x = i / 255.0;
        // The height of a sine S-curve above the straight line, in thousandths: negative for dark
        // pixels, positive for bright ones, and 0 at both ends. Entry 64 is -103 and entry 191 is
        // 103, so positive contrast drives the two apart.
        contrastTable.Add(static_cast<int>(((std::sin((x - 0.5) * 3.1415) + 1) / 2 - x) * 1000));
    }
}

char wxContrastAmount(unsigned char brightness, char amount)
{
    InitializateContrastTable();
    // For brightness 64 and amount 127 this is 127 * -103 / 100 = -130, which the clamp holds at
    // -128.
    int const d = signedAmount(amount) * contrastTable[brightness] / 100;
    // Clamped: a wrapped value would turn a strong contrast into its opposite.
    return static_cast<char>(std::max(-128, std::min(127, d)));
}

void wxAdjustContrast(unsigned char& red, unsigned char& green, unsigned char& blue, char amount)
{
    // One amount, taken from the pixel's brightness as a whole, serves all three channels.
    wxAdjustBrightness(red, green, blue, wxContrastAmount(wxGetBrightness(red, green, blue), amount));
}

void wxAdjustContrast(wxImage& image, char amount) { wxAdjustContrast(image, whole(image), amount); }

void wxAdjustContrast(wxImage& image, wxRect rect, char amount)
{
    InitializateContrastTable();
    forPixels(image, rect, false, [amount](unsigned char* p) { wxAdjustContrast(p[0], p[1], p[2], amount); });
}

void RGB2HSL(wxColour colour, double& hue, double& saturation, double& lightness)
{
    double const r = colour.Red() / 255.0;
    double const g = colour.Green() / 255.0;
    double const b = colour.Blue() / 255.0;
    double const max = std::max({r, g, b});
    double const min = std::min({r, g, b});
    lightness = (max + min) / 2;
    hue = 0;
    saturation = 0;
    // Greys leave here with hue and saturation 0, which also keeps the divisions below away from a
    // zero denominator.
    if (max == min)
        return;
    double const d = max - min;
    saturation = lightness <= 0.5 ? d / (max + min) : d / (2 - max - min);
    // Counts sixths of the colour circle. Yellow gives 1, green 1 + 1 = 2, blue 3 + 1 = 4 and red
    // 5 + 1 = 6, so a hue of 0 comes out only for greys.
    double sixths = 0;
    if (r == max)
        sixths = g == min ? 5 + (max - b) / d : 1 - (max - g) / d;
    else if (g == max)
        sixths = b == min ? 1 + (max - r) / d : 3 - (max - b) / d;
    else
        sixths = r == min ? 3 + (max - g) / d : 5 - (max - r) / d;
    hue = sixths / 6;
}

wxColour HSL2RGB(double hue, double saturation, double lightness)
{
    // The hue is not read for a grey, so it may hold anything.
    if (saturation == 0) {
        unsigned char const grey = toByte(lightness);
        return wxColour(grey, grey, grey, 255);
    }
    double const q =
        lightness <= 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    // The strongest channel gets q and the weakest p; the third moves between them, rising with f
    // in even sixths and falling in odd ones.
    double const p = 2 * lightness - q;
    double const f = 6 * hue - std::floor(6 * hue);
    double const up = p + f * (q - p);
    double const down = q - f * (q - p);
    double red = q;
    double green = up;
    double blue = p;
    double const sixths = 6 * hue;
    // Converting a non-finite or huge double to int is undefined, hence the test. Hue 1 gives 6
    // and lands in the default case with f = 0, which is red again, matching RGB2HSL. Hues outside
    // 0 to 1 are not wrapped round: they also use the default layout.
    switch (std::isfinite(sixths) && std::fabs(sixths) < 1e9 ? static_cast<int>(sixths) : 0) {
    case 1:
        red = down, green = q, blue = p;
        break;
    case 2:
        red = p, green = q, blue = up;
        break;
    case 3:
        red = p, green = down, blue = q;
        break;
    case 4:
        red = up, green = p, blue = q;
        break;
    case 5:
        red = q, green = p, blue = down;
        break;
    default:
        break;
    }
    return wxColour(toByte(red), toByte(green), toByte(blue), 255);
}
