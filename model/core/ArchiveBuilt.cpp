#include "model/core/ArchiveBuilt.h"

#include <boost/archive/detail/helper_collection.hpp>

#include <unordered_map>

namespace Tavik {

namespace {

struct ArchiveBuiltObjects
{
    ArchiveBuiltObjects() = default;
    ArchiveBuiltObjects(ArchiveBuiltObjects const&) = delete;
    ArchiveBuiltObjects& operator=(ArchiveBuiltObjects const&) = delete;

    ~ArchiveBuiltObjects()
    {
        if (!failed)
            return;
        // Nobody owns these. One may own others only when it took them, which
        // forgot them here, so nothing is freed twice.
        for (auto const& entry : objects)
            entry.second(entry.first);
    }

    std::unordered_map<void*, void (*)(void*)> objects;
    bool failed = false;
};

// Helpers are found by key; this one must not share the default key.
char const builtKey = 0;

ArchiveBuiltObjects& builtObjects(boost::archive::detail::helper_collection& archive)
{
    return archive.find_helper<ArchiveBuiltObjects>(const_cast<char*>(&builtKey));
}

} // namespace

void noteArchiveBuilt(boost::archive::detail::helper_collection& archive, void* object,
                      void (*destroy)(void*))
{
    builtObjects(archive).objects[object] = destroy;
}

bool isArchiveBuilt(boost::archive::detail::helper_collection& archive, void const* object)
{
    return builtObjects(archive).objects.count(const_cast<void*>(object)) != 0;
}

bool forgetArchiveBuilt(boost::archive::detail::helper_collection& archive, void const* object)
{
    return builtObjects(archive).objects.erase(const_cast<void*>(object)) != 0;
}

void noteArchiveFailed(boost::archive::detail::helper_collection& archive)
{
    builtObjects(archive).failed = true;
}

void noteArchiveReferenced(boost::archive::detail::helper_collection&, void*, void (*)(void*)) {}

} // namespace Tavik
