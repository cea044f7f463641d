#ifndef TAVIK_OBJECTINSTANCESTARTER_H
#define TAVIK_OBJECTINSTANCESTARTER_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/VarExpr.h"
#include "model/scene/InstanceStarterOf.h"

#include "foundation/List.h"
#include "foundation/Owner.h"

#include <string>

namespace Tavik {

class ObjectInstanceStarterRunner;
class SceneRunner;

// One instance of an object class that exists when the scene starts, with its
// generic parameter settings and its constant initial shape.
class ObjectInstanceStarter : public InstanceStarterOf<Object>
{
public:
    explicit ObjectInstanceStarter(Scene const* scene = nullptr);
    ObjectInstanceStarter(ObjectInstanceStarter const& other);
    ObjectInstanceStarter& operator=(ObjectInstanceStarter const& other);
    ~ObjectInstanceStarter() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual ObjectInstanceStarterRunner* compile(SceneRunner* sceneRunner) const;

    void copy(ObjectInstanceStarter const& other);

    Object* getObjectReference() const { return reference(); }
    void setObjectReference(Object* object) { setReference(object); }
    My::List<Object*> getObjectReferencePossibleVals() const { return referencePossibleVals(); }

    VarExpr* getShapeX() { return shapeX.get(); }
    VarExpr const* getShapeX() const { return shapeX.get(); }
    VarExpr* getShapeY() { return shapeY.get(); }
    VarExpr const* getShapeY() const { return shapeY.get(); }
    VarExpr* getShapeXScale() { return shapeXScale.get(); }
    VarExpr const* getShapeXScale() const { return shapeXScale.get(); }
    VarExpr* getShapeYScale() { return shapeYScale.get(); }
    VarExpr const* getShapeYScale() const { return shapeYScale.get(); }
    VarExpr* getShapeRotation() { return shapeRotation.get(); }
    VarExpr const* getShapeRotation() const { return shapeRotation.get(); }
    VarExpr* getShapeOpacity() { return shapeOpacity.get(); }
    VarExpr const* getShapeOpacity() const { return shapeOpacity.get(); }
    VarExpr* getShapeSoundVolume() { return shapeSoundVolume.get(); }
    VarExpr const* getShapeSoundVolume() const { return shapeSoundVolume.get(); }

    TAVIK_ARCHIVE_MEMBERS

private:
    struct Shape
    {
        char const* name;
        My::Owner<VarExpr> ObjectInstanceStarter::*member;
    };
    static Shape const shapes[7];

    // The scene tells of every change of its items: of those a starter needs
    // only its own moves, the scene's end and the objects list (its choices).
    void tuneHearing();

    My::Owner<VarExpr> shapeX;
    My::Owner<VarExpr> shapeY;
    My::Owner<VarExpr> shapeXScale;
    My::Owner<VarExpr> shapeYScale;
    My::Owner<VarExpr> shapeRotation;
    My::Owner<VarExpr> shapeOpacity;
    My::Owner<VarExpr> shapeSoundVolume;
    unsigned long tunedVersion = ~0ul; // the link version tuneHearing last saw
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::ObjectInstanceStarter)
TAVIK_ARCHIVE_BUILT(Tavik::ObjectInstanceStarter)

#endif
