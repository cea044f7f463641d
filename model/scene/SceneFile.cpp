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
#include <memory>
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

// Takes a text as it is written, up to what a reader reads: past that it
// takes nothing more, and the write fails.
class BoundedTextBuffer : public std::streambuf
{
public:
    BoundedTextBuffer(std::uint64_t limit, bool keep) : limit(limit), keep(keep)
    {
        setp(block, block + sizeof block);
    }

    bool passedLimit() const { return passed; }
    std::string take()
    {
        sync();
        return std::move(text);
    }

protected:
    int_type overflow(int_type c) override
    {
        if (sync() != 0)
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override
    {
        std::uint64_t const pending = static_cast<std::uint64_t>(pptr() - pbase());
        if (passed || written + pending > limit) {
            passed = true;
            return -1;
        }
        if (keep)
            text.append(pbase(), static_cast<std::size_t>(pending));
        written += pending;
        setp(block, block + sizeof block);
        return 0;
    }

private:
    std::uint64_t const limit;
    bool const keep;
    bool passed = false;
    std::uint64_t written = 0;
    std::string text;
    char block[1 << 16];
};

// How many records deep the item stands in its scene's file: its own file
// counts from there.
unsigned int levelOf(Scene const&) { return 0; }
unsigned int levelOf(Object const&) { return levelInScene; }
unsigned int levelOf(Interaction const&) { return levelInScene; }

// Writes the item's file text, on a deep stack; a text past `limit` bytes is
// refused. The text is kept only when asked for.
template <class T>
std::string writeText(T const& item, char const* what, WriteLimits const& limits = {}, bool keep = true)
{
    std::string text;
    onArchiveStack([&] {
        auto buffer = std::make_unique<BoundedTextBuffer>(limits.size, keep);
        std::ostream stream(buffer.get());
        try {
            boost::archive::text_oarchive archive(stream, 0);
            archiveWriteTrail(archive).limit = limits.depth;
            archiveRecordDepth(archive) = levelOf(item);
            archiveNestingLimit(archive) = limits.actions;
            archive << item;
        } catch (boost::archive::archive_exception const&) {
            // the archive ends its text when it ends, before the text is taken
            if (!buffer->passedLimit())
                throw;
        }
        if (buffer->pubsync() != 0 || buffer->passedLimit())
            throwArchiveError(modelTextTooLarge(what, limits.size));
        text = buffer->take();
    });
    return text;
}

// Throws as a save would, as the editor's own error.
template <class T> void checkWritable(T const& item, char const* what)
{
    try {
        writeText(item, what, {}, false);
    } catch (boost::archive::archive_exception const& e) {
        throw My::Exception(e.what());
    }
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

template <class T> void readInto(std::string const& text, T& item, unsigned int nesting)
{
    onArchiveStack([&] {
        TextReadBuffer buffer(text);
        std::istream stream(&buffer);
        boundArchiveLengths(stream, text.size());
        TextInputArchive archive(stream, 0);
        archiveRecordLimit(archive) = nesting;
        archiveRecordDepth(archive) = levelOf(item);
        archive >> item;
    });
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

std::string writeSceneText(Scene const& scene, WriteLimits const& limits)
{
    return writeText(scene, "scene", limits);
}

void checkWritable(Scene const& scene) { checkWritable(scene, "scene"); }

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

void readSceneText(std::string const& text, Scene& target, unsigned int nesting)
{
    readDamaged("scene", [&] { target.readWith([&](Scene& scene) { readInto(text, scene, nesting); }); });
}

std::string modelFileTooLarge(std::uint64_t size, std::uint64_t limit)
{
    return "The file is too large: " + std::to_string(size) + " bytes, more than the " +
           std::to_string(limit) + " bytes a scene, object or interaction file may have!";
}

std::string modelTextTooLarge(std::string const& what, std::uint64_t limit)
{
    return "The " + what + " is too large to be saved: its file would pass the " + std::to_string(limit) +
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

std::string writeObjectText(Object const& object, WriteLimits const& limits)
{
    return writeText(object, "object", limits);
}

void checkWritable(Object const& object) { checkWritable(object, "object"); }

void readObjectText(std::string const& text, Object& object, unsigned int nesting)
{
    readDamaged("object", [&] { readInto(text, object, nesting); });
}

std::string writeInteractionText(Interaction const& interaction, WriteLimits const& limits)
{
    return writeText(interaction, "interaction", limits);
}

void checkWritable(Interaction const& interaction) { checkWritable(interaction, "interaction"); }

void readInteractionText(std::string const& text, Interaction& interaction, unsigned int nesting)
{
    readDamaged("interaction", [&] { readInto(text, interaction, nesting); });
}

} // namespace Tavik
