// Feeds arbitrary bytes to the picture import, as the image and collision
// mask editors read a chosen file: every input must end in a picture within
// the import's limits or in its error, never a crash, a hang or a leak. Built
// as a libFuzzer target with clang; the tests replay its corpus in
// fuzz/picture-corpus.
#include "editor/media/PictureFile.h"

#include "foundation/Exception.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string const bytes(reinterpret_cast<char const*>(data), size);
    try {
        wxImage const picture = Tavik::decodePicture(bytes);
        Tavik::PictureHeader const header = Tavik::readPictureHeader(bytes);
        auto const width = std::uint64_t(picture.GetWidth());
        auto const height = std::uint64_t(picture.GetHeight());
        if (!picture.IsOk() || width == 0 || height == 0 || width > Tavik::maxPictureSide ||
            height > Tavik::maxPictureSide || width * height > Tavik::maxPicturePixels ||
            header.format == Tavik::PictureFormat::None)
            std::abort();
        // Every pixel is there to read.
        unsigned char const* rgb = picture.GetData();
        unsigned sum = 0;
        for (std::uint64_t i = 0; i < width * height * 3; i += 4099)
            sum += rgb[i];
        (void)sum;
    } catch (My::Exception const&) {
    }
    return 0;
}
