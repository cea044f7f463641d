#ifndef TAVIK_OBJECTARCHIVE_H
#define TAVIK_OBJECTARCHIVE_H

// Reading the records of an object class and its media, for the model's .cpp
// files. The library hands back whatever object an archive names by number, so
// every pointer read here is checked for its class and its place before it is
// followed.
#include "model/archive/Archive.h"
#include "model/archive/TextInputArchive.h"

#include <boost/archive/iterators/dataflow_exception.hpp>
#include <boost/serialization/binary_object.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Tavik {

template <class Archive> bool isInLoad(Archive& ar, void const* item)
{
    return ar.template get_helper<ArchiveAdoptions>().inLoad.count(item) != 0;
}

template <class Archive> bool isAdopted(Archive& ar, void const* item)
{
    return ar.template get_helper<ArchiveAdoptions>().adopted.count(item) != 0;
}

// The fixed parent of an item: the item whose record is being read around it,
// or one that an owner already holds. Anything else would be an item built for
// nothing, or one that is not there.
template <class T, class Archive> T* readEnclosingParent(Archive& ar, char const* member)
{
    T* parent = readFixedParent<T>(ar, member);
    if (!isInLoad(ar, parent) && !isAdopted(ar, parent))
        throwArchiveError(std::string("Foreign parent in '") + member + "'!");
    return parent;
}

// The same for an item that may stand alone, without parent.
template <class T, class Archive> T* readOptionalEnclosingParent(Archive& ar, char const* member)
{
    T* parent = readReference<T>(ar, member);
    if (parent && !isInLoad(ar, parent) && !isAdopted(ar, parent))
        throwArchiveError(std::string("Foreign parent in '") + member + "'!");
    return parent;
}

// Reads a block of raw bytes: a damaged block in a text is an archive error
// like any other.
template <class Archive>
void readBlock(Archive& ar, unsigned char* bytes, std::size_t size, char const* member)
{
    try {
        ar >> boost::serialization::make_binary_object(bytes, size);
    } catch (boost::archive::iterators::dataflow_exception const&) {
        throwArchiveError(std::string("Damaged block in '") + member + "'!");
    }
}

// The most a block may declare where the stream under the archive cannot be
// measured (an in-memory copy): past any picture or sound the editor makes.
constexpr std::uint64_t unmeasuredBlockLimit = std::uint64_t(1) << 30;

// Reads a block of `size` raw bytes into memory of its own. The size comes
// from the file: it is checked against the bytes left in the file before
// anything is allocated for it.
template <class Archive>
std::unique_ptr<unsigned char[]> readOwnBlock(Archive& ar, std::size_t size, char const* member)
{
    if (size == 0)
        return nullptr;
    std::uint64_t const left = archiveBytesLeft(ar, unmeasuredBlockLimit);
    if (size > left)
        throwArchiveError("Block of " + std::to_string(size) + " bytes in '" + member +
                          "' is longer than the " + std::to_string(left) + " bytes left in the file!");
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]);
    readBlock(ar, bytes.get(), size, member);
    return bytes;
}

} // namespace Tavik

#endif
