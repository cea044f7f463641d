/*
 * Keeps a record inside each archive of the objects it built through pointers, so that a failed
 * load can destroy those without an owner. An object enters once it is constructed, may be marked
 * as referenced, and leaves when it is forgotten. The record is a Boost helper of the archive, so
 * its destructor does the clean-up when the archive goes.
 */
#include "model/ArchiveBuilt.h"

#include <boost/archive/detail/helper_collection.hpp>

#include <unordered_map>
#include <unordered_set>

namespace Tavik {

namespace {

struct ArchiveBuiltObjects
{
    ArchiveBuiltObjects() = default;
    // A copy would destroy the same objects a second time.
    ArchiveBuiltObjects(ArchiveBuiltObjects const&) = delete;
    ArchiveBuiltObjects& operator=(ArchiveBuiltObjects const&) = delete;

    ~ArchiveBuiltObjects()
    {
        if (!failed)
            return;
        // Nobody owns these: their owner's record was never read.
        for (auto const& entry : referenced)
            if (objects.erase(entry.first) != 0)
                entry.second(entry.first);
    }

    // Built, and not yet taken by an owner or destroyed.
    std::unordered_set<void const*> objects;
    // The function stored with each address knows the type that the void pointer has lost.
    std::unordered_map<void*, void (*)(void*)> referenced;
    bool failed = false;
};

// Helpers are found by key; this one must not share the default key.
char const builtKey = 0;

ArchiveBuiltObjects& builtObjects(boost::archive::detail::helper_collection& archive)
{
    // The first call for an archive creates the record; later calls find the same one.
    return archive.find_helper<ArchiveBuiltObjects>(const_cast<char*>(&builtKey));
}

} // namespace

void noteArchiveBuilt(boost::archive::detail::helper_collection& archive, void const* object)
{
    ArchiveBuiltObjects& built = builtObjects(archive);
    built.objects.insert(object);
    // The address may have been used before by an object that is gone.
    built.referenced.erase(const_cast<void*>(object));
}

bool isArchiveBuilt(boost::archive::detail::helper_collection& archive, void const* object)
{
    return builtObjects(archive).objects.count(object) != 0;
}

bool forgetArchiveBuilt(boost::archive::detail::helper_collection& archive, void const* object)
{
    ArchiveBuiltObjects& built = builtObjects(archive);
    built.referenced.erase(const_cast<void*>(object));
    return built.objects.erase(object) != 0;
}

void noteArchiveReferenced(boost::archive::detail::helper_collection& archive, void* object,
                           void (*destroy)(void*))
{
    ArchiveBuiltObjects& built = builtObjects(archive);
    // An object no longer in the set has an owner to free it, so it is not recorded.
    if (built.objects.count(object) != 0)
        built.referenced.emplace(object, destroy);
}

void noteArchiveFailed(boost::archive::detail::helper_collection& archive)
{
    builtObjects(archive).failed = true;
}

} // namespace Tavik
