/*
 * Checks that reading a regular file returns its exact bytes, that a size limit is kept, and that
 * other kinds of path fail with a message naming the path and the reason. Each test builds its
 * files in a ScratchFolder of its own.
 */
#include "foundation/ReadFile.h"

#include "foundation/Exception.h"
#include "tests/foundation/FullFileSystem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Returns the error message, or "read" when the call succeeds, a text that no expected message
// equals.
std::string failureOf(std::string const& path)
{
    try {
        My::readRegularFile(path);
    } catch (My::Exception const& e) {
        return e.what();
    }
    return "read";
}

TEST(ReadFile, ReadsEveryByteOfARegularFileOrALinkToIt)
{
    TavikTest::ScratchFolder folder;
    std::string bytes(100000, 'a');
    // A zero byte and 0xff would show a reader that stops at a terminator or mistakes a byte for
    // the end of the file.
    bytes[10] = '\0';
    bytes[20] = '\xff';
    TavikTest::writeFile(folder.file("scene.tva"), bytes);
    TavikTest::writeFile(folder.file("empty"), "");
    std::filesystem::create_symlink("scene.tva", folder.file("link"));
    EXPECT_EQ(My::readRegularFile(folder.file("scene.tva")), bytes);
    EXPECT_EQ(My::readRegularFile(folder.file("link")), bytes);
    EXPECT_EQ(My::readRegularFile(folder.file("empty")), "");
}

TEST(ReadFile, AFileLargerThanAskedIsNotRead)
{
    TavikTest::ScratchFolder folder;
    TavikTest::writeFile(folder.file("picture"), std::string(100, 'p'));
    // The limit is inclusive: 100 bytes pass with a limit of 100 and are refused with 99.
    EXPECT_EQ(My::readRegularFile(folder.file("picture"), 100).size(), 100u);
    try {
        My::readRegularFile(folder.file("picture"), 99);
        ADD_FAILURE() << "read";
    } catch (My::Exception const& e) {
        EXPECT_EQ(e.what(), "Cannot read '" + folder.file("picture") + "': too large");
    }
}

// What is no regular file is refused at once: a FIFO without a writer would
// block the open, a device would read without end.
TEST(ReadFile, RefusesWhatIsNoRegularFile)
{
    TavikTest::ScratchFolder folder;
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", folder.file("zero"));
    std::filesystem::create_directory(folder.file("folder"));
    struct Case
    {
        std::string path;
        std::string reason;
    } const cases[] = {
        {folder.file("fifo"), "not a regular file"},
        {folder.file("zero"), "not a regular file"},
        {folder.file("folder"), "Is a directory"},
        {folder.file("missing"), "No such file or directory"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(failureOf(c.path), "Cannot read '" + c.path + "': " + c.reason);
}

} // namespace
