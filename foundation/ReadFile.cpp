#include "foundation/ReadFile.h"

#include "foundation/Exception.h"

#include <cerrno>
#include <new>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace My {

namespace {

class Descriptor
{
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(Descriptor const&) = delete;
    Descriptor& operator=(Descriptor const&) = delete;

    int const fd;
};

} // namespace

std::string readRegularFile(std::string const& path)
{
    auto fail = [&path](std::string const& reason) {
        throw Exception("Cannot read '" + path + "': " + reason);
    };
    auto failErrno = [&fail](int error) { fail(std::generic_category().message(error)); };

    // Without O_NONBLOCK opening a FIFO waits for a writer.
    Descriptor const file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0)
        failErrno(errno);
    struct stat info;
    if (::fstat(file.fd, &info) != 0)
        failErrno(errno);
    if (S_ISDIR(info.st_mode))
        failErrno(EISDIR);
    if (!S_ISREG(info.st_mode))
        fail("not a regular file");

    std::string text;
    try {
        text.resize(static_cast<std::size_t>(info.st_size));
    } catch (std::exception const&) {
        fail("too large");
    }
    std::size_t got = 0;
    while (got < text.size()) {
        ssize_t const n = ::read(file.fd, &text[got], text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failErrno(errno);
        if (n == 0)
            break; // shrunk while read
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return text;
}

} // namespace My
