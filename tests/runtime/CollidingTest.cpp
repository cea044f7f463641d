/*
 * Checks how the colliding function turns two numeric port ids into a mask test and how the cache
 * remembers the outcome. The fixture holds two overlapping instances; call() makes a new functor
 * each time but hands it the same cache, so a later call for a pair can reuse the first answer.
 * Ids are checked first, then the masks behind them, and the cache comes last. A test that moves
 * an instance therefore has to clear the cache before it asks again. The last test drives the
 * cache without a functor.
 */
#include "RuntimeFixtures.h"

#include "runtime/CollisionCache.h"
#include "runtime/ObjectInstance.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace TavikTest;
using Tavik::CollisionCache;
using Tavik::CollisionMaskRunner;
using Tavik::InteractionRunner;
using Tavik::ObjectInstance;

namespace {

void place(ObjectInstance& instance, double x, double y)
{
    instance.displayX = x;
    instance.displayY = y;
    instance.displayXScale = 1;
    instance.displayYScale = 1;
    instance.displayRotation = 0;
}

// each has two ports (the second without mask), other one; all masks 10 x 10.
class Colliding : public ::testing::Test
{
protected:
    Colliding()
    {
        fillMask(maskA, 10, 10);
        fillMask(maskB, 10, 10);
        place(each, 0, 0);
        // Masks are centred on their instance, so each covers -5 to 5 and other 0 to 10 on both
        // axes, and the two overlap unless a test moves them.
        place(other, 5, 5);
        eachMasks.add(&maskA);
        eachMasks.add(nullptr);
        otherMasks.add(&maskB);
    }

    double call(double a, double b)
    {
        InteractionRunner::CollidingFunctor f(&each, &eachMasks, &other, &otherMasks, &cache);
        double args[2] = {a, b};
        return f(args);
    }

    CollisionMaskRunner maskA, maskB;
    ObjectInstance each, other;
    My::List<CollisionMaskRunner*> eachMasks, otherMasks;
    CollisionCache cache;
};

} // namespace

TEST_F(Colliding, PortIdsAreRoundedWithTiesDownAndCheckedFirst)
{
    // A positive id counts the ports of each from 1, a negative one those of other. So 1.5 becomes
    // 1 and -0.5 becomes -1, while 2.51 becomes 3, a port each does not have. The pair 2, 5 throws
    // although port 2 has no mask, because both ids are checked before the masks. 4294967297 is
    // 2^32 + 1 and would pass as 1 if it were cut to 32 bits.
    struct
    {
        double a, b;
        bool throws;
        double result;
    } const cases[] = {
        {1, -1, false, 1},          {-1, 1, false, 1},          {1.4, -1, false, 1},     {1.5, -1, false, 1},
        {1, -0.5, false, 1},        {1, 1, false, 1},           {2, -1, false, 0},       {0, 1, true, 0},
        {0.5, -1, true, 0},         {3, -1, true, 0},           {2.5, -1, false, 0},     {2.51, -1, true, 0},
        {1, -2, true, 0},           {-1.5, 1, true, 0},         {2, 5, true, 0},         {1e300, 1, true, 0},
        {-1e300, 1, true, 0},       {1, 4294967297.0, true, 0}, {-0.4, 1, true, 0},      {-0.6, 1, false, 1},
        {std::nan(""), 1, true, 0}, {1, HUGE_VAL, true, 0},     {-HUGE_VAL, 1, true, 0},
    };
    for (auto const& c : cases) {
        if (c.throws) {
            try {
                call(c.a, c.b);
                ADD_FAILURE() << c.a << ", " << c.b << " did not throw";
            } catch (My::NumExpr::Exception const& e) {
                EXPECT_EQ(6, e.getNum());
                EXPECT_EQ(-1, e.getPos());
                EXPECT_EQ("Invalid collision port id given as a parameter to the colliding function!",
                          e.what());
            }
        } else {
            EXPECT_EQ(c.result, call(c.a, c.b)) << c.a << ", " << c.b;
        }
    }
}

TEST_F(Colliding, NullMaskAnswersZeroWithoutTesting)
{
    EXPECT_EQ(0.0, call(2, -1));
    EXPECT_EQ(0.0, call(-1, 2));
    // A pair with a null mask must not use up a cache entry.
    EXPECT_EQ(0u, cache.getStoreCount());
}

TEST_F(Colliding, BothRolesAndOrdersShareOneTest)
{
    EXPECT_EQ(1.0, call(1, -1));
    EXPECT_EQ(1.0, call(-1, 1));
    // the mirrored run of the pair
    InteractionRunner::CollidingFunctor mirrored(&other, &otherMasks, &each, &eachMasks, &cache);
    // Here 1 is the port of other and -1 that of each, so the key is the earlier pair the other
    // way round.
    double args[2] = {1, -1};
    EXPECT_EQ(1.0, mirrored(args));
    EXPECT_EQ(1u, cache.getStoreCount());
    // the same port of the same instance is its own key
    EXPECT_EQ(1.0, call(1, 1));
    EXPECT_EQ(2u, cache.getStoreCount());
}

TEST_F(Colliding, MasksArePlacedOnTheirCentre)
{
    // Unscaled masks meet at a distance of 5 + 5 = 10. Scale 1.5 reaches 5 + 7.5 = 12.5, beyond
    // 12; a turn of 45 degrees, given in radians, makes the half diagonal 7.07, so 12.07 reaches
    // beyond 11.5.
    struct
    {
        double x, y, scale, rotation;
        bool colliding;
    } const cases[] = {
        {9.5, 0, 1, 0, true},   {10.5, 0, 1, 0, false},       {0, -9.5, 1, 0, true},  {12, 0, 1.5, 0, true},
        {12, 0, 0.5, 0, false}, {11.5, 0, 1, M_PI / 4, true}, {11.5, 0, 1, 0, false},
    };
    for (auto const& c : cases) {
        // Keys hold instances and masks but no positions, so without this the later cases would
        // get the first answer back.
        cache.clear();
        place(other, c.x, c.y);
        // place() resets scale and rotation, so these must be set after it.
        other.displayXScale = c.scale;
        other.displayYScale = c.scale;
        other.displayRotation = c.rotation;
        EXPECT_EQ(c.colliding ? 1.0 : 0.0, call(1, -1)) << c.x << ", " << c.y << " scale " << c.scale;
    }
}

TEST(CollisionCache, ClearingForgetsAndGrowingKeepsEntries)
{
    CollisionCache cache;
    std::vector<ObjectInstance> instances(300);
    CollisionMaskRunner mask;
    for (std::size_t i = 0; i + 1 < instances.size(); ++i)
        cache.store({&instances[i], &mask}, {&instances[i + 1], &mask}, i % 2 == 0);
    EXPECT_EQ(299u, cache.getSize());
    for (std::size_t i = 0; i + 1 < instances.size(); ++i) {
        // The lookup swaps the two sides of the stored pair. Null means not stored, while a stored
        // false comes back as a pointer to false, so the two must be told apart.
        bool const* found = cache.find({&instances[i + 1], &mask}, {&instances[i], &mask});
        ASSERT_NE(nullptr, found);
        EXPECT_EQ(i % 2 == 0, *found);
    }
    EXPECT_EQ(nullptr, cache.find({&instances[0], &mask}, {&instances[2], &mask}));
    cache.clear();
    EXPECT_EQ(0u, cache.getSize());
    EXPECT_EQ(nullptr, cache.find({&instances[0], &mask}, {&instances[1], &mask}));
    cache.store({&instances[0], &mask}, {&instances[1], &mask}, true);
    EXPECT_TRUE(*cache.find({&instances[1], &mask}, {&instances[0], &mask}));
    // Clearing resets the size but not the store count: 299 + 1 = 300.
    EXPECT_EQ(300u, cache.getStoreCount());
}
