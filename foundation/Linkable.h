#ifndef MY_LINKABLE_H
#define MY_LINKABLE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace My {

// The kinds a notice is of, as bits. A partner that said it hears only some
// kinds from an object (hearOnly) is not called for notices of other kinds.
// Unless T says otherwise, every notice is of every kind.
template <class T> struct LinkKinds
{
    static std::uint64_t of(T const&) { return ~std::uint64_t(0); }
};

// Two-way notification links. A link never owns its partner; destroying either
// side drops the link on both sides.
//
// Each side keeps its partners in link order, each entry with the place of
// the matching entry on the partner's side, so that a link is broken in
// constant time once found. A broken link leaves a hole that a walk skips;
// the holes are closed while no walk is under way. A walk therefore never
// loses a partner when another one is unlinked during it.
template <class T> class Linkable
{
public:
    using Kinds = std::uint64_t;
    static constexpr Kinds allKinds = ~Kinds(0);

    Linkable() = default;

    // A copy starts unlinked, then links itself to every partner of the source.
    Linkable(Linkable const& source) { importLinks(&source); }

    virtual ~Linkable()
    {
        // Each partner loses its entry in place; the order of the rest stays.
        for (std::size_t i = 0; i < links.size(); ++i) {
            Linkable* partner = links[i].partner;
            if (!partner || partner == this)
                continue;
            partner->dropLink(links[i].back);
            ++partner->linkVersion;
            partner->forgetLinkHearing();
            partner->compactLinksIfIdle();
        }
    }

    virtual void handleNotification(Linkable const* /*sender*/, T /*notice*/) {}

    void linkTo(Linkable* partner)
    {
        if (isLinkedTo(partner))
            return;
        std::uint32_t const mine = static_cast<std::uint32_t>(links.size());
        if (partner == this) {
            appendLink(this, mine);
        } else {
            std::uint32_t const theirs = static_cast<std::uint32_t>(partner->links.size());
            appendLink(partner, theirs);
            partner->appendLink(this, mine);
            ++partner->linkVersion;
            partner->forgetLinkHearing();
        }
        ++linkVersion;
        forgetLinkHearing();
    }

    void breakLink(Linkable* partner)
    {
        std::size_t const mine = findLink(partner);
        if (mine == linkNotFound)
            return;
        std::uint32_t const theirs = links[mine].back;
        dropLink(static_cast<std::uint32_t>(mine));
        ++linkVersion;
        forgetLinkHearing();
        if (partner != this) {
            partner->dropLink(theirs);
            ++partner->linkVersion;
            partner->forgetLinkHearing();
            partner->compactLinksIfIdle();
        }
        compactLinksIfIdle();
    }

    void replaceLink(Linkable* oldPartner, Linkable* newPartner)
    {
        breakLink(oldPartner);
        linkTo(newPartner);
    }

    bool isLinkedTo(Linkable const* partner) const { return findLink(partner) != linkNotFound; }

    void importLinks(Linkable const* source)
    {
        // The size is read again each turn: linking to a self-linked source
        // appends to the source's own list.
        for (std::size_t i = 0; i < source->links.size(); ++i)
            if (Linkable* partner = source->links[i].partner)
                linkTo(partner);
    }

    // Re-entrant: handlers may link, unlink or notify during the walk. Every
    // partner linked before the walk and still linked when its turn comes is
    // called once, in link order; a partner linked during the walk is reached
    // after them.
    void notify(T notice) const
    {
        Kinds const kinds = LinkKinds<T>::of(notice);
        LinkWalk walk(*this);
        if (!linkDispatch || (kinds & linkDispatch->quietKinds)) {
            for (std::size_t i = 0; i < links.size(); ++i) {
                LinkEntry const& entry = links[i];
                if (entry.partner && (entry.hears & kinds))
                    entry.partner->handleNotification(this, notice); // each partner gets its own copy
            }
            return;
        }
        // No partner that hears only some kinds hears this one: the walk goes
        // over the others alone. A partner whose hearing changes during the
        // walk joins them, so that it is found as the full walk finds it.
        std::size_t next = 0;
        std::size_t reached = 0;
        unsigned long seen = linkDispatch->moves;
        while (next < linkDispatch->loud.size()) {
            std::size_t const at = linkDispatch->loud[next];
            LinkEntry const& entry = links[at];
            reached = at;
            if (entry.partner && (entry.hears & kinds))
                entry.partner->handleNotification(this, notice);
            if (linkDispatch->moves != seen) {
                seen = linkDispatch->moves;
                next = static_cast<std::size_t>(
                    std::upper_bound(linkDispatch->loud.begin(), linkDispatch->loud.end(), reached) -
                    linkDispatch->loud.begin());
            } else {
                ++next;
            }
        }
    }

    // From now on this object hears from `partner` only notices of `kinds`
    // (allKinds: every notice). It holds until a link of this object is made
    // or broken, which makes it hear everything again: what an object needs
    // to hear depends on who is linked to it.
    void hearOnly(Linkable* partner, Kinds kinds)
    {
        std::size_t const mine = findLink(partner);
        if (mine == linkNotFound || partner == this)
            return;
        partner->setLinkHearing(links[mine].back, kinds);
        if (kinds != allKinds)
            ++quietLinkHearings;
    }

    // Linking is not assignment: the links stay with the object.
    Linkable& operator=(Linkable const&) { return *this; }

protected:
    unsigned int getLinkCount() const { return liveLinks; }
    // The partner at place i among the links, in link order.
    Linkable* getLink(unsigned int i) const
    {
        if (liveLinks == links.size())
            return links[i].partner;
        for (LinkEntry const& entry : links)
            if (entry.partner && i-- == 0)
                return entry.partner;
        return nullptr;
    }
    // Whether `test` holds for a partner, asked in link order.
    template <class Test> bool anyLink(Test test) const
    {
        for (std::size_t i = 0; i < links.size(); ++i)
            if (Linkable const* partner = links[i].partner)
                if (test(partner))
                    return true;
        return false;
    }
    // Changes whenever a link is made or broken: what an item learnt from
    // its links holds while this stays the same.
    unsigned long getLinkVersion() const { return linkVersion; }

private:
    static constexpr std::size_t linkNotFound = static_cast<std::size_t>(-1);

    struct LinkEntry
    {
        Linkable* partner; // null: a broken link's hole
        std::uint32_t back; // the place of this object's entry on the partner's side
        Kinds hears;        // what the partner hears from this object
    };

    // The entries that may hear every kind, by place, for walks that leave
    // out partners that hear only a few kinds. Made on the first such partner.
    struct LinkDispatch
    {
        std::vector<std::size_t> loud; // ascending places
        Kinds quietKinds = 0;          // what any other partner hears
        std::uint32_t hearers[64] = {}; // per kind, the other partners that hear it
        unsigned long moves = 0;       // counts insertions before the end
        bool stale = false;            // loud holds partners that left it

        void count(Kinds kinds, int by)
        {
            if (kinds == allKinds)
                return;
            for (unsigned int bit = 0; bit < 64; ++bit)
                if (kinds & (Kinds(1) << bit)) {
                    hearers[bit] = static_cast<std::uint32_t>(static_cast<int>(hearers[bit]) + by);
                    if (hearers[bit] == 0)
                        quietKinds &= ~(Kinds(1) << bit);
                    else
                        quietKinds |= Kinds(1) << bit;
                }
        }
    };

    struct LinkWalk
    {
        explicit LinkWalk(Linkable const& owner) : owner(const_cast<Linkable&>(owner)) { ++this->owner.linkWalks; }
        ~LinkWalk()
        {
            --owner.linkWalks;
            owner.compactLinksIfIdle();
        }
        LinkWalk(LinkWalk const&) = delete;
        LinkWalk& operator=(LinkWalk const&) = delete;
        Linkable& owner;
    };

    // The search starts where the last one ended: links are mostly broken
    // in the order they were made.
    std::size_t findLink(Linkable const* partner) const
    {
        if (!partner)
            return linkNotFound;
        std::size_t const n = links.size();
        std::size_t const start = linkSearchFrom < n ? linkSearchFrom : 0;
        for (std::size_t i = start; i < n; ++i)
            if (links[i].partner == partner)
                return linkSearchFrom = i;
        for (std::size_t i = 0; i < start; ++i)
            if (links[i].partner == partner)
                return linkSearchFrom = i;
        return linkNotFound;
    }

    void appendLink(Linkable* partner, std::uint32_t back)
    {
        std::size_t const at = links.size();
        links.push_back(LinkEntry{partner, back, allKinds});
        ++liveLinks;
        if (linkDispatch)
            linkDispatch->loud.push_back(at);
    }

    void dropLink(std::uint32_t at)
    {
        links[at].partner = nullptr;
        --liveLinks;
        if (linkDispatch)
            linkDispatch->count(links[at].hears, -1);
        links[at].hears = allKinds;
    }

    void setLinkHearing(std::uint32_t at, Kinds kinds)
    {
        LinkEntry& entry = links[at];
        Kinds const was = entry.hears;
        if (was == kinds)
            return;
        entry.hears = kinds;
        if (!linkDispatch) {
            if (kinds == allKinds)
                return;
            linkDispatch.reset(new LinkDispatch);
            for (std::size_t i = 0; i < links.size(); ++i)
                if (links[i].partner && links[i].hears == allKinds)
                    linkDispatch->loud.push_back(i);
            linkDispatch->count(kinds, 1);
            return;
        }
        linkDispatch->count(was, -1);
        linkDispatch->count(kinds, 1);
        std::vector<std::size_t>& loud = linkDispatch->loud;
        auto place = std::lower_bound(loud.begin(), loud.end(), std::size_t(at));
        bool const listed = place != loud.end() && *place == at;
        if (kinds != allKinds && linkWalks == 0) {
            if (listed)
                loud.erase(place);
            return;
        }
        // A walk under way finds the partner by its place and asks what it
        // hears at its turn; the list is tidied once no walk is under way.
        if (kinds != allKinds)
            linkDispatch->stale = true;
        if (listed)
            return;
        if (place != loud.end())
            ++linkDispatch->moves;
        loud.insert(place, at);
    }

    // This object hears everything again from every partner.
    void forgetLinkHearing()
    {
        if (quietLinkHearings == 0)
            return;
        quietLinkHearings = 0;
        for (LinkEntry const& entry : links)
            if (entry.partner && entry.partner != this)
                entry.partner->setLinkHearing(entry.back, allKinds);
    }

    // Closes the holes when they outnumber the links and no walk is under
    // way; the partners learn the new places.
    void compactLinksIfIdle()
    {
        if (linkWalks != 0)
            return;
        std::size_t const holes = links.size() - liveLinks;
        if (holes == 0 || (liveLinks != 0 && (holes < 16 || holes < liveLinks))) {
            if (linkDispatch && linkDispatch->stale)
                pruneLoudLinks();
            return;
        }
        std::size_t to = 0;
        for (std::size_t from = 0; from < links.size(); ++from) {
            LinkEntry const entry = links[from];
            if (!entry.partner)
                continue;
            links[to] = entry;
            if (entry.partner == this)
                links[to].back = static_cast<std::uint32_t>(to);
            else
                entry.partner->links[entry.back].back = static_cast<std::uint32_t>(to);
            ++to;
        }
        links.resize(to);
        linkSearchFrom = 0;
        if (linkDispatch) {
            linkDispatch->loud.clear();
            for (std::size_t i = 0; i < links.size(); ++i)
                if (links[i].hears == allKinds)
                    linkDispatch->loud.push_back(i);
            linkDispatch->stale = false;
        }
    }

    void pruneLoudLinks()
    {
        std::vector<std::size_t>& loud = linkDispatch->loud;
        loud.erase(std::remove_if(loud.begin(), loud.end(),
                                  [this](std::size_t at) { return links[at].hears != allKinds; }),
                   loud.end());
        linkDispatch->stale = false;
    }

    std::vector<LinkEntry> links;
    std::uint32_t liveLinks = 0;
    mutable std::uint32_t linkWalks = 0;
    mutable std::size_t linkSearchFrom = 0;
    // Partners toward which this object hears only some kinds (an upper bound).
    std::uint32_t quietLinkHearings = 0;
    unsigned long linkVersion = 0;
    std::unique_ptr<LinkDispatch> linkDispatch;
};

} // namespace My

#endif
