#ifndef TAVIK_OBJECTINSYSTEMREGISTRATION_H
#define TAVIK_OBJECTINSYSTEMREGISTRATION_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/scene/ObjectRegistrationOf.h"

#include "foundation/List.h"

#include <string>

namespace Tavik {

class ObjectInSystemRegistrationRunner;
class SystemRunner;

// Feeds the system's mouse and keyboard input into the influence ports of the
// object instance of one object instance starter.
class ObjectInSystemRegistration : public ObjectRegistrationOf<System>
{
public:
    explicit ObjectInSystemRegistration(System const* system = nullptr);
    ObjectInSystemRegistration(ObjectInSystemRegistration const& other);
    ObjectInSystemRegistration& operator=(ObjectInSystemRegistration const& other);
    ~ObjectInSystemRegistration() override;

    virtual void check() const;
    virtual ObjectInSystemRegistrationRunner* compile(SystemRunner* systemRunner) const;

    void copy(ObjectInSystemRegistration const& other) { copyRegistration(other); }

    System const* getSystemFixedReference() const { return holderFixedReference; }
    // Used by a system that copied the registrations of another one.
    void setSystemFixedReference(System const* system) { holderFixedReference = system; }

    // The input names.
    My::List<std::string> getObjectInfluencePortValueMappingPossibleVarNames() const;

    TAVIK_ARCHIVE_MEMBERS
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::ObjectInSystemRegistration)
TAVIK_ARCHIVE_BUILT(Tavik::ObjectInSystemRegistration)

#endif
