#ifndef TAVIK_INTERACTIONINSTANCESTARTER_H
#define TAVIK_INTERACTIONINSTANCESTARTER_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"
#include "model/core/ItemList.h"
#include "model/core/NameString.h"
#include "model/core/ValueMapping.h"
#include "model/core/VarExpr.h"
#include "model/scene/GenericParamConfig.h"

#include "foundation/List.h"
#include "foundation/Owner.h"

#include <string>

namespace Tavik {

class GenericParam;
class Interaction;
class InteractionInstanceStarterRunner;
class ObjectInInteractionRegistration;
class Scene;
class SceneRunner;

// One instance of an interaction that exists when the scene starts, with its
// generic parameter settings and the object instances registered in it.
class InteractionInstanceStarter : public Linkable
{
public:
    explicit InteractionInstanceStarter(Scene const* scene = nullptr);
    InteractionInstanceStarter(InteractionInstanceStarter const& other);
    InteractionInstanceStarter& operator=(InteractionInstanceStarter const& other);
    ~InteractionInstanceStarter() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual InteractionInstanceStarterRunner* compile(SceneRunner* sceneRunner) const;
    virtual std::string represent() const;

    void copy(InteractionInstanceStarter const& other);

    Scene const* getSceneFixedReference() const { return sceneFixedReference; }
    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }

    Interaction* getInteractionReference() const;
    void setInteractionReference(Interaction* interaction);
    My::List<Interaction*> getInteractionReferencePossibleVals() const;

    My::List<GenericParam*> getGenericParamConfigMappingKeys() const;
    GenericParamConfig* getGenericParamConfigMappingValue(GenericParam* key);
    unsigned int getGenericParamConfigMappingStoredCount() const
    {
        return genericParamConfigMapping.getStoredCount();
    }

    ObjectInInteractionRegistration* getObjectInInteractionRegistrationsItem(unsigned int index) const
    {
        return objectInInteractionRegistrations.item(index);
    }
    unsigned int getObjectInInteractionRegistrationsCount() const
    {
        return objectInInteractionRegistrations.count();
    }
    ObjectInInteractionRegistration* getObjectInInteractionRegistrationsNewItem(unsigned int index)
    {
        return objectInInteractionRegistrations.addNew(index);
    }
    ObjectInInteractionRegistration* getObjectInInteractionRegistrationsNewItem()
    {
        return objectInInteractionRegistrations.addNew();
    }
    void removeObjectInInteractionRegistrationsItem(unsigned int index)
    {
        objectInInteractionRegistrations.remove(index);
    }
    void moveObjectInInteractionRegistrationsItem(unsigned int from, unsigned int to)
    {
        objectInInteractionRegistrations.move(from, to);
    }
    ObjectInInteractionRegistration* cutObjectInInteractionRegistrationsItem(unsigned int index)
    {
        return objectInInteractionRegistrations.cut(index);
    }
    void insertObjectInInteractionRegistrationsItem(unsigned int index, ObjectInInteractionRegistration* item)
    {
        objectInInteractionRegistrations.insert(index, item);
    }
    ObjectInInteractionRegistration* duplicateObjectInInteractionRegistrationsItem(unsigned int index)
    {
        return objectInInteractionRegistrations.duplicate(index);
    }

    VarExpr* getShapeX() { return shapeX.get(); }
    VarExpr const* getShapeX() const { return shapeX.get(); }
    VarExpr* getShapeY() { return shapeY.get(); }
    VarExpr const* getShapeY() const { return shapeY.get(); }

    TAVIK_ARCHIVE_MEMBERS

private:
    Scene const* sceneFixedReference;
    Interaction* interactionReference = nullptr;
    My::Owner<NameString> name;
    ValueMapping<GenericParam, GenericParamConfig> genericParamConfigMapping;

public:
    // The list, reached through the operations above or whole (the editor's
    // list descriptors).
    ItemList<ObjectInInteractionRegistration, InteractionInstanceStarter> objectInInteractionRegistrations{
        *this, "objectInInteractionRegistrations"};

private:
    My::Owner<VarExpr> shapeX;
    My::Owner<VarExpr> shapeY;
    bool dying = false;
};

// Instantiated in the .cpp.
extern template class ItemList<ObjectInInteractionRegistration, InteractionInstanceStarter>;

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::InteractionInstanceStarter)
TAVIK_ARCHIVE_BUILT(Tavik::InteractionInstanceStarter)

#endif
