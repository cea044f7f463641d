#ifndef TAVIK_EVENT_H
#define TAVIK_EVENT_H

#include "foundation/Linkable.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace Tavik {

// Kinds of events, for the model items that hear only a few of what their
// holder announces (My::Linkable::hearOnly). An event is of the kinds its
// name gives; every name not listed is of the kind `other` alone.
namespace EventKind {
using Kinds = std::uint64_t;
constexpr Kinds deleting = Kinds(1) << 0;
constexpr Kinds cut = Kinds(1) << 1;
constexpr Kinds inserted = Kinds(1) << 2;
constexpr Kinds objectsList = Kinds(1) << 3;       // "objects_newItem", ..., "objects_changedItem"
constexpr Kinds interactionsList = Kinds(1) << 4;  // the same for "interactions"
constexpr Kinds startersList = Kinds(1) << 5;      // the same for "objectInstanceStarters"
constexpr Kinds starterArrival = Kinds(1) << 6;    // "objectInstanceStarters_newItem"
constexpr Kinds interactionReferenceChanged = Kinds(1) << 7;
constexpr Kinds other = Kinds(1) << 63;
// What every holder's item hears: its holder's end and its own moves.
constexpr Kinds lifetime = deleting | cut | inserted;

Kinds of(std::string const& name);
} // namespace EventKind

// An event's name. Handlers compare it with many literal names in turn: the
// comparison with a literal is made here, inline, so that a name of another
// length is told apart at once.
class EventName : public std::string
{
public:
    using std::string::string;
    template <std::size_t N> friend bool operator==(EventName const& name, char const (&literal)[N])
    {
        return name.size() == N - 1 && std::memcmp(name.data(), literal, N - 1) == 0;
    }
    template <std::size_t N> friend bool operator==(char const (&literal)[N], EventName const& name)
    {
        return name == literal;
    }
    template <std::size_t N> friend bool operator!=(EventName const& name, char const (&literal)[N])
    {
        return !(name == literal);
    }
    template <std::size_t N> friend bool operator!=(char const (&literal)[N], EventName const& name)
    {
        return !(name == literal);
    }
};

// What a model item announces to its links: a name and up to two positions.
// Every link gets its own copy; the copies share the one name, which no
// receiver can change, so that a copy costs no allocation.
class Event
{
    // The name with the count of copies that share it. The model and its
    // notifications live on one thread; the names of events that ended are
    // kept for the next ones (Event.cpp), so that an announcement allocates
    // nothing once names as long have been announced.
    struct Text
    {
        EventName text;
        EventKind::Kinds kinds = 0;
        unsigned int users = 1;
    };
    static Text* take(std::string_view first, std::string_view second);
    static void give(Text* text);
    Text* shared;

public:
    Event(std::string const& name, int index, int toIndex)
        : shared(take(name, std::string_view())), name(shared->text), index(index), toIndex(toIndex)
    {
    }
    // The name of two parts joined, as a member's name and "_changed".
    Event(std::string_view first, std::string_view second, int index, int toIndex)
        : shared(take(first, second)), name(shared->text), index(index), toIndex(toIndex)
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
            give(shared);
    }

    EventKind::Kinds kinds() const { return shared->kinds; }

    EventName const& name;
    int index;
    int toIndex;
};

} // namespace Tavik

namespace My {
template <> struct LinkKinds<Tavik::Event>
{
    static std::uint64_t of(Tavik::Event const& event) { return event.kinds(); }
};
} // namespace My

namespace Tavik {

using Linkable = My::Linkable<Event>;

inline void announce(Linkable const& who, std::string const& name, int index = -1, int toIndex = -1)
{
    who.notify(Event(name, index, toIndex));
}

// announce for a name of two parts ("<member>" and "_newItem"), joined
// without a text of its own.
inline void announceJoined(Linkable const& who, std::string_view first, std::string_view second, int index = -1,
                           int toIndex = -1)
{
    who.notify(Event(first, second, index, toIndex));
}

// Passes a change of the list that a reference chooses from ("<list>_newItem",
// "_removedItem", "_movedItem", "_changedItem") on as the reference's own
// "<reference>_sourceNewItem", ... event. Positions move by `offset` where
// the choices start with built-in entries.
void announceSourceEvent(Linkable const& owner, std::string const& list, std::string const& reference,
                         Event const& event, int offset = 0);

} // namespace Tavik

#endif
