#ifndef TAVIK_ARCHIVE_H
#define TAVIK_ARCHIVE_H

// Archive support for the model's .cpp files only: it pulls in the four
// archive classes. Files are input: everything read is validated here before a
// model item takes it over.
#include "model/archive/ActionNesting.h"
#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"

#include "foundation/Owner.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>
#include <vector>

namespace Tavik {

class Animation;

// An archive that save did not write. Derived from the library's exception so
// that every caller handles damaged files in one place.
class ArchiveError : public boost::archive::archive_exception
{
public:
    explicit ArchiveError(std::string message);
    char const* what() const noexcept override;

private:
    std::string message;
};

[[noreturn]] void throwArchiveError(std::string const& message);

// Every read, write and copy through an archive goes as deep as the items
// nest: it runs here, on a deep stack (foundation/DeepStack.h), which holds
// maxItemNesting levels with room to spare. A deep stack refused by the
// system is an archive error like any other.
void onArchiveStack(std::function<void()> const& work);

// The library hands back an object read before for any pointer that names its
// number, whatever the pointer's class: a damaged archive could make one kind
// of item pass for another. Every model item derives from the link base alone,
// so the base sits at the item's own address: the real class is read through
// it, without trusting (or even converting) the pointer's class.
template <class T> void requireClass(T const* item, char const* member)
{
    Linkable const* any = static_cast<Linkable const*>(static_cast<void const*>(item));
    if (any && typeid(*any) != typeid(T))
        throwArchiveError(std::string("Wrong kind of item in '") + member + "'!");
}

// Items that a load has taken over, per input archive. A damaged archive can
// name one tracked object in two owning places; adopting it twice would free it
// twice.
struct ArchiveAdoptions
{
    std::unordered_set<void const*> adopted;
    // Items whose own record is being read: a damaged archive can name one as
    // its own member, which would make it own itself.
    std::unordered_set<void const*> inLoad;
};

template <class Archive> void markAdopted(Archive& ar, void const* item, char const* member)
{
    ArchiveAdoptions& adoptions = ar.template get_helper<ArchiveAdoptions>();
    if (adoptions.inLoad.count(item) != 0)
        throwArchiveError(std::string("Item inside itself in '") + member + "'!");
    if (!adoptions.adopted.insert(item).second)
        throwArchiveError(std::string("Item adopted twice in '") + member + "'!");
    // From now on its owner frees it.
    forgetArchiveBuilt(ar, item);
}

// Keeps an item marked while its own record is read.
template <class Archive> class LoadingItem
{
public:
    LoadingItem(Archive& ar, void const* item)
        : inLoad(ar.template get_helper<ArchiveAdoptions>().inLoad), item(item)
    {
        inLoad.insert(item);
    }
    ~LoadingItem() { inLoad.erase(item); }
    LoadingItem(LoadingItem const&) = delete;
    LoadingItem& operator=(LoadingItem const&) = delete;

private:
    std::unordered_set<void const*>& inLoad;
    void const* item;
};

// How many conditional actions enclose the record being read or written, per
// archive, and how many may: maxActionNesting, unless a test writes past it.
unsigned int& archiveNestingDepth(boost::archive::detail::helper_collection& archive);
unsigned int& archiveNestingLimit(boost::archive::detail::helper_collection& archive);

// One level deeper for as long as it is held; a level past `limit` is
// refused before the reading goes any deeper.
class DepthLevel
{
public:
    DepthLevel(unsigned int& depth, unsigned int limit, std::string (*tooDeep)(unsigned int)) : depth(depth)
    {
        if (depth >= limit)
            throwArchiveError(tooDeep(limit));
        ++depth;
    }
    ~DepthLevel() { --depth; }
    DepthLevel(DepthLevel const&) = delete;
    DepthLevel& operator=(DepthLevel const&) = delete;

private:
    unsigned int& depth;
};

// Held while a conditional action's record is read or written: a tree deeper
// than maxActionNesting is refused.
template <class Archive> class NestingLevel : public DepthLevel
{
public:
    explicit NestingLevel(Archive& ar)
        : DepthLevel(archiveNestingDepth(ar), archiveNestingLimit(ar), actionsNestedTooDeeply)
    {}
};

// How many pointer records enclose the one being read or written, per
// archive.
unsigned int& archiveRecordDepth(boost::archive::detail::helper_collection& archive);
// How deep a reader follows them: maxItemNesting, unless a test tries the
// boundary with a smaller limit.
unsigned int& archiveRecordLimit(boost::archive::detail::helper_collection& archive);

// Held while a pointer is read: an item not read before is read right there,
// inside the record that names it. A file whose records go deeper than
// maxItemNesting is refused before the stack goes any deeper.
template <class Archive> class RecordLevel : public DepthLevel
{
public:
    explicit RecordLevel(Archive& ar)
        : DepthLevel(archiveRecordDepth(ar), archiveRecordLimit(ar), itemsNestedTooDeeply)
    {}
};

// Every pointer of the model is read here, and only here.
template <class T, class Archive> T* readPointer(Archive& ar)
{
    RecordLevel<Archive> level(ar);
    T* item = nullptr;
    ar >> item;
    return item;
}

// A record that a write is inside, outermost first.
struct WrittenRecord
{
    void const* item;
    std::type_info const* kind;
};

// The records around the one being written, per output archive, and how
// deep they may go: maxItemNesting, what every reader reads.
struct WriteTrail
{
    std::vector<WrittenRecord> records;
    unsigned int limit = maxItemNesting;
    // What the write is for, as a refusal says it: "saved" or "copied".
    char const* purpose = "saved";
    // Animations whose records the archive holds: a sequence refused goes on
    // past them no further.
    std::unordered_set<void const*> writtenAnimations;
};
WriteTrail& archiveWriteTrail(boost::archive::detail::helper_collection& archive);

// The refusal of a write that would go deeper than a reader reads: it names
// what goes too deep, from the records around the one refused.
[[noreturn]] void refuseTooDeepToWrite(WriteTrail const& trail, WrittenRecord const& refused);

// Held while a pointer is written. A writer meets items in the order a reader
// does and writes an item's record where the reader reads it, so the writer
// counts exactly as RecordLevel does and refuses what no reader would take.
template <class Archive> class WrittenLevel
{
public:
    WrittenLevel(Archive& ar, WrittenRecord record)
        : depth(archiveRecordDepth(ar)), trail(archiveWriteTrail(ar))
    {
        if (depth >= trail.limit)
            refuseTooDeepToWrite(trail, record);
        trail.records.push_back(record);
        ++depth;
    }
    ~WrittenLevel()
    {
        trail.records.pop_back();
        --depth;
    }
    WrittenLevel(WrittenLevel const&) = delete;
    WrittenLevel& operator=(WrittenLevel const&) = delete;

private:
    unsigned int& depth;
    WriteTrail& trail;
};

// Every pointer of the model is written here, and only here: at the places
// where readPointer reads it.
template <class Archive, class T> void writePointer(Archive& ar, T* item)
{
    WrittenLevel<Archive> level(ar, WrittenRecord{item, &typeid(T)});
    if constexpr (std::is_same_v<std::remove_const_t<T>, Animation>)
        archiveWriteTrail(ar).writtenAnimations.insert(item);
    ar << item;
}

// Objects and interactions stand one record deep in a scene's file, in its
// lists. Their own files and copies count their records from there, so that
// whatever those take saves in the scene too.
constexpr unsigned int levelInScene = 1;

// Readies the writing archive of a copy of an item that stands `level`
// records deep in its scene's file: the copy is refused where a save would
// be, and says so. Its reading archive starts at `level` too.
template <class Archive> void writeAsCopy(Archive& out, unsigned int level)
{
    archiveWriteTrail(out).purpose = "copied";
    archiveRecordDepth(out) = level;
}

// An item's own trees of conditional actions count their levels afresh: the
// limit holds per tree, as the editor builds them, also where a tree names an
// animation whose record comes inside it.
template <class Archive> class OwnActionTrees
{
public:
    explicit OwnActionTrees(Archive& ar) : depth(archiveNestingDepth(ar)), outer(depth) { depth = 0; }
    ~OwnActionTrees() { depth = outer; }
    OwnActionTrees(OwnActionTrees const&) = delete;
    OwnActionTrees& operator=(OwnActionTrees const&) = delete;

private:
    unsigned int& depth;
    unsigned int const outer;
};

// Reads a pointer to an item that the reader will own: it must be present and
// not owned elsewhere. The caller owns the result.
template <class T, class Archive> std::unique_ptr<T> readOwned(Archive& ar, char const* member)
{
    T* item = readPointer<T>(ar);
    if (!item)
        throwArchiveError(std::string("Missing item in '") + member + "'!");
    requireClass(item, member);
    markAdopted(ar, item, member);
    return std::unique_ptr<T>(item);
}

// Reads a reference to an item that a list owns. The list may come later in
// the archive (an action before the animations it names), so the target need
// not have an owner yet; if the load fails before one takes it, it is freed
// with the archive (see noteArchiveFailed).
template <class T, class Archive> T* readReference(Archive& ar, char const* member)
{
    T* item = readPointer<T>(ar);
    requireClass(item, member);
    return item;
}

// Reads the fixed parent of an item: it must be present.
template <class T, class Archive> T* readFixedParent(Archive& ar, char const* member)
{
    T* parent = readPointer<T>(ar);
    if (!parent)
        throwArchiveError(std::string("Missing parent in '") + member + "'!");
    requireClass(parent, member);
    return parent;
}

template <class Archive> unsigned int readCount(Archive& ar, char const* member)
{
    int count = 0;
    ar >> count;
    if (count < 0)
        throwArchiveError(std::string("Negative count in '") + member + "'!");
    return static_cast<unsigned int>(count);
}

template <class Archive> void writeCount(Archive& ar, unsigned int count)
{
    int const n = static_cast<int>(count);
    ar << n;
}

// Puts a member read from an archive in place of the owned one: the link moves
// to the new member before the old one dies, so the owner does not hear its end.
template <class T> void replaceOwned(Linkable& owner, My::Owner<T>& holder, std::unique_ptr<T> fresh)
{
    owner.replaceLink(holder.get(), fresh.get());
    delete holder.let();
    holder.set(fresh.release());
}

// Announces the three events of a replaced member.
void announceReconstructed(Linkable const& owner, std::string const& member);

} // namespace Tavik

#define TAVIK_ARCHIVE_INSTANTIATE(Class)                                                                     \
    template void Class::save<boost::archive::text_oarchive>(boost::archive::text_oarchive&, unsigned int)   \
        const;                                                                                               \
    template void Class::save<boost::archive::binary_oarchive>(boost::archive::binary_oarchive&,             \
                                                               unsigned int) const;                          \
    template void Class::load<boost::archive::text_iarchive>(boost::archive::text_iarchive&, unsigned int);  \
    template void Class::load<boost::archive::binary_iarchive>(boost::archive::binary_iarchive&,             \
                                                               unsigned int);

#endif
