/*
 * Builds an object instance in the order its values depend on one another: shape values, generic
 * parameters, local variables, then the lists that the object runner fills by index. A last call
 * to that runner computes the properties and display values, so other code can read them before
 * the first reaction.
 */
#include "runtime/ObjectInstanceStarterRunner.h"

#include "foundation/Exception.h"
#include "runtime/GenericParamRunner.h"
#include "runtime/LocalVarRunner.h"
#include "runtime/ObjectInstance.h"
#include "runtime/ObjectRunner.h"
#include "runtime/SceneRunner.h"

namespace Tavik {

namespace {

// Evaluates without a value list, so the expression cannot refer to shape values or parameters.
double evalConstant(My::Owner<VarExprRunner>& expression)
{
    double value = 0.0;
    expression.get()->work(&value, nullptr, nullptr);
    return value;
}

} // namespace

void ObjectInstanceStarterRunner::work(ObjectInstance** result)
{
    ObjectInstance* instance = new ObjectInstance;
    *result = instance;

    if (name.get())
        name.get()->work(&instance->name);
    if (objectIndex < 0 || static_cast<unsigned int>(objectIndex) >= sceneRunner->objects.getSize())
        throw My::Exception("Invalid object reference!");
    ObjectRunner& object = sceneRunner->objects[static_cast<unsigned int>(objectIndex)];
    instance->objectRunner = &object;

    // A newborn starts directly on step 0, not on -1, so that the update at the end already gives
    // it an image and masks.
    if (object.animations.getSize() != 0) {
        instance->currentAnimation = 0;
        instance->currentAnimationStep = 0;
    } else {
        instance->currentAnimation = -1;
        instance->currentAnimationStep = -1;
        instance->currentImage = -1;
        instance->currentSound = -1;
    }
    instance->destroyed = false;

    instance->shapeX = evalConstant(shapeX);
    instance->shapeY = evalConstant(shapeY);
    instance->shapeXScale = evalConstant(shapeXScale);
    instance->shapeYScale = evalConstant(shapeYScale);
    instance->shapeRotation = evalConstant(shapeRotation);
    instance->shapeOpacity = evalConstant(shapeOpacity);
    instance->shapeSoundVolume = evalConstant(shapeSoundVolume);

    // Has to precede the local variables, whose start values read these parameters.
    addGenericParamValues(genericParamConfigMapping, object.genericParams, instance->genericParams);

    // The list of local variables is not passed on, so a start value cannot refer to another local
    // variable.
    for (unsigned int i = 0; i < object.localVars.getSize(); ++i) {
        double value = 0.0;
        object.localVars[i].work(instance->shapeX, instance->shapeY, instance->shapeXScale,
                                 instance->shapeYScale, instance->shapeRotation, instance->shapeOpacity,
                                 instance->shapeSoundVolume, &instance->genericParams, &value);
        instance->localVars.add(value);
    }

    for (unsigned int i = 0; i < object.influencePorts.getSize(); ++i)
        instance->influencePorts.add(0.0);
    for (unsigned int i = 0; i < object.properties.getSize(); ++i)
        instance->properties.add(0.0);
    // Two more than the layers, for the image box and the default layer: an object with 3 layers
    // gets 5 entries.
    for (unsigned int i = 0; i < object.collisionLayers.getSize() + 2; ++i)
        instance->collisionMasks.add(nullptr);

    object.updateInteractionAttributes(instance);
}

} // namespace Tavik
