/*
 * Checks that replacing a file either puts the complete new text in place or leaves the folder as
 * it was. The tests pass a writer function to replaceFile, then compare the content, the
 * permission bits and the list of folder entries, which would reveal a leftover temporary file.
 * Failures are provoked in the writer, by a size limit, by a full file system and by folder
 * permissions, and the message is compared as well.
 */
#include "foundation/ReplaceFile.h"

#include "foundation/Exception.h"
#include "tests/foundation/FullFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include <sys/stat.h>

using TavikTest::folderEntries;
using TavikTest::readFile;
using TavikTest::writeFile;

namespace {

using Strings = std::vector<std::string>;

std::function<void(std::ostream&)> writing(std::string const& text)
{
    // The text is captured by value, so the function stays usable after the argument, often a
    // temporary, is gone.
    return [text](std::ostream& out) { out << text; };
}

mode_t modeOf(std::string const& path)
{
    struct stat info = {};
    ::stat(path.c_str(), &info);
    // Keeps the permission bits with set-user, set-group and sticky, and drops the file type that
    // st_mode also carries.
    return info.st_mode & 07777;
}

// The message of the My::Exception that `run` throws, or "" when it throws none.
template <class F> std::string failureOf(F const& run)
{
    // Only My::Exception becomes a message; other exceptions pass on to the test.
    try {
        run();
    } catch (My::Exception const& e) {
        return e.what();
    }
    return "";
}

TEST(ReplaceFile, WritesANewFileWithNothingBesideIt)
{
    TavikTest::ScratchFolder folder;
    std::string const text(200000, 'x'); // more than one buffer
    My::replaceFile(folder.file("new.tva"), writing(text));
    EXPECT_EQ(readFile(folder.file("new.tva")), text);
    EXPECT_EQ(folderEntries(folder.path), Strings{"new.tva"});
    // umask can be read only by setting it, so it is set to 0 and put back by the next call. With
    // a mask of 022 the new file must have mode 0644.
    mode_t const mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(modeOf(folder.file("new.tva")), 0666 & ~mask);
}

TEST(ReplaceFile, ReplacesTheOldFileKeepingItsPermissions)
{
    TavikTest::ScratchFolder folder;
    writeFile(folder.file("scene.tva"), std::string(5000, 'o'));
    ::chmod(folder.file("scene.tva").c_str(), 0640);
    My::replaceFile(folder.file("scene.tva"), writing("new"));
    EXPECT_EQ(readFile(folder.file("scene.tva")), "new");
    // The common mask of 022 would give 0644 to a new file, so 0640 shows that the old mode was
    // carried over.
    EXPECT_EQ(modeOf(folder.file("scene.tva")), 0640u);
    EXPECT_EQ(folderEntries(folder.path), Strings{"scene.tva"});
}

TEST(ReplaceFile, ThroughALinkReplacesItsTarget)
{
    TavikTest::ScratchFolder folder;
    std::filesystem::create_directory(folder.file("real"));
    writeFile(folder.file("real/scene.tva"), "old");
    std::filesystem::create_symlink("real/scene.tva", folder.file("link.tva"));
    // The link must remain a link: putting the new file at the link's own path would leave the
    // real file with its old text.
    My::replaceFile(folder.file("link.tva"), writing("new"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.tva")));
    EXPECT_EQ(readFile(folder.file("real/scene.tva")), "new");
    EXPECT_EQ(folderEntries(folder.file("real")), Strings{"scene.tva"});
}

struct FailingWrite
{
    char const* what;
    std::function<void(std::ostream&)> write;
    // For the other cases this is the end of the message, after the path.
    std::string message; // "" when the writer's own exception passes
};

// Every failure leaves the old file as it was, or no file where there was
// none, and no temporary file beside it.
TEST(ReplaceFile, FailuresKeepTheOldFileAndLeaveNothingBehind)
{
    std::string const large(300000, 'n');
    FailingWrite const cases[] = {
        {"the writer throws",
         [](std::ostream& out) {
             out << "half";
             throw std::runtime_error("writer failed");
         },
         ""},
        {"the writer fails the stream",
         [](std::ostream& out) {
             out << "half";
             // The writer returns normally here, so the failure can be noticed only from the state
             // of the stream.
             out.setstate(std::ios::badbit);
         },
         "the text could not be written"},
        {"the disk refuses more bytes",
         [&large](std::ostream& out) {
             // The limit object lives only inside this function, so the flush makes the stream
             // write while it still exists. 300000 bytes are well above the 65536 allowed.
             TavikTest::FileSizeLimit limit(64 * 1024);
             out << large << std::flush;
         },
         "File too large"},
    };
    for (FailingWrite const& c : cases) {
        // Both starting states are tried, since a failed save must neither damage an old file nor
        // create a new one.
        for (bool const existed : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (existed ? ", old file" : ", new file"));
            TavikTest::ScratchFolder folder;
            std::string const path = folder.file("scene.tva");
            std::string const old(10000, 'o');
            if (existed)
                writeFile(path, old);
            try {
                My::replaceFile(path, c.write);
                ADD_FAILURE() << "no failure";
            } catch (My::Exception const& e) {
                EXPECT_EQ(e.what(), "Cannot write '" + path + "': " + c.message);
            } catch (std::runtime_error const& e) {
                // The writer's own exception is right only for the case that declares an empty
                // message.
                EXPECT_TRUE(c.message.empty()) << e.what();
            }
            EXPECT_EQ(folderEntries(folder.path), existed ? Strings{"scene.tva"} : Strings{});
            if (existed) {
                EXPECT_EQ(readFile(path), old);
            }
        }
    }
}

TEST(ReplaceFile, FullFileSystemKeepsTheOldFile)
{
    TavikTest::SmallFileSystem disk;
    if (!disk.mounted)
        GTEST_SKIP() << disk.reason;
    std::string const path = disk.file("scene.tva");
    // The old file takes 56 KiB and fill() uses up the rest, so the 60 KiB of new text find no
    // room beside it.
    std::string const old(56 * 1024, 'o');
    writeFile(path, old);
    disk.fill();
    EXPECT_EQ(failureOf([&] { My::replaceFile(path, writing(std::string(60 * 1024, 'n'))); }),
              "Cannot write '" + path + "': No space left on device");
    EXPECT_EQ(readFile(path), old);
    Strings entries = folderEntries(disk.folder.path);
    // Sorted so that the comparison does not depend on the order in which the folder is listed.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (Strings{"filler", "scene.tva"}));

    // Room again: the same call now succeeds.
    std::filesystem::remove(disk.file("filler"));
    My::replaceFile(path, writing(std::string(60 * 1024, 'n')));
    EXPECT_EQ(readFile(path), std::string(60 * 1024, 'n'));
}

// A folder that takes no new file cannot hold the temporary file: the save is
// refused and the file, though writable, is left as it was.
TEST(ReplaceFile, FolderThatRefusesNewFilesRefusesTheSave)
{
    TavikTest::ScratchFolder scratch;
    std::string const folder = scratch.file("shared");
    std::filesystem::create_directory(folder);
    std::string const path = folder + "/scene.tva";
    writeFile(path, "old");
    ::chmod(path.c_str(), 0666);
    ::chmod(folder.c_str(), 0555);
    ::chmod(scratch.path.c_str(), 0755);
    // Root passes permission bits: act as nobody for the write.
    bool const asRoot = ::geteuid() == 0;
    if (asRoot) {
        // An assertion, because going on as root would ignore the folder's mode and the save would
        // succeed. The scratch folder was opened to 0755 so that this user can reach the path.
        ASSERT_EQ(::seteuid(65534), 0);
    }
    // The result is only stored here. The checks follow once the user and the folder's mode are
    // restored, so a failed check cannot leave the process under the other user.
    std::string const failure = failureOf([&] { My::replaceFile(path, writing("new")); });
    if (asRoot) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(failure, "Cannot write '" + path + "': cannot create a file in its folder (Permission denied)");
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(folderEntries(folder), Strings{"scene.tva"});
}

TEST(ReplaceFile, RefusesWhatIsNoRegularFile)
{
    TavikTest::ScratchFolder folder;
    std::filesystem::create_directory(folder.file("scene.tva"));
    // Three different reasons are told apart: the path is a folder, its parent folder is missing,
    // or it is a device. The last check shows that none of the attempts added an entry.
    EXPECT_EQ(failureOf([&] { My::replaceFile(folder.file("scene.tva"), writing("new")); }),
              "Cannot write '" + folder.file("scene.tva") + "': Is a directory");
    EXPECT_EQ(failureOf([&] { My::replaceFile(folder.file("missing/scene.tva"), writing("new")); }),
              "Cannot write '" + folder.file("missing/scene.tva") +
                  "': cannot create a file in its folder (No such file or directory)");
    EXPECT_EQ(failureOf([&] { My::replaceFile("/dev/null", writing("new")); }),
              "Cannot write '/dev/null': not a regular file");
    EXPECT_EQ(folderEntries(folder.path), Strings{"scene.tva"});
}

} // namespace
