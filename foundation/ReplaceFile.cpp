#include "foundation/ReplaceFile.h"

#include "foundation/Exception.h"

#include <cerrno>
#include <filesystem>
#include <random>
#include <streambuf>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace My {

namespace {

std::string describe(int error) { return std::generic_category().message(error); }

// An output buffer straight onto a file descriptor that keeps the first
// failed write's error, so that a full disk is told as such.
class DescriptorBuffer : public std::streambuf
{
public:
    explicit DescriptorBuffer(int fd) : fd(fd), buffer(1 << 16) { reset(); }

    int getError() const { return error; }

protected:
    int_type overflow(int_type c) override
    {
        if (!drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return drain() ? 0 : -1; }

private:
    void reset() { setp(buffer.data(), buffer.data() + buffer.size()); }

    bool drain()
    {
        char const* from = pbase();
        char const* const end = pptr();
        reset();
        while (!error && from < end) {
            ssize_t const written = ::write(fd, from, static_cast<std::size_t>(end - from));
            if (written > 0)
                from += written;
            else if (written < 0 && errno != EINTR)
                error = errno;
            else if (written == 0)
                error = EIO;
        }
        return !error;
    }

    int const fd;
    std::vector<char> buffer;
    int error = 0;
};

// The file being written; removed unless it has been renamed into place.
class TemporaryFile
{
public:
    TemporaryFile(std::filesystem::path const& folder, std::string const& name)
    {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string const tag = std::to_string(random() % 1000000000u);
            path = (folder / ("." + name.substr(0, 200) + "." + tag + ".tmp")).string();
            // The umask gives a new file its usual permissions.
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0 || errno != EEXIST)
                break;
        }
        if (fd < 0) {
            error = errno;
            path.clear();
        }
    }
    ~TemporaryFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!path.empty())
            ::unlink(path.c_str());
    }
    TemporaryFile(TemporaryFile const&) = delete;
    TemporaryFile& operator=(TemporaryFile const&) = delete;

    // Closes the descriptor; answers the error, 0 when it closed cleanly.
    int close()
    {
        int const result = ::close(fd);
        fd = -1;
        return result == 0 ? 0 : errno;
    }
    void kept() { path.clear(); }

    std::string path;
    int fd = -1;
    int error = 0;
};

void syncFolder(std::filesystem::path const& folder)
{
    int const fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // The new file is in place already: a folder that cannot be synced only
    // makes the rename less durable, it does not undo it.
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void replaceFile(std::string const& path, std::function<void(std::ostream&)> const& write)
{
    namespace fs = std::filesystem;
    auto fail = [&path](std::string const& reason) {
        throw Exception("Cannot write '" + path + "': " + reason);
    };

    // Saving through a link updates the file it points to, as writing in place did.
    fs::path target = path;
    std::error_code ignored;
    if (fs::is_symlink(fs::symlink_status(target, ignored))) {
        fs::path const resolved = fs::canonical(target, ignored);
        if (!resolved.empty())
            target = resolved;
    }
    struct stat old;
    bool const replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing) {
        if (!S_ISREG(old.st_mode))
            fail(S_ISDIR(old.st_mode) ? describe(EISDIR) : "not a regular file");
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            fail(describe(errno));
    }
    fs::path const folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    TemporaryFile temporary(folder, target.filename().string());
    if (temporary.fd < 0)
        fail("cannot create a file in its folder (" + describe(temporary.error) + ")");
    if (replacing) {
        if (::fchmod(temporary.fd, old.st_mode & 07777) != 0)
            fail(describe(errno));
        // Keeps owner and group where allowed; a file of another user becomes its writer's.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            static_cast<void>(::fchown(temporary.fd, old.st_uid, old.st_gid) == 0);
    }

    DescriptorBuffer buffer(temporary.fd);
    {
        std::ostream out(&buffer);
        write(out);
        out.flush();
        if (buffer.getError())
            fail(describe(buffer.getError()));
        if (!out)
            fail("the text could not be written");
    }
    if (::fsync(temporary.fd) != 0)
        fail(describe(errno));
    if (int const error = temporary.close())
        fail(describe(error));
    if (::rename(temporary.path.c_str(), target.c_str()) != 0)
        fail(describe(errno));
    temporary.kept();
    syncFolder(folder);
}

} // namespace My
