/*
 * Declares a colour that reports changes through its links and can be built by an archive from a
 * pointer.
 */
#ifndef TAVIK_MODEL_COLOR_H
#define TAVIK_MODEL_COLOR_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"

#include "foundation/Color.h"

#include <string>

namespace Tavik {

class ColorRunner;

// A colour that can be owned, edited and announced like any model item.
class Color : public Linkable
{
public:
    Color();
    Color(Color const& other);
    Color& operator=(Color const& other);
    ~Color() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    // The caller owns the returned runner.
    virtual ColorRunner* compile() const;
    virtual std::string represent() const;

    // Changes the value without an announcement; use set where links must hear of it.
    void copy(Color const& other);
    void set(My::Color const& newValue);
    My::Color get() const { return value; }
    bool hasLinks() const { return getLinkCount() != 0; }

    TAVIK_ARCHIVE_MEMBERS

private:
    My::Color value;
};

} // namespace Tavik

// Needs global scope, since the macros open namespace boost.
TAVIK_TRACK_ALWAYS(Tavik::Color)
TAVIK_ARCHIVE_BUILT(Tavik::Color)

#endif
