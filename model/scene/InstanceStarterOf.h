#ifndef TAVIK_INSTANCESTARTEROF_H
#define TAVIK_INSTANCESTARTEROF_H

#include "model/core/Event.h"
#include "model/core/NameString.h"
#include "model/core/ValueMapping.h"
#include "model/scene/GenericParamConfig.h"

#include "foundation/List.h"
#include "foundation/Owner.h"

#include <string>

namespace Tavik {

class GenericParam;
class GenericParamConfigRunner;
class Interaction;
class NameStringRunner;
class Object;
class Scene;

// The half that the starters of an object instance and of an interaction
// instance share: the scene, a name, the object or interaction it starts
// (held as a reference that is read as none while the scene does not hold
// it) and the settings of that target's generic parameters. Each kind keeps
// its own construction, destruction, shape values, runner and archive record.
template <class Target> class InstanceStarterOf : public Linkable
{
public:
    // Everything the starter announces of its scene, its name, its target and
    // its settings; the kind adds what its own parts announce.
    void handleNotification(Linkable const* sender, Event event) override;
    virtual std::string represent() const;

    // Null once the scene has ended around a starter cut out of it.
    Scene const* getSceneFixedReference() const { return sceneFixedReference; }
    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }

    My::List<GenericParam*> getGenericParamConfigMappingKeys() const;
    GenericParamConfig* getGenericParamConfigMappingValue(GenericParam* key);
    // Pairs kept for keys that are not current count here too.
    unsigned int getGenericParamConfigMappingStoredCount() const
    {
        return genericParamConfigMapping.getStoredCount();
    }

protected:
    explicit InstanceStarterOf(Scene const* scene);
    // Copies start empty: the kind's copy constructor copies.
    InstanceStarterOf(InstanceStarterOf const&);
    InstanceStarterOf& operator=(InstanceStarterOf const&) = delete;
    ~InstanceStarterOf() override;

    // The target while the scene holds it, or null.
    Target* reference() const;
    void setReference(Target* target);
    My::List<Target*> referencePossibleVals() const;

    // The first steps of the kind's copy: the scene, the target, the name and
    // the settings.
    void copyStarter(InstanceStarterOf const& other);
    // The kind's destructor: the name and the settings let go of, "deleting"
    // said while the starter is still whole, then both dropped.
    void unlinkStarter();
    void announceEnd();
    void cleanStarter();
    // The name and the settings; the target, checked last.
    void checkStarter() const;
    void checkReference() const;
    int referenceIndex() const;
    void compileStarter(My::Owner<NameStringRunner>& nameRunner,
                        My::List<GenericParamConfigRunner>& configRunners) const;

    Scene const* sceneFixedReference;
    Target* targetReference = nullptr;
    My::Owner<NameString> name;
    ValueMapping<GenericParam, GenericParamConfig> genericParamConfigMapping;
    bool dying = false;
};

extern template class InstanceStarterOf<Object>;
extern template class InstanceStarterOf<Interaction>;

} // namespace Tavik

#endif
