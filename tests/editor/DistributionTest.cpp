// A distribution unpacked into an empty folder plays with what it carries,
// and a failed one leaves nothing behind and an older zip as it was.

#include "editor/scene/Distribution.h"

#include "foundation/Exception.h"
#include "model/scene/Scene.h"
#include "model/scene/SceneFile.h"

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A folder of its own for each use, removed with its content by the destructor, also when an
// ASSERT leaves the test early.
class TempDir
{
public:
    TempDir()
    {
        // mkdtemp writes the chosen name over the six X characters, so the pattern has to be a
        // writable string.
        std::string pattern = (fs::temp_directory_path() / "tavik-dist-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir()
    {
        // With an error code remove_all reports failure without throwing; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string file(std::string const& name) const { return (path / name).string(); }
    fs::path path;
};

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as empty
// text.
std::string readAll(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeAll(std::string const& path, std::string const& text)
{
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the next call reads it.
    std::ofstream(path, std::ios::binary) << text;
}

struct Entry
{
    std::string name;
    int mode;
    std::string content;
};

std::vector<Entry> zipEntries(std::string const& path)
{
    // The zip stream reads through this one, so the file must be declared first and destroyed
    // last.
    wxFFileInputStream file(path, "rb");
    wxZipInputStream zip(file);
    std::vector<Entry> entries;
    // GetNextEntry hands over ownership of the entry and returns null after the last one, which
    // ends the loop.
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
        std::string content;
        char block[65536];
        while (zip.Read(block, sizeof block).LastRead() > 0)
            content.append(block, zip.LastRead());
        entries.push_back({entry->GetName().utf8_string(), entry->GetMode(), content});
    }
    return entries;
}

// Returns only what the command prints to standard output; its exit status is dropped when pclose
// runs as the deleter.
std::string run(std::string const& command)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char block[4096];
    while (size_t n = fread(block, 1, sizeof block, pipe.get()))
        out.append(block, n);
    return out;
}

// Empty lines are dropped, so a blank line in the library list does not count as a name.
std::vector<std::string> lines(std::string const& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            out.push_back(line);
    return out;
}

class Distribution : public ::testing::Test
{
protected:
    void SetUp() override { Tavik::loadSceneFile(TAVIK_SOURCE_DIR "/examples/bounce/bounce.tva", scene); }

    // Declared before the scene, so the toolkit is initialised first and shut down after the scene
    // is gone.
    wxInitializer toolkit;
    Tavik::Scene scene;
    // writeDistribution takes the folder that contains utils, not utils itself.
    std::string const editorFolder = fs::path(TAVIK_UTILS_DIR).parent_path().string();
};

TEST_F(Distribution, UnpackedIntoAnEmptyFolderThePlayerRunsOnWhatTheZipCarries)
{
    TempDir out;
    std::string const zip = out.file("dist.zip");
    Tavik::writeDistribution(scene, zip, editorFolder);

    std::vector<std::string> const libraries = lines(readAll(std::string(TAVIK_UTILS_DIR) + "/libraries"));
    // A missing list also reads as empty, and the checks below would then pass over no libraries.
    ASSERT_FALSE(libraries.empty());
    std::vector<Entry> const entries = zipEntries(zip);
    // The two extra entries are the player, first, and the scene, last. With 3 libraries there are
    // 5 entries, the libraries at 1 to 3.
    ASSERT_EQ(entries.size(), libraries.size() + 2);
    EXPECT_EQ(entries.front().name, "run");
    // The mode is octal. Unzipping restores the execute bits, without which ./run could not start.
    EXPECT_EQ(entries.front().mode, 0755);
    EXPECT_EQ(entries.front().content, readAll(std::string(TAVIK_UTILS_DIR) + "/Tavik2DRunner"));
    for (size_t i = 0; i < libraries.size(); ++i)
        EXPECT_EQ(entries[i + 1].name, libraries[i]);
    EXPECT_EQ(entries.back().name, "data");
    EXPECT_EQ(entries.back().content, Tavik::writeSceneText(scene));

    fs::path const folder = out.path / "game";
    ASSERT_EQ(std::system(("unzip -q " + zip + " -d " + folder.string()).c_str()), 0);
    // Every carried library is the one beside the player, found without any library path.
    std::map<std::string, fs::path> found;
    for (std::string const& line :
         lines(run("cd " + folder.string() + " && env -u LD_LIBRARY_PATH ldd ./run"))) {
        std::istringstream words(line);
        std::string name, arrow, path;
        // An absolute path from ldd replaces folder in the join, a relative one is resolved
        // against it. Links are resolved on both sides of the later comparison, as the temporary
        // folder may itself be reached through one.
        if (words >> name >> arrow >> path && arrow == "=>")
            found[name] = fs::weakly_canonical(folder / path).parent_path();
    }
    for (std::string const& library : libraries)
        EXPECT_EQ(found[library], fs::canonical(folder)) << library << " is not taken from the folder";
    // It starts and plays until stopped: exit status 124 is the timeout's.
    int const status =
        std::system(("cd " + folder.string() +
                     " && env -u LD_LIBRARY_PATH ALSOFT_DRIVERS=null timeout 5 ./run >/dev/null 2>&1")
                        .c_str());
    // system returns a wait status, not the exit code: 124 arrives as 31744, which is 124 * 256.
    EXPECT_EQ(WEXITSTATUS(status), 124);
}

TEST_F(Distribution, AMissingSourceNamesItselfAndLeavesTheOlderZipAsItWas)
{
    TempDir editor;
    fs::create_directory(editor.path / "utils");
    TempDir out;
    std::string const zip = out.file("dist.zip");
    writeAll(zip, "an older distribution");

    // Turns the outcome into text, so that an unexpected success shows up as "no failure" in a
    // comparison. Other exception types pass through and fail the test.
    auto failure = [&](std::string const& target) {
        try {
            Tavik::writeDistribution(scene, target, editor.path.string());
        } catch (My::Exception const& e) {
            return e.what();
        }
        return std::string("no failure");
    };
    // utils is still empty, so the player is the first source found missing.
    EXPECT_EQ(failure(zip), "Failed to load 'Tavik2DRunner' file!");
    EXPECT_EQ(readAll(zip), "an older distribution");

    writeAll(editor.file("utils/Tavik2DRunner"), "player");
    // Now the player and the list exist but the listed library does not, so the failure comes at a
    // later source.
    writeAll(editor.file("utils/libraries"), "libGLU.so.1\n");
    EXPECT_EQ(failure(zip), "Failed to load 'libGLU.so.1' file!");
    EXPECT_EQ(readAll(zip), "an older distribution");
    // With no older zip to preserve, the failed attempt must leave the folder empty.
    fs::remove(zip);
    EXPECT_EQ(failure(zip), "Failed to load 'libGLU.so.1' file!");
    // A default constructed iterator is the end, so equality means no entry at all, including a
    // temporary file under another name.
    EXPECT_EQ(fs::directory_iterator(out.path), fs::directory_iterator()) << "a partial zip remained";

    // The library is still missing, yet the error is about the zip: creating the target fails
    // before that source is reported.
    EXPECT_EQ(failure(out.file("no-such-folder/dist.zip")), "Failed to create the zip file!");
}

} // namespace
