#ifndef TAVIK_OBJECTREGISTRATIONOF_H
#define TAVIK_OBJECTREGISTRATIONOF_H

#include "model/core/Event.h"
#include "model/core/ValueMapping.h"
#include "model/core/VarExpr.h"

#include "foundation/List.h"

#include <string>

namespace Tavik {

class InfluencePort;
class InteractionInstanceStarter;
class Object;
class ObjectInstanceStarter;
class Scene;
class System;

// The half that an object's registration in an interaction instance starter
// and in the system share: the holder (the starter or the system), the chosen
// object instance starter of the holder's scene, the values given to the
// influence ports of its object, and what the registration hears of the scene
// and the holder. Each kind keeps its own construction, destruction, check,
// runner and archive record; a kind with more mappings adds them through the
// hooks below.
template <class Holder> class ObjectRegistrationOf : public Linkable
{
public:
    void handleNotification(Linkable const* sender, Event event) override;
    virtual std::string represent() const;

    ObjectInstanceStarter* getObjectInstanceStarterReference() const;
    void setObjectInstanceStarterReference(ObjectInstanceStarter* starter);
    My::List<ObjectInstanceStarter*> getObjectInstanceStarterReferencePossibleVals() const;

    My::List<InfluencePort*> getObjectInfluencePortValueMappingKeys() const;
    VarExpr* getObjectInfluencePortValueMappingValue(InfluencePort* key);
    unsigned int getObjectInfluencePortValueMappingStoredCount() const
    {
        return objectInfluencePortValueMapping.getStoredCount();
    }

    // The object of the referenced starter, or null.
    Object* getRegisteredObject() const;

protected:
    explicit ObjectRegistrationOf(Holder const* holder);
    // Copies start empty: the kind's copy constructor copies.
    ObjectRegistrationOf(ObjectRegistrationOf const&);
    ObjectRegistrationOf& operator=(ObjectRegistrationOf const&) = delete;
    ~ObjectRegistrationOf() override = default;

    // The holder, in its list or cut out of it, until it or its scene
    // announces its end: no pointer that may dangle is followed.
    Holder const* holder() const;
    Scene const* holderScene() const;
    // Itself, the holder, the scene, and what the kind adds.
    void linkConstructionPartners();
    // The first steps of the kind's copy: the holder, the starter and the
    // influence port values.
    void copyRegistration(ObjectRegistrationOf const& other);
    // The kind's destructor: the values let go of, "deleting" said while the
    // registration is still whole, then the values dropped.
    void unlinkValues();
    void announceEnd();
    void clearValues();
    void checkStarterReference() const;
    int starterIndex() const;

    // What a kind with more mappings adds, each called after the same step
    // for the influence port values.
    virtual void linkOwnPartners() {}
    virtual bool holdsOwnPart(Linkable const* /*link*/) const { return false; }
    virtual void walkOwnMappings(Linkable const* /*sender*/, Event const& /*event*/) {}
    virtual void dropFromOwnMappings(Linkable const* /*sender*/) {}
    // The rest of an event the registration does not take the short way.
    virtual void reactOwn(Linkable const* /*sender*/, Event const& /*event*/) {}

    Holder const* holderFixedReference;
    ObjectInstanceStarter* objectInstanceStarterReference = nullptr;
    ValueMapping<InfluencePort, VarExpr> objectInfluencePortValueMapping;
    bool holderGone = false;
    bool dying = false;

private:
    // Whether anything but the model items the registration works with (which
    // make nothing of its choice-list events) is linked to it.
    bool heardBeyondPartners() const;
    void linkHolderPartners();
    void react(Linkable const* sender, Event const& event);
    // The scene and the holder tell of every change of their items: the
    // registration hears of those only what it acts on.
    void tuneHearing();

    // heardBeyondPartners as found for the links of that version.
    mutable unsigned long partnersVersion = ~0ul;
    mutable bool heardBeyond = true;
    // What tuneHearing last asked of the scene, at that link version.
    unsigned long tunedVersion = ~0ul;
    EventKind::Kinds tunedFromScene = 0;
};

extern template class ObjectRegistrationOf<InteractionInstanceStarter>;
extern template class ObjectRegistrationOf<System>;

} // namespace Tavik

#endif
