// End to end: an interaction built in the model, checked, compiled and run
// for one pair of objects by the interaction runner.

#include "tests/model/InteractionFixtures.h"

#include "runtime/CollisionCache.h"
#include "runtime/InteractionInstance.h"
#include "runtime/InteractionRunner.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tavik;
using Tavik::testing::checkMessage;
using Tavik::testing::fill;

namespace {

// One run with no collision masks: "colliding" answers 0 for valid ports.
std::vector<double> runOnce(InteractionRunner& runner, double shapeX, double eachMass, double otherMass)
{
    InteractionInstance instance;
    instance.interactionRunner = &runner;
    instance.shapeX = shapeX;
    instance.genericParams.add(2); // speed
    My::List<double> eachProps, otherProps, results;
    eachProps.add(eachMass);
    otherProps.add(otherMass);
    My::List<CollisionMaskRunner*> eachMasks, otherMasks;
    eachMasks.add(nullptr);
    otherMasks.add(nullptr);
    CollisionCache cache;
    runner.work(&instance, nullptr, &eachProps, &eachMasks, nullptr, &otherProps, &otherMasks, &results,
                &cache);
    std::vector<double> out;
    for (unsigned int i = 0; i < results.getSize(); ++i)
        out.push_back(results[i]);
    return out;
}

} // namespace

TEST(InteractionRun, CompiledInteractionComputesItsInfluences)
{
    Interaction interaction;
    fill(interaction);
    interaction.getTemporaryVarsItem(0)->getStartValue()->set("1"); // a
    ASSERT_EQ(checkMessage([&] { interaction.check(); }), "");
    std::unique_ptr<InteractionRunner> runner(interaction.compile());

    // b = speed + each.mass, then b + 1; a = 1 takes the if branch, whose
    // nested conditional changes nothing; then a = a * 2.
    // push = a * b + shapeX, pull = -other.mass.
    struct Case
    {
        double shapeX, eachMass, otherMass;
        std::vector<double> expected;
    };
    Case const cases[] = {
        {10, 5, 7, {2 * (2 + 5 + 1) + 10, -7}},
        {10, -5, 3, {2 * (2 - 5 + 1) + 10, -3}},
        {0, 0, 0, {6, 0}},
    };
    for (Case const& c : cases)
        EXPECT_EQ(runOnce(*runner, c.shapeX, c.eachMass, c.otherMass), c.expected) << c.eachMass;
}

TEST(InteractionRun, ElseBranchAndCopiedInteraction)
{
    Interaction source;
    fill(source);
    Interaction copy(source);
    ASSERT_EQ(checkMessage([&] { copy.check(); }), "");
    std::unique_ptr<InteractionRunner> runner(copy.compile());
    // a starts at colliding(...) = 0: the else branch sets a = 0; push = shapeX.
    EXPECT_EQ(runOnce(*runner, 4, 1, 9), (std::vector<double>{4, -9}));
}

TEST(InteractionRun, InvalidCollisionPortIsAnEvaluationError)
{
    Interaction interaction;
    fill(interaction);
    interaction.getInfluencesItem(1)->getOtherReceivedValue()->set("colliding(0, 1)");
    ASSERT_EQ(checkMessage([&] { interaction.check(); }), "");
    std::unique_ptr<InteractionRunner> runner(interaction.compile());
    try {
        runOnce(*runner, 0, 0, 0);
        FAIL() << "no error";
    } catch (My::NumExpr::Exception const& e) {
        EXPECT_EQ(e.getNum(), 6);
        EXPECT_EQ(e.what(), "Invalid collision port id given as a parameter to the colliding function!");
    }
}
