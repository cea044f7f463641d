/*
 * Builds, copies, checks, compiles and stores lists of polymorphic handles, each around one
 * interaction action. Changes go through the shared list helpers, which get the owner and the
 * member name along with the list. Compiling and saving find an action's concrete kind by
 * dynamic_cast, one kind at a time, while loading picks it from the stored tag. A load fills a
 * separate vector, which replaceInteractionActionItems can then install. InteractionActionItemList
 * binds owner, name and list once and forwards to the same functions.
 */
#include "model/core/InteractionActionList.h"

#include "model/actions/ConditionalInteractionAction.h"
#include "model/actions/VarChangeInteractionAction.h"
#include "model/archive/Archive.h"
#include "model/core/ListMember.h"
#include "runtime/ConditionalInteractionActionRunner.h"
#include "runtime/VarChangeInteractionActionRunner.h"

#include "foundation/Exception.h"
#include "foundation/String.h"

namespace Tavik {

namespace {

// The handle wraps the very action that is returned, so the caller can go on editing it in the
// list but must not delete it.
template <class Kind>
Kind* newItem(Linkable& owner, InteractionActionItems& list, std::string const& member, unsigned int index,
              Interaction const* interaction)
{
    Kind* action = new Kind(interaction);
    listAddNew<My::IPoly<InteractionAction>>(owner, list, member, index,
                                             new My::Poly<InteractionAction, Kind>(action));
    return action;
}

// Returns false and adds nothing when the action is null or not a Kind, so that the caller can try
// the next one.
template <class Kind, class KindRunner>
bool compileKind(InteractionAction const* action, InteractionRunner* interactionRunner,
                 InteractionActionRunnerItems& runners)
{
    Kind const* kind = dynamic_cast<Kind const*>(action);
    if (!kind)
        return false;
    std::unique_ptr<KindRunner> runner(kind->compile(interactionRunner));
    runners.addOwn(new My::Poly<InteractionActionRunner, KindRunner>(runner.release()));
    return true;
}

// Writes nothing unless the action is a Kind, so a failed try leaves the archive ready for the
// next. The tag goes first because loading needs it to choose the type to read.
template <class Kind, class Archive> bool saveKind(Archive& ar, InteractionAction const* action, int tag)
{
    Kind const* kind = dynamic_cast<Kind const*>(action);
    if (!kind)
        return false;
    ar << tag;
    writePointer(ar, kind);
    return true;
}

// Expects the tag to be consumed already; the pointer that saveKind wrote after it comes next.
template <class Kind, class Archive>
std::unique_ptr<My::IPoly<InteractionAction>> loadKind(Archive& ar, char const* member)
{
    std::unique_ptr<Kind> action = readOwned<Kind>(ar, member);
    return std::unique_ptr<My::IPoly<InteractionAction>>(
        new My::Poly<InteractionAction, Kind>(action.release()));
}

} // namespace

VarChangeInteractionAction* newVarChangeInteractionActionItem(Linkable& owner, InteractionActionItems& list,
                                                              std::string const& member, unsigned int index,
                                                              Interaction const* interaction)
{
    return newItem<VarChangeInteractionAction>(owner, list, member, index, interaction);
}

ConditionalInteractionAction*
newConditionalInteractionActionItem(Linkable& owner, InteractionActionItems& list, std::string const& member,
                                    unsigned int index, Interaction const* interaction)
{
    return newItem<ConditionalInteractionAction>(owner, list, member, index, interaction);
}

InteractionAction* duplicateInteractionActionItem(Linkable& owner, InteractionActionItems& list,
                                                  std::string const& member, unsigned int index)
{
    auto* copy = new My::IPoly<InteractionAction>(list[index]);
    // The copy goes right after its source: duplicating item 1 of three puts the copy at 2 and
    // moves the old item 2 to 3.
    listAddNew<My::IPoly<InteractionAction>>(owner, list, member, index + 1, copy);
    return copy->get();
}

void checkInteractionActionItems(InteractionActionItems const& list, std::string const& member)
{
    for (unsigned int i = 0; i < list.getSize(); ++i) {
        try {
            list[i].get()->check();
        } catch (My::Exception const& e) {
            // The index is zero-based, so a failure in the second action is reported at [1].
            // Exceptions of other types pass through without the position.
            throw My::Exception("<" + member + ">[" + My::toString<unsigned int>(i) + "]::" + e.what());
        }
    }
}

void compileInteractionActionItems(InteractionActionItems const& list, InteractionRunner* interactionRunner,
                                   InteractionActionRunnerItems& runners)
{
    // Only the two known kinds have runners; any other adds none.
    for (unsigned int i = 0; i < list.getSize(); ++i) {
        InteractionAction const* action = list[i].get();
        // The second kind is tried only if the first did not match, so an action adds at most one
        // runner.
        if (!compileKind<VarChangeInteractionAction, VarChangeInteractionActionRunner>(
                action, interactionRunner, runners))
            compileKind<ConditionalInteractionAction, ConditionalInteractionActionRunner>(
                action, interactionRunner, runners);
    }
}

void replaceInteractionActionItems(Linkable& owner, InteractionActionItems& list, std::string const& member,
                                   LoadedInteractionActions items)
{
    while (list.getSize() != 0)
        listRemove(owner, list, member, 0);
    // The list is empty now, so inserting at i appends and keeps the loaded order. Handles not yet
    // released stay owned by the vector.
    for (unsigned int i = 0; i < items.size(); ++i)
        listInsert(owner, list, member, i, items[i].release());
}

void copyInteractionActionItems(Linkable& owner, InteractionActionItems& list, std::string const& member,
                                InteractionActionItems const& other)
{
    // The other list must be a different one, since its items are read only after this one is
    // emptied.
    while (list.getSize() != 0)
        listRemove(owner, list, member, 0);
    for (unsigned int i = 0; i < other.getSize(); ++i)
        listInsert(owner, list, member, i, new My::IPoly<InteractionAction>(other[i]));
}

void InteractionActionItemList::remove(unsigned int index) { listRemove(owner, list, name, index); }

void InteractionActionItemList::move(unsigned int from, unsigned int to)
{
    listMove(owner, list, name, from, to);
}

My::IPoly<InteractionAction>* InteractionActionItemList::cut(unsigned int index)
{
    return listCut(owner, list, name, index);
}

void InteractionActionItemList::insert(unsigned int index, My::IPoly<InteractionAction>* item)
{
    listInsert(owner, list, name, index, item);
}

void InteractionActionItemList::reannounceChange(Linkable const* sender) const
{
    listReannounceChange(owner, list, name, sender);
}

// The owner links to the action inside the handle, so the link is broken with that; the items stay
// in the list.
void InteractionActionItemList::breakLinks()
{
    for (unsigned int i = 0; i < list.getSize(); ++i)
        owner.breakLink(list[i].get());
}

template <class Archive>
void saveInteractionActionItems(Archive& ar, InteractionActionItems const& list, InteractionActionTags tags)
{
    writeCount(ar, list.getSize());
    for (unsigned int i = 0; i < list.getSize(); ++i) {
        InteractionAction const* action = list[i].get();
        // The kind with the lower tag is tried first: {0, 1} starts with varChange, {1, 0} with
        // conditional. An action that matched both casts would get the lower tag.
        if (tags.varChange < tags.conditional) {
            if (saveKind<VarChangeInteractionAction>(ar, action, tags.varChange) ||
                saveKind<ConditionalInteractionAction>(ar, action, tags.conditional))
                continue;
        } else if (saveKind<ConditionalInteractionAction>(ar, action, tags.conditional) ||
                   saveKind<VarChangeInteractionAction>(ar, action, tags.varChange)) {
            continue;
        }
        // A count was written for this item: the record would not line up.
        throw My::Exception("Unknown interaction action kind!");
    }
}

// The tags must be the table the list was saved with: 0 means varChange in interactionActionsTags
// but conditional in branchActionsTags. If a read throws, the vector frees the handles read so
// far.
template <class Archive>
LoadedInteractionActions loadInteractionActionItems(Archive& ar, InteractionActionTags tags,
                                                    char const* member)
{
    LoadedInteractionActions items;
    unsigned int const count = readCount(ar, member);
    for (unsigned int i = 0; i < count; ++i) {
        int tag = -1;
        ar >> tag;
        if (tag == tags.varChange)
            items.push_back(loadKind<VarChangeInteractionAction>(ar, member));
        else if (tag == tags.conditional)
            items.push_back(loadKind<ConditionalInteractionAction>(ar, member));
        else
            throwArchiveError(std::string("Invalid action kind in '") + member + "'!");
    }
    return items;
}

// The template bodies are visible in this source alone, so other sources link against these
// instantiations; a further archive type needs its own pair here.
template void saveInteractionActionItems(boost::archive::text_oarchive&, InteractionActionItems const&,
                                         InteractionActionTags);
template void saveInteractionActionItems(boost::archive::binary_oarchive&, InteractionActionItems const&,
                                         InteractionActionTags);
template LoadedInteractionActions loadInteractionActionItems(boost::archive::text_iarchive&,
                                                             InteractionActionTags, char const*);
template LoadedInteractionActions loadInteractionActionItems(boost::archive::binary_iarchive&,
                                                             InteractionActionTags, char const*);

} // namespace Tavik
