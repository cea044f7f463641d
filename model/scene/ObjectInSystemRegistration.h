#ifndef TAVIK_OBJECTINSYSTEMREGISTRATION_H
#define TAVIK_OBJECTINSYSTEMREGISTRATION_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"
#include "model/core/ValueMapping.h"
#include "model/core/VarExpr.h"

#include "foundation/List.h"

#include <string>

namespace Tavik {

class InfluencePort;
class Object;
class ObjectInSystemRegistrationRunner;
class ObjectInstanceStarter;
class Scene;
class System;
class SystemRunner;

// Feeds the system's mouse and keyboard input into the influence ports of the
// object instance of one object instance starter.
class ObjectInSystemRegistration : public Linkable
{
public:
    explicit ObjectInSystemRegistration(System const* system = nullptr);
    ObjectInSystemRegistration(ObjectInSystemRegistration const& other);
    ObjectInSystemRegistration& operator=(ObjectInSystemRegistration const& other);
    ~ObjectInSystemRegistration() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual ObjectInSystemRegistrationRunner* compile(SystemRunner* systemRunner) const;
    virtual std::string represent() const;

    void copy(ObjectInSystemRegistration const& other);

    System const* getSystemFixedReference() const { return systemFixedReference; }
    // Used by a system that copied the registrations of another one.
    void setSystemFixedReference(System const* system) { systemFixedReference = system; }

    ObjectInstanceStarter* getObjectInstanceStarterReference() const;
    void setObjectInstanceStarterReference(ObjectInstanceStarter* starter);
    My::List<ObjectInstanceStarter*> getObjectInstanceStarterReferencePossibleVals() const;

    My::List<InfluencePort*> getObjectInfluencePortValueMappingKeys() const;
    VarExpr* getObjectInfluencePortValueMappingValue(InfluencePort* key);
    My::List<std::string> getObjectInfluencePortValueMappingPossibleVarNames() const;
    unsigned int getObjectInfluencePortValueMappingStoredCount() const
    {
        return objectInfluencePortValueMapping.getStoredCount();
    }

    TAVIK_ARCHIVE_MEMBERS

private:
    // The system, in its list or cut out of it, until it or its scene ends.
    System const* owningSystem() const;
    Scene const* scene() const;
    Object* registeredObject() const;
    void linkConstructionPartners();
    // Whether anything but the model items the registration works with (which
    // make nothing of its choice-list events) is linked to it.
    bool heardBeyondPartners() const;
    void react(Linkable const* sender, Event const& event);
    // The scene and the system tell of every change of their items: the
    // registration hears of those only what it acts on.
    void tuneHearing();

    System const* systemFixedReference;
    ObjectInstanceStarter* objectInstanceStarterReference = nullptr;
    ValueMapping<InfluencePort, VarExpr> objectInfluencePortValueMapping;
    bool systemGone = false;
    bool dying = false;
    // heardBeyondPartners as found for the links of that version.
    mutable unsigned long partnersVersion = ~0ul;
    mutable bool heardBeyond = true;
    // What tuneHearing last asked of the scene, at that link version.
    unsigned long tunedVersion = ~0ul;
    EventKind::Kinds tunedFromScene = 0;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::ObjectInSystemRegistration)
TAVIK_ARCHIVE_BUILT(Tavik::ObjectInSystemRegistration)

#endif
