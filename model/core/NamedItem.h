#ifndef TAVIK_NAMEDITEM_H
#define TAVIK_NAMEDITEM_H

#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"
#include "model/core/NameString.h"

#include "foundation/Owner.h"

#include <string>

namespace Tavik {

// An item that is nothing but its name: a collision layer, the ports of object
// classes and interactions. Self is the item's class, Runner what it compiles
// to. Self's archive record is this one's save and load, read and written as
// Self's own: the base adds no level to the archive. The members are compiled
// once per item class in model/core/NamedItem.cpp.
template <class Self, class Runner> class NamedItem : public Linkable
{
public:
    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual Runner* compile() const;
    virtual std::string represent() const;

    void copy(Self const& other);
    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }

    TAVIK_ARCHIVE_MEMBERS

protected:
    NamedItem();
    NamedItem(NamedItem const& other);
    NamedItem& operator=(NamedItem const& other);
    ~NamedItem() override;

    // For Self's destructor: "deleting" is announced while the item is still
    // a whole Self.
    void dismantle();

private:
    void copyFrom(NamedItem const& other);

    My::Owner<NameString> name;
};

} // namespace Tavik

#endif
