// Scenes built with the model, compiled and stepped: the runtime engine seen
// end to end.

#include "SceneSamples.h"

#include "model/actions/VarChangeAction.h"
#include "runtime/ImageRunner.h"
#include "runtime/InteractionInstanceStarterRunner.h"
#include "runtime/ObjectInSystemRegistrationRunner.h"
#include "runtime/ObjectRunner.h"
#include "runtime/SceneRunner.h"
#include "runtime/SystemRunner.h"
#include "runtime/VarExprRunner.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tavik;

namespace {

// Turns the outcome of check() into a string, so that a test comparing it with "" prints the
// message when the scene is rejected. Only My::Exception is caught; any other exception type goes
// on to the calling test.
std::string checkText(Scene const& scene)
{
    try {
        scene.check();
    } catch (My::Exception const& e) {
        return e.what();
    }
    return "";
}

// Every step gets a new, empty input, so no key event carries over from one step to the next. An
// exception from work() ends the loop and reaches the caller, which the test of a failing
// expression relies on.
void steps(SceneRunner& runner, int count)
{
    for (int i = 0; i < count; ++i) {
        SceneInput input;
        runner.work(&input);
    }
}

// "mover": v starts at shapeX, two after-step changes "v+1", property
// p = v*2, displayed at (v, shapeY+1); two starters at x 0 and 10.
void fillMoverScene(Scene& scene)
{
    Object* mover = scene.getObjectsNewItem();
    mover->getName()->set("mover");
    LocalVar* v = mover->getLocalVarsNewItem();
    v->getName()->set("v");
    // The start value is an expression over the instance's own shape, so the two starters below
    // give v different starting points, 0 and 10, from one object definition.
    v->getStartValue()->set("shapeX");
    Property* p = mover->getPropertiesNewItem();
    p->getName()->set("p");
    p->getValue()->set("v*2");
    mover->getDisplayX()->set("v");
    mover->getDisplayY()->set("shapeY+1");
    // Both changes act on the same variable and the second sees the result of the first. One step
    // therefore raises v by 2: from 0 it goes to 1, then to 2.
    for (int i = 0; i < 2; ++i) {
        VarChangeAction* change = mover->getAfterEachStepActionsNewVarChangeActionItem();
        change->setVarReference(v);
        change->getValue()->set("v+1");
    }
    char const* const xs[2] = {"0", "10"};
    for (int i = 0; i < 2; ++i) {
        ObjectInstanceStarter* starter = scene.getObjectInstanceStartersNewItem();
        starter->getName()->set(i == 0 ? "first" : "second");
        starter->setObjectReference(mover);
        starter->getShapeX()->set(xs[i]);
        starter->getShapeY()->set("5");
    }
}

} // namespace

TEST(ScenePlay, DefaultSceneShowsTheBareRectangle)
{
    Scene scene;
    ASSERT_EQ("", checkText(scene));
    std::unique_ptr<SceneRunner> runner(scene.compile());
    // The first pass looks at the output before any step has run, the second after one empty step.
    // Both must be the same, so stepping a scene without objects changes nothing that is displayed
    // or announced.
    for (int step = 0; step < 2; ++step) {
        SceneOutput output = runner->getCurrentOutput();
        EXPECT_EQ(1000.0, output.width);
        EXPECT_EQ(1000.0, output.height);
        EXPECT_EQ(0.0, output.x);
        EXPECT_EQ(0.0, output.y);
        EXPECT_TRUE(output.imageDisplays.isEmpty());
        EXPECT_TRUE(output.soundPlays.isEmpty());
        EXPECT_TRUE(output.createdInstances.isEmpty());
        EXPECT_TRUE(output.destroyedInstances.isEmpty());
        EXPECT_TRUE(output.volumeChanges.isEmpty());
        steps(*runner, 1);
    }
    double fps = 0;
    // The frame rate is a compiled expression, not a plain number, so it has to be evaluated into
    // fps. The two null arguments are enough here because the default scene's expression evaluates
    // without them.
    runner->framesPerSecond.get()->work(&fps, nullptr, nullptr);
    EXPECT_EQ(24.0, fps);
}

TEST(ScenePlay, TwoStartersSteppedTenTimes)
{
    Scene scene;
    fillMoverScene(scene);
    ASSERT_EQ("", checkText(scene));
    std::unique_ptr<SceneRunner> runner(scene.compile());
    ASSERT_EQ(2u, runner->objectInstances.getSize());
    // Properties already have values before the first step: p = v*2 gives 0*2 = 0 for the first
    // instance and 10*2 = 20 for the second.
    EXPECT_EQ(0.0, runner->objectInstances[0].properties[0]);
    EXPECT_EQ(20.0, runner->objectInstances[1].properties[0]);
    EXPECT_EQ(2u, runner->getCurrentOutput().createdInstances.getSize());

    steps(*runner, 10);
    // Ten steps of +2 take v from 0 to 20 and from 10 to 30. The property and the display position
    // are compared with the final v, so they must be worked out after the step's variable changes.
    // With shapeY = 5, displayY stays at 5+1 = 6.
    double const expectedV[2] = {20, 30};
    for (unsigned int i = 0; i < 2; ++i) {
        ObjectInstance const& o = runner->objectInstances[i];
        EXPECT_EQ(expectedV[i], o.localVars[0]);
        EXPECT_EQ(expectedV[i] * 2, o.properties[0]);
        EXPECT_EQ(expectedV[i], o.displayX);
        EXPECT_EQ(6.0, o.displayY);
    }
    SceneOutput output = runner->getCurrentOutput();
    // The two creations seen before the first step are gone by now: the output tells what is new
    // at the current moment and does not pile up earlier announcements.
    EXPECT_EQ(0u, output.createdInstances.getSize());
    EXPECT_EQ(0u, output.imageDisplays.getSize());
    EXPECT_EQ(2u, output.volumeChanges.getSize());
}

TEST(ScenePlay, RichSceneStepsWithItsInteractionAndSystem)
{
    Scene scene;
    TavikTest::fillRichScene(scene);
    ASSERT_EQ("", checkText(scene));
    std::unique_ptr<SceneRunner> runner(scene.compile());
    // the ball is pushed by the system (keyLEFTDown - keyRIGHTDown) and by the
    // wall through "hit" = k = 2
    SceneInput input;
    input.keyboardEvents.add(KeyboardEvent(KeyboardEvent::KEY_LEFT, 1));
    runner->work(&input);
    ObjectInstance const& ball = runner->objectInstances[0];
    // The port adds up both sources: 1-0 = 1 from the system's key expression and 2 from the
    // interaction, which makes 3.
    EXPECT_EQ(3.0, ball.influencePorts[0]);
    SceneOutput output = runner->getCurrentOutput();
    My::List<ImageRunner*> images = runner->getAllImageRunners();
    EXPECT_EQ(2u, images.getSize());
    // The ball shows one image or none, depending on currentImage, where -1 means no image. The
    // wall never adds a display here, although its picture is among the two image runners.
    EXPECT_EQ(ball.currentImage == -1 ? 0u : 1u, output.imageDisplays.getSize());
    // A display names its picture by an index into the list from getAllImageRunners(). Comparing
    // addresses proves that the index leads to the ball's own runner, not to an equal copy.
    for (unsigned int i = 0; i < output.imageDisplays.getSize(); ++i)
        EXPECT_EQ(&ball.objectRunner->images[0],
                  images[static_cast<unsigned int>(output.imageDisplays[i].image)]);
}

// What is the same for every compiled expression is held once: the system's
// input names among the declarations of all system mappings, the language's
// built-in values and functions among all expressions. The scene still plays.
TEST(ScenePlay, CompiledExpressionsShareTheirCommonDeclarations)
{
    Scene scene;
    TavikTest::fillRichScene(scene);
    Object* ball = scene.getObjectsItem(0);
    // The same starter is registered with the system a second time, so its one influence port gets
    // a further contribution, added to those of the first registration and the interaction.
    ObjectInSystemRegistration* second = scene.getSystem()->getObjectInSystemRegistrationsNewItem();
    second->setObjectInstanceStarterReference(scene.getObjectInstanceStartersItem(0));
    second->getObjectInfluencePortValueMappingValue(ball->getInfluencePortsItem(0))->set("keyUPDown");
    ASSERT_EQ("", checkText(scene));
    std::unique_ptr<SceneRunner> runner(scene.compile());
    My::List<ObjectInSystemRegistrationRunner>& registrations = runner->system.get()->objectInSystemRegistrations;
    ASSERT_EQ(2u, registrations.getSize());
    VarExprRunner const& a = registrations[0].objectInfluencePortValueMapping[0];
    VarExprRunner const& b = registrations[1].objectInfluencePortValueMapping[0];
    // Addresses are compared, not contents: two equal but separate lists would fail. The size
    // check that follows shows that the shared list holds the system's input names plus the
    // standard declarations and nothing else.
    EXPECT_EQ(&a.numExpr.getVarDecls(), &b.numExpr.getVarDecls());
    EXPECT_EQ(SystemRunner::getInputNames().getSize() + My::NumExpr::getStdVarDecls().getSize(),
              a.numExpr.getVarDecls().getSize());
    VarExprRunner const& interactionMapping =
        runner->interactionInstanceStarters[0].objectInInteractionRegistrations[0].objectInfluencePortValueMapping[0];
    // The interaction's mapping joins only this comparison, of the built-in values and functions.
    // Its variable declarations are left out of the check above, which covers system mappings
    // alone.
    for (VarExprRunner const* expression : {&b, &interactionMapping}) {
        EXPECT_EQ(a.stdVarVals.get(), expression->stdVarVals.get());
        EXPECT_EQ(a.stdFunctors.get(), expression->stdFunctors.get());
    }
    EXPECT_EQ(My::NumExpr::getStdFunctors().getSize(), a.builtInFunctorCount());

    SceneInput input;
    input.keyboardEvents.add(KeyboardEvent(KeyboardEvent::KEY_LEFT, 1));
    input.keyboardEvents.add(KeyboardEvent(KeyboardEvent::KEY_UP, 1));
    runner->work(&input);
    // 1 from the left key, 1 from the up key, 2 from the wall's hit
    EXPECT_EQ(4.0, runner->objectInstances[0].influencePorts[0]);
}

// Names are compared index by index, so their order has to agree as well as their spelling. The
// registration needs no object starter for this. The size is asserted first, so that the loop
// cannot index past the shorter list.
TEST(ScenePlay, SystemNamesOfTheModelMatchTheInputValues)
{
    Scene scene;
    ObjectInSystemRegistration* r = scene.getSystem()->getObjectInSystemRegistrationsNewItem();
    My::List<std::string> modelNames = r->getObjectInfluencePortValueMappingPossibleVarNames();
    My::List<std::string> runtimeNames = SystemRunner::getInputNames();
    ASSERT_EQ(runtimeNames.getSize(), modelNames.getSize());
    for (unsigned int i = 0; i < runtimeNames.getSize(); ++i)
        EXPECT_EQ(runtimeNames[i], modelNames[i]) << i;
}

TEST(ScenePlay, CollidingWithAnInvalidPortFailsTheCompilation)
{
    Scene scene;
    TavikTest::fillRichScene(scene);
    // The bounce interaction has a single collision layer port, so 2 refers to none. The model's
    // check still accepts the expression, and the error appears only when compile() runs.
    scene.getInteractionsItem(0u)->getInfluencesItem(0u)->getOtherReceivedValue()->set(
        "colliding(each.body, 2)");
    ASSERT_EQ("", checkText(scene));
    try {
        std::unique_ptr<SceneRunner> runner(scene.compile());
        // Reached only if compile() returns normally; the expected path jumps from the line above
        // into the handler, where the error's number and text are both compared.
        FAIL() << "compiled";
    } catch (My::NumExpr::Exception const& e) {
        EXPECT_EQ(6, e.getNum());
        EXPECT_EQ("Invalid collision port id given as a parameter to the colliding function!", e.what());
    }
}

TEST(ScenePlay, ExpressionFailingInAStepLeavesTheStep)
{
    Scene scene;
    fillMoverScene(scene);
    // For the first mover the argument is 0+10-v, for the second 10+10-v. As v starts at shapeX
    // and grows by 2 a step, both are 10 at the start, 2 after four steps and 0 after the fifth,
    // where the logarithm fails.
    scene.getObjectsItem(0u)->getPropertiesItem(0u)->getValue()->set("ln(shapeX+10-v)");
    ASSERT_EQ("", checkText(scene));
    std::unique_ptr<SceneRunner> runner(scene.compile());
    steps(*runner, 4); // the first mover reaches v = 8
    EXPECT_THROW(steps(*runner, 1), My::NumExpr::Exception);
    // The exception leaves the runner alive with both instances still in its list; nothing is
    // claimed about their values after the broken step.
    EXPECT_EQ(2u, runner->objectInstances.getSize());
}
