/*
 * Opens a path, accepts it only if the descriptor turns out to be a regular file, and reads it
 * whole. The type check runs on the open descriptor, not on the path, so what was checked is what
 * gets read. Failures end in failOn, which builds the one message form.
 */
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

[[noreturn]] void failOn(std::string const& path, std::string const& reason)
{
    throw Exception("Cannot read '" + path + "': " + reason);
}

std::string reasonOf(int error) { return std::generic_category().message(error); }

} // namespace

RegularFile::RegularFile(std::string const& path) : name(path)
{
    // Without O_NONBLOCK opening a FIFO waits for a writer.
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        failOn(path, reasonOf(errno));
    struct stat info;
    // Keeps errno before the close below can overwrite it; info is looked at only when fstat
    // succeeded.
    int const error = ::fstat(fd, &info) != 0       ? errno
                      : S_ISDIR(info.st_mode)        ? EISDIR
                                                     : 0;
    if (error == 0 && S_ISREG(info.st_mode)) {
        bytes = static_cast<std::uint64_t>(info.st_size);
        return;
    }
    ::close(fd);
    // A destructor does not run when its constructor throws, hence the close by hand just before.
    failOn(path, error != 0 ? reasonOf(error) : std::string("not a regular file"));
}

RegularFile::~RegularFile() { ::close(fd); }

void RegularFile::fail(std::string const& reason) const { failOn(name, reason); }

std::string readRegularFile(std::string const& path, std::uint64_t maxSize)
{
    RegularFile const file(path);
    if (file.size() > maxSize)
        file.fail("too large");
    return readAll(file);
}

std::string readAll(RegularFile const& file)
{
    std::string text;
    // A size the string cannot hold or memory cannot supply becomes an ordinary read error.
    try {
        text.resize(static_cast<std::size_t>(file.size()));
    } catch (std::exception const&) {
        file.fail("too large");
    }
    std::size_t got = 0;
    while (got < text.size()) {
        ssize_t const n = ::read(file.descriptor(), &text[got], text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            file.fail(reasonOf(errno));
        if (n == 0)
            break; // shrunk while read
        got += static_cast<std::size_t>(n);
    }
    // Drops the zero bytes left at the end when the file shrank.
    text.resize(got);
    return text;
}

} // namespace My
