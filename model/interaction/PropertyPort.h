#ifndef TAVIK_PROPERTYPORT_H
#define TAVIK_PROPERTYPORT_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/NamedItem.h"

namespace Tavik {

class PropertyPortRunner;

// A value that an interaction expects from each of the two objects of a pair.
class PropertyPort : public NamedItem<PropertyPort, PropertyPortRunner>
{
public:
    ~PropertyPort() override;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::PropertyPort)
TAVIK_ARCHIVE_BUILT(Tavik::PropertyPort)

#endif
