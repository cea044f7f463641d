// Two ways to make a file write fail part-way, as on a full disk.
#ifndef TAVIK_TESTS_FULLFILESYSTEM_H
#define TAVIK_TESTS_FULLFILESYSTEM_H

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace TavikTest {

inline std::string readFile(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(std::string const& path, std::string const& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file of `size` zero bytes that takes no room on the disk.
inline void writeSparseFile(std::string const& path, std::uintmax_t size)
{
    writeFile(path, "");
    std::filesystem::resize_file(path, size);
}

// The names in a folder, to see that nothing was left behind.
inline std::vector<std::string> folderEntries(std::string const& folder)
{
    std::vector<std::string> names;
    for (auto const& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// A fresh folder under the temporary directory, removed with its content.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavik-files-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string file(std::string const& name) const { return path + "/" + name; }

    std::string path;
};

// A 128 KiB tmpfs on a scratch folder while it lives. Mounting needs root
// (CAP_SYS_ADMIN): check `mounted` and skip the test with `reason` otherwise.
class SmallFileSystem
{
public:
    SmallFileSystem()
    {
        if (::mount("tmpfs", folder.path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=128k") == 0)
            mounted = true;
        else
            reason = "cannot mount a tmpfs here (" + std::string(std::strerror(errno)) + ")";
    }
    ~SmallFileSystem()
    {
        if (mounted)
            ::umount2(folder.path.c_str(), MNT_DETACH);
    }
    std::string file(std::string const& name) const { return folder.file(name); }

    // Takes every free block with a file named "filler".
    void fill() const
    {
        int const fd = ::open(file("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char> const block(4096, 'f');
        while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
        }
        // The last block may have been taken in part: fill it byte by byte.
        while (fd >= 0 && ::write(fd, block.data(), 1) > 0) {
        }
        if (fd >= 0)
            ::close(fd);
    }

    ScratchFolder folder;
    bool mounted = false;
    std::string reason;
};

// While it lives no file of this process may grow past `bytes`: a write
// beyond fails with EFBIG, as a write to a full disk fails. Needs no privileges.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN); // else the write kills the process
        ::getrlimit(RLIMIT_FSIZE, &previous);
        rlimit const limit = {bytes, previous.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(FileSizeLimit const&) = delete;
    FileSizeLimit& operator=(FileSizeLimit const&) = delete;

private:
    rlimit previous = {};
    void (*previousHandler)(int) = nullptr;
};

} // namespace TavikTest

#endif
