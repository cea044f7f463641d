#ifndef MY_LINKABLE_H
#define MY_LINKABLE_H

#include "foundation/List.h"

namespace My {

// Two-way notification links. A link never owns its partner; destroying either
// side drops the link on both sides.
template <class T> class Linkable
{
public:
    Linkable() = default;

    // A copy starts unlinked, then links itself to every partner of the source.
    Linkable(Linkable const& source) { importLinks(&source); }

    virtual ~Linkable()
    {
        while (!links.isEmpty())
            breakLink(links[0]);
    }

    virtual void handleNotification(Linkable const* /*sender*/, T /*notice*/) {}

    void linkTo(Linkable* partner)
    {
        if (isLinkedTo(partner))
            return;
        links.add(partner);
        ++linkVersion;
        if (partner != this) {
            partner->links.add(this);
            ++partner->linkVersion;
        }
    }

    // Links are never doubled, so the first copy is the only one: the search
    // stops there, which keeps breaking the links of a long list's items in
    // order linear.
    void breakLink(Linkable* partner)
    {
        unsigned int const mine = links.findFirst(partner);
        if (mine == List<Linkable*>::notFound)
            return;
        links.remove(mine);
        ++linkVersion;
        if (partner != this) {
            unsigned int const theirs = partner->links.findFirst(this);
            if (theirs != List<Linkable*>::notFound) {
                partner->links.remove(theirs);
                ++partner->linkVersion;
            }
        }
    }

    void replaceLink(Linkable* oldPartner, Linkable* newPartner)
    {
        breakLink(oldPartner);
        linkTo(newPartner);
    }

    bool isLinkedTo(Linkable const* partner) const { return links.hasCopy(const_cast<Linkable*>(partner)); }

    void importLinks(Linkable const* source)
    {
        // The size is read again each turn: linking to a self-linked source
        // appends to the source's own list.
        for (unsigned int i = 0; i < source->links.getSize(); ++i)
            linkTo(source->links[i]);
    }

    // Re-entrant: handlers may link, unlink or notify during the walk; the size
    // is read again before every call.
    void notify(T notice) const
    {
        for (unsigned int i = 0; i < links.getSize(); ++i)
            links[i]->handleNotification(this, notice); // each partner gets its own copy
    }

    // Linking is not assignment: the links stay with the object.
    Linkable& operator=(Linkable const&) { return *this; }

protected:
    unsigned int getLinkCount() const { return links.getSize(); }
    Linkable* getLink(unsigned int i) const { return links[i]; }
    // Changes whenever a link is made or broken: what an item learnt from
    // its links holds while this stays the same.
    unsigned long getLinkVersion() const { return linkVersion; }

private:
    List<Linkable*> links;
    unsigned long linkVersion = 0;
};

} // namespace My

#endif
