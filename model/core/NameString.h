#ifndef TAVIK_NAMESTRING_H
#define TAVIK_NAMESTRING_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"

#include <string>

namespace Tavik {

class NameStringRunner;

// The identifier of a named model item.
class NameString : public Linkable
{
public:
    NameString();
    NameString(NameString const& other);
    NameString& operator=(NameString const& other);
    ~NameString() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual NameStringRunner* compile() const;
    virtual std::string represent() const;

    void copy(NameString const& other);
    void set(std::string const& newText);
    std::string get() const { return text; }

    // True while anything is linked to the item (an owner, a view).
    bool hasLinks() const { return getLinkCount() != 0; }

    TAVIK_ARCHIVE_MEMBERS

private:
    std::string text;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::NameString)
TAVIK_ARCHIVE_BUILT(Tavik::NameString)

#endif
