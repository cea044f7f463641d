/*
 * Declares the starter of one interaction instance, which adds two shape expressions and a list of
 * object registrations to what its base holds. The protected target handling of the base is made
 * public under interaction names, and the list operations are forwarded by index to an ItemList
 * constructed with this starter as its owner. The owners of the shapes are private, so callers
 * edit the expressions through pointers and the starter hears of the change through its links.
 */
#ifndef TAVIK_INTERACTIONINSTANCESTARTER_H
#define TAVIK_INTERACTIONINSTANCESTARTER_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/ItemList.h"
#include "model/core/VarExpr.h"
#include "model/scene/InstanceStarterOf.h"

#include "foundation/List.h"
#include "foundation/Owner.h"

#include <string>

namespace Tavik {

class InteractionInstanceStarterRunner;
class ObjectInInteractionRegistration;
class SceneRunner;

// One instance of an interaction that exists when the scene starts, with its
// generic parameter settings and the object instances registered in it.
class InteractionInstanceStarter : public InstanceStarterOf<Interaction>
{
public:
    // Without a scene the starter begins with a null one; load() stores the scene it reads from
    // the archive.
    explicit InteractionInstanceStarter(Scene const* scene = nullptr);
    InteractionInstanceStarter(InteractionInstanceStarter const& other);
    InteractionInstanceStarter& operator=(InteractionInstanceStarter const& other);
    ~InteractionInstanceStarter() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    // Returns a new runner that the caller owns; the starter itself is not changed.
    virtual InteractionInstanceStarterRunner* compile(SceneRunner* sceneRunner) const;

    // Replaces the scene, target, name, settings, registrations and shapes with those of other. It
    // has no test for self-copying; operator= makes that test before calling it.
    void copy(InteractionInstanceStarter const& other);

    // The answer can turn null between two calls when the scene lets go of the interaction, so
    // test it at each use.
    Interaction* getInteractionReference() const { return reference(); }
    void setInteractionReference(Interaction* interaction) { setReference(interaction); }
    My::List<Interaction*> getInteractionReferencePossibleVals() const { return referencePossibleVals(); }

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
    // The list takes ownership of item: load() releases its own pointers into the same operation.
    // The caller must not delete it afterwards.
    void insertObjectInInteractionRegistrationsItem(unsigned int index, ObjectInInteractionRegistration* item)
    {
        objectInInteractionRegistrations.insert(index, item);
    }
    ObjectInInteractionRegistration* duplicateObjectInInteractionRegistrationsItem(unsigned int index)
    {
        return objectInInteractionRegistrations.duplicate(index);
    }

    // The starter keeps ownership. load() replaces both expressions, so a pointer fetched before
    // it must not be used after it.
    VarExpr* getShapeX() { return shapeX.get(); }
    VarExpr const* getShapeX() const { return shapeX.get(); }
    VarExpr* getShapeY() { return shapeY.get(); }
    VarExpr const* getShapeY() const { return shapeY.get(); }

    // The list, reached through the operations above or whole (the editor's
    // list descriptors).
    ItemList<ObjectInInteractionRegistration, InteractionInstanceStarter> objectInInteractionRegistrations{
        *this, "objectInInteractionRegistrations"};

    TAVIK_ARCHIVE_MEMBERS

private:
    // check() and compile() dereference both without a test, so neither may be null by then. The
    // ordinary constructor creates them, the copy constructor has copy() fill them.
    My::Owner<VarExpr> shapeX;
    My::Owner<VarExpr> shapeY;
};

// Instantiated in the .cpp.
extern template class ItemList<ObjectInInteractionRegistration, InteractionInstanceStarter>;

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::InteractionInstanceStarter)
TAVIK_ARCHIVE_BUILT(Tavik::InteractionInstanceStarter)

#endif
