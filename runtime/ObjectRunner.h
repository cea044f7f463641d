#ifndef TAVIK_OBJECTRUNNER_H
#define TAVIK_OBJECTRUNNER_H

#include "foundation/List.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"
#include "runtime/AnimationRunner.h"
#include "runtime/CollisionLayerRunner.h"
#include "runtime/ImageRunner.h"
#include "runtime/NameStringRunner.h"
#include "runtime/ObjectScope.h"
#include "runtime/SoundRunner.h"

namespace Tavik {

class ActionRunner;
class GenericParamRunner;
class InfluencePortRunner;
class LocalVarRunner;
class ObjectInstance;
class PropertyRunner;
class VarExprRunner;

// The compiled form of one object class, shared by all its instances. Model
// references are indices into these lists, -1 for none.
class ObjectRunner
{
public:
    ObjectRunner();
    virtual ~ObjectRunner();
    // One reaction of a live instance.
    virtual void work(ObjectInstance* instance);
    // Recomputes what interactions, system, drawing and sound read from the
    // instance, then resets its influence ports.
    void updateInteractionAttributes(ObjectInstance* instance);

    My::Owner<NameStringRunner> name;
    int iconImageIndex = -1;
    int iconSoundIndex = -1;
    My::List<GenericParamRunner> genericParams;
    My::List<LocalVarRunner> localVars;
    My::List<InfluencePortRunner> influencePorts;
    My::List<CollisionLayerRunner> collisionLayers;
    My::List<PropertyRunner> properties;
    My::Owner<VarExprRunner> displayX;
    My::Owner<VarExprRunner> displayY;
    My::Owner<VarExprRunner> displayXScale;
    My::Owner<VarExprRunner> displayYScale;
    My::Owner<VarExprRunner> displayRotation;
    My::Owner<VarExprRunner> displayOpacity;
    My::Owner<VarExprRunner> soundVolume;
    My::List<My::IPoly<ActionRunner>> beforeEachStepActions;
    My::List<AnimationRunner> animations;
    My::List<My::IPoly<ActionRunner>> afterEachStepActions;
    My::List<ImageRunner> images;
    My::List<SoundRunner> sounds;

private:
    void updateFromScope(ObjectInstance* instance);

    // The scope of the instance at hand, reused from reaction to reaction.
    ObjectScope scope;
};

} // namespace Tavik

#endif
