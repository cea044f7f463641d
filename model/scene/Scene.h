#ifndef TAVIK_SCENE_H
#define TAVIK_SCENE_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"

#include "foundation/List.h"
#include "foundation/Owner.h"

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
class Scene : public Linkable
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

    Object* getObjectsItem(unsigned int index) const;
    Object* getObjectsItem(std::string const& itemName) const;
    unsigned int getObjectsCount() const;
    Object* getObjectsNewItem(unsigned int index);
    Object* getObjectsNewItem();
    void removeObjectsItem(unsigned int index);
    void moveObjectsItem(unsigned int from, unsigned int to);
    Object* cutObjectsItem(unsigned int index);
    void insertObjectsItem(unsigned int index, Object* item);
    Object* duplicateObjectsItem(unsigned int index);

    Interaction* getInteractionsItem(unsigned int index) const;
    Interaction* getInteractionsItem(std::string const& itemName) const;
    unsigned int getInteractionsCount() const;
    Interaction* getInteractionsNewItem(unsigned int index);
    Interaction* getInteractionsNewItem();
    void removeInteractionsItem(unsigned int index);
    void moveInteractionsItem(unsigned int from, unsigned int to);
    Interaction* cutInteractionsItem(unsigned int index);
    void insertInteractionsItem(unsigned int index, Interaction* item);
    Interaction* duplicateInteractionsItem(unsigned int index);

    ObjectInstanceStarter* getObjectInstanceStartersItem(unsigned int index) const;
    ObjectInstanceStarter* getObjectInstanceStartersItem(std::string const& itemName) const;
    unsigned int getObjectInstanceStartersCount() const;
    // The starter's position in the list, or My::List's notFound.
    unsigned int findObjectInstanceStarter(ObjectInstanceStarter const* starter) const;
    // Whether the starter is one of this scene's own (not cut, not another's).
    bool holdsObjectInstanceStarter(ObjectInstanceStarter const* starter) const;
    // Whether the object is in this scene's objects list.
    bool holdsObject(Object const* object) const;
    // Whether the interaction is in this scene's interactions list.
    bool holdsInteraction(Interaction const* interaction) const;
    ObjectInstanceStarter* getObjectInstanceStartersNewItem(unsigned int index);
    ObjectInstanceStarter* getObjectInstanceStartersNewItem();
    void removeObjectInstanceStartersItem(unsigned int index);
    void moveObjectInstanceStartersItem(unsigned int from, unsigned int to);
    ObjectInstanceStarter* cutObjectInstanceStartersItem(unsigned int index);
    void insertObjectInstanceStartersItem(unsigned int index, ObjectInstanceStarter* item);
    ObjectInstanceStarter* duplicateObjectInstanceStartersItem(unsigned int index);

    InteractionInstanceStarter* getInteractionInstanceStartersItem(unsigned int index) const;
    InteractionInstanceStarter* getInteractionInstanceStartersItem(std::string const& itemName) const;
    unsigned int getInteractionInstanceStartersCount() const;
    InteractionInstanceStarter* getInteractionInstanceStartersNewItem(unsigned int index);
    InteractionInstanceStarter* getInteractionInstanceStartersNewItem();
    void removeInteractionInstanceStartersItem(unsigned int index);
    void moveInteractionInstanceStartersItem(unsigned int from, unsigned int to);
    InteractionInstanceStarter* cutInteractionInstanceStartersItem(unsigned int index);
    void insertInteractionInstanceStartersItem(unsigned int index, InteractionInstanceStarter* item);
    InteractionInstanceStarter* duplicateInteractionInstanceStartersItem(unsigned int index);

    // True while a load fills the scene with nothing outside it linked to it
    // (a new scene, a copy being made): the lists of the scene, of its
    // starters and of its system then take their items without announcing
    // them to the items already read, which is all that could hear them.
    // Pointer comparison only: the scene is never dereferenced.
    static bool isBuilding(Scene const* scene);

    TAVIK_ARCHIVE_MEMBERS

private:
    class Building;
    // Unlinks and deletes every member, announcing "deleting" (the end of the scene).
    void release();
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

    void shiftDuplicate(unsigned int index, VarExpr const* sourceX, VarExpr const* sourceY, VarExpr* copyX,
                        VarExpr* copyY);
    void copyMembers(Scene const& other);

    My::Owner<VarExpr> framesPerSecond;
    My::Owner<VarExpr> width;
    My::Owner<VarExpr> height;
    My::Owner<VarExpr> x;
    My::Owner<VarExpr> y;
    My::List<Object> objects;
    My::List<Interaction> interactions;
    My::List<ObjectInstanceStarter> objectInstanceStarters;
    My::List<InteractionInstanceStarter> interactionInstanceStarters;
    My::Owner<System> system;
    // The starters' addresses: a registration asks on every event it hears
    // whether its starter is still in the scene.
    mutable std::unordered_set<ObjectInstanceStarter const*> starterIndex;
    mutable bool starterIndexKept = false;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::Scene)
TAVIK_ARCHIVE_BUILT(Tavik::Scene)

#endif
