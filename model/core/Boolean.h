/*
 * Declares a flag that reports its changes through its links and can be built by an archive from a
 * pointer.
 */
#ifndef TAVIK_BOOLEAN_H
#define TAVIK_BOOLEAN_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"

#include <string>

namespace Tavik {

class BooleanRunner;

// A flag that can be owned, edited and announced like any model item.
class Boolean : public Linkable
{
public:
    Boolean();
    Boolean(Boolean const& other);
    Boolean& operator=(Boolean const& other);
    ~Boolean() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual BooleanRunner* compile() const;
    virtual std::string represent() const;

    void copy(Boolean const& other);
    // Announces "changed" even when newValue equals the current value.
    void set(bool const& newValue);
    bool get() const { return value; }
    bool hasLinks() const { return getLinkCount() != 0; }

    TAVIK_ARCHIVE_MEMBERS

private:
    bool value;
};

} // namespace Tavik

// Both macros open namespace boost, so they must stand at global scope, after the complete class.
TAVIK_TRACK_ALWAYS(Tavik::Boolean)
TAVIK_ARCHIVE_BUILT(Tavik::Boolean)

#endif
