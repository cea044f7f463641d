// Conditional actions nested to the limit go through every path that walks
// them (reading, checking, compiling, stepping, copying, freeing) on a
// quarter of the default stack; one level more is refused by every reader,
// which leaves its target as it was.
#include "DeepActions.h"
#include "SceneSamples.h"

#include "model/archive/ActionNesting.h"
#include "model/scene/SceneFile.h"
#include "runtime/CollisionCache.h"
#include "runtime/InteractionInstance.h"
#include "runtime/InteractionRunner.h"
#include "runtime/SceneRunner.h"

#include "foundation/Exception.h"

#include <boost/archive/archive_exception.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace Tavik;
using TavikTest::fillDeepScene;
using TavikTest::nestConditionalActions;
using TavikTest::nestConditionalInteractionActions;
using TavikTest::readFailure;
using TavikTest::runOnStack;

namespace {

constexpr unsigned int limit = maxActionNesting;
// A quarter of the default 8 MB: what works here leaves the program a wide margin.
constexpr std::size_t quarterStack = 2u << 20;

std::string deepSceneText(unsigned int depth)
{
    Scene scene;
    fillDeepScene(scene, depth);
    return writeSceneText(scene, TavikTest::pastEveryLimit);
}

// The influences of one run of the interaction for a pair without ports.
My::List<double> runInteraction(InteractionRunner& runner)
{
    InteractionInstance instance;
    instance.interactionRunner = &runner;
    My::List<double> eachProps, otherProps, results;
    My::List<CollisionMaskRunner*> eachMasks, otherMasks;
    CollisionCache cache;
    runner.work(&instance, nullptr, &eachProps, &eachMasks, nullptr, &otherProps, &otherMasks, &results,
                &cache);
    return results;
}

} // namespace

TEST(ActionNesting, TheLimitIsStatedInItsMessage)
{
    EXPECT_EQ(limit, 100u);
    EXPECT_EQ(actionsNestedTooDeeply(),
              "Actions nested too deeply: at most 100 levels of conditional actions!");
}

TEST(ActionNesting, ATreeAtTheLimitReadsChecksCompilesStepsCopiesAndFrees)
{
    std::string const text = deepSceneText(limit);
    runOnStack(quarterStack, [&] {
        Scene scene;
        readSceneText(text, scene);
        EXPECT_NO_THROW(scene.check());
        std::unique_ptr<SceneRunner> runner(scene.compile());
        for (int step = 0; step < 3; ++step) {
            SceneInput input;
            runner->work(&input);
        }
        // Every step went down all the levels, by both branches in turn.
        ASSERT_EQ(runner->objectInstances.getSize(), 1u);
        EXPECT_EQ(runner->objectInstances[0].localVars[0], 3.0);

        std::unique_ptr<InteractionRunner> interaction(scene.getInteractionsItem(0u)->compile());
        My::List<double> const results = runInteraction(*interaction);
        ASSERT_EQ(results.getSize(), 1u);
        EXPECT_EQ(results[0], 7.0);

        Scene const copy(scene);
        EXPECT_EQ(writeSceneText(copy), text);
        Object const object(*scene.getObjectsItem(0u));
        Interaction const interactionCopy(*scene.getInteractionsItem(0u));
        Object objectRead;
        readObjectText(writeObjectText(object), objectRead);
        EXPECT_EQ(writeObjectText(objectRead), writeObjectText(*scene.getObjectsItem(0u)));
        Interaction interactionRead;
        readInteractionText(writeInteractionText(interactionCopy), interactionRead);
        EXPECT_EQ(writeInteractionText(interactionRead),
                  writeInteractionText(*scene.getInteractionsItem(0u)));
    });
}

TEST(ActionNesting, OneLevelPastTheLimitIsRefusedByEveryReaderAndChangesNothing)
{
    std::string const expected = actionsNestedTooDeeply();
    Scene deep;
    fillDeepScene(deep, limit + 1);
    std::string const sceneText = writeSceneText(deep, TavikTest::pastEveryLimit);
    std::string const objectText = writeObjectText(*deep.getObjectsItem(0u), TavikTest::pastEveryLimit);
    std::string const interactionText =
        writeInteractionText(*deep.getInteractionsItem(0u), TavikTest::pastEveryLimit);

    Scene scene;
    TavikTest::fillRichScene(scene);
    std::string const sceneBefore = writeSceneText(scene);
    EXPECT_EQ(readFailure([&] { readSceneText(sceneText, scene); }), expected);
    EXPECT_EQ(readFailure([&] { scene = deep; }), expected); // the in-memory copy
    EXPECT_EQ(writeSceneText(scene), sceneBefore);

    Object object;
    nestConditionalActions(object, 2);
    std::string const objectBefore = writeObjectText(object);
    EXPECT_EQ(readFailure([&] { readObjectText(objectText, object); }), expected);
    EXPECT_EQ(writeObjectText(object), objectBefore);
    EXPECT_EQ(readFailure([&] { Object const copy(*deep.getObjectsItem(0u)); }), expected);

    Interaction interaction;
    nestConditionalInteractionActions(interaction, 2);
    std::string const interactionBefore = writeInteractionText(interaction);
    EXPECT_EQ(readFailure([&] { readInteractionText(interactionText, interaction); }), expected);
    EXPECT_EQ(writeInteractionText(interaction), interactionBefore);
    EXPECT_EQ(readFailure([&] { Interaction const copy(*deep.getInteractionsItem(0u)); }), expected);

    // Past the limit by far, as a hostile file would be: refused as early.
    EXPECT_EQ(readFailure([&] { readSceneText(deepSceneText(4 * limit), scene); }), expected);
    EXPECT_EQ(writeSceneText(scene), sceneBefore);
}
