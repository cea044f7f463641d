#ifndef MY_READFILE_H
#define MY_READFILE_H

#include <cstdint>
#include <string>

namespace My {

// The regular file at `path` (a link is followed), open for reading. Anything
// else (a folder, a FIFO, a device) is refused without waiting on it. Throws
// My::Exception "Cannot read '<path>': <reason>" on any failure. For readers
// that stream a file (a library given a descriptor) rather than take it whole.
class RegularFile
{
public:
    explicit RegularFile(std::string const& path);
    ~RegularFile();
    RegularFile(RegularFile const&) = delete;
    RegularFile& operator=(RegularFile const&) = delete;

    int descriptor() const { return fd; }
    // The size when opened.
    std::uint64_t size() const { return bytes; }
    std::string const& path() const { return name; }

    // Throws as the constructor does, with the reason.
    [[noreturn]] void fail(std::string const& reason) const;

private:
    std::string name;
    int fd = -1;
    std::uint64_t bytes = 0;
};

// The bytes of the open file, no more than the size it had when opened; for
// a reader that looks at the size itself before it reads.
std::string readAll(RegularFile const& file);

// The bytes of the regular file at `path`, no more than the size the file had
// when opened. A file larger than `maxSize` bytes is refused as "too large"
// before anything is read. Throws as RegularFile does.
std::string readRegularFile(std::string const& path, std::uint64_t maxSize = UINT64_MAX);

} // namespace My

#endif
