// The picture files the editor imports, read from bytes without a window:
// the four formats it means to read, everything else refused before any
// decoder sees it, and sizes checked in the header first.

#include "editor/media/PictureFile.h"

#include "../../fuzz/PictureImportFuzzer.cpp"
#include "tests/editor/media/HostilePictures.h"

#include <gtest/gtest.h>

#include <wx/imaggif.h>
#include <wx/mstream.h>
#include <wx/palette.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using HostilePictures::progressiveJpeg;
using HostilePictures::solidGif;
using Tavik::PictureFormat;

// 5 x 3 with a different colour in every pixel.
wxImage sample()
{
    wxImage picture(5, 3, false);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.SetRGB(x, y, static_cast<unsigned char>(40 * x), static_cast<unsigned char>(80 * y), 200);
    return picture;
}

std::string encoded(wxImage const& picture, wxBitmapType type)
{
    Tavik::registerPictureHandlers();
    wxMemoryOutputStream out;
    if (type == wxBITMAP_TYPE_GIF) {
        // Written by the toolkit's handler, which the editor does not register,
        // with a palette of the picture's own colours.
        std::vector<unsigned char> red, green, blue;
        unsigned char const* rgb = picture.GetData();
        for (int i = 0; i < picture.GetWidth() * picture.GetHeight(); ++i, rgb += 3) {
            bool known = false;
            for (std::size_t c = 0; c < red.size(); ++c)
                known = known || (red[c] == rgb[0] && green[c] == rgb[1] && blue[c] == rgb[2]);
            if (!known) {
                red.push_back(rgb[0]);
                green.push_back(rgb[1]);
                blue.push_back(rgb[2]);
            }
        }
        wxImage copy = picture.Copy();
        copy.SetPalette(wxPalette(int(red.size()), red.data(), green.data(), blue.data()));
        EXPECT_TRUE(wxGIFHandler().SaveFile(&copy, out, false));
    } else {
        EXPECT_TRUE(picture.SaveFile(out, type));
    }
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

std::string failureOf(std::string const& bytes)
{
    try {
        Tavik::decodePicture(bytes);
    } catch (Tavik::PictureTooLarge const& e) {
        return "too large: " + e.what();
    } catch (Tavik::PictureTooManyScans const& e) {
        return "too many scans: " + e.what();
    } catch (My::Exception const& e) {
        return e.what();
    }
    return "decoded";
}

std::string be32(std::uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
std::string le32(std::uint32_t v)
{
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
std::string be16(std::uint32_t v) { return {char(v >> 8), char(v)}; }
std::string le16(std::uint32_t v) { return {char(v), char(v >> 8)}; }

// Headers of each format that declare a size and hold no pixels.
std::string pngOf(std::uint32_t width, std::uint32_t height)
{
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(width) + be32(height) +
           std::string("\x08\x02\0\0\0", 5) + be32(0);
}
// One sampling byte (horizontal, vertical) a component.
std::string jpegSampled(std::uint32_t width, std::uint32_t height, std::string const& sampling)
{
    std::string components(1, char(sampling.size()));
    for (std::size_t c = 0; c < sampling.size(); ++c)
        components += std::string{char(c + 1), sampling[c], char(c == 0 ? 0 : 1)};
    return std::string("\xFF\xD8\xFF\xE0", 4) + be16(16) +
           std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14) + std::string("\xFF\xC0", 2) +
           be16(std::uint32_t(7 + components.size())) + "\x08" + be16(height) + be16(width) + components;
}
std::string jpegOf(std::uint32_t width, std::uint32_t height)
{
    return jpegSampled(width, height, "\x11\x11\x11");
}
std::string bmpOf(std::uint32_t width, std::uint32_t height)
{
    return "BM" + le32(54) + le32(0) + le32(54) + le32(40) + le32(width) + le32(height) + le16(1) + le16(24) +
           le32(0) + le32(0) + le32(0) + le32(0) + le32(0) + le32(0);
}
std::string gifOf(std::uint32_t width, std::uint32_t height)
{
    return "GIF89a" + le16(width) + le16(height) + std::string("\x80\0\0\0\0\0\xff\xff\xff\x2C\0\0\0\0", 14) +
           le16(width) + le16(height) + std::string("\0\x02\0\x3B", 4);
}

TEST(PictureFileTest, TheFourFormatsAreReadWithTheirPixels)
{
    wxImage const original = sample();
    struct Case
    {
        wxBitmapType type;
        PictureFormat format;
    } const cases[] = {{wxBITMAP_TYPE_PNG, PictureFormat::Png},
                       {wxBITMAP_TYPE_BMP, PictureFormat::Bmp},
                       {wxBITMAP_TYPE_JPEG, PictureFormat::Jpeg},
                       {wxBITMAP_TYPE_GIF, PictureFormat::Gif}};
    for (Case const& c : cases) {
        std::string const bytes = encoded(original, c.type);
        SCOPED_TRACE(int(c.format));
        Tavik::PictureHeader const header = Tavik::readPictureHeader(bytes);
        EXPECT_EQ(header.format, c.format);
        EXPECT_EQ(header.width, 5u);
        EXPECT_EQ(header.height, 3u);
        wxImage const read = Tavik::decodePicture(bytes);
        ASSERT_EQ(read.GetWidth(), 5);
        ASSERT_EQ(read.GetHeight(), 3);
        if (c.format != PictureFormat::Jpeg) { // lossy
            EXPECT_TRUE(std::equal(read.GetData(), read.GetData() + 45, original.GetData()));
        }
        // Every cut of the file fails cleanly or reads.
        for (std::size_t n = 0; n < bytes.size(); ++n)
            failureOf(bytes.substr(0, n));
    }
}

// Files of other formats never reach a decoder, whatever their name: the
// toolkit's PNM decoder divides by zero on the first, a TGA like the third
// asks it for 14,849 x 35,592 pixels; TIFF, XPM and icons follow.
TEST(PictureFileTest, OtherFormatsAreRefusedUnread)
{
    std::string const pnm = "P5\n8 6";
    std::string const tga = std::string("\0\0\x0a\0\0\0\0\0\0\0\0\0\x08\0\x08\0\x20\x20", 18);
    std::string const hugeTga = std::string("\0\0\x02\0\0\0\0\0\0\0\0\0", 12) + le16(14849) + le16(35592) +
                                std::string("\x18\0", 2) + std::string(20, '\xff');
    ASSERT_EQ(hugeTga.size(), 38u);
    for (std::string const& bytes : {pnm, tga, hugeTga, std::string("II*\0\x08\0\0\0", 8),
                                     std::string("/* XPM */\nstatic char* x[] = {\"1 1 1 1\", \"a c #000\", \"a\"};"),
                                     std::string("\0\0\x01\0\x01\0\x10\x10", 8), std::string(), std::string("GIF8")}) {
        EXPECT_EQ(Tavik::readPictureHeader(bytes).format, PictureFormat::None);
        EXPECT_EQ(failureOf(bytes), "not a PNG, JPEG, BMP or GIF picture");
    }
}

TEST(PictureFileTest, OnlyTheTrustedDecodersAreRegistered)
{
    Tavik::registerPictureHandlers();
    for (wxBitmapType type : {wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_BMP})
        EXPECT_NE(wxImage::FindHandler(type), nullptr) << type;
    for (wxBitmapType type : {wxBITMAP_TYPE_GIF, wxBITMAP_TYPE_PNM, wxBITMAP_TYPE_TGA, wxBITMAP_TYPE_TIFF, wxBITMAP_TYPE_PCX,
                              wxBITMAP_TYPE_ICO, wxBITMAP_TYPE_CUR, wxBITMAP_TYPE_ANI, wxBITMAP_TYPE_IFF})
        EXPECT_EQ(wxImage::FindHandler(type), nullptr) << type;
}

// The size is read from the header before any decoder runs: at the limit a
// picture goes on to its decoder (which finds no pixels here), one past it
// is refused with the size and the limit.
TEST(PictureFileTest, DeclaredSizesBeyondTheLimitAreRefusedFirst)
{
    struct Case
    {
        std::uint32_t width, height;
        bool refused;
    } const cases[] = {{16384, 4096, false}, {4096, 16384, false}, {8192, 8192, false}, {16385, 1, true},
                       {1, 16385, true},     {16384, 4097, true},  {8193, 8192, true},  {14849, 35592, true},
                       {65535, 65535, true}};
    for (auto make : {pngOf, jpegOf, bmpOf, gifOf}) {
        for (Case const& c : cases) {
            std::string const bytes = make(c.width, c.height);
            Tavik::PictureHeader const header = Tavik::readPictureHeader(bytes);
            ASSERT_NE(header.format, PictureFormat::None) << c.width << " x " << c.height;
            EXPECT_EQ(header.width, c.width);
            EXPECT_EQ(header.height, c.height);
            std::string const failure = failureOf(bytes);
            if (c.refused) {
                EXPECT_EQ(failure, "too large: the picture is " + std::to_string(c.width) + " x " +
                                       std::to_string(c.height) +
                                       " pixels; pictures of at most 16384 pixels a side and 67108864 "
                                       "pixels in all are imported.");
            } else if (make == gifOf) { // no data at all: not even room for its pixels
                EXPECT_EQ(failure, "the picture's data ends long before its pixels") << c.width << " x " << c.height;
            } else {
                EXPECT_EQ(failure, "the picture cannot be decoded") << c.width << " x " << c.height;
            }
        }
    }
    // A top-down BMP declares a negative height; no side may be zero.
    EXPECT_EQ(Tavik::readPictureHeader(bmpOf(10, std::uint32_t(-20))).height, 20u);
    EXPECT_EQ(failureOf(bmpOf(10, std::uint32_t(-40000))).rfind("too large: ", 0), 0u);
    for (std::string const& bytes : {pngOf(0, 5), jpegOf(5, 0), bmpOf(0, 5), gifOf(5, 0)})
        EXPECT_EQ(Tavik::readPictureHeader(bytes).format, PictureFormat::None);
}

// The PNG decoder allocates what a chunk claims before reading it: a text
// chunk of a few bytes that claims a gigabyte is refused unread, and chunks
// a picture has no use for (texts, profiles) are not decoded at all.
TEST(PictureFileTest, PngChunksMustFitInTheFile)
{
    std::string const png = encoded(sample(), wxBITMAP_TYPE_PNG);
    std::size_t const end = png.size() - 12; // before IEND
    std::string const text("tEXtdate:modify\0" "2026", 20);
    std::string const fitting = png.substr(0, end) + be32(std::uint32_t(text.size() - 4)) + text + be32(0) +
                                png.substr(end);
    EXPECT_EQ(Tavik::decodePicture(fitting).GetWidth(), 5);
    std::string const claiming =
        png.substr(0, end) + be32(0x41000025) + text + be32(0) + png.substr(end);
    EXPECT_EQ(failureOf(claiming), "the picture cannot be decoded");
    std::string const zipped =
        png.substr(0, end) + be32(7) + std::string("zTXtk\0\0\x78\x9c\x03\0", 11) + be32(0) + png.substr(end);
    EXPECT_EQ(Tavik::decodePicture(zipped).GetHeight(), 3);
}

// Only the first picture of a GIF is imported, so only it is decoded: a
// second one may declare what it likes.
TEST(PictureFileTest, AGifGivesItsFirstPictureAndNoMore)
{
    std::string const first = encoded(sample(), wxBITMAP_TYPE_GIF);
    ASSERT_EQ(first.back(), ';');
    // A second picture that declares 65,535 x 65,535 pixels.
    std::string const both = first.substr(0, first.size() - 1) + "\x2C" + le16(0) + le16(0) + le16(65535) +
                             le16(65535) + std::string("\0\x02\x02\x4C\x01\0;", 7);
    wxImage const read = Tavik::decodePicture(both);
    EXPECT_EQ(read.GetWidth(), 5);
    EXPECT_EQ(read.GetHeight(), 3);
}

// A GIF of 2-bit colours whose codes never outgrow 3 bits: a clear code
// before every second colour keeps the table small.
std::string gifOfRows(std::vector<unsigned> const& colours, std::uint32_t width, bool interlaced)
{
    std::string bytes = "GIF89a" + le16(width) + le16(std::uint32_t(colours.size() / width)) +
                        std::string("\x81\0\0", 3) + std::string("\0\0\0\xff\0\0\0\xff\0\0\0\xff", 12) +
                        "\x2C" + le32(0) + le16(width) + le16(std::uint32_t(colours.size() / width)) +
                        char(interlaced ? 0x40 : 0) + "\x02";
    std::vector<unsigned> codes;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (i % 2 == 0)
            codes.push_back(4); // clear
        codes.push_back(colours[i]);
    }
    codes.push_back(5); // end
    std::string data;
    unsigned bits = 0, held = 0;
    for (unsigned code : codes) {
        bits |= code << held;
        held += 3;
        for (; held >= 8; held -= 8, bits >>= 8)
            data += char(bits & 0xff);
    }
    if (held > 0)
        data += char(bits & 0xff);
    for (std::size_t at = 0; at < data.size(); at += 255) {
        std::string const block = data.substr(at, 255);
        bytes += char(block.size()) + block;
    }
    return bytes + std::string("\0;", 2);
}

// The toolkit's GIF decoder writes out of bounds on crafted code streams:
// the editor decodes GIFs itself, plain and interlaced, with the toolkit's
// results on what the toolkit writes (above).
TEST(PictureFileTest, GifsAreDecodedHereRowsInTheirOrder)
{
    // One pixel a row, 10 rows: black, red, green, blue, black, ...
    std::vector<unsigned> rows;
    for (unsigned y = 0; y < 10; ++y)
        rows.push_back(y % 4);
    // Interlaced, rows come as 0 8 | 4 | 2 6 | 1 3 5 7 9.
    std::vector<unsigned> interlacedOrder;
    for (unsigned y : {0u, 8u, 4u, 2u, 6u, 1u, 3u, 5u, 7u, 9u})
        interlacedOrder.push_back(rows[y]);
    for (bool interlaced : {false, true}) {
        wxImage const read = Tavik::decodePicture(gifOfRows(interlaced ? interlacedOrder : rows, 1, interlaced));
        ASSERT_EQ(read.GetHeight(), 10);
        for (int y = 0; y < 10; ++y) {
            unsigned const colour = rows[std::size_t(y)];
            EXPECT_EQ(read.GetRed(0, y), colour == 1 ? 255 : 0) << y;
            EXPECT_EQ(read.GetGreen(0, y), colour == 2 ? 255 : 0) << y;
            EXPECT_EQ(read.GetBlue(0, y), colour == 3 ? 255 : 0) << y;
        }
    }
    // Data that ends early leaves colour 0 (black here) to the rest.
    std::string cut = gifOfRows({1, 2, 3, 1, 2, 3}, 3, false);
    cut = cut.substr(0, cut.size() - 2);
    cut[cut.size() - 5] = 2; // a sub-block of two bytes where there were five
    cut.resize(cut.size() - 2);
    cut += std::string("\0;", 2);
    wxImage const partial = Tavik::decodePicture(cut);
    EXPECT_EQ(partial.GetWidth(), 3);
    EXPECT_EQ(partial.GetRed(0, 0), 255);
    EXPECT_EQ(partial.GetBlue(2, 0), 255);
    EXPECT_EQ(partial.GetRed(0, 1), 0);
    EXPECT_EQ(partial.GetBlue(2, 1), 0);
}

// A picture's cost follows the data its file holds: no LZW code gives more
// than 4,096 pixels for 12 bits, so a GIF whose data is too short to fill
// its picture even at that rate is damaged, and refused before its pixels
// are allocated (a 35-byte file asked for 64 megapixels). Data that ends
// within reach of the picture's end leaves colour 0 to the rest.
TEST(PictureFileTest, AGifWhoseDataCannotFillItsPictureIsDamaged)
{
    std::string const tiny = gifOf(16384, 4096).substr(0, 30) + std::string("\x02\x4C\x01\0;", 5);
    ASSERT_EQ(tiny.size(), 35u);
    EXPECT_EQ(failureOf(tiny), "the picture's data ends long before its pixels");
    EXPECT_THROW(Tavik::decodePicture(tiny), Tavik::PictureRefused); // the editor says why

    // At the greatest expansion every pixel is there.
    std::size_t dataBytes = 0;
    std::string const full = solidGif(600, 400, 600 * 400, &dataBytes);
    wxImage const read = Tavik::decodePicture(full);
    ASSERT_EQ(read.GetHeight(), 400);
    std::vector<unsigned char> red(600 * 400 * 3, 0);
    for (std::size_t k = 0; k < red.size(); k += 3)
        red[k] = 255;
    EXPECT_TRUE(std::equal(red.begin(), red.end(), read.GetData()));

    // The same data under taller pictures: filled with colour 0 (black) while
    // the data could reach their end, refused past that.
    std::uint32_t const reach = std::uint32_t(dataBytes * 8 * 4096 / 12 / 600);
    wxImage const cut = Tavik::decodePicture(solidGif(600, reach - 8, 600 * 400));
    ASSERT_EQ(cut.GetHeight(), int(reach - 8));
    EXPECT_EQ(cut.GetRed(599, 399), 255);
    EXPECT_EQ(cut.GetRed(599, int(reach - 9)), 0);
    EXPECT_EQ(failureOf(solidGif(600, reach + 8, 600 * 400)),
              "the picture's data ends long before its pixels");
}

// The decoder goes over every block of the frame at every scan, and a scan
// of empty blocks takes a dozen bytes: 7,300 scans over 64 megapixels took
// 89 s, 16 of a CMYK frame of that size 11 s. Scans are counted first; past
// 64, or past 16 Mi blocks of all the components in all, the file is
// refused undecoded, saying why.
TEST(PictureFileTest, JpegsOfMoreScansThanTheirSizeAllowsAreRefusedUndecoded)
{
    struct Allowed
    {
        std::string bytes;
        std::uint64_t scans;
    } const allowed[] = {{jpegOf(64, 64), 64},
                         {jpegOf(1000, 1000), 64},
                         {jpegOf(4096, 4096), 21}, // 3 x 256 Ki blocks
                         {jpegOf(8192, 4096), 10},
                         {jpegOf(16384, 4096), 5},
                         {jpegOf(4096, 16384), 5},
                         {jpegOf(16383, 4095), 5},
                         {jpegSampled(16384, 4096, "\x11"), 16}, // grey
                         {jpegSampled(16384, 4096, "\x11\x11"), 8},
                         {jpegSampled(16384, 4096, "\x11\x11\x11\x11"), 4}, // CMYK
                         {jpegSampled(2048, 4096, "\x11\x11\x11\x11"), 32},
                         // Sampled: each component in whole units of the largest factors.
                         {jpegSampled(16384, 4096, "\x22\x11\x11"), 10},    // 1 Mi + 2 x 256 Ki
                         {jpegSampled(16384, 4088, "\x14\x11\x11"), 10},    // units of 8 x 32 pixels
                         {jpegSampled(16384, 4096, "\x22\x22\x11\x11"), 6}, // 2 Mi + 2 x 256 Ki
                         {jpegSampled(16384, 4096, "\x44\x11\x11"), 14},    // 1 Mi + 2 x 64 Ki
                         {progressiveJpeg(8, 8, 1), 64},
                         {pngOf(64, 64), 0}};
    for (Allowed const& a : allowed)
        EXPECT_EQ(Tavik::jpegScansAllowed(a.bytes), a.scans)
            << Tavik::readPictureHeader(a.bytes).width << " x " << Tavik::readPictureHeader(a.bytes).height
            << ", " << a.bytes.size() << " bytes";

    for (unsigned components : {1u, 3u, 4u}) {
        wxImage const fine = Tavik::decodePicture(progressiveJpeg(64, 64, 64, std::string(), components));
        EXPECT_EQ(fine.GetWidth(), 64) << components;
    }
    EXPECT_EQ(
        failureOf(progressiveJpeg(64, 64, 65)),
        "too many scans: the picture is stored in 65 scans; a picture of 64 x 64 pixels is imported from at "
        "most 64 scans.");
    struct Case
    {
        std::uint32_t width, height;
        unsigned scans, allowed, components;
    } const refused[] = {{16384, 4096, 7300, 16, 1}, {16384, 4096, 966, 16, 1}, {16384, 4096, 17, 16, 1},
                         {8192, 4096, 33, 32, 1},    {16384, 4096, 16, 4, 4},   {16384, 4096, 16, 5, 3},
                         {16384, 4096, 6, 5, 3},     {2048, 4096, 33, 32, 4}};
    for (Case const& c : refused) {
        std::string const bytes = progressiveJpeg(c.width, c.height, c.scans, std::string(), c.components);
        EXPECT_EQ(Tavik::jpegScanCount(bytes), c.scans);
        EXPECT_EQ(failureOf(bytes), "too many scans: the picture is stored in " + std::to_string(c.scans) +
                                        " scans; a picture of " + std::to_string(c.width) + " x " +
                                        std::to_string(c.height) + " pixels is imported from at most " +
                                        std::to_string(c.allowed) + " scans.")
            << c.components << " components";
    }
}

// Scans are counted where the decoder meets them: past bytes it skips
// between segments and fill bytes, but not inside another segment's bytes,
// not at a stuffed 0xFF or a restart in coded data, not after the end.
TEST(PictureFileTest, ScansAreCountedWhereTheDecoderMeetsThem)
{
    std::string const plain = progressiveJpeg(64, 64, 5);
    EXPECT_EQ(Tavik::jpegScanCount(plain), 5u);
    EXPECT_EQ(Tavik::jpegScanCount(progressiveJpeg(64, 64, 5, "junk")), 5u);
    EXPECT_EQ(Tavik::jpegScanCount(progressiveJpeg(64, 64, 5, std::string("\xFF\xFF\xFF", 3))), 5u);
    EXPECT_EQ(Tavik::jpegScanCount(progressiveJpeg(64, 64, 5, std::string("\xFF\x00\xFF\xD3", 4))), 5u);
    std::string const inComment = plain.substr(0, 2) +
                                  std::string("\xFF\xFE\0\x0A\xFF\xDA\xFF\xDA\xFF\xDA\xFF\xDA", 12) +
                                  plain.substr(2);
    EXPECT_EQ(Tavik::jpegScanCount(inComment), 5u);
    EXPECT_EQ(Tavik::decodePicture(inComment).GetWidth(), 64);
    EXPECT_EQ(Tavik::jpegScanCount(plain + progressiveJpeg(64, 64, 70).substr(2)), 5u);
    // A cut file counts the scans it holds.
    EXPECT_EQ(Tavik::jpegScanCount(plain.substr(0, plain.size() - 12)), 4u);
}

TEST(PictureFileTest, FilesAreReadAsTheRegularFilesTheyMustBe)
{
    std::filesystem::path const folder = std::filesystem::temp_directory_path() / "tavik-picture-file-test";
    std::filesystem::create_directories(folder);
    std::string const png = (folder / "shape.png").string();
    std::ofstream(png, std::ios::binary) << encoded(sample(), wxBITMAP_TYPE_PNG);
    EXPECT_EQ(Tavik::readPictureFile(png).GetWidth(), 5);
    for (std::string const& path : {std::string("/dev/zero"), folder.string(), (folder / "missing").string()})
        EXPECT_THROW(Tavik::readPictureFile(path), My::Exception) << path;
    std::filesystem::remove_all(folder);
}

TEST(PictureFileTest, EveryInputOfTheFuzzCorpusReadsOrFailsCleanly)
{
    std::filesystem::path const corpus = std::filesystem::path(TAVIK_SOURCE_DIR) / "fuzz" / "picture-corpus";
    unsigned int inputs = 0;
    for (auto const& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().string());
        std::ifstream file(entry.path(), std::ios::binary);
        std::string const bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<std::uint8_t const*>(bytes.data()), bytes.size()), 0);
        ++inputs;
    }
    EXPECT_GE(inputs, 8u);
}

} // namespace
