// What the debug window's watch tree shows of a live instance, read from a
// compiled model scene without a display.

#include "editor/debug/DebugWatches.h"
#include "tests/editor/debug/DebugScenes.h"

#include "model/interaction/GenericParam.h"
#include "model/interaction/InfluencePort.h"
#include "model/object/Property.h"
#include "model/scene/GenericParamConfig.h"
#include "runtime/LocalVarRunner.h"
#include "runtime/ObjectInstance.h"
#include "runtime/ObjectRunner.h"
#include "runtime/SceneRunner.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tavik;
using Rows = std::vector<std::string>;

namespace {

// The runner owns its instances, so a test must keep the returned pointer for as long as it uses a
// reference taken from objectInstances.
std::unique_ptr<SceneRunner> compiled(Scene const& scene)
{
    scene.check();
    return std::unique_ptr<SceneRunner>(scene.compile());
}

// Each step gets a fresh SceneInput, so nothing set during one step reaches the next through it.
void steps(SceneRunner& runner, int count)
{
    for (int i = 0; i < count; ++i) {
        SceneInput input;
        runner.work(&input);
    }
}

} // namespace

TEST(DebugWatches, GroupsInTheirOrderWithValuesToFifteenDigits)
{
    Scene scene;
    Object* ball = DebugScenes::addCounter(scene, "ball");
    GenericParam* speed = ball->getGenericParamsNewItem();
    speed->getName()->set("speed");
    speed->getDefaultValue()->set("2");
    DebugScenes::addLocalVar(ball, "sum", "0.1+0.2");
    DebugScenes::addLocalVar(ball, "third", "1/3");
    Property* tiny = ball->getPropertiesNewItem();
    tiny->getName()->set("tiny");
    tiny->getValue()->set("1e-20");
    ball->getInfluencePortsNewItem()->getName()->set("push");
    // With speed at -2.25 this gives -2250000. It shows that seven digits print without an
    // exponent, and that the expression sees the starter's value: the default of 2 would give
    // 2000000.
    ball->getDisplayY()->set("speed*1000000");
    ObjectInstanceStarter* b1 = DebugScenes::addStarter(scene, ball, "b1", "100");
    b1->getShapeXScale()->set("0.5");
    GenericParamConfig* config = b1->getGenericParamConfigMappingValue(speed);
    // The default must be switched off for the -2.25 set below to replace the 2 in the
    // genericParams row.
    config->getDefaultUsed()->set(false);
    config->getValue()->set("-2.25");

    std::unique_ptr<SceneRunner> runner = compiled(scene);
    ASSERT_EQ(runner->objectInstances.getSize(), 1u);
    ObjectInstance const& instance = runner->objectInstances[0];
    EXPECT_EQ(watchLabel(instance), "b1(ball)");

    std::vector<std::string> const names(watchGroupNames, watchGroupNames + watchGroupCount);
    // The position of a name here is also the index of its group in WatchRows, so a change of
    // order moves the meaning of each rows[i] below.
    EXPECT_EQ(names, (Rows{"currentAnimation", "shapeVars", "genericParams", "localVars", "properties",
                           "displayVars", "influencePorts"}));
    WatchRows rows;
    fillWatchRows(instance, rows);
    EXPECT_EQ(rows[0], (Rows{"name = 'run'", "step = '0'"}));
    EXPECT_EQ(rows[1], (Rows{"shapeX = 100", "shapeY = 0", "shapeXScale = 0.5", "shapeYScale = 1",
                             "shapeRotation = 0", "shapeOpacity = 1", "shapeSoundVolume = 1"}));
    EXPECT_EQ(rows[2], (Rows{"speed = -2.25"}));
    // 0.1 + 0.2 is 0.30000000000000004: fifteen digits show 0.3.
    EXPECT_EQ(rows[3], (Rows{"n = 0", "sum = 0.3", "third = 0.333333333333333"}));
    EXPECT_EQ(rows[4], (Rows{"tiny = 1e-20"}));
    // The display values are computed apart from the shape values: shapeX is 100 while displayX is
    // -95, yet the x scale of 0.5 appears in both.
    EXPECT_EQ(rows[5],
              (Rows{"displayX = -95", "displayY = -2250000", "displayXScale = 0.5", "displayYScale = 1",
                    "displayRotation = 0", "displayOpacity = 1", "soundVolume = 1"}));
    EXPECT_EQ(rows[6], (Rows{"push = 0"}));

    steps(*runner, 3);
    // The same rows are filled again. Had the new text been appended, index 0 would still read n =
    // 0.
    fillWatchRows(instance, rows);
    EXPECT_EQ(rows[3][0], "n = 3");
    // Three steps move the counter by 10 each: -95 + 30 = -65.
    EXPECT_EQ(rows[5][0], "displayX = -65");
}

TEST(DebugWatches, BareObjectShowsNoAnimationAndEmptyGroups)
{
    Scene scene;
    Object* bare = scene.getObjectsNewItem();
    bare->getName()->set("bare");
    DebugScenes::addStarter(scene, bare, "lone");
    std::unique_ptr<SceneRunner> runner = compiled(scene);
    ASSERT_EQ(runner->objectInstances.getSize(), 1u);
    ObjectInstance const& instance = runner->objectInstances[0];
    EXPECT_EQ(watchLabel(instance), "lone(bare)");
    WatchRows rows;
    fillWatchRows(instance, rows);
    // Without an animation the group still has its two rows, with a placeholder name and step -1.
    EXPECT_EQ(rows[0], (Rows{"name = '<None>'", "step = '-1'"}));
    EXPECT_EQ(rows[1].size(), 7u);
    EXPECT_EQ(rows[5].size(), 7u);
    // These are genericParams, localVars, properties and influencePorts, which depend on what the
    // object declares. The shape and display groups keep their seven rows even here.
    for (unsigned int group : {2u, 3u, 4u, 6u})
        EXPECT_TRUE(rows[group].empty()) << watchGroupNames[group];
}

TEST(DebugWatches, ValueListsShorterThanTheObjectsAreNotReadPastTheirEnd)
{
    // Built by hand, as no compilation makes it: the rows shown are those
    // that have a value.
    ObjectRunner object;
    object.name.set(new NameStringRunner);
    object.name.get()->value = "thing";
    for (char const* name : {"a", "b"}) {
        auto* var = new LocalVarRunner;
        var->name.set(new NameStringRunner);
        var->name.get()->value = name;
        object.localVars.addOwn(var);
    }
    object.animations.addOwn(new AnimationRunner);
    ObjectInstance instance;
    // The instance points at the local object, which is declared first and so is destroyed after
    // it.
    instance.objectRunner = &object;
    instance.name = "t";
    // One value stands against the two names a and b, so only a gets a row.
    instance.localVars.add(7.5);
    instance.currentAnimation = 4; // no such animation
    instance.currentAnimationStep = 2;
    WatchRows rows;
    fillWatchRows(instance, rows);
    EXPECT_EQ(rows[3], (Rows{"a = 7.5"}));
    // The object has one animation, so index 4 finds no name, but the step is shown as stored.
    EXPECT_EQ(rows[0], (Rows{"name = '<None>'", "step = '2'"}));

    // No object runner is set here: the label keeps its brackets with nothing between them.
    ObjectInstance orphan;
    orphan.name = "o";
    EXPECT_EQ(watchLabel(orphan), "o()");
    fillWatchRows(orphan, rows);
    EXPECT_EQ(rows[0][0], "name = '<None>'");
    // The rows still held a = 7.5 from the instance before, so filling must also empty a group
    // that has nothing to show.
    EXPECT_TRUE(rows[3].empty());
}
