#ifndef TAVIK_SCENE_H
#define TAVIK_SCENE_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"
#include "model/core/ItemList.h"

#include "foundation/List.h"
#include "foundation/Owner.h"

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace Tavik {

class Interaction;
class InteractionInstanceStarter;
class Object;
class ObjectInstanceStarter;
class SceneRunner;
class System;
class VarExpr;

// The root of the model: what the editor edits and saves and the player runs.
class Scene : public Linkable,
              private ItemListHooks<ObjectInstanceStarter>,
              private ItemListHooks<InteractionInstanceStarter>
{
public:
    Scene();
    Scene(Scene const& other);
    Scene& operator=(Scene const& other);
    ~Scene() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual SceneRunner* compile() const;
    virtual std::string represent() const;

    // Deep copy: every pointer between the copied members points into this
    // scene. When the copy cannot be made, this scene is left as it was.
    void copy(Scene const& other);

    // Loads this scene through `read`, which reads an archive into the scene
    // it is given. A scene linked to anything but its own members (its items,
    // a view) is read twice, first into a scratch scene, so that a failure
    // announces nothing and leaves it as it was. A new scene, which nothing
    // can hear, is read once: its expressions and system are kept aside while
    // it reads, and on a failure the very same objects come back.
    void readWith(std::function<void(Scene&)> const& read);

    VarExpr* getFramesPerSecond() { return framesPerSecond.get(); }
    VarExpr const* getFramesPerSecond() const { return framesPerSecond.get(); }
    VarExpr* getWidth() { return width.get(); }
    VarExpr const* getWidth() const { return width.get(); }
    VarExpr* getHeight() { return height.get(); }
    VarExpr const* getHeight() const { return height.get(); }
    VarExpr* getX() { return x.get(); }
    VarExpr const* getX() const { return x.get(); }
    VarExpr* getY() { return y.get(); }
    VarExpr const* getY() const { return y.get(); }
    System* getSystem() { return system.get(); }
    System const* getSystem() const { return system.get(); }

    Object* getObjectsItem(unsigned int index) const { return objects.item(index); }
    Object* getObjectsItem(std::string const& itemName) const { return objects.item(itemName); }
    unsigned int getObjectsCount() const { return objects.count(); }
    Object* getObjectsNewItem(unsigned int index) { return objects.addNew(index); }
    Object* getObjectsNewItem() { return objects.addNew(); }
    void removeObjectsItem(unsigned int index) { objects.remove(index); }
    void moveObjectsItem(unsigned int from, unsigned int to) { objects.move(from, to); }
    Object* cutObjectsItem(unsigned int index) { return objects.cut(index); }
    void insertObjectsItem(unsigned int index, Object* item) { objects.insert(index, item); }
    Object* duplicateObjectsItem(unsigned int index) { return objects.duplicate(index); }

    Interaction* getInteractionsItem(unsigned int index) const { return interactions.item(index); }
    Interaction* getInteractionsItem(std::string const& itemName) const
    {
        return interactions.item(itemName);
    }
    unsigned int getInteractionsCount() const { return interactions.count(); }
    Interaction* getInteractionsNewItem(unsigned int index) { return interactions.addNew(index); }
    Interaction* getInteractionsNewItem() { return interactions.addNew(); }
    void removeInteractionsItem(unsigned int index) { interactions.remove(index); }
    void moveInteractionsItem(unsigned int from, unsigned int to) { interactions.move(from, to); }
    Interaction* cutInteractionsItem(unsigned int index) { return interactions.cut(index); }
    void insertInteractionsItem(unsigned int index, Interaction* item) { interactions.insert(index, item); }
    Interaction* duplicateInteractionsItem(unsigned int index) { return interactions.duplicate(index); }

    ObjectInstanceStarter* getObjectInstanceStartersItem(unsigned int index) const
    {
        return objectInstanceStarters.item(index);
    }
    ObjectInstanceStarter* getObjectInstanceStartersItem(std::string const& itemName) const
    {
        return objectInstanceStarters.item(itemName);
    }
    unsigned int getObjectInstanceStartersCount() const { return objectInstanceStarters.count(); }
    ObjectInstanceStarter* getObjectInstanceStartersNewItem(unsigned int index)
    {
        return objectInstanceStarters.addNew(index);
    }
    ObjectInstanceStarter* getObjectInstanceStartersNewItem() { return objectInstanceStarters.addNew(); }
    void removeObjectInstanceStartersItem(unsigned int index) { objectInstanceStarters.remove(index); }
    void moveObjectInstanceStartersItem(unsigned int from, unsigned int to)
    {
        objectInstanceStarters.move(from, to);
    }
    ObjectInstanceStarter* cutObjectInstanceStartersItem(unsigned int index)
    {
        return objectInstanceStarters.cut(index);
    }
    void insertObjectInstanceStartersItem(unsigned int index, ObjectInstanceStarter* item)
    {
        objectInstanceStarters.insert(index, item);
    }
    ObjectInstanceStarter* duplicateObjectInstanceStartersItem(unsigned int index)
    {
        return objectInstanceStarters.duplicate(index);
    }
    // The starter's position in the list, or My::List's notFound.
    unsigned int findObjectInstanceStarter(ObjectInstanceStarter const* starter) const;
    // Whether the starter is one of this scene's own (not cut, not another's).
    bool holdsObjectInstanceStarter(ObjectInstanceStarter const* starter) const;
    // Whether the object is in this scene's objects list.
    bool holdsObject(Object const* object) const { return objects.holds(object); }
    // Whether the interaction is in this scene's interactions list.
    bool holdsInteraction(Interaction const* interaction) const { return interactions.holds(interaction); }

    InteractionInstanceStarter* getInteractionInstanceStartersItem(unsigned int index) const
    {
        return interactionInstanceStarters.item(index);
    }
    InteractionInstanceStarter* getInteractionInstanceStartersItem(std::string const& itemName) const
    {
        return interactionInstanceStarters.item(itemName);
    }
    unsigned int getInteractionInstanceStartersCount() const { return interactionInstanceStarters.count(); }
    InteractionInstanceStarter* getInteractionInstanceStartersNewItem(unsigned int index)
    {
        return interactionInstanceStarters.addNew(index);
    }
    InteractionInstanceStarter* getInteractionInstanceStartersNewItem()
    {
        return interactionInstanceStarters.addNew();
    }
    void removeInteractionInstanceStartersItem(unsigned int index)
    {
        interactionInstanceStarters.remove(index);
    }
    void moveInteractionInstanceStartersItem(unsigned int from, unsigned int to)
    {
        interactionInstanceStarters.move(from, to);
    }
    InteractionInstanceStarter* cutInteractionInstanceStartersItem(unsigned int index)
    {
        return interactionInstanceStarters.cut(index);
    }
    void insertInteractionInstanceStartersItem(unsigned int index, InteractionInstanceStarter* item)
    {
        interactionInstanceStarters.insert(index, item);
    }
    InteractionInstanceStarter* duplicateInteractionInstanceStartersItem(unsigned int index)
    {
        return interactionInstanceStarters.duplicate(index);
    }

    // True while a load fills the scene with nothing outside it linked to it
    // (a new scene, a copy being made): the lists of the scene, of its
    // starters and of its system then take their items without announcing
    // them to the items already read, which is all that could hear them.
    // Pointer comparison only: the scene is never dereferenced.
    static bool isBuilding(Scene const* scene);

    TAVIK_ARCHIVE_MEMBERS

    // The lists, reached through the operations above or whole (the
    // editor's list descriptors).
    ItemList<Object> objects{*this, "objects"};
    ItemList<Interaction> interactions{*this, "interactions"};
    ItemList<ObjectInstanceStarter, Scene> objectInstanceStarters{*this, "objectInstanceStarters", this};
    ItemList<InteractionInstanceStarter, Scene> interactionInstanceStarters{
        *this, "interactionInstanceStarters", this};

private:
    class Building;
    // A starter entering or leaving keeps the index in step; a copy stands
    // beside its source.
    void entering(ObjectInstanceStarter& item) override { indexStarter(&item); }
    void leaving(unsigned int) override { forgetStarterIndex(); }
    void duplicated(ObjectInstanceStarter const& source, ObjectInstanceStarter& copy) override;
    void duplicated(InteractionInstanceStarter const& source, InteractionInstanceStarter& copy) override;
    // Unlinks and deletes every member, announcing "deleting" (the end of the scene).
    void release();
    // A released (or never filled) scene's members as a new scene's, before
    // an archive is read into it.
    void makeMembers();
    // Links the scene to its own members, in the order every scene hears them.
    void linkMembers();
    // Whether anything but the scene's own expressions and system is linked to it.
    bool hasOutsideLinks() const;
    // The starters list changed (or is about to): the index is rebuilt when next asked.
    void forgetStarterIndex() const
    {
        starterIndex.clear();
        starterIndexKept = false;
    }
    // A starter about to be listed: the index, when kept, takes it at once.
    void indexStarter(ObjectInstanceStarter const* starter) const
    {
        if (starterIndexKept)
            starterIndex.insert(starter);
    }

    void shiftDuplicate(VarExpr const* sourceX, VarExpr const* sourceY, VarExpr* copyX, VarExpr* copyY);
    void copyMembers(Scene const& other);
    // What copy does, on the archives' deep stack: through a binary archive.
    void copyThrough(Scene const& other);

    My::Owner<VarExpr> framesPerSecond;
    My::Owner<VarExpr> width;
    My::Owner<VarExpr> height;
    My::Owner<VarExpr> x;
    My::Owner<VarExpr> y;
    My::Owner<System> system;
    // The starters' addresses: a registration asks on every event it hears
    // whether its starter is still in the scene.
    mutable std::unordered_set<ObjectInstanceStarter const*> starterIndex;
    mutable bool starterIndexKept = false;
};

// Instantiated in the .cpp.
extern template class ItemList<Object>;
extern template class ItemList<Interaction>;
extern template class ItemList<ObjectInstanceStarter, Scene>;
extern template class ItemList<InteractionInstanceStarter, Scene>;

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::Scene)
TAVIK_ARCHIVE_BUILT(Tavik::Scene)

#endif
