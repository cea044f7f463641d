#include "model/core/Event.h"

#include <cstring>

namespace Tavik {

namespace {

bool endsListChange(char const* rest)
{
    return std::strcmp(rest, "_newItem") == 0 || std::strcmp(rest, "_removedItem") == 0 ||
           std::strcmp(rest, "_movedItem") == 0 || std::strcmp(rest, "_changedItem") == 0;
}

bool startsWith(std::string const& name, char const* prefix, std::size_t length)
{
    return name.size() > length && name.compare(0, length, prefix) == 0;
}

} // namespace

EventKind::Kinds EventKind::of(std::string const& name)
{
    // Most events end in "changed" or "_changedValue"; the list events end in "Item".
    if (name == "deleting")
        return deleting;
    if (name == "cut")
        return cut;
    if (name == "inserted")
        return inserted;
    if (name == "interactionReference_changed")
        return interactionReferenceChanged;
    if (name.size() < 5 || name.compare(name.size() - 4, 4, "Item") != 0)
        return other;
    static char const objects[] = "objects";
    static char const interactions[] = "interactions";
    static char const starters[] = "objectInstanceStarters";
    if (startsWith(name, objects, sizeof objects - 1) && endsListChange(name.c_str() + sizeof objects - 1))
        return objectsList;
    if (startsWith(name, interactions, sizeof interactions - 1) &&
        endsListChange(name.c_str() + sizeof interactions - 1))
        return interactionsList;
    if (startsWith(name, starters, sizeof starters - 1) && endsListChange(name.c_str() + sizeof starters - 1))
        return std::strcmp(name.c_str() + sizeof starters - 1, "_newItem") == 0 ? startersList | starterArrival
                                                                                 : startersList;
    return other;
}

void announceSourceEvent(Linkable const& owner, std::string const& list, std::string const& reference,
                         Event const& event, int offset)
{
    std::string const& name = event.name;
    if (name.size() <= list.size() || name.compare(0, list.size(), list) != 0)
        return;
    char const* const kind = name.c_str() + list.size();
    if (std::strcmp(kind, "_newItem") == 0)
        announce(owner, reference + "_sourceNewItem", event.index + offset);
    else if (std::strcmp(kind, "_removedItem") == 0)
        announce(owner, reference + "_sourceRemovedItem", event.index + offset);
    else if (std::strcmp(kind, "_movedItem") == 0)
        announce(owner, reference + "_sourceMovedItem", event.index + offset, event.toIndex + offset);
    else if (std::strcmp(kind, "_changedItem") == 0)
        announce(owner, reference + "_sourceChangedItem", event.index + offset);
}

} // namespace Tavik
