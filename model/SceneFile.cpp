#include "model/SceneFile.h"

#include "model/Archive.h"
#include "model/Scene.h"

#include "foundation/Exception.h"

#include <fstream>
#include <iterator>
#include <new>
#include <sstream>
#include <stdexcept>

namespace Tavik {

namespace {

void readInto(std::string const& text, Scene& scene)
{
    std::istringstream stream(text, std::ios::in | std::ios::binary);
    boost::archive::text_iarchive archive(stream, 0);
    archive >> scene;
}

} // namespace

std::string writeSceneText(Scene const& scene)
{
    std::ostringstream stream(std::ios::out | std::ios::binary);
    {
        boost::archive::text_oarchive archive(stream, 0);
        archive << scene;
    } // the archive ends its text here, before the text is taken
    return stream.str();
}

void saveSceneFile(std::string const& path, Scene const& scene)
{
    std::string const text = writeSceneText(scene);
    std::ofstream file(path, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!file)
        throwArchiveError("Cannot open '" + path + "' for writing!");
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    if (!file)
        throwArchiveError("Cannot write '" + path + "'!");
}

void readSceneText(std::string const& text, Scene& target)
{
    try {
        {
            Scene scratch;
            readInto(text, scratch);
        }
        // The same text again, now into the target, with its announcements.
        readInto(text, target);
    } catch (boost::archive::archive_exception const&) {
        throw;
    } catch (My::Exception const& e) {
        throwArchiveError("Damaged scene: " + e.what());
    } catch (std::bad_alloc const&) {
        throwArchiveError("Damaged scene: a size is too large!");
    } catch (std::exception const& e) {
        throwArchiveError(std::string("Damaged scene: ") + e.what());
    }
}

void loadSceneFile(std::string const& path, Scene& target)
{
    std::ifstream file(path, std::ios::in | std::ios::binary);
    if (!file)
        throwArchiveError("Cannot open '" + path + "'!");
    std::string const text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        throwArchiveError("Cannot read '" + path + "'!");
    readSceneText(text, target);
}

} // namespace Tavik
