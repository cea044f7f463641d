/*
 * Packs the player, its libraries and the scene's text into one zip, written straight into the
 * file being replaced. The scene text is made before the target is touched; then replaceFile lends
 * a std::ostream, OutputOn presents it as a wx stream and the zip writer runs on top. A failure
 * found on the way travels as Worded and reaches the caller unchanged, while other errors of that
 * stage are worded by whether the writer was entered.
 */
#include "editor/scene/Distribution.h"

#include "foundation/Exception.h"
#include "foundation/ReplaceFile.h"
#include "model/scene/SceneFile.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/stdpaths.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <fstream>
#include <vector>

namespace Tavik {

namespace {

std::string const playerName = "Tavik2DRunner";

// A failure inside the writer, already worded for the user; anything else
// failed at the target itself.
struct Worded : My::Exception
{
    using My::Exception::Exception;
};

// The zip writer's output on the stream of the file being replaced.
class OutputOn : public wxOutputStream
{
public:
    explicit OutputOn(std::ostream& out) : out(out) {}

protected:
    size_t OnSysWrite(void const* buffer, size_t size) override
    {
        out.write(static_cast<char const*>(buffer), static_cast<std::streamsize>(size));
        if (out)
            return size;
        // The zip writer sees only wx's error code and count, so the stream's failure is
        // translated; a failed write counts as nothing written.
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }

private:
    std::ostream& out;
};

// One name a line, in file order, blank lines skipped; an empty list is valid.
std::vector<std::string> listedLibraries(std::string const& utils)
{
    std::ifstream list(utils + "/libraries");
    if (!list)
        throw Worded("Failed to load 'libraries' file!");
    std::vector<std::string> names;
    for (std::string name; std::getline(list, name);)
        if (!name.empty())
            names.push_back(name);
    return names;
}

void beginEntry(wxZipOutputStream& zip, std::string const& name, int mode)
{
    // PutNextEntry takes ownership of the entry, so it is not deleted here, even on failure.
    auto* entry = new wxZipEntry(wxString::FromUTF8(name), wxDateTime::Now());
    // Unix attributes, so that "run" is still a program once unpacked.
    entry->SetSystemMadeBy(wxZIP_SYSTEM_UNIX);
    entry->SetMode(mode);
    if (!zip.PutNextEntry(entry))
        throw Worded("Failed to write the zip file!");
}

// Opens the source before beginning the entry; sourceName serves only the messages.
void copyEntry(wxZipOutputStream& zip, std::string const& entryName, std::string const& source,
               std::string const& sourceName, int mode)
{
    wxFFileInputStream in(wxString::FromUTF8(source), "rb");
    if (!in.IsOk())
        throw Worded("Failed to load '" + sourceName + "' file!");
    beginEntry(zip, entryName, mode);
    zip.Write(in);
    // End of file is the normal end of the copy; other codes mean the source could not be read
    // through.
    if (in.GetLastError() != wxSTREAM_EOF && in.GetLastError() != wxSTREAM_NO_ERROR)
        throw Worded("Failed to load '" + sourceName + "' file!");
    if (!zip.IsOk())
        throw Worded("Failed to write the zip file!");
}

} // namespace

std::string programFolder()
{
    wxFileName const program(wxStandardPaths::Get().GetExecutablePath());
    return program.GetPath(wxPATH_GET_VOLUME).utf8_string();
}

void writeDistribution(Scene const& scene, std::string const& target, std::string const& editorFolder)
{
    // The scene's text first: a scene that cannot be written makes no file.
    std::string data;
    try {
        data = writeSceneText(scene);
    } catch (std::exception const& e) {
        throw My::Exception(std::string("Failed to include the scene data in the zip file! \nDetail: ") +
                            e.what());
    }
    std::string const utils = editorFolder + "/utils";
    // Set once replaceFile calls the writer: it separates a target that could not be opened from a
    // later failure.
    bool created = false;
    try {
        My::replaceFile(target, [&](std::ostream& out) {
            created = true;
            OutputOn stream(out);
            wxZipOutputStream zip(stream, -1, wxConvLocal);
            copyEntry(zip, "run", utils + "/" + playerName, playerName, 0755);
            for (std::string const& library : listedLibraries(utils))
                copyEntry(zip, library, utils + "/" + library, library, 0644);
            beginEntry(zip, "data", 0644);
            wxMemoryInputStream scene(data.data(), data.size());
            zip.Write(scene);
            // Close writes the zip's directory, so success is known only after it.
            if (!zip.Close() || !out)
                throw Worded("Failed to write the zip file!");
        });
    } catch (Worded const&) {
        // Must come before the base class, or the message would be wrapped a second time.
        throw;
    } catch (My::Exception const& e) {
        if (!created)
            throw My::Exception("Failed to create the zip file!");
        throw My::Exception("Failed to write the zip file!\nDetail: " + e.what()); // a full disk, say
    }
}

} // namespace Tavik
