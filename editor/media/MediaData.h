#ifndef TAVIK_MEDIADATA_H
#define TAVIK_MEDIADATA_H

// What the media editors compute apart from their windows: the pictures they
// show (always in the picture's own memory, never borrowing a model buffer),
// the sliders' positions of a precision, and the numbers of a sound's format.

#include <wx/image.h>
#include <wx/string.h>

#include <cstdint>
#include <string>

namespace My {
class CollisionMask;
}

namespace Tavik {
namespace MediaData {

// Whether a picture of width x height RGB pixels can be held by the toolkit:
// both sides positive and the byte count within int range.
bool pictureFits(std::uint64_t width, std::uint64_t height);

// A picture holding its own copy of width x height x 3 RGB bytes, or a black
// 64 x 64 picture when there are none or the size cannot be held.
wxImage copyPicture(unsigned char const* rgb, std::uint64_t width, std::uint64_t height);
// Adopts an array made with new[] (the toolkit frees with free()): copies it
// and deletes it, whatever the outcome.
wxImage adoptPicture(unsigned char* rgb, std::uint64_t width, std::uint64_t height);
// The transparency of width x height RGB pixels: black where a pixel is the
// key colour, white elsewhere; the black placeholder when there are none or
// the size cannot be held. Made in the picture's own memory, with no copy.
wxImage transparencyPicture(unsigned char const* rgb, std::uint64_t width, std::uint64_t height,
                            unsigned char red, unsigned char green, unsigned char blue);
// The solid cells of a mask as white over black, width x height pixels, or
// the black placeholder when that size cannot be held. Drawn in the
// picture's own memory, with no copy.
wxImage maskPicture(My::CollisionMask const& mask, std::int64_t width, std::int64_t height);
// The placeholder shown where there is nothing to show.
wxImage blackPicture();

// The slider position (0 to 100) of a precision: the nearest whole number of
// hundredths, so that a position stored and shown again stays the same.
int precisionPosition(double precision);

// "(rate:%dhz, channels:%d, bits:%d)".
wxString soundFormatLine(int sampleRate, int channelCount, int sampleSize);

// The whole frames in byteCount bytes of samples; false when the sizes
// cannot describe frames (a sample size or channel count below 1) or the
// count exceeds int.
bool soundFrameCount(std::uint64_t byteCount, int sampleSize, int channelCount, int& frames);

// The file's name without folder and extension.
wxString fileTitle(wxString const& path);

} // namespace MediaData
} // namespace Tavik

#endif
