// One reaction of an object instance: actions, the current step, the advance
// and the attributes that the rest of the scene reads.
#include "model/actions/NextAnimationChangeAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/core/VarExpr.h"
#include "model/interaction/InfluencePort.h"
#include "model/media/Animation.h"
#include "model/media/AnimationStep.h"
#include "model/media/CollisionLayer.h"
#include "model/media/Image.h"
#include "model/object/LocalVar.h"
#include "model/object/Object.h"
#include "model/object/Property.h"
#include "runtime/AnimationRunner.h"
#include "runtime/ImageRunner.h"
#include "runtime/ObjectInstance.h"
#include "runtime/ObjectRunner.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Steps 0 and 1 of "walk" count the reactions in the local variable n and
// show images 0 and 1; "stop" has one step and no loop step.
struct Runner : ::testing::Test
{
    Runner()
    {
        object.getName()->set("o");
        n = object.getLocalVarsNewItem();
        n->getName()->set("n");
        push = object.getInfluencePortsNewItem();
        push->getName()->set("push");
        Tavik::Property* twice = object.getPropertiesNewItem();
        twice->getName()->set("twice");
        twice->getValue()->set("n * 2 + push");
        object.getDisplayX()->set("shapeX + n");
        layer = object.getCollisionLayersNewItem();
        layer->getName()->set("hull");
        for (int i = 0; i < 2; ++i)
            object.getImagesNewItem()->renew(2, 2);
        // Nothing sets a loop step for this animation, yet StepsAdvanceAndLoop expects step 1 to
        // be followed by step 0. The fixture leans on the default that a new animation loops to
        // its first step.
        walk = object.getAnimationsNewItem();
        walk->getName()->set("walk");
        for (unsigned int i = 0; i < 2; ++i) {
            Tavik::AnimationStep* step = walk->getAnimationStepsNewItem();
            step->setImageReference(object.getImagesItem(i));
            Tavik::VarChangeAction* count = step->getActionsNewVarChangeActionItem();
            count->setVarReference(n);
            count->getValue()->set("n + 1");
        }
        stop = object.getAnimationsNewItem();
        stop->getName()->set("stop");
        stop->getAnimationStepsNewItem();
        // The default loop step has to be cleared by hand; with it, this animation would repeat
        // its single step instead of ending with index -1.
        stop->setLoopStepReference(nullptr);
    }

    // Tests call this after editing the object, because the runner is a compiled snapshot that
    // later edits do not reach. updateInteractionAttributes comes last: it derives the current
    // image and the masks from the animation and step indices set just before.
    void start()
    {
        runner.reset(object.compile());
        instance.objectRunner = runner.get();
        instance.localVars.add(0);
        instance.influencePorts.add(0);
        instance.properties.add(0);
        // Slot 0 takes the box mask of the current image, slot 1 its pixel mask and slot 2 the
        // mask of the object's first collision layer, here hull.
        for (int i = 0; i < 3; ++i)
            instance.collisionMasks.add(nullptr);
        instance.currentAnimation = 0;
        instance.currentAnimationStep = 0;
        runner->updateInteractionAttributes(&instance);
    }

    Tavik::Object object;
    Tavik::LocalVar* n;
    Tavik::InfluencePort* push;
    Tavik::CollisionLayer* layer;
    Tavik::Animation* walk;
    Tavik::Animation* stop;
    std::unique_ptr<Tavik::ObjectRunner> runner;
    Tavik::ObjectInstance instance;
};

} // namespace

TEST_F(Runner, StepsAdvanceAndLoop)
{
    start();
    EXPECT_EQ(instance.currentImage, 0);
    EXPECT_EQ(instance.collisionMasks[0], &runner->images[0].boxMask);
    EXPECT_EQ(instance.collisionMasks[1], &runner->images[0].pixelMask);
    EXPECT_EQ(instance.collisionMasks[2],
              &runner->animations[0].animationSteps[0].collisionMasks.get()->masks[0]);
    // Traced for i = 0: step 0 raises n from 0 to 1, the step index advances to 1, twice becomes 1
    // * 2 + 10 = 12 and displayX becomes 1. After step 1 the index returns to 0, the loop step.
    int const expectedStep[] = {1, 0, 1, 0};
    for (int i = 0; i < 4; ++i) {
        instance.influencePorts[0] = 10;
        runner->work(&instance);
        EXPECT_EQ(instance.localVars[0], i + 1);
        EXPECT_EQ(instance.currentAnimationStep, expectedStep[i]);
        EXPECT_EQ(instance.currentImage, expectedStep[i]);
        // Influences are seen by the reaction, then reset.
        EXPECT_EQ(instance.properties[0], (i + 1) * 2 + 10);
        EXPECT_EQ(instance.influencePorts[0], 0);
        EXPECT_EQ(instance.displayX, i + 1);
    }
}

TEST_F(Runner, AnAnimationWithoutLoopStepEnds)
{
    object.getBeforeEachStepActionsNewNextAnimationChangeActionItem()->setAnimationReference(stop);
    start();
    // The change made before the step suppresses the old animation's step and
    // starts the new one at its first step in the next reaction.
    runner->work(&instance);
    EXPECT_EQ(instance.localVars[0], 0);
    EXPECT_EQ(instance.currentAnimation, 1);
    EXPECT_EQ(instance.currentAnimationStep, 0);
    // Without the action, the next reaction can run the step of stop. The instance keeps its state
    // across the recompilation (animation 1, step 0), but its runner pointer must be renewed
    // because reset destroys the former runner.
    object.removeBeforeEachStepActionsItem(0);
    runner.reset(object.compile());
    instance.objectRunner = runner.get();
    runner->work(&instance);
    EXPECT_EQ(instance.currentAnimation, -1);
    EXPECT_EQ(instance.currentAnimationStep, -1);
    EXPECT_EQ(instance.currentImage, -1);
    for (unsigned int i = 0; i < 3; ++i)
        EXPECT_EQ(instance.collisionMasks[i], nullptr);
    // A reaction of an instance whose animation has already ended must leave the index at -1.
    runner->work(&instance);
    EXPECT_EQ(instance.currentAnimation, -1);
}
