/*
 * Builds the pictures the media editors show and works out slider positions, sound format numbers
 * and file titles. The functions that take pixels or a mask check the size with pictureFits before
 * they allocate, and return blackPicture when it fails. They share no state, so they can be called
 * in any order.
 */
#include "editor/media/MediaData.h"

#include "foundation/CollisionMask.h"

#include <wx/filename.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

namespace Tavik {
namespace MediaData {

bool pictureFits(std::uint64_t width, std::uint64_t height)
{
    // INT_MAX / 3 is 715827882 pixels, so 26754 x 26754 fits and 26755 x 26755 does not. Passing
    // also makes the callers' casts of each side to int lossless.
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX)
        return false;
    // Both sides are below 2^31: the product cannot wrap in 64 bits.
    return width * height <= std::uint64_t(INT_MAX) / 3;
}

wxImage blackPicture() { return wxImage(64, 64, true); }

wxImage copyPicture(unsigned char const* rgb, std::uint64_t width, std::uint64_t height)
{
    if (!rgb || !pictureFits(width, height))
        return blackPicture();
    // false skips clearing the pixels, since the copy overwrites every byte.
    wxImage picture(int(width), int(height), false);
    std::memcpy(picture.GetData(), rgb, std::size_t(width * height * 3));
    return picture;
}

wxImage adoptPicture(unsigned char* rgb, std::uint64_t width, std::uint64_t height)
{
    // Ownership is taken first, so the array is deleted even if the copy throws.
    std::unique_ptr<unsigned char[]> owned(rgb);
    return copyPicture(owned.get(), width, height);
}

wxImage transparencyPicture(unsigned char const* rgb, std::uint64_t width, std::uint64_t height,
                            unsigned char red, unsigned char green, unsigned char blue)
{
    if (!rgb || !pictureFits(width, height))
        return blackPicture();
    wxImage picture(int(width), int(height), false);
    unsigned char* out = picture.GetData();
    std::size_t const count = std::size_t(width * height);
    for (std::size_t k = 0; k < count; ++k, rgb += 3, out += 3)
        out[0] = out[1] = out[2] = rgb[0] == red && rgb[1] == green && rgb[2] == blue ? 0 : 255;
    return picture;
}

wxImage maskPicture(My::CollisionMask const& mask, std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0 || !pictureFits(std::uint64_t(width), std::uint64_t(height)))
        return blackPicture();
    wxImage picture(int(width), int(height), false);
    mask.writePrecisionRGBImg(picture.GetData(), std::size_t(width * height * 3), 0, 0, int(width),
                              int(height));
    return picture;
}

int precisionPosition(double precision)
{
    // Written as a negation so that NaN gives 0 as well.
    if (!(precision > 0))
        return 0;
    if (precision >= 1)
        return 100;
    // 0.29 * 100 falls just below 29 in binary; truncating would give 28.
    return int(std::lround(precision * 100));
}

wxString soundFormatLine(int sampleRate, int channelCount, int sampleSize)
{
    // Widened before multiplying, so a large sampleSize cannot overflow int.
    long long const bits = 8LL * sampleSize;
    return wxString::Format("(rate:%dhz, channels:%d, bits:%lld)", sampleRate, channelCount, bits);
}

bool soundFrameCount(std::uint64_t byteCount, int sampleSize, int channelCount, int& frames)
{
    if (sampleSize < 1 || channelCount < 1)
        return false;
    // Dividing twice avoids a product that could overflow: 10 bytes of 2-byte stereo samples give
    // 2 frames, the last 2 bytes dropped.
    std::uint64_t const count = byteCount / std::uint64_t(sampleSize) / std::uint64_t(channelCount);
    if (count > INT_MAX)
        return false;
    // Written only on success; a false return leaves the caller's value untouched.
    frames = int(count);
    return true;
}

wxString fileTitle(wxString const& path) { return wxFileName(path).GetName(); }

} // namespace MediaData
} // namespace Tavik
