#ifndef TAVIK_TESTS_DEBUGSCENES_H
#define TAVIK_TESTS_DEBUGSCENES_H

// Scenes that the debug window tests run: counters that move and die.
#include "model/actions/ConditionalAction.h"
#include "model/actions/DestroyAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/core/NameString.h"
#include "model/core/VarExpr.h"
#include "model/media/Animation.h"
#include "model/media/AnimationStep.h"
#include "model/media/Image.h"
#include "model/object/LocalVar.h"
#include "model/object/Object.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/Scene.h"

#include <string>
#include <vector>

namespace DebugScenes {

inline Tavik::LocalVar* addLocalVar(Tavik::Object* object, std::string const& name, std::string const& start)
{
    Tavik::LocalVar* var = object->getLocalVarsNewItem();
    var->getName()->set(name);
    var->getStartValue()->set(start);
    return var;
}

inline void addChange(Tavik::Object* object, Tavik::LocalVar* var, std::string const& value)
{
    Tavik::VarChangeAction* change = object->getAfterEachStepActionsNewVarChangeActionItem();
    change->setVarReference(var);
    change->getValue()->set(value);
}

// An object whose local variable n counts the steps from 0; its looping
// animation "run" shows a red square of 10 by 10 pixels that moves 10 scene
// units to the right at every step, from x = -95 across the 200 units wide
// scene and back to its left edge after 20 steps.
inline Tavik::Object* addCounter(Tavik::Scene& scene, std::string const& name)
{
    Tavik::Object* object = scene.getObjectsNewItem();
    object->getName()->set(name);
    Tavik::LocalVar* n = addLocalVar(object, "n", "0");
    addChange(object, n, "n+1");
    object->getDisplayX()->set("n*10-200*floor(n/20)-95");
    Tavik::Image* image = object->getImagesNewItem();
    image->getName()->set("square");
    std::vector<unsigned char> red;
    for (int i = 0; i < 10 * 10; ++i)
        red.insert(red.end(), {230, 30, 30}); // white would be the transparent colour
    image->readRGBdata(red.data(), 10, 10);
    Tavik::Animation* run = object->getAnimationsNewItem();
    run->getName()->set("run");
    Tavik::AnimationStep* step = run->getAnimationStepsNewItem();
    step->setImageReference(image);
    run->setLoopStepReference(step);
    return object;
}

inline Tavik::ObjectInstanceStarter* addStarter(Tavik::Scene& scene, Tavik::Object* object,
                                                std::string const& name, std::string const& x = "0")
{
    Tavik::ObjectInstanceStarter* starter = scene.getObjectInstanceStartersNewItem();
    starter->getName()->set(name);
    starter->setObjectReference(object);
    starter->getShapeX()->set(x);
    return starter;
}

// A 200 by 200 scene at the given frame rate.
inline void setFrame(Tavik::Scene& scene, std::string const& framesPerSecond)
{
    scene.getFramesPerSecond()->set(framesPerSecond);
    scene.getWidth()->set("200");
    scene.getHeight()->set("200");
    scene.getX()->set("0");
    scene.getY()->set("0");
}

} // namespace DebugScenes

#endif
