#ifndef TAVIK_INTERACTIONACTIONLIST_H
#define TAVIK_INTERACTIONACTIONLIST_H

// The interaction action lists (of an interaction and of the branches of a
// conditional interaction action): the per-kind factories, duplicate, check,
// compile and their archive form. The two containers number the two kinds in
// opposite orders, so every archive operation takes the table of its list.

#include "model/core/Event.h"
#include "model/core/InteractionAction.h"

#include "foundation/List.h"
#include "foundation/Poly.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavik {

class ConditionalInteractionAction;
class Interaction;
class InteractionActionRunner;
class InteractionRunner;
class VarChangeInteractionAction;

using InteractionActionItems = My::List<My::IPoly<InteractionAction>>;
using InteractionActionRunnerItems = My::List<My::IPoly<InteractionActionRunner>>;
using LoadedInteractionActions = std::vector<std::unique_ptr<My::IPoly<InteractionAction>>>;

// The kind tags of one list.
struct InteractionActionTags
{
    int varChange;
    int conditional;
};
// The tags of an interaction's own list.
constexpr InteractionActionTags interactionActionsTags{0, 1};
// The tags of the branches of a conditional interaction action.
constexpr InteractionActionTags branchActionsTags{1, 0};

VarChangeInteractionAction* newVarChangeInteractionActionItem(Linkable& owner, InteractionActionItems& list,
                                                              std::string const& member, unsigned int index,
                                                              Interaction const* interaction);
ConditionalInteractionAction*
newConditionalInteractionActionItem(Linkable& owner, InteractionActionItems& list, std::string const& member,
                                    unsigned int index, Interaction const* interaction);
InteractionAction* duplicateInteractionActionItem(Linkable& owner, InteractionActionItems& list,
                                                  std::string const& member, unsigned int index);

// Throws "<member>[i]::" followed by the first failing action's message.
void checkInteractionActionItems(InteractionActionItems const& list, std::string const& member);
void compileInteractionActionItems(InteractionActionItems const& list, InteractionRunner* interactionRunner,
                                   InteractionActionRunnerItems& runners);

// Empties the list through its remove operation, then inserts the items.
void replaceInteractionActionItems(Linkable& owner, InteractionActionItems& list, std::string const& member,
                                   LoadedInteractionActions items);
// Empties the list, then inserts copies of the other list's items.
void copyInteractionActionItems(Linkable& owner, InteractionActionItems& list, std::string const& member,
                                InteractionActionItems const& other);

template <class Archive>
void saveInteractionActionItems(Archive& ar, InteractionActionItems const& list, InteractionActionTags tags);
// Reads a whole list before anything is changed; the caller installs it.
template <class Archive>
LoadedInteractionActions loadInteractionActionItems(Archive& ar, InteractionActionTags tags,
                                                    char const* member);

// An interaction action list member: the list of action handles and the
// operations that the owner forwards under its own names, each announcing as
// ListMember.h says. The factories take the interaction the new action
// belongs to.
class InteractionActionItemList
{
public:
    InteractionActionItemList(Linkable& owner, char const* member) : owner(owner), name(member) {}
    InteractionActionItemList(InteractionActionItemList const&) = delete;
    InteractionActionItemList& operator=(InteractionActionItemList const&) = delete;

    char const* member() const { return name; }
    InteractionActionItems& items() { return list; }
    InteractionActionItems const& items() const { return list; }

    unsigned int count() const { return list.getSize(); }
    InteractionAction* item(unsigned int index) const { return list[index].get(); }
    VarChangeInteractionAction* newVarChange(unsigned int index, Interaction const* interaction)
    {
        return newVarChangeInteractionActionItem(owner, list, name, index, interaction);
    }
    ConditionalInteractionAction* newConditional(unsigned int index, Interaction const* interaction)
    {
        return newConditionalInteractionActionItem(owner, list, name, index, interaction);
    }
    void remove(unsigned int index);
    void move(unsigned int from, unsigned int to);
    My::IPoly<InteractionAction>* cut(unsigned int index);
    void insert(unsigned int index, My::IPoly<InteractionAction>* item);
    InteractionAction* duplicate(unsigned int index)
    {
        return duplicateInteractionActionItem(owner, list, name, index);
    }

    void reannounceChange(Linkable const* sender) const;
    void breakLinks();
    void replaceWith(LoadedInteractionActions items)
    {
        replaceInteractionActionItems(owner, list, name, std::move(items));
    }
    void copyFrom(InteractionActionItemList const& other)
    {
        copyInteractionActionItems(owner, list, name, other.list);
    }

private:
    Linkable& owner;
    char const* name;
    InteractionActionItems list;
};

} // namespace Tavik

#endif
