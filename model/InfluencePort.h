/*
 * Declares an input known only by its name: no value is stored here, and compile gives the
 * matching runner type.
 */
#ifndef TAVIK_INFLUENCEPORT_H
#define TAVIK_INFLUENCEPORT_H

#include "model/ArchiveBuilt.h"
#include "model/ArchiveFwd.h"
#include "model/Event.h"
#include "model/NameString.h"

#include "foundation/Owner.h"

#include <string>

namespace Tavik {

class InfluencePortRunner;

// An input of an object class, fed each step by the object's registrations.
class InfluencePort : public Linkable
{
public:
    // The archive needs this constructor: TAVIK_ARCHIVE_BUILT makes the object with it before its
    // record is read.
    InfluencePort();
    InfluencePort(InfluencePort const& other);
    InfluencePort& operator=(InfluencePort const& other);
    ~InfluencePort() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual InfluencePortRunner* compile() const;
    virtual std::string represent() const;

    void copy(InfluencePort const& other);
    // Gives the name itself, not a copy, so a caller can change it in place.
    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }

    TAVIK_ARCHIVE_MEMBERS

private:
    My::Owner<NameString> name;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::InfluencePort)
TAVIK_ARCHIVE_BUILT(Tavik::InfluencePort)

#endif
