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
        // over the others alone, by their places. A partner whose hearing
        // changes during the walk stays marked until the walk ends, so that it
        // is found as the full walk finds it.
        for (std::size_t at = linkDispatch->nextLoud(0); at < links.size();
             at = linkDispatch->nextLoud(at + 1)) {
            LinkEntry const& entry = links[at];
            if (entry.partner && (entry.hears & kinds))
                entry.partner->handleNotification(this, notice);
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
        Linkable* partner;  // null: a broken link's hole
        std::uint32_t back; // the place of this object's entry on the partner's side
        Kinds hears;        // what the partner hears from this object
    };

    // The places of the entries that may hear every kind, as bits, for walks
    // that leave out partners that hear only a few kinds. Made on the first
    // such partner.
    struct LinkDispatch
    {
        std::vector<std::uint64_t> loud;  // bit i: the entry at place i
        Kinds quietKinds = 0;             // what any other partner hears
        std::uint32_t hearers[64] = {};   // per kind, the other partners that hear it
        std::vector<std::uint32_t> stale; // marked places that went quiet during a walk

        void mark(std::size_t at)
        {
            if (at / 64 >= loud.size())
                loud.resize(at / 64 + 1, 0);
            loud[at / 64] |= std::uint64_t(1) << (at % 64);
        }
        void unmark(std::size_t at)
        {
            if (at / 64 < loud.size())
                loud[at / 64] &= ~(std::uint64_t(1) << (at % 64));
        }
        // The first marked place from `at` on, or past the end.
        std::size_t nextLoud(std::size_t at) const
        {
            std::size_t word = at / 64;
            if (word >= loud.size())
                return static_cast<std::size_t>(-1);
            std::uint64_t bits = loud[word] & (~std::uint64_t(0) << (at % 64));
            while (bits == 0) {
                if (++word == loud.size())
                    return static_cast<std::size_t>(-1);
                bits = loud[word];
            }
            return word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits));
        }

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
        explicit LinkWalk(Linkable const& owner) : owner(const_cast<Linkable&>(owner))
        {
            ++this->owner.linkWalks;
        }
        ~LinkWalk()
        {
            --owner.linkWalks;
            owner.compactLinksIfIdle();
        }
        LinkWalk(LinkWalk const&) = delete;
        LinkWalk& operator=(LinkWalk const&) = delete;
        Linkable& owner;
    };

    // The place of the link to `partner` among this object's links. Both
    // sides hold the link: it is looked for on the side with fewer links (an
    // item linked to thousands finds a newcomer at once) and its place here
    // read from there.
    std::size_t findLink(Linkable const* partner) const
    {
        if (!partner)
            return linkNotFound;
        if (partner != this && partner->links.size() < links.size()) {
            std::size_t const theirs = partner->searchLinks(this);
            return theirs == linkNotFound ? linkNotFound : partner->links[theirs].back;
        }
        return searchLinks(partner);
    }

    // The search starts where the last one ended: links are mostly broken
    // in the order they were made.
    std::size_t searchLinks(Linkable const* partner) const
    {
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
            linkDispatch->mark(at);
    }

    void dropLink(std::uint32_t at)
    {
        links[at].partner = nullptr;
        --liveLinks;
        if (linkDispatch) {
            linkDispatch->count(links[at].hears, -1);
            linkDispatch->unmark(at);
        }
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
                    linkDispatch->mark(i);
            linkDispatch->count(kinds, 1);
            return;
        }
        linkDispatch->count(was, -1);
        linkDispatch->count(kinds, 1);
        if (kinds == allKinds) {
            linkDispatch->mark(at);
        } else if (linkWalks == 0) {
            linkDispatch->unmark(at);
        } else {
            // A walk under way finds the partner by its place and asks what
            // it hears at its turn; the mark goes once no walk is under way.
            linkDispatch->mark(at);
            linkDispatch->stale.push_back(at);
        }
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
        if (linkDispatch && !linkDispatch->stale.empty()) {
            for (std::uint32_t at : linkDispatch->stale)
                if (at < links.size() && links[at].hears != allKinds)
                    linkDispatch->unmark(at);
            linkDispatch->stale.clear();
        }
        std::size_t const holes = links.size() - liveLinks;
        if (holes == 0 || (liveLinks != 0 && (holes < 16 || holes < liveLinks)))
            return;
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
            linkDispatch->loud.assign((links.size() + 63) / 64, 0);
            for (std::size_t i = 0; i < links.size(); ++i)
                if (links[i].hears == allKinds)
                    linkDispatch->mark(i);
        }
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
