#include "editor/media/PictureFile.h"

#include "foundation/ReadFile.h"

#include <wx/imagbmp.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Tavik {

namespace {

class Bytes
{
public:
    explicit Bytes(std::string const& bytes) : data(bytes) {}

    bool has(std::size_t at, std::size_t count) const { return at <= data.size() && count <= data.size() - at; }
    unsigned byte(std::size_t at) const { return static_cast<unsigned char>(data[at]); }
    std::uint32_t be16(std::size_t at) const { return byte(at) << 8 | byte(at + 1); }
    std::uint32_t le16(std::size_t at) const { return byte(at) | byte(at + 1) << 8; }
    std::uint32_t be32(std::size_t at) const { return be16(at) << 16 | be16(at + 2); }
    std::uint32_t le32(std::size_t at) const { return le16(at) | le16(at + 2) << 16; }
    bool starts(char const* signature, std::size_t length) const
    {
        return has(0, length) && std::memcmp(data.data(), signature, length) == 0;
    }
    std::size_t size() const { return data.size(); }

private:
    std::string const& data;
};

PictureHeader header(PictureFormat format, std::uint32_t width, std::uint32_t height)
{
    if (width == 0 || height == 0)
        return PictureHeader();
    return PictureHeader{format, width, height};
}

PictureHeader pngHeader(Bytes const& in)
{
    // The signature, then the IHDR chunk: length 13, width and height first.
    if (!in.has(0, 24) || in.be32(8) != 13 || !in.starts("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16))
        return PictureHeader();
    return header(PictureFormat::Png, in.be32(16), in.be32(20));
}

// The chunks of a PNG that make its picture (header, palette, transparency,
// data, end), each whole within the file, in a file of their own; empty when
// a chunk claims more bytes than follow. The decoder allocates what a chunk
// claims before reading it (a gigabyte for a text chunk of a few bytes), and
// inflates compressed text and profiles that a picture import has no use for.
std::string pictureChunks(std::string const& bytes)
{
    Bytes const in(bytes);
    std::string kept = bytes.substr(0, 8);
    std::size_t at = 8;
    while (in.has(at, 8)) {
        std::uint32_t const length = in.be32(at);
        if (length > 0x7fffffff || !in.has(at + 8, std::size_t(length) + 4))
            return std::string();
        std::string const type = bytes.substr(at + 4, 4);
        std::size_t const whole = std::size_t(length) + 12;
        if (type == "IHDR" || type == "PLTE" || type == "tRNS" || type == "IDAT" || type == "IEND")
            kept.append(bytes, at, whole);
        at += whole;
        if (type == "IEND")
            break;
    }
    return kept;
}

bool isFrameMarker(unsigned marker)
{
    // SOF0 to SOF15 but DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The offset of the first frame header's length, 0 when there is none.
// Segments up to it are walked strictly: anything the decoder would have to
// skip or guess is refused, so that the frame read here is the one it decodes.
std::size_t jpegFrameAt(Bytes const& in)
{
    std::size_t at = 2;
    for (;;) {
        if (!in.has(at, 2) || in.byte(at) != 0xFF)
            return 0;
        while (in.has(at, 2) && in.byte(at + 1) == 0xFF)
            ++at; // fill bytes
        if (!in.has(at, 2))
            return 0;
        unsigned const marker = in.byte(at + 1);
        at += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no length
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || !in.has(at, 2))
            return 0; // no frame before the image data
        std::size_t const length = in.be16(at);
        if (length < 2 || !in.has(at, length))
            return 0;
        if (isFrameMarker(marker))
            return length < 7 ? 0 : at; // precision, height, width at least
        at += length;
    }
}

PictureHeader jpegHeader(Bytes const& in)
{
    std::size_t const at = jpegFrameAt(in);
    if (at == 0)
        return PictureHeader();
    return header(PictureFormat::Jpeg, in.be16(at + 5), in.be16(at + 3));
}

// The 8 x 8 blocks of every component of the frame, each in whole units as
// the decoder pads them: an interleaved scan goes over all of them. The
// whole frame as one component when the header lists none (the decoder
// refuses it then).
std::uint64_t frameBlocks(Bytes const& in, std::size_t at)
{
    std::uint64_t const height = in.be16(at + 3);
    std::uint64_t const width = in.be16(at + 5);
    std::size_t const length = in.be16(at);
    std::size_t const count = length >= 8 ? in.byte(at + 7) : 0;
    if (count == 0 || length < 8 + 3 * count)
        return ((width + 7) / 8) * ((height + 7) / 8);
    auto sampling = [&](std::size_t c, unsigned shift) {
        unsigned const factor = in.byte(at + 9 + 3 * c) >> shift & 15;
        return std::uint64_t(factor < 1 ? 1 : factor > 4 ? 4 : factor); // others are refused
    };
    std::uint64_t mostX = 1, mostY = 1;
    for (std::size_t c = 0; c < count; ++c) {
        mostX = std::max(mostX, sampling(c, 4));
        mostY = std::max(mostY, sampling(c, 0));
    }
    std::uint64_t const unitsX = (width + 8 * mostX - 1) / (8 * mostX);
    std::uint64_t const unitsY = (height + 8 * mostY - 1) / (8 * mostY);
    std::uint64_t blocks = 0;
    for (std::size_t c = 0; c < count; ++c)
        blocks += unitsX * sampling(c, 4) * unitsY * sampling(c, 0);
    return blocks;
}

PictureHeader bmpHeader(Bytes const& in)
{
    if (!in.has(0, 26) || !in.starts("BM", 2))
        return PictureHeader();
    std::uint32_t const headerSize = in.le32(14);
    if (headerSize == 12) // OS/2 1.x: 16-bit sides
        return header(PictureFormat::Bmp, in.le16(18), in.le16(20));
    if (headerSize < 16)
        return PictureHeader();
    // Signed: a negative height stores the rows top first.
    auto const width = std::int64_t(std::int32_t(in.le32(18)));
    auto height = std::int64_t(std::int32_t(in.le32(22)));
    if (height < 0)
        height = -height;
    if (width <= 0 || width > UINT32_MAX || height > UINT32_MAX)
        return PictureHeader();
    return header(PictureFormat::Bmp, std::uint32_t(width), std::uint32_t(height));
}

// The first image of a GIF, as its blocks place it.
struct GifImage
{
    PictureHeader header;
    std::size_t palette = 0; // offset of its colours
    std::size_t colours = 0;
    bool interlaced = false;
    unsigned codeSize = 0;
    std::size_t data = 0;        // offset of its first sub-block
    std::uint64_t dataBytes = 0; // in its sub-blocks
};

std::size_t colourCount(unsigned flags) { return flags & 0x80 ? std::size_t(2) << (flags & 7) : 0; }

// Steps over sub-blocks up to their terminator, adding their bytes to
// `total`; false when cut short.
bool skipSubBlocks(Bytes const& in, std::size_t& at, std::uint64_t& total)
{
    for (;;) {
        if (!in.has(at, 1))
            return false;
        std::size_t const length = in.byte(at);
        ++at;
        if (length == 0)
            return true;
        if (!in.has(at, length))
            return false;
        at += length;
        total += length;
    }
}

// The blocks of a GIF up to the end of its first image.
GifImage gifImage(Bytes const& in)
{
    GifImage image;
    if (!in.has(0, 13) || !(in.starts("GIF87a", 6) || in.starts("GIF89a", 6)))
        return image;
    std::size_t const globalColours = colourCount(in.byte(10));
    std::size_t at = 13 + 3 * globalColours;
    for (;;) {
        if (!in.has(at, 1))
            return image;
        unsigned const block = in.byte(at);
        ++at;
        if (block == 0x21) { // extension: a label, then sub-blocks
            ++at;
            std::uint64_t ignored = 0;
            if (!skipSubBlocks(in, at, ignored))
                return image;
        } else if (block == 0x2C) { // image: position, size, flags, colours, code size, data
            if (!in.has(at, 9))
                return image;
            unsigned const flags = in.byte(at + 8);
            GifImage found;
            found.header = header(PictureFormat::Gif, in.le16(at + 4), in.le16(at + 6));
            found.colours = colourCount(flags);
            found.palette = at + 9;
            if (found.colours == 0) {
                found.colours = globalColours;
                found.palette = 13;
            }
            found.interlaced = flags & 0x40;
            at += 9 + 3 * colourCount(flags);
            if (!in.has(at, 1) || found.colours == 0)
                return image;
            found.codeSize = in.byte(at);
            found.data = ++at;
            if (found.codeSize < 2 || found.codeSize > 8 || !skipSubBlocks(in, at, found.dataBytes))
                return image;
            return found;
        } else {
            return image; // the trailer, or no block at all: no image
        }
    }
}

// The most pixels LZW can give for a number of bytes of codes. A code stands
// for at most one pixel more than the codes before it, so a code read at n
// bits, below 2^n, stands for fewer than 2^n pixels: 4096 pixels for 12 bits
// at most, the best there is per bit. Data short of what the picture needs
// even at that rate cannot fill it, whatever its codes.
std::uint64_t mostGifPixels(std::uint64_t dataBytes) { return dataBytes * 8 * 4096 / 12; }

// The first image of a GIF, decoded here: the toolkit's decoder (wx 3.2.2)
// writes out of bounds on crafted code streams. Data that ends before the
// image is filled leaves colour 0 to the rest (a cut file shows its top),
// but data that ends long before, too short to fill the image at LZW's
// greatest expansion (about 2,730 pixels a byte), is damage, refused before
// a pixel is allocated: a picture costs what its file holds. Colour numbers
// past the palette are black.
wxImage decodeGif(std::string const& bytes)
{
    Bytes const in(bytes);
    GifImage const image = gifImage(in);
    std::size_t const width = image.header.width;
    std::size_t const height = image.header.height;
    std::size_t const count = width * height;
    if (std::uint64_t(count) > mostGifPixels(image.dataBytes))
        throw PictureDataTooShort();

    // The LZW codes, least significant bit first, across the sub-blocks.
    std::size_t at = image.data;
    std::size_t left = 0; // bytes left in the current sub-block
    std::uint32_t bits = 0;
    unsigned held = 0;
    auto code = [&](unsigned size, unsigned& value) {
        while (held < size) {
            if (left == 0) {
                left = in.byte(at++);
                if (left == 0)
                    return false; // the terminator: no more data
            }
            bits |= std::uint32_t(in.byte(at++)) << held;
            held += 8;
            --left;
        }
        value = bits & ((1u << size) - 1);
        bits >>= size;
        held -= size;
        return true;
    };

    // Pixels go straight to their row: interlaced rows come in four passes,
    // every 8th from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
    std::vector<std::uint32_t> rows;
    rows.reserve(height);
    std::size_t const starts[] = {0, 4, 2, 1};
    std::size_t const steps[] = {8, 8, 4, 2};
    for (std::size_t pass = 0; pass < (image.interlaced ? 4u : 1u); ++pass)
        for (std::size_t y = image.interlaced ? starts[pass] : 0; y < height;
             y += image.interlaced ? steps[pass] : 1)
            rows.push_back(std::uint32_t(y));
    unsigned char palette[256][3] = {};
    for (std::size_t colour = 0; colour < image.colours && colour < 256; ++colour)
        for (int c = 0; c < 3; ++c)
            palette[colour][c] = static_cast<unsigned char>(in.byte(image.palette + 3 * colour + c));
    wxImage picture;
    unsigned char* rgb = nullptr;
    std::size_t written = 0;
    std::size_t x = 0;
    std::size_t row = 0;
    unsigned char* out = nullptr;
    auto put = [&](unsigned char colour) {
        if (!rgb) {
            picture = wxImage(int(width), int(height), false);
            rgb = picture.GetData();
            out = rgb + 3 * width * rows[0];
        }
        out[0] = palette[colour][0];
        out[1] = palette[colour][1];
        out[2] = palette[colour][2];
        out += 3;
        ++written;
        if (++x == width && ++row < height) {
            x = 0;
            out = rgb + 3 * width * rows[row];
        }
    };

    unsigned const clear = 1u << image.codeSize;
    unsigned const end = clear + 1;
    std::vector<std::uint16_t> prefix(4096);
    std::vector<unsigned char> suffix(4096);
    std::vector<unsigned char> stack;
    stack.reserve(4097);
    unsigned size = image.codeSize + 1;
    unsigned next = clear + 2;
    int previous = -1;
    unsigned char firstOfPrevious = 0;
    unsigned value = 0;
    while (written < count && code(size, value)) {
        if (value == clear) {
            size = image.codeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (value == end || value > next || (previous < 0 && value >= clear))
            break; // the end, or a code no encoder writes
        stack.clear();
        unsigned walk = value;
        if (previous >= 0 && value == next) {
            stack.push_back(firstOfPrevious);
            walk = unsigned(previous);
        }
        while (walk > end) {
            stack.push_back(suffix[walk]);
            walk = prefix[walk];
        }
        stack.push_back(static_cast<unsigned char>(walk));
        unsigned char const first = stack.back();
        if (previous >= 0 && next < 4096) {
            prefix[next] = std::uint16_t(previous);
            suffix[next] = first;
            ++next;
            if (next == (1u << size) && size < 12)
                ++size;
        }
        for (auto c = stack.rbegin(); c != stack.rend() && written < count; ++c)
            put(*c);
        previous = int(value);
        firstOfPrevious = first;
    }

    if (written == 0)
        throw My::Exception("the picture cannot be decoded"); // not a pixel in it
    while (written < count)
        put(0);
    return picture;
}

wxBitmapType typeOf(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Png:
        return wxBITMAP_TYPE_PNG;
    case PictureFormat::Jpeg:
        return wxBITMAP_TYPE_JPEG;
    case PictureFormat::Bmp:
        return wxBITMAP_TYPE_BMP;
    case PictureFormat::Gif:
        return wxBITMAP_TYPE_GIF;
    case PictureFormat::None:
        break;
    }
    return wxBITMAP_TYPE_INVALID;
}

bool withinLimits(std::uint64_t width, std::uint64_t height)
{
    return width <= maxPictureSide && height <= maxPictureSide && width * height <= maxPicturePixels;
}

} // namespace

PictureHeader readPictureHeader(std::string const& bytes)
{
    Bytes const in(bytes);
    if (in.starts("\x89PNG", 4))
        return pngHeader(in);
    if (in.starts("\xFF\xD8\xFF", 3))
        return jpegHeader(in);
    if (in.starts("BM", 2))
        return bmpHeader(in);
    if (in.starts("GIF8", 4))
        return gifImage(in).header;
    return PictureHeader();
}

PictureTooLarge::PictureTooLarge(std::uint32_t width, std::uint32_t height)
    : PictureRefused("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels; pictures of at most " + std::to_string(maxPictureSide) +
                     " pixels a side and " + std::to_string(maxPicturePixels) +
                     " pixels in all are imported.")
{}

PictureTooManyScans::PictureTooManyScans(PictureHeader const& header, std::uint64_t scans,
                                         std::uint64_t allowed)
    : PictureRefused("the picture is stored in " + std::to_string(scans) + " scans; a picture of " +
                     std::to_string(header.width) + " x " + std::to_string(header.height) +
                     " pixels is imported from at most " + std::to_string(allowed) + " scans.")
{}

PictureDataTooShort::PictureDataTooShort() : PictureRefused("the picture's data ends long before its pixels")
{}

std::uint64_t jpegScansAllowed(std::string const& bytes)
{
    Bytes const in(bytes);
    std::size_t const at = in.starts("\xFF\xD8\xFF", 3) ? jpegFrameAt(in) : 0;
    if (at == 0)
        return 0;
    std::uint64_t const blocks = std::max<std::uint64_t>(1, frameBlocks(in, at));
    return std::max<std::uint64_t>(1, std::min<std::uint64_t>(64, (std::uint64_t(16) << 20) / blocks));
}

std::uint64_t jpegScanCount(std::string const& bytes)
{
    // Markers as the decoder finds them: past anything up to a 0xFF, the
    // fill bytes, then a byte that is not 0 (a stuffed 0xFF in coded data).
    // Segments are skipped by their length, as the decoder does.
    Bytes const in(bytes);
    std::uint64_t scans = 0;
    std::size_t at = 2;
    while (at < in.size()) {
        if (in.byte(at) != 0xFF) {
            ++at;
            continue;
        }
        while (at < in.size() && in.byte(at) == 0xFF)
            ++at;
        if (at >= in.size())
            break;
        unsigned const marker = in.byte(at++);
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no segment: stuffed byte, TEM, restart
        if (marker == 0xD8 || marker == 0xD9 || !in.has(at, 2))
            break; // the end of the image (a second start ends it too)
        std::size_t const length = in.be16(at);
        if (length < 2)
            break;
        if (marker == 0xDA)
            ++scans;
        at += length;
    }
    return scans;
}

wxImage decodePicture(std::string const& bytes)
{
    registerPictureHandlers();
    PictureHeader const header = readPictureHeader(bytes);
    if (header.format == PictureFormat::None)
        throw My::Exception("not a PNG, JPEG, BMP or GIF picture");
    if (!withinLimits(header.width, header.height))
        throw PictureTooLarge(header.width, header.height);
    if (header.format == PictureFormat::Gif)
        return decodeGif(bytes);
    if (header.format == PictureFormat::Jpeg) {
        std::uint64_t const allowed = jpegScansAllowed(bytes);
        std::uint64_t const scans = jpegScanCount(bytes);
        if (scans > allowed)
            throw PictureTooManyScans(header, scans, allowed);
    }
    std::string const chunks = header.format == PictureFormat::Png ? pictureChunks(bytes) : std::string();
    if (header.format == PictureFormat::Png && chunks.empty())
        throw My::Exception("the picture cannot be decoded");
    std::string const& given = header.format == PictureFormat::Png ? chunks : bytes;
    wxLogNull quiet; // the editor shows its own message
    wxMemoryInputStream in(given.data(), given.size());
    wxImage picture;
    if (!picture.LoadFile(in, typeOf(header.format), -1) || !picture.IsOk())
        throw My::Exception("the picture cannot be decoded");
    if (!withinLimits(std::uint64_t(picture.GetWidth()), std::uint64_t(picture.GetHeight())))
        throw PictureTooLarge(std::uint32_t(picture.GetWidth()), std::uint32_t(picture.GetHeight()));
    return picture;
}

wxImage readPictureFile(std::string const& path)
{
    // Past any file of a picture within the limits (8 bytes a pixel at most,
    // stored uncompressed): not read at all.
    return decodePicture(My::readRegularFile(path, 1ull << 30));
}

void registerPictureHandlers()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP))
        wxImage::AddHandler(new wxBMPHandler);
}

} // namespace Tavik
