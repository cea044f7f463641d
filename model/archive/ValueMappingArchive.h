#ifndef TAVIK_VALUEMAPPINGARCHIVE_H
#define TAVIK_VALUEMAPPINGARCHIVE_H

// Archive form of a value mapping, for the model's .cpp files: the count of the
// current keys, then per key its pointer and its stored value or null.
#include "model/archive/Archive.h"
#include "model/core/ValueMapping.h"

#include <memory>
#include <utility>
#include <vector>

namespace Tavik {

// A reference or key read from an archive must name an item that the archive
// has already given to an owner; anything else would be an orphan.
template <class T, class Archive> void requireOwnedTarget(Archive& ar, T* target, char const* member)
{
    if (!target)
        return;
    requireClass(target, member);
    ArchiveAdoptions& adoptions = ar.template get_helper<ArchiveAdoptions>();
    if (adoptions.adopted.count(target) == 0)
        throwArchiveError(std::string("Unknown item in '") + member + "'!");
}

template <class Archive, class Key, class Value>
void saveMapping(Archive& ar, ValueMapping<Key, Value> const& mapping, My::List<Key*> const& keys)
{
    writeCount(ar, keys.getSize());
    for (unsigned int i = 0; i < keys.getSize(); ++i) {
        Key const* key = keys[i];
        Value const* value = mapping.findStored(keys[i]);
        writePointer(ar, key);
        writePointer(ar, value);
    }
}

template <class Key, class Value> using ReadPairs = std::vector<std::pair<Key*, std::unique_ptr<Value>>>;

// Reads the pairs; the caller hands them to the mapping once everything it
// reads has been read.
template <class Key, class Value, class Archive>
ReadPairs<Key, Value> readMapping(Archive& ar, char const* member)
{
    unsigned int const count = readCount(ar, member);
    ReadPairs<Key, Value> read;
    for (unsigned int i = 0; i < count; ++i) {
        Key* key = readReference<Key>(ar, member);
        if (!key)
            throwArchiveError(std::string("Missing key in '") + member + "'!");
        requireOwnedTarget(ar, key, member);
        Value* value = readReference<Value>(ar, member);
        if (!value)
            continue;
        markAdopted(ar, value, member);
        read.emplace_back(key, std::unique_ptr<Value>(value));
    }
    return read;
}

} // namespace Tavik

#endif
