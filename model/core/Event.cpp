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
    // Told apart by length first: most events end in "changed" or
    // "_changedValue"; the list events end in "Item".
    auto is = [&name](char const* literal, std::size_t length) {
        return name.size() == length && std::memcmp(name.data(), literal, length) == 0;
    };
    static char const interactionReference[] = "interactionReference_changed";
    if (is("deleting", 8))
        return deleting;
    if (is("cut", 3))
        return cut;
    if (is("inserted", 8))
        return inserted;
    if (is(interactionReference, sizeof interactionReference - 1))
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

namespace {

// The texts of ended events, kept per thread for the next ones (a few
// suffice: announcements nest only as deep as handlers announce in turn).
// Plain values, usable while the thread's other objects end; the texts go
// with the thread, and an event that ends later frees its own.
constexpr unsigned int spareTextCount = 64;
thread_local void* spareTexts[spareTextCount];
thread_local unsigned int spareTextsKept = 0;
thread_local bool spareTextsClosed = false;
thread_local void (*destroySpareText)(void*) = nullptr;

struct SpareTextsEnd
{
    ~SpareTextsEnd()
    {
        spareTextsClosed = true;
        while (spareTextsKept != 0)
            destroySpareText(spareTexts[--spareTextsKept]);
    }
};

} // namespace

Event::Text* Event::take(std::string_view first, std::string_view second)
{
    Text* text = spareTextsKept != 0 ? static_cast<Text*>(spareTexts[--spareTextsKept]) : new Text;
    try {
        // The kept capacity takes most names.
        text->text.assign(first.data(), first.size());
        text->text.append(second.data(), second.size());
    } catch (...) {
        delete text;
        throw;
    }
    text->kinds = EventKind::of(text->text);
    text->users = 1;
    return text;
}

void Event::give(Text* text)
{
    if (spareTextsClosed || spareTextsKept == spareTextCount) {
        delete text;
        return;
    }
    if (!destroySpareText) {
        destroySpareText = [](void* kept) { delete static_cast<Text*>(kept); };
        thread_local SpareTextsEnd end; // frees what is kept when the thread ends
        (void)end;
    }
    spareTexts[spareTextsKept++] = text;
}

void announceSourceEvent(Linkable const& owner, std::string const& list, std::string const& reference,
                         Event const& event, int offset)
{
    std::string const& name = event.name;
    if (name.size() <= list.size() || name.compare(0, list.size(), list) != 0)
        return;
    char const* const kind = name.c_str() + list.size();
    if (std::strcmp(kind, "_newItem") == 0)
        announceJoined(owner, reference, "_sourceNewItem", event.index + offset);
    else if (std::strcmp(kind, "_removedItem") == 0)
        announceJoined(owner, reference, "_sourceRemovedItem", event.index + offset);
    else if (std::strcmp(kind, "_movedItem") == 0)
        announceJoined(owner, reference, "_sourceMovedItem", event.index + offset, event.toIndex + offset);
    else if (std::strcmp(kind, "_changedItem") == 0)
        announceJoined(owner, reference, "_sourceChangedItem", event.index + offset);
}

} // namespace Tavik
