#ifndef TAVIK_EVENT_H
#define TAVIK_EVENT_H

#include "foundation/Linkable.h"

#include <string>

namespace Tavik {

// What a model item announces to its links: a name and up to two positions.
class Event
{
public:
    Event(std::string name, int index, int toIndex) : name(std::move(name)), index(index), toIndex(toIndex) {}

    std::string name;
    int index;
    int toIndex;
};

using Linkable = My::Linkable<Event>;

inline void announce(Linkable const& who, std::string const& name, int index = -1, int toIndex = -1)
{
    who.notify(Event(name, index, toIndex));
}

// Passes a change of the list that a reference chooses from ("<list>_newItem",
// "_removedItem", "_movedItem", "_changedItem") on as the reference's own
// "<reference>_sourceNewItem", ... event. Positions move by `offset` where
// the choices start with built-in entries.
void announceSourceEvent(Linkable const& owner, std::string const& list, std::string const& reference,
                         Event const& event, int offset = 0);

} // namespace Tavik

#endif
