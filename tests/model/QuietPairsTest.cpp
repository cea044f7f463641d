// The interaction phase leaves out pairs whose masks are apart when their runs
// are known to add nothing. Scenes stepped with and without that must agree
// on every value of every instance, bit for bit, and on every error.

#include "examples/ExampleScenes.h"

#include "runtime/ObjectInstance.h"
#include "runtime/SceneRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Tavik;
using namespace TavikExamples;

namespace {

// Every value an instance holds after a step, as bits (+0 and -0 differ).
std::vector<std::uint64_t> state(SceneRunner& runner)
{
    std::vector<std::uint64_t> bits;
    auto add = [&](double v) {
        std::uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        bits.push_back(b);
    };
    for (unsigned int i = 0; i < runner.objectInstances.getSize(); ++i) {
        ObjectInstance const& o = runner.objectInstances[i];
        for (My::List<double> const* list : {&o.influencePorts, &o.properties, &o.localVars})
            for (unsigned int k = 0; k < list->getSize(); ++k)
                add((*list)[k]);
        for (double v : {o.displayX, o.displayY, o.displayXScale, o.displayYScale, o.displayRotation})
            add(v);
        bits.push_back(static_cast<std::uint64_t>(o.currentAnimation * 1000 + o.currentAnimationStep));
        bits.push_back(static_cast<std::uint64_t>(o.currentSound));
    }
    return bits;
}

// Balls on a grid in a walled box, flying off at random speeds, as the
// bounce example plays them: every instance in "wallBounce" (when there are
// walls), every ball also in "ballHit" under the given texts. No two touch at
// the start; they soon do.
struct Variant
{
    std::string kick = ballKick;
    std::string kickX = "-k*dx";
    std::string mapping = "kickX";
    bool walls = true;
};

void build(Scene& scene, unsigned int seed, unsigned int balls, Variant const& v)
{
    scene.getWidth()->set("400");
    scene.getHeight()->set("400");
    Object* hwall = addWallClass(scene, "hwall", true);
    Object* vwall = addWallClass(scene, "vwall", false);
    Object* ball = addBallClass(scene, "ball", Rgb{220, 50, 40}, 880, 330);

    Interaction* wallBounce = addWallBounce(scene);
    Interaction* ballHit = addBallHit(scene, v.kick, v.kickX);

    InteractionInstanceStarter* walls = scene.getInteractionInstanceStartersNewItem();
    walls->getName()->set("walls");
    walls->setInteractionReference(wallBounce);
    InteractionInstanceStarter* hits = scene.getInteractionInstanceStartersNewItem();
    hits->getName()->set("hits");
    hits->setInteractionReference(ballHit);

    using Params = std::vector<std::pair<std::string, std::string>>;
    struct Wall
    {
        Object* object;
        char const *x, *y, *nx, *ny;
    };
    int wallCount = 0;
    for (Wall const& w : {Wall{hwall, "0", "190", "0", "-1"}, Wall{hwall, "0", "-190", "0", "1"},
                          Wall{vwall, "190", "0", "-1", "0"}, Wall{vwall, "-190", "0", "1", "0"}}) {
        if (!v.walls)
            break;
        ObjectInstanceStarter* s = addStarter(scene, w.object, "wall" + std::to_string(wallCount++), w.x, w.y,
                                              Params{{"nx", w.nx}, {"ny", w.ny}, {"length", "400"}});
        enrol(walls, s, {{"nx", "normalX"}, {"ny", "normalY"}}, {}, w.object->imageBoxCollisionLayer.get());
    }
    std::mt19937 random(seed);
    std::vector<int> cells(64);
    for (int c = 0; c < 64; ++c)
        cells[c] = c;
    std::shuffle(cells.begin(), cells.end(), random);
    std::uniform_int_distribution<int> speed(-4, 4);
    for (unsigned int i = 0; i < balls && i < 64; ++i) {
        std::string const x = std::to_string(-140 + 40 * (cells[i] % 8));
        std::string const y = std::to_string(-140 + 40 * (cells[i] / 8));
        ObjectInstanceStarter* b = addStarter(
            scene, ball, "ball" + std::to_string(i), x, y,
            Params{{"startVX", std::to_string(speed(random))}, {"startVY", std::to_string(speed(random))}});
        if (v.walls)
            enrol(walls, b, {{"vx", "pvx"}, {"vy", "pvy"}}, {{"wallX", "bounceX"}, {"wallY", "bounceY"}},
                  ball->defaultCollisionLayer.get());
        enrol(hits, b, {{"px", "px"}, {"py", "py"}, {"vx", "pvx"}, {"vy", "pvy"}},
              {{"kickX", v.mapping}, {"kickY", "kickY"}, {"hit", "hit"}}, ball->defaultCollisionLayer.get());
    }
}

// Steps both runners, comparing after every step; the error text of a step
// that fails, or "".
std::string stepBoth(SceneRunner& quiet, SceneRunner& every, int steps)
{
    for (int s = 0; s < steps; ++s) {
        std::string errors[2];
        SceneRunner* runners[2] = {&quiet, &every};
        for (int r = 0; r < 2; ++r) {
            try {
                SceneInput input;
                runners[r]->work(&input);
            } catch (My::Exception const& e) {
                errors[r] = e.what();
            }
        }
        EXPECT_EQ(errors[1], errors[0]) << "step " << s;
        EXPECT_EQ(state(every), state(quiet)) << "step " << s;
        if (!errors[0].empty() || !errors[1].empty() || ::testing::Test::HasFailure())
            return errors[1];
    }
    return "";
}

struct Runners
{
    Runners(unsigned int seed, unsigned int balls, Variant const& variant)
    {
        build(scene, seed, balls, variant);
        try {
            scene.check();
            quiet.reset(scene.compile());
            every.reset(scene.compile());
            every->skipQuietPairs = false;
        } catch (My::Exception const& e) {
            ADD_FAILURE() << e.what();
        }
    }
    Scene scene;
    std::unique_ptr<SceneRunner> quiet;
    std::unique_ptr<SceneRunner> every;
};

} // namespace

// Balls flying about and hitting each other and the walls: the same values
// after every step, with far fewer mask tests.
TEST(QuietPairs, BouncingBallsAgreeBitForBitWithEveryPairRun)
{
    for (unsigned int seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Runners r(seed, 60, Variant{});
        ASSERT_TRUE(r.every);
        ASSERT_EQ("", stepBoth(*r.quiet, *r.every, 40));
        EXPECT_LT(r.quiet->getCollisionTestCount() * 4, r.every->getCollisionTestCount());
        // the balls did hit each other
        unsigned int hits = 0;
        for (unsigned int i = 0; i < r.quiet->objectInstances.getSize(); ++i)
            hits += r.quiet->objectInstances[i].currentSound >= 0;
        EXPECT_LT(0u, hits);
    }
}

// Pairs are left out only when that is sure to change nothing; otherwise
// every pair runs, and errors come in the same order.
TEST(QuietPairs, LeftOutOnlyWhenSureToAddNothing)
{
    struct Case
    {
        char const* what;
        Variant variant;
        bool leftOut;
        bool fails;
    };
    // balls alone: the walls' interaction would leave out pairs in every case
    Variant bounce;
    bounce.walls = false;
    auto with = [&](std::string kick, std::string kickX, std::string mapping) {
        Variant v = bounce;
        if (!kick.empty())
            v.kick = kick;
        if (!kickX.empty())
            v.kickX = kickX;
        if (!mapping.empty())
            v.mapping = mapping;
        return v;
    };
    Case const cases[] = {
        {"as bounce", bounce, true, false},
        {"mapping scaled", with("", "", "kickX*3 - 0"), true, false},
        {"mapping shifted", with("", "", "kickX+1"), false, false},
        {"influence not 0 apart", with("", "colliding(each.body, other.body) ? 1 : 0.5", ""), false, false},
        {"test of one role's own ports", with("colliding(each.body, each.body) ? 1 : 0", "", ""), false, false},
        {"function in the result", with("", "-k*abs(dx)", ""), false, false},
        {"random draw", with("rand(0, 1) < 2 and colliding(each.body, other.body) ? -1 : 0", "", ""), false,
         false},
        {"may divide by 0", with("", "-k*dx + 1/(dvx+0.5)*0", ""), false, false},
        {"fails when touching", with("colliding(each.body, other.body) ? 10^300*10^300 : 0", "", ""), true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Runners r(7, 40, c.variant);
        if (!r.every)
            continue;
        std::string const error = stepBoth(*r.quiet, *r.every, 10);
        EXPECT_EQ(c.fails, !error.empty()) << error;
        if (c.leftOut)
            EXPECT_LT(r.quiet->getCollisionTestCount(), r.every->getCollisionTestCount());
        else
            EXPECT_EQ(r.every->getCollisionTestCount(), r.quiet->getCollisionTestCount());
    }
}
