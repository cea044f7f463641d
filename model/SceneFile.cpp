/*
 * Turns a scene into archive text and back, in memory or through a file. A load reads the text
 * twice, first into a scratch scene and then into the target, so text that fails the first reading
 * leaves the target untouched. Damaged text and file errors reach the caller as archive
 * exceptions.
 */
#include "model/SceneFile.h"

#include "model/Archive.h"
#include "model/Scene.h"
#include "model/TextInputArchive.h"

#include "foundation/Exception.h"
#include "foundation/ReadFile.h"
#include "foundation/ReplaceFile.h"

#include <locale>
#include <new>
#include <sstream>
#include <stdexcept>

namespace Tavik {

namespace {

// The text archive reads every length as an unsigned long and sizes its string
// before reading the bytes: a length beyond the text would allocate at will.
class BoundedNumGet : public std::num_get<char>
{
public:
    explicit BoundedNumGet(unsigned long limit) : limit(limit) {}

protected:
    iter_type do_get(iter_type in, iter_type end, std::ios_base& stream, std::ios_base::iostate& state,
                     unsigned long& value) const override
    {
        in = std::num_get<char>::do_get(in, end, stream, state, value);
        // For a text of 100 bytes, 100 still passes and 101 fails the stream.
        if (value > limit)
            state |= std::ios_base::failbit;
        return in;
    }

private:
    unsigned long const limit;
};

void readInto(std::string const& text, Scene& scene)
{
    std::istringstream stream(text, std::ios::in | std::ios::binary);
    // The bound must be in place before the archive reads its first number.
    boundArchiveLengths(stream, text.size());
    TextInputArchive archive(stream, 0);
    archive >> scene;
}

} // namespace

void boundArchiveLengths(std::istream& stream, unsigned long limit)
{
    // The locale owns the new facet and frees it; the stream's other facets stay as they were.
    stream.imbue(std::locale(stream.getloc(), new BoundedNumGet(limit)));
}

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
    // The whole text is made before the file is touched, so a scene that fails to serialize leaves
    // the file alone.
    std::string const text = writeSceneText(scene);
    try {
        My::replaceFile(path, [&text](std::ostream& out) {
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        });
    } catch (My::Exception const& e) {
        throwArchiveError(e.what());
    }
}

void readSceneText(std::string const& text, Scene& target)
{
    try {
        {
            // The scratch scene is gone before the target is filled.
            Scene scratch;
            readInto(text, scratch);
        }
        // The same text again, now into the target, with its announcements.
        readInto(text, target);
    } catch (boost::archive::archive_exception const&) {
        // Comes before the std::exception clause, which would otherwise catch these too and wrap
        // their message again.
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
    std::string text;
    try {
        text = My::readRegularFile(path);
    } catch (My::Exception const& e) {
        throwArchiveError(e.what());
    }
    // Outside the try block: a file that cannot be read is not reported as a damaged scene.
    readSceneText(text, target);
}

} // namespace Tavik
