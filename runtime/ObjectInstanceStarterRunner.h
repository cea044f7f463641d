#ifndef TAVIK_OBJECTINSTANCESTARTERRUNNER_H
#define TAVIK_OBJECTINSTANCESTARTERRUNNER_H

#include "foundation/List.h"
#include "foundation/Owner.h"
#include "runtime/GenericParamConfigRunner.h"
#include "runtime/NameStringRunner.h"
#include "runtime/VarExprRunner.h"

namespace Tavik {

class ObjectInstance;
class SceneRunner;

// A compiled object instance starter: gives birth to one object instance when
// the scene is compiled.
class ObjectInstanceStarterRunner
{
public:
    ObjectInstanceStarterRunner() = default;
    ObjectInstanceStarterRunner(ObjectInstanceStarterRunner const&) = delete;
    ObjectInstanceStarterRunner& operator=(ObjectInstanceStarterRunner const&) = delete;
    virtual ~ObjectInstanceStarterRunner() = default;

    // Creates the instance and hands it over through *result before anything
    // is evaluated, so that an evaluation error loses nothing.
    virtual void work(ObjectInstance** result);

    SceneRunner* sceneRunner = nullptr;
    // Position of the object in the scene runner's objects.
    int objectIndex = -1;
    My::Owner<NameStringRunner> name;
    // One per generic parameter of the object, in its order.
    My::List<GenericParamConfigRunner> genericParamConfigMapping;
    My::Owner<VarExprRunner> shapeX;
    My::Owner<VarExprRunner> shapeY;
    My::Owner<VarExprRunner> shapeXScale;
    My::Owner<VarExprRunner> shapeYScale;
    My::Owner<VarExprRunner> shapeRotation;
    My::Owner<VarExprRunner> shapeOpacity;
    My::Owner<VarExprRunner> shapeSoundVolume;
};

} // namespace Tavik

#endif
