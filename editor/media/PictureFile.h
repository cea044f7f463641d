#ifndef TAVIK_PICTUREFILE_H
#define TAVIK_PICTUREFILE_H

// The picture files the editor imports: PNG, JPEG, BMP and GIF, told by their
// signature, never by sniffing through every decoder the toolkit has (some of
// them fall over on a few crafted bytes). GIFs (first image only) are decoded
// here, the others by the toolkit. The size a header declares is
// checked before any decoder runs, so a tiny file cannot ask for gigabytes.
// Needs no window: the decoders run on bytes in memory.

#include "foundation/Exception.h"

#include <wx/image.h>

#include <cstdint>
#include <string>

namespace Tavik {

enum class PictureFormat
{
    None,
    Png,
    Jpeg,
    Bmp,
    Gif
};

// The largest picture imported: a side and the whole.
constexpr std::uint32_t maxPictureSide = 16384;
constexpr std::uint64_t maxPicturePixels = 64ull * 1024 * 1024;

struct PictureHeader
{
    PictureFormat format = PictureFormat::None;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The format and declared size of a picture file's bytes; format None when
// the bytes are none of the four formats or their header is cut short or
// damaged.
PictureHeader readPictureHeader(std::string const& bytes);

// A picture refused before it is decoded, for what reading it would cost or
// for a file too short to hold it: what() says why, which a user is told.
class PictureRefused : public My::Exception
{
public:
    using My::Exception::Exception;
};

// A picture refused for its declared size.
class PictureTooLarge : public PictureRefused
{
public:
    PictureTooLarge(std::uint32_t width, std::uint32_t height);
};

// A JPEG stored in more scans than its size allows: the decoder goes over
// every block of the frame again at every scan.
class PictureTooManyScans : public PictureRefused
{
public:
    PictureTooManyScans(PictureHeader const& header, std::uint64_t scans, std::uint64_t allowed);
};

// A GIF whose data is too short to fill its picture even at LZW's greatest
// expansion: damaged, and refused before its pixels are allocated.
class PictureDataTooShort : public PictureRefused
{
public:
    PictureDataTooShort();
};

// The most scans a JPEG of this header may hold: 64, fewer for a large
// frame, so that scans x blocks of all its components stay within 16 Mi
// (at the size limit: 16 scans of one component, 10 of colour with halved
// chroma, where a usual progressive file has 10; 5 of full colour, 4 of
// CMYK). Zero when the bytes hold no frame.
std::uint64_t jpegScansAllowed(std::string const& bytes);

// The scans of a JPEG as its decoder will meet them: start-of-scan markers
// up to the end of the image, outside the segments' own bytes (0xFF is
// followed by 0 or a restart marker in coded data, so no marker hides there).
std::uint64_t jpegScanCount(std::string const& bytes);

// The picture in the bytes of a file. Throws PictureRefused for a picture
// beyond the limits and My::Exception for anything else that is no picture
// of the four formats, or a damaged one.
wxImage decodePicture(std::string const& bytes);

// The same for the regular file at `path` (see My::readRegularFile).
wxImage readPictureFile(std::string const& path);

// Registers the toolkit's decoders of PNG, JPEG and BMP, and no other, when
// they are missing (GIFs are decoded here: the toolkit's decoder is not safe
// on hostile files). The editor calls it at start; decodePicture does too.
void registerPictureHandlers();

} // namespace Tavik

#endif
