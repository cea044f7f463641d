#include "model/scene/SceneFile.h"

#include "model/archive/Archive.h"
#include "model/archive/TextInputArchive.h"
#include "model/interaction/Interaction.h"
#include "model/object/Object.h"
#include "model/scene/Scene.h"

#include "foundation/Exception.h"
#include "foundation/ReadFile.h"
#include "foundation/ReplaceFile.h"

#include <locale>
#include <new>
#include <sstream>
#include <stdexcept>
#include <streambuf>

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
        if (value > limit)
            state |= std::ios_base::failbit;
        return in;
    }

private:
    unsigned long const limit;
};

template <class T> std::string writeText(T const& item)
{
    std::ostringstream stream(std::ios::out | std::ios::binary);
    {
        boost::archive::text_oarchive archive(stream, 0);
        archive << item;
    } // the archive ends its text here, before the text is taken
    return stream.str();
}

// Reads the text's own bytes: a string stream would hold a second copy of
// the whole file while the archive reads it. Nothing is ever written back.
// Positions are told and set, as block records ask for the bytes left.
class TextReadBuffer : public std::streambuf
{
public:
    explicit TextReadBuffer(std::string const& text)
    {
        char* const begin = const_cast<char*>(text.data());
        setg(begin, begin, begin + text.size());
    }

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir from, std::ios_base::openmode which) override
    {
        if (!(which & std::ios_base::in))
            return pos_type(off_type(-1));
        off_type const base = from == std::ios_base::beg   ? 0
                              : from == std::ios_base::cur ? gptr() - eback()
                                                           : egptr() - eback();
        return seekpos(pos_type(base + offset), which);
    }

    pos_type seekpos(pos_type position, std::ios_base::openmode which) override
    {
        off_type const at = off_type(position);
        if (!(which & std::ios_base::in) || at < 0 || at > egptr() - eback())
            return pos_type(off_type(-1));
        setg(eback(), eback() + at, egptr());
        return position;
    }
};

template <class T> void readInto(std::string const& text, T& item)
{
    TextReadBuffer buffer(text);
    std::istream stream(&buffer);
    boundArchiveLengths(stream, text.size());
    TextInputArchive archive(stream, 0);
    archive >> item;
}

// Every failure of a read as an archive error, so that callers handle damaged
// files in one place.
template <class Read> void readDamaged(char const* what, Read const& read)
{
    try {
        read();
    } catch (boost::archive::archive_exception const&) {
        throw;
    } catch (My::Exception const& e) {
        throwArchiveError(std::string("Damaged ") + what + ": " + e.what());
    } catch (std::bad_alloc const&) {
        throwArchiveError(std::string("Damaged ") + what + ": a size is too large!");
    } catch (std::exception const& e) {
        throwArchiveError(std::string("Damaged ") + what + ": " + e.what());
    }
}

} // namespace

void boundArchiveLengths(std::istream& stream, unsigned long limit)
{
    stream.imbue(std::locale(stream.getloc(), new BoundedNumGet(limit)));
}

std::string writeSceneText(Scene const& scene) { return writeText(scene); }

void saveSceneFile(std::string const& path, Scene const& scene)
{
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
    readDamaged("scene", [&] { target.readWith([&text](Scene& scene) { readInto(text, scene); }); });
}

std::string modelFileTooLarge(std::uint64_t size, std::uint64_t limit)
{
    return "The file is too large: " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
           " bytes a scene, object or interaction file may have!";
}

std::string readModelFile(std::string const& path, std::uint64_t limit)
{
    My::RegularFile const file(path);
    if (file.size() > limit)
        throwArchiveError(modelFileTooLarge(file.size(), limit));
    return My::readAll(file);
}

void loadSceneFile(std::string const& path, Scene& target)
{
    std::string text;
    try {
        text = readModelFile(path);
    } catch (My::Exception const& e) {
        throwArchiveError(e.what());
    }
    readSceneText(text, target);
}

std::string writeObjectText(Object const& object) { return writeText(object); }

void readObjectText(std::string const& text, Object& object)
{
    readDamaged("object", [&] { readInto(text, object); });
}

std::string writeInteractionText(Interaction const& interaction) { return writeText(interaction); }

void readInteractionText(std::string const& text, Interaction& interaction)
{
    readDamaged("interaction", [&] { readInto(text, interaction); });
}

} // namespace Tavik
