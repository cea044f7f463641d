/*
 * Writes, reads and compiles lists of actions whose concrete kind is known only at run time.
 * Saving finds the kind by dynamic_cast and turns it into a tag; loading turns the tag back into a
 * kind and reads the pointer as that type, so tagOf and kindOf must stay exact inverses. Loaded
 * handles are returned in a vector, which leaves it to the caller to put them into a model list.
 */
#include "model/core/ActionList.h"

#include "model/actions/ConditionalAction.h"
#include "model/actions/DestroyAction.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/archive/Archive.h"

#include <string>

namespace Tavik {

namespace {

// The values double as the tags stored for ObjectList, so reordering them or inserting one in the
// middle changes the meaning of saved files.
enum Kind
{
    VarChange,
    NextAnimationChange,
    Conditional,
    Destroy
};

int tagOf(Kind kind, ActionKindTags tags)
{
    if (tags == ActionKindTags::ObjectList)
        return kind;
    // Indexed by Kind: Conditional is 2 and gets tag 0, VarChange is 0 and gets tag 1. Destroy is
    // 3 in both numberings.
    static int const conditionalTags[] = {1, 2, 0, 3};
    return conditionalTags[kind];
}

bool kindOf(int tag, ActionKindTags tags, Kind* kind)
{
    // The tag comes from the archive, so its range is tested before it serves as an enum value or
    // array index. On failure *kind stays untouched.
    if (tag < 0 || tag > 3)
        return false;
    if (tags == ActionKindTags::ObjectList) {
        *kind = static_cast<Kind>(tag);
    } else {
        // Indexed by tag, the reverse of conditionalTags: NextAnimationChange (1) is saved there
        // as 2, and entry 2 here gives it back.
        static Kind const conditionalKinds[] = {Conditional, VarChange, NextAnimationChange, Destroy};
        *kind = conditionalKinds[tag];
    }
    return true;
}

template <class Archive, class T> void saveTagged(Archive& ar, int tag, T const* action)
{
    ar << tag;
    // The pointer goes out under its concrete type T, because loadKind reads it back as that same
    // type.
    writePointer(ar, action);
}

template <class T, class Archive> My::IPoly<Action>* loadKind(Archive& ar, char const* member)
{
    std::unique_ptr<T> action = readOwned<T>(ar, member);
    return new My::Poly<Action, T>(action.release());
}

} // namespace

template <class Archive>
void saveActionList(Archive& ar, My::List<My::IPoly<Action>> const& list, ActionKindTags tags)
{
    writeCount(ar, list.getSize());
    for (unsigned int i = 0; i < list.getSize(); ++i) {
        Action const* action = list[i].get();
        // The tests follow the order of the object lists' tags.
        if (auto varChange = dynamic_cast<VarChangeAction const*>(action))
            saveTagged(ar, tagOf(VarChange, tags), varChange);
        else if (auto next = dynamic_cast<NextAnimationChangeAction const*>(action))
            saveTagged(ar, tagOf(NextAnimationChange, tags), next);
        else if (auto conditional = dynamic_cast<ConditionalAction const*>(action))
            saveTagged(ar, tagOf(Conditional, tags), conditional);
        else if (auto destroy = dynamic_cast<DestroyAction const*>(action))
            saveTagged(ar, tagOf(Destroy, tags), destroy);
        else
            throwArchiveError("Unknown action kind!");
    }
}

template <class Archive> ActionItems loadActionList(Archive& ar, ActionKindTags tags, char const* member)
{
    ActionItems items;
    unsigned int const count = readCount(ar, member);
    for (unsigned int i = 0; i < count; ++i) {
        // Starts outside the valid range, so a tag that the read leaves unset is refused by
        // kindOf.
        int tag = -1;
        ar >> tag;
        Kind kind = VarChange;
        if (!kindOf(tag, tags, &kind))
            throwArchiveError("Invalid action kind " + std::to_string(tag) + " in '" + member + "'!");
        My::IPoly<Action>* item = nullptr;
        switch (kind) {
        case VarChange:
            item = loadKind<VarChangeAction>(ar, member);
            break;
        case NextAnimationChange:
            item = loadKind<NextAnimationChangeAction>(ar, member);
            break;
        case Conditional:
            item = loadKind<ConditionalAction>(ar, member);
            break;
        case Destroy:
            item = loadKind<DestroyAction>(ar, member);
            break;
        }
        // The vector owns each handle from here on, so an error in a later item frees the ones
        // already read.
        items.emplace_back(item);
    }
    return items;
}

My::IPoly<ActionRunner>* compileAction(Action const* action, ObjectRunner* objectRunner)
{
    // Each branch works with the concrete runner type, since the handle is built as a Poly of
    // exactly that type. The unique_ptr holds the runner until the handle takes it.
    if (auto varChange = dynamic_cast<VarChangeAction const*>(action)) {
        std::unique_ptr<VarChangeActionRunner> runner(varChange->compile(objectRunner));
        return new My::Poly<ActionRunner, VarChangeActionRunner>(runner.release());
    }
    if (auto next = dynamic_cast<NextAnimationChangeAction const*>(action)) {
        std::unique_ptr<NextAnimationChangeActionRunner> runner(next->compile(objectRunner));
        return new My::Poly<ActionRunner, NextAnimationChangeActionRunner>(runner.release());
    }
    if (auto conditional = dynamic_cast<ConditionalAction const*>(action)) {
        std::unique_ptr<ConditionalActionRunner> runner(conditional->compile(objectRunner));
        return new My::Poly<ActionRunner, ConditionalActionRunner>(runner.release());
    }
    auto destroy = dynamic_cast<DestroyAction const*>(action);
    std::unique_ptr<DestroyActionRunner> runner(destroy->compile(objectRunner));
    return new My::Poly<ActionRunner, DestroyActionRunner>(runner.release());
}

// The templates are defined only in this .cpp, so an archive type used by other sources needs its
// instantiation here.
template void saveActionList(boost::archive::text_oarchive&, My::List<My::IPoly<Action>> const&,
                             ActionKindTags);
template void saveActionList(boost::archive::binary_oarchive&, My::List<My::IPoly<Action>> const&,
                             ActionKindTags);
template ActionItems loadActionList(boost::archive::text_iarchive&, ActionKindTags, char const*);
template ActionItems loadActionList(boost::archive::binary_iarchive&, ActionKindTags, char const*);

} // namespace Tavik
