/*
 * Keeps the state that goes with each archive and builds the errors that a failed read or write
 * reports. Depth counters, limits, the write trail and the source stream are stored as helpers
 * inside the archive, so archives in use at the same time do not share them. The level guards
 * change the counters through the references returned here. When a write would go too deep, the
 * trail is turned into a message naming the animations involved. A noted source stream lets
 * readers ask how many bytes remain.
 */
#include "model/archive/Archive.h"

#include "model/actions/ConditionalAction.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/archive/TextInputArchive.h"
#include "model/core/Action.h"
#include "model/core/NameString.h"
#include "model/media/Animation.h"
#include "model/media/AnimationStep.h"
#include "model/object/Object.h"

#include "foundation/DeepStack.h"

#include <boost/archive/detail/helper_collection.hpp>

namespace Tavik {

// The library's code says only that it is some other error; the actual words are kept in the
// member, which must live as long as the pointer that what() returns.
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
    // For the member "value" the events are "value_reconstructed", "value_changed" and "changed",
    // from the most specific to the most general.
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

// Only the key's address counts, not its value. The library creates the helper on first use and
// casts what it finds to the requested type without a check, so a key must stay with one type.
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
    // Reading and writing guards share this counter, and writeAsCopy starts it above zero for an
    // item that stands deeper in its scene.
    return archive.find_helper<RecordNesting>(const_cast<char*>(&recordKey)).depth;
}

unsigned int& archiveRecordLimit(boost::archive::detail::helper_collection& archive)
{
    // Applies to reading only: WrittenLevel compares with the limit in WriteTrail, so a change to
    // one leaves the other as it was.
    return archive.find_helper<RecordNesting>(const_cast<char*>(&recordKey)).limit;
}

WriteTrail& archiveWriteTrail(boost::archive::detail::helper_collection& archive)
{
    return archive.find_helper<WriteTrail>(const_cast<char*>(&trailKey));
}

namespace {

// The animations an action names, in the order its record names them.
void addNamedAnimations(Action const& action, std::vector<Animation const*>& named)
{
    // The stored reference is used and may be null. Conditional actions are followed into both
    // branches, the if list first; other kinds of action add nothing.
    if (auto next = dynamic_cast<NextAnimationChangeAction const*>(&action)) {
        if (Animation const* animation = next->getStoredAnimationReference())
            named.push_back(animation);
    } else if (auto conditional = dynamic_cast<ConditionalAction const*>(&action)) {
        for (unsigned int i = 0; i < conditional->getIfActionsCount(); ++i)
            addNamedAnimations(*conditional->getIfActionsItem(i), named);
        for (unsigned int i = 0; i < conditional->getElseActionsCount(); ++i)
            addNamedAnimations(*conditional->getElseActionsItem(i), named);
    }
}

// The first animation that an animation's record names and that is not
// `taken`: the one whose record a writer puts next inside it.
Animation const* nextInside(Animation const& animation, std::unordered_set<void const*> const& taken)
{
    // The order of before-actions, steps and after-actions decides which animation counts as
    // first, so it has to agree with the order in which an animation's record is written.
    std::vector<Animation const*> named;
    for (unsigned int i = 0; i < animation.getBeforeEachStepActionsCount(); ++i)
        addNamedAnimations(*animation.getBeforeEachStepActionsItem(i), named);
    for (unsigned int s = 0; s < animation.getAnimationStepsCount(); ++s) {
        AnimationStep const& step = *animation.getAnimationStepsItem(s);
        for (unsigned int i = 0; i < step.getActionsCount(); ++i)
            addNamedAnimations(*step.getActionsItem(i), named);
    }
    for (unsigned int i = 0; i < animation.getAfterEachStepActionsCount(); ++i)
        addNamedAnimations(*animation.getAfterEachStepActionsItem(i), named);
    // If the actions name A, B and A again and A is taken, the result is B.
    for (Animation const* candidate : named)
        if (taken.count(candidate) == 0)
            return candidate;
    return nullptr;
}

} // namespace

void refuseTooDeepToWrite(WriteTrail const& trail, WrittenRecord const& refused)
{
    // Deep records in a scene the editor makes are animations that go on to
    // one another, each written inside the step or action that names it: the
    // user is told which object's, and the whole sequence, from the first
    // animation written to the last it goes on to. A record names animations
    // written before it (a step its own) without going deeper: each counts once.
    std::vector<Animation const*> animations;
    std::unordered_set<void const*> noted;
    auto note = [&animations, &noted](WrittenRecord const& record) {
        // A null pointer gets a trail record too, hence the test of the item. The kind is the
        // pointer's static type at the write, which makes the cast back from void valid.
        if (record.item && *record.kind == typeid(Animation) && noted.insert(record.item).second)
            animations.push_back(static_cast<Animation const*>(record.item));
    };
    for (WrittenRecord const& record : trail.records)
        note(record);
    // writePointer adds an animation to the set only after its level was granted, so a refused one
    // is found there only if it was written earlier.
    if (trail.writtenAnimations.count(refused.item) == 0)
        note(refused);
    std::string const limit = std::to_string(trail.limit);
    Object const* object = animations.empty() ? nullptr : animations.front()->getObjectFixedReference();
    // A sequence needs at least two animations and an object to name; otherwise the general
    // message is used.
    if (animations.size() < 2 || !object)
        throwArchiveError(std::string("Items nested too deeply to be ") + trail.purpose + ": at most " +
                          limit + " levels of items, each written inside the one that names it!");
    std::unordered_set<void const*> taken(trail.writtenAnimations);
    taken.insert(noted.begin(), noted.end());
    // Goes on past the refused animation to find the end of the sequence. Marking each one as
    // taken ends the loop even on a cycle: with A in the trail, B refused, B naming C and C naming
    // A, the message says 3 deep, from A to C.
    while (Animation const* next = nextInside(*animations.back(), taken)) {
        animations.push_back(next);
        taken.insert(next);
    }
    throwArchiveError("Object '" + object->getName()->get() + "' cannot be " + trail.purpose +
                      ": its animations go on to one another " + std::to_string(animations.size()) +
                      " deep, from '" + animations.front()->getName()->get() + "' to '" +
                      animations.back()->getName()->get() +
                      "', each written inside the one before it, and a file holds items at most " + limit +
                      " levels deep!");
}

void noteArchiveSource(boost::archive::detail::helper_collection& archive, std::istream& stream)
{
    if (!stream)
        return;
    // Measuring the length moves the stream, so position and state flags are put back afterwards.
    // The flags are cleared before seeking back because a failed seek to the end would otherwise
    // block it.
    std::ios::iostate const state = stream.rdstate();
    std::streampos const here = stream.tellg();
    if (here == std::streampos(-1))
        return;
    stream.seekg(0, std::ios::end);
    std::streampos const end = stream.tellg();
    stream.clear();
    stream.seekg(here);
    stream.clear(state);
    // A stream that cannot tell its end is not noted, and archiveBytesLeft then answers with the
    // caller's `unknown`.
    if (end == std::streampos(-1) || end < here)
        return;
    // Only the address is kept, so the stream must outlive the queries. The end is measured once;
    // bytes appended later do not count.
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
    // A position that cannot be read or lies past the noted end counts as nothing left. With the
    // end at 100 and the position at 40, the result is 60.
    if (here == std::streampos(-1) || std::streamoff(here) > source.end)
        return 0;
    return static_cast<std::uint64_t>(source.end - std::streamoff(here));
}

} // namespace Tavik
