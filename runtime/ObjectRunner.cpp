/*
 * Runs one reaction of an object instance and derives from it what others see: properties, display
 * values, image, sound and masks. A reaction loads the scope, runs the actions, moves the
 * animation on by one step and then evaluates the outputs. The scope belongs to the runner and is
 * loaded anew for each instance, so work on two instances of the same object must not overlap.
 */
#include "runtime/ObjectRunner.h"

#include "runtime/ActionRunner.h"
#include "runtime/GenericParamRunner.h"
#include "runtime/InfluencePortRunner.h"
#include "runtime/LocalVarRunner.h"
#include "runtime/ObjectInstance.h"
#include "runtime/PropertyRunner.h"
#include "runtime/VarExprRunner.h"

namespace Tavik {

ObjectRunner::ObjectRunner() = default;
ObjectRunner::~ObjectRunner() = default;

void ObjectRunner::work(ObjectInstance* instance)
{
    // The animation that runs is the one current at the start of the reaction,
    // whatever the actions choose meanwhile.
    int const animation = instance->currentAnimation;
    int const step = instance->currentAnimationStep;

    scope.load(*instance);
    for (unsigned int i = 0; i < beforeEachStepActions.getSize(); ++i)
        beforeEachStepActions[i].get()->work(instance, scope);
    // The step is the one read before any action ran, so a switch made by the first group of
    // actions does not affect what is played here.
    if (animation != -1)
        animations[static_cast<unsigned int>(animation)].work(instance, step, scope);
    for (unsigned int i = 0; i < afterEachStepActions.getSize(); ++i)
        afterEachStepActions[i].get()->work(instance, scope);

    // If no animation ran, one chosen by an action stays at step -1 for now, and the next reaction
    // moves it to 0.
    if (animation != -1) {
        AnimationRunner const& played = animations[static_cast<unsigned int>(animation)];
        // An action that switched the animation left -1 here, which now becomes 0, the first step
        // of the new one.
        ++instance->currentAnimationStep;
        // With 3 steps, step 2 becomes 3, the end: a loop index of 1 continues at step 1, while -1
        // ends the animation.
        if (instance->currentAnimationStep == static_cast<int>(played.animationSteps.getSize())) {
            if (played.loopStepIndex != -1) {
                instance->currentAnimationStep = played.loopStepIndex;
            } else {
                instance->currentAnimation = -1;
                instance->currentAnimationStep = -1;
            }
        }
    }
    // The actions kept the scope in step with the instance.
    updateFromScope(instance);
}

// Refreshes the outputs without running actions or moving the animation; the influence sums are
// cleared here too.
void ObjectRunner::updateInteractionAttributes(ObjectInstance* instance)
{
    scope.load(*instance);
    updateFromScope(instance);
}

// Evaluates against the scope as it stands, so the caller must have loaded it from this same
// instance.
void ObjectRunner::updateFromScope(ObjectInstance* instance)
{
    // Properties are computed from the same inputs and do not see one another.
    for (unsigned int i = 0; i < properties.getSize(); ++i)
        instance->properties[i] = scope.eval(*properties[i].value.get());

    instance->displayX = scope.eval(*displayX.get());
    instance->displayY = scope.eval(*displayY.get());
    instance->displayXScale = scope.eval(*displayXScale.get());
    instance->displayYScale = scope.eval(*displayYScale.get());
    instance->displayRotation = scope.eval(*displayRotation.get());
    instance->displayOpacity = scope.eval(*displayOpacity.get());
    instance->soundVolume = scope.eval(*soundVolume.get());
    unsigned int const maskCount = instance->collisionMasks.getSize();
    // Without a step being played there is nothing to show, hear or hit, so the values of the
    // former step are cleared.
    if (instance->currentAnimation == -1 || instance->currentAnimationStep == -1) {
        instance->currentSound = -1;
        instance->currentImage = -1;
        for (unsigned int i = 0; i < maskCount; ++i)
            instance->collisionMasks[i] = nullptr;
    } else {
        AnimationStepRunner& current =
            animations[static_cast<unsigned int>(instance->currentAnimation)]
                .animationSteps[static_cast<unsigned int>(instance->currentAnimationStep)];
        instance->currentImage = current.imageIndex;
        instance->currentSound = current.soundIndex;
        if (maskCount >= 2) {
            if (current.imageIndex == -1) {
                instance->collisionMasks[0] = nullptr;
                instance->collisionMasks[1] = nullptr;
            } else {
                ImageRunner& image = images[static_cast<unsigned int>(current.imageIndex)];
                // These masks belong to the object's image, so instances showing the same image
                // share them.
                instance->collisionMasks[0] = &image.boxMask;
                instance->collisionMasks[1] = &image.pixelMask;
            }
        }
        My::List<CollisionMaskRunner>& layerMasks = current.collisionMasks.get()->masks;
        // Both bounds are needed because the two lists are sized separately: with 4 entries and 3
        // layer masks, only entries 2 and 3 are set.
        for (unsigned int j = 0; j < layerMasks.getSize() && 2 + j < maskCount; ++j)
            instance->collisionMasks[2 + j] = &layerMasks[j];
    }

    // Cleared last, once the outputs are computed, so that the sum for the next reaction starts
    // from zero.
    for (unsigned int i = 0; i < instance->influencePorts.getSize(); ++i)
        instance->influencePorts[i] = 0.0;
}

} // namespace Tavik
