#ifndef TAVIK_TESTS_HOSTILEPICTURES_H
#define TAVIK_TESTS_HOSTILEPICTURES_H

// Picture files as hostile encoders write them: many bytes of work, or
// many pixels, for few bytes of file.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace HostilePictures {

inline std::string be16(std::uint32_t v) { return {char(v >> 8), char(v)}; }
inline std::string le16(std::uint32_t v) { return {char(v), char(v >> 8)}; }

// One colour at LZW's greatest expansion, as a hostile encoder would write
// it: each code one pixel longer than the one before, up to a full table,
// then the longest again and again, `pixels` in all (12 bits for 4,091).
// The picture declares width x height, which may be more.
inline std::string solidGif(std::uint32_t width, std::uint32_t height, std::uint64_t pixels,
                            std::size_t* dataBytes = nullptr)
{
    std::vector<std::pair<unsigned, unsigned>> codes = {{4, 3}, {1, 3}}; // clear, red; 3 bits each
    unsigned size = 3, next = 6;
    std::uint64_t written = 1, length = 1;
    while (written < pixels) {
        unsigned const code = next < 4096 ? next : 4095;
        if (next < 4096)
            ++length;
        codes.emplace_back(code, size);
        written += length;
        if (next < 4096 && ++next == (1u << size) && size < 12)
            ++size;
    }
    codes.emplace_back(5, size); // end
    std::string data;
    std::uint64_t bits = 0;
    unsigned held = 0;
    for (auto const& [code, bitCount] : codes) {
        bits |= std::uint64_t(code) << held;
        for (held += bitCount; held >= 8; held -= 8, bits >>= 8)
            data += char(bits & 0xff);
    }
    if (held > 0)
        data += char(bits & 0xff);
    if (dataBytes)
        *dataBytes = data.size();
    std::string bytes = "GIF89a" + le16(width) + le16(height) +
                        std::string("\x80\0\0\0\0\0\xff\0\0\x2C\0\0\0\0", 14) + le16(width) + le16(height) +
                        std::string("\0\x02", 2);
    for (std::size_t at = 0; at < data.size(); at += 255) {
        std::string const block = data.substr(at, 255);
        bytes += char(block.size()) + block;
    }
    return bytes + std::string("\0;", 2);
}

// A progressive JPEG of a grey frame, or of `components` (4 for CMYK): a DC
// scan of all of them, then AC scans of the first, each of one run of empty
// blocks (32,767, the longest), `between` before each scan.
inline std::string progressiveJpeg(std::uint32_t width, std::uint32_t height, unsigned scans,
                                   std::string const& between = std::string(), unsigned components = 1)
{
    auto segment = [](unsigned marker, std::string const& payload) {
        return std::string{'\xFF', char(marker)} + be16(std::uint32_t(payload.size() + 2)) + payload;
    };
    std::string frame = "\x08" + be16(height) + be16(width) + char(components);
    std::string dc(1, char(components));
    for (unsigned c = 1; c <= components; ++c) {
        frame += std::string{char(c), '\x11', '\0'};
        dc += std::string{char(c), '\0'};
    }
    std::string bytes("\xFF\xD8", 2);
    bytes += segment(0xDB, std::string(1, '\0') + std::string(64, '\x01'));
    bytes += segment(0xC2, frame);
    // DC: difference 0 as the code 0. AC: 32,767 empty blocks as 0 then 14 ones.
    bytes += segment(0xC4, std::string("\0\x01", 2) + std::string(15, '\0') + std::string(1, '\0'));
    bytes += segment(0xC4, std::string("\x10\x01\x01", 3) + std::string(14, '\0') + std::string("\xE0\0", 2));
    bytes += between + segment(0xDA, dc + std::string(3, '\0')) + std::string(8 * components, '\0');
    for (unsigned scan = 1; scan < scans; ++scan)
        bytes +=
            between + segment(0xDA, std::string("\x01\x01\0\x01\x3F\0", 6)) + std::string("\x7F\xFF\0", 3);
    return bytes + std::string("\xFF\xD9", 2);
}

} // namespace HostilePictures

#endif
