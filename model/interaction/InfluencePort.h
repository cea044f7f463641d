#ifndef TAVIK_INFLUENCEPORT_H
#define TAVIK_INFLUENCEPORT_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/NamedItem.h"

namespace Tavik {

class InfluencePortRunner;

// An input of an object class, fed each step by the object's registrations.
class InfluencePort : public NamedItem<InfluencePort, InfluencePortRunner>
{
public:
    ~InfluencePort() override;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::InfluencePort)
TAVIK_ARCHIVE_BUILT(Tavik::InfluencePort)

#endif
