#include "model/ArchiveBuilt.h"

#include <boost/archive/detail/helper_collection.hpp>

#include <unordered_set>

namespace Tavik {

namespace {

struct ArchiveBuiltObjects
{
    std::unordered_set<void const*> objects;
};

// Helpers are found by key; this one must not share the default key.
char const builtKey = 0;

ArchiveBuiltObjects& builtObjects(boost::archive::detail::helper_collection& archive)
{
    return archive.find_helper<ArchiveBuiltObjects>(const_cast<char*>(&builtKey));
}

} // namespace

void noteArchiveBuilt(boost::archive::detail::helper_collection& archive, void const* object)
{
    builtObjects(archive).objects.insert(object);
}

bool forgetArchiveBuilt(boost::archive::detail::helper_collection& archive, void const* object)
{
    return builtObjects(archive).objects.erase(object) != 0;
}

} // namespace Tavik
