#include "model/archive/Archive.h"

#include "model/archive/TextInputArchive.h"
#include "model/core/NameString.h"
#include "model/media/Animation.h"
#include "model/object/Object.h"

#include "foundation/DeepStack.h"

#include <boost/archive/detail/helper_collection.hpp>

namespace Tavik {

ArchiveError::ArchiveError(std::string message)
    : boost::archive::archive_exception(boost::archive::archive_exception::other_exception),
      message(std::move(message))
{}

char const* ArchiveError::what() const noexcept { return message.c_str(); }

void throwArchiveError(std::string const& message) { throw ArchiveError(message); }

void onArchiveStack(std::function<void()> const& work)
{
    try {
        My::onDeepStack(work);
    } catch (My::DeepStackRefused const& e) {
        throwArchiveError(e.what());
    }
}

void announceReconstructed(Linkable const& owner, std::string const& member)
{
    announceJoined(owner, member, "_reconstructed");
    announceJoined(owner, member, "_changed");
    announce(owner, "changed");
}

namespace {

struct ArchiveNesting
{
    unsigned int depth = 0;
    unsigned int limit = maxActionNesting;
};

struct RecordNesting
{
    unsigned int depth = 0;
    unsigned int limit = maxItemNesting;
};

struct ArchiveSource
{
    std::istream* stream = nullptr;
    std::streamoff end = -1;
};

// Helpers are found by key; each needs its own, not the default one.
char const nestingKey = 0;
char const recordKey = 0;
char const sourceKey = 0;
char const trailKey = 0;

ArchiveSource& sourceOf(boost::archive::detail::helper_collection& archive)
{
    return archive.find_helper<ArchiveSource>(const_cast<char*>(&sourceKey));
}

} // namespace

unsigned int& archiveNestingDepth(boost::archive::detail::helper_collection& archive)
{
    return archive.find_helper<ArchiveNesting>(const_cast<char*>(&nestingKey)).depth;
}

unsigned int& archiveNestingLimit(boost::archive::detail::helper_collection& archive)
{
    return archive.find_helper<ArchiveNesting>(const_cast<char*>(&nestingKey)).limit;
}

unsigned int& archiveRecordDepth(boost::archive::detail::helper_collection& archive)
{
    return archive.find_helper<RecordNesting>(const_cast<char*>(&recordKey)).depth;
}

unsigned int& archiveRecordLimit(boost::archive::detail::helper_collection& archive)
{
    return archive.find_helper<RecordNesting>(const_cast<char*>(&recordKey)).limit;
}

WriteTrail& archiveWriteTrail(boost::archive::detail::helper_collection& archive)
{
    return archive.find_helper<WriteTrail>(const_cast<char*>(&trailKey));
}

void refuseTooDeepToWrite(WriteTrail const& trail, WrittenRecord const& refused)
{
    // Deep records in a scene the editor makes are animations that go on to
    // one another, each written inside the step or action that names it: the
    // user is told which object's, from where to where.
    std::vector<Animation const*> animations;
    auto note = [&animations](WrittenRecord const& record) {
        if (record.item && *record.kind == typeid(Animation))
            animations.push_back(static_cast<Animation const*>(record.item));
    };
    for (WrittenRecord const& record : trail.records)
        note(record);
    note(refused);
    std::string const limit = std::to_string(trail.limit);
    Object const* object = animations.empty() ? nullptr : animations.front()->getObjectFixedReference();
    if (animations.size() < 2 || !object)
        throwArchiveError("Items nested too deeply to be saved: at most " + limit +
                          " levels of items, each written inside the one that names it!");
    throwArchiveError("Object '" + object->getName()->get() +
                      "' cannot be saved: its animations go on to one " + "another " +
                      std::to_string(animations.size()) + " deep, from '" +
                      animations.front()->getName()->get() + "' to '" + animations.back()->getName()->get() +
                      "', each written inside the one before it, and a file holds items at most " + limit +
                      " levels deep!");
}

void noteArchiveSource(boost::archive::detail::helper_collection& archive, std::istream& stream)
{
    if (!stream)
        return;
    std::ios::iostate const state = stream.rdstate();
    std::streampos const here = stream.tellg();
    if (here == std::streampos(-1))
        return;
    stream.seekg(0, std::ios::end);
    std::streampos const end = stream.tellg();
    stream.clear();
    stream.seekg(here);
    stream.clear(state);
    if (end == std::streampos(-1) || end < here)
        return;
    ArchiveSource& source = sourceOf(archive);
    source.stream = &stream;
    source.end = end;
}

std::uint64_t archiveBytesLeft(boost::archive::detail::helper_collection& archive, std::uint64_t unknown)
{
    ArchiveSource const& source = sourceOf(archive);
    if (!source.stream)
        return unknown;
    std::streampos const here = source.stream->tellg();
    if (here == std::streampos(-1) || std::streamoff(here) > source.end)
        return 0;
    return static_cast<std::uint64_t>(source.end - std::streamoff(here));
}

} // namespace Tavik
