#ifndef TAVIK_EVENT_H
#define TAVIK_EVENT_H

#include "foundation/Linkable.h"

#include <string>

namespace Tavik {

// What a model item announces to its links: a name and up to two positions.
// Every link gets its own copy; the copies share the one name, which no
// receiver can change, so that a copy costs no allocation.
class Event
{
    // The name with the count of copies that share it. The model and its
    // notifications live on one thread.
    struct Text
    {
        explicit Text(std::string text) : text(std::move(text)) {}
        std::string text;
        unsigned int users = 1;
    };
    Text* shared;

public:
    Event(std::string name, int index, int toIndex)
        : shared(new Text(std::move(name))), name(shared->text), index(index), toIndex(toIndex)
    {
    }
    Event(Event const& other) : shared(other.shared), name(shared->text), index(other.index), toIndex(other.toIndex)
    {
        ++shared->users;
    }
    Event& operator=(Event const&) = delete;
    ~Event()
    {
        if (--shared->users == 0)
            delete shared;
    }

    std::string const& name;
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
