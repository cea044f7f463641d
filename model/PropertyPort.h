/*
 * Declares a named placeholder for a value; the value itself has no member here, just the name
 * that identifies the port.
 */
#ifndef TAVIK_PROPERTYPORT_H
#define TAVIK_PROPERTYPORT_H

#include "model/ArchiveBuilt.h"
#include "model/ArchiveFwd.h"
#include "model/Event.h"
#include "model/NameString.h"

#include "foundation/Owner.h"

#include <string>

namespace Tavik {

class PropertyPortRunner;

// A value that an interaction expects from each of the two objects of a pair.
class PropertyPort : public Linkable
{
public:
    PropertyPort();
    PropertyPort(PropertyPort const& other);
    PropertyPort& operator=(PropertyPort const& other);
    // Virtual through Linkable, so the override runs when the port is deleted by a base pointer.
    ~PropertyPort() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual PropertyPortRunner* compile() const;
    virtual std::string represent() const;

    void copy(PropertyPort const& other);
    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }

    TAVIK_ARCHIVE_MEMBERS

private:
    My::Owner<NameString> name;
};

} // namespace Tavik

// These follow the complete class, because TAVIK_ARCHIVE_BUILT constructs a PropertyPort and notes
// it for clean-up after a failed load.
TAVIK_TRACK_ALWAYS(Tavik::PropertyPort)
TAVIK_ARCHIVE_BUILT(Tavik::PropertyPort)

#endif
