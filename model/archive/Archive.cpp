#include "model/archive/Archive.h"

#include "model/archive/TextInputArchive.h"

#include <boost/archive/detail/helper_collection.hpp>

namespace Tavik {

ArchiveError::ArchiveError(std::string message)
    : boost::archive::archive_exception(boost::archive::archive_exception::other_exception),
      message(std::move(message))
{}

char const* ArchiveError::what() const noexcept { return message.c_str(); }

void throwArchiveError(std::string const& message) { throw ArchiveError(message); }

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
};

struct RecordNesting
{
    unsigned int depth = 0;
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

ArchiveSource& sourceOf(boost::archive::detail::helper_collection& archive)
{
    return archive.find_helper<ArchiveSource>(const_cast<char*>(&sourceKey));
}

} // namespace

unsigned int& archiveNestingDepth(boost::archive::detail::helper_collection& archive)
{
    return archive.find_helper<ArchiveNesting>(const_cast<char*>(&nestingKey)).depth;
}

unsigned int& archiveRecordDepth(boost::archive::detail::helper_collection& archive)
{
    return archive.find_helper<RecordNesting>(const_cast<char*>(&recordKey)).depth;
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
