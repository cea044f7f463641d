// One simulation step of hand-built scenes, beside the same work written as a
// plain loop over the same expressions and masks:
//   Reactions/1000: 1,000 instances with 5 properties, 3 local variables and
//     a looping 4-step animation whose steps change a variable;
//   Colliding/n: one interaction instance with n registered instances testing
//     colliding(each.body, other.body) on 64 x 64 masks (detects per step are
//     reported; they must be n(n-1)/2);
//   Balls/n: n balls of 32 x 32 pixels (a disc at precision 1.0) moving by
//     four expressions and turning back on a hit, one interaction instance
//     holding all of them with colliding(each.body, other.body).

#include "tests/runtime/RuntimeFixtures.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace TavikTest;
using namespace Tavik;

namespace {

char const* const propertyTexts[5] = {"a + b", "a * c - shapeX", "sin(b) + shapeY", "max(a, c) / 2",
                                      "a * a + b * b + c * c"};
char const* const displayTexts[7] = {"shapeX + a", "shapeY + b", "1", "1", "c / 100", "1", "0.5"};

ObjectRunner* reactingObject()
{
    ObjectBuilder b;
    b.local("a", "shapeX").local("b", "shapeY").local("c", "0");
    for (int p = 0; p < 5; ++p)
        b.property("p" + std::to_string(p), propertyTexts[p]);
    b.display(displayTexts[0], displayTexts[1], displayTexts[2], displayTexts[3], displayTexts[4],
              displayTexts[5], displayTexts[6]);
    b.layers(1);
    Names const scope = b.scope();
    ObjectRunner* object = b.build();
    object->images.addOwn(image("i", 16, 16));
    AnimationRunner* anim = animation(object, 4, 0, 0, 16);
    for (unsigned int s = 0; s < 4; ++s)
        addAction(anim->animationSteps[s].actions, varChange(object, 2, "c + 1", scope));
    object->animations.addOwn(anim);
    return object;
}

// The seven expressions an object's display values come from, in scope order.
std::array<VarExprRunner*, 7> displayExpressions(ObjectRunner& object)
{
    return {object.displayX.get(),      object.displayY.get(),        object.displayXScale.get(),
            object.displayYScale.get(), object.displayRotation.get(), object.displayOpacity.get(),
            object.soundVolume.get()};
}

SceneRunner* reactionScene(unsigned int n)
{
    SceneRunner* scene = emptyScene();
    scene->objects.addOwn(reactingObject());
    for (unsigned int i = 0; i < n; ++i)
        scene->objectInstanceStarters.addOwn(
            objectStarter(scene, 0, "o", std::to_string(i % 40), std::to_string(i / 40)));
    scene->start();
    return scene;
}

void BM_EngineReactions(benchmark::State& state)
{
    std::unique_ptr<SceneRunner> scene(reactionScene(static_cast<unsigned int>(state.range(0))));
    SceneInput input;
    for (auto _ : state)
        scene->work(&input);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same reactions by hand: one value list per instance, rewritten in place,
// the same compiled expressions evaluated straight on it.
void BM_HandReactions(benchmark::State& state)
{
    unsigned int const n = static_cast<unsigned int>(state.range(0));
    std::unique_ptr<SceneRunner> scene(reactionScene(n));
    ObjectRunner& object = scene->objects[0];
    VarExprRunner& change =
        *static_cast<VarChangeActionRunner*>(object.animations[0].animationSteps[0].actions[0].get())
             ->value.get();
    std::array<VarExprRunner*, 7> const displays = displayExpressions(object);
    struct Hand
    {
        double shape[7];
        double locals[3];
        double properties[5];
        double display[7];
        int step;
    };
    std::vector<Hand> hands(n);
    for (unsigned int i = 0; i < n; ++i) {
        ObjectInstance& o = scene->objectInstances[i];
        hands[i] = Hand{{o.shapeX, o.shapeY, 1, 1, 0, 1, 1}, {o.localVars[0], o.localVars[1], 0}, {}, {}, 0};
    }
    My::List<double> values = My::NumExpr::getStdVarVals();
    for (int v = 0; v < 10; ++v)
        values.add(0);
    My::List<My::NumExpr::IFunctor*> functors = My::NumExpr::getStdFunctors();
    auto load = [&values](Hand const& h) {
        for (int v = 0; v < 7; ++v)
            values[1 + v] = h.shape[v];
        for (int v = 0; v < 3; ++v)
            values[8 + v] = h.locals[v];
    };
    for (auto _ : state) {
        for (Hand& h : hands) {
            load(h);
            h.locals[2] = change.numExpr.eval(values, functors);
            h.step = (h.step + 1) % 4;
            load(h);
            for (int p = 0; p < 5; ++p)
                h.properties[p] = object.properties[p].value.get()->numExpr.eval(values, functors);
            for (int d = 0; d < 7; ++d)
                h.display[d] = displays[d]->numExpr.eval(values, functors);
        }
        benchmark::DoNotOptimize(hands.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// n instances of the scene's one object on a grid of `columns` a row,
// `spacing` apart, all in one interaction instance whose influence is
// whether their layer `layer` collides; the scene is started.
SceneRunner* startColliding(SceneRunner* scene, unsigned int n, unsigned int columns, unsigned int spacing,
                            int layer)
{
    for (unsigned int i = 0; i < n; ++i)
        scene->objectInstanceStarters.addOwn(objectStarter(scene, 0, "o", std::to_string((i % columns) * spacing),
                                                           std::to_string((i / columns) * spacing)));
    InteractionBuilder ib({}, {}, {}, {"body"});
    ib.influence("hit", "colliding(each.body, other.body)");
    scene->interactions.addOwn(ib.build());
    InteractionInstanceStarterRunner* is = interactionStarter(scene, 0);
    for (unsigned int s = 0; s < n; ++s)
        is->objectInInteractionRegistrations.addOwn(
            registration(is, static_cast<int>(s), {"hit"}, {"hit"}, {}, {}, {layer}));
    scene->interactionInstanceStarters.addOwn(is);
    scene->start();
    return scene;
}

// Whole steps of `owned`, with the collision tests each step makes.
void stepCountingDetects(benchmark::State& state, SceneRunner* owned)
{
    std::unique_ptr<SceneRunner> scene(owned);
    SceneInput input;
    unsigned long const before = scene->getCollisionTestCount();
    for (auto _ : state)
        scene->work(&input);
    state.counters["detectsPerStep"] = static_cast<double>(scene->getCollisionTestCount() - before) /
                                       static_cast<double>(state.iterations());
}

SceneRunner* collidingScene(unsigned int n)
{
    SceneRunner* scene = emptyScene();
    ObjectBuilder b;
    b.port("hits").layers(1);
    ObjectRunner* object = b.build();
    object->animations.addOwn(animation(object, 1, 0, -1, 64));
    scene->objects.addOwn(object);
    // a grid with a spacing below the mask size: neighbours overlap
    return startColliding(scene, n, 20, 48, 2);
}

void BM_EngineColliding(benchmark::State& state)
{
    unsigned int const n = static_cast<unsigned int>(state.range(0));
    stepCountingDetects(state, collidingScene(n));
    state.counters["pairs"] = n * (n - 1) / 2.0;
}

// Only the interaction phase of the same scene.
void BM_EngineCollidingInteractionsOnly(benchmark::State& state)
{
    std::unique_ptr<SceneRunner> scene(collidingScene(static_cast<unsigned int>(state.range(0))));
    for (auto _ : state)
        scene->doInteractions();
}

// The same step by hand: display values recomputed, one detect per pair, the
// influence expression evaluated twice per pair with the known answer and the
// port mapping evaluated over it.
void BM_HandColliding(benchmark::State& state)
{
    unsigned int const n = static_cast<unsigned int>(state.range(0));
    std::unique_ptr<SceneRunner> scene(collidingScene(n));
    ObjectRunner& object = scene->objects[0];
    CollisionMaskRunner const& mask = object.animations[0].animationSteps[0].collisionMasks.get()->masks[0];
    VarExprRunner& influence = *scene->interactions[0].influences[0].otherReceivedValue.get();
    // Every registration maps the influence through its own expression.
    std::vector<VarExprRunner*> mappings(n);
    for (unsigned int i = 0; i < n; ++i)
        mappings[i] = &scene->interactionInstanceStarters[0]
                           .objectInInteractionRegistrations[i]
                           .objectInfluencePortValueMapping[0];
    std::array<VarExprRunner*, 7> const displays = displayExpressions(object);
    struct Known : My::NumExpr::IFunctor
    {
        double answer = 0;
        double operator()(double*) override { return answer; }
    } known;
    struct Hand
    {
        double shape[7];
        double display[7];
        double hits;
    };
    std::vector<Hand> hands(n);
    for (unsigned int i = 0; i < n; ++i) {
        ObjectInstance& o = scene->objectInstances[i];
        hands[i] = Hand{{o.shapeX, o.shapeY, 1, 1, 0, 1, 1}, {}, 0};
    }
    My::List<double> objectValues = My::NumExpr::getStdVarVals();
    for (int v = 0; v < 8; ++v)
        objectValues.add(0);
    My::List<double> idValues = My::NumExpr::getStdVarVals();
    idValues.add(0); // the interaction instance's shapeX and shapeY
    idValues.add(0);
    idValues.add(1);
    idValues.add(-1);
    My::List<double> resultValues = My::NumExpr::getStdVarVals();
    resultValues.add(0);
    My::List<My::NumExpr::IFunctor*> functors = My::NumExpr::getStdFunctors();
    My::List<My::NumExpr::IFunctor*> withKnown = My::NumExpr::getStdFunctors();
    withKnown.add(&known);
    unsigned long detects = 0;
    for (auto _ : state) {
        for (Hand& h : hands) {
            for (int v = 0; v < 7; ++v)
                objectValues[1 + v] = h.shape[v];
            objectValues[8] = h.hits;
            for (int d = 0; d < 7; ++d)
                h.display[d] = displays[d]->numExpr.eval(objectValues, functors);
            h.hits = 0;
        }
        for (unsigned int j = 0; j < n; ++j)
            for (unsigned int k = j + 1; k < n; ++k) {
                Hand& a = hands[j];
                Hand& b = hands[k];
                known.answer = My::CollisionMask::detect(
                                   &mask.mask, a.display[0] - 32.0, a.display[1] - 32.0, a.display[2],
                                   a.display[3], a.display[4], a.display[0], a.display[1], &mask.mask,
                                   b.display[0] - 32.0, b.display[1] - 32.0, b.display[2], b.display[3],
                                   b.display[4], b.display[0], b.display[1])
                                   ? 1.0
                                   : 0.0;
                ++detects;
                resultValues[1] = influence.numExpr.eval(idValues, withKnown);
                a.hits += mappings[j]->numExpr.eval(resultValues, functors);
                resultValues[1] = influence.numExpr.eval(idValues, withKnown);
                b.hits += mappings[k]->numExpr.eval(resultValues, functors);
            }
        benchmark::DoNotOptimize(hands.data());
    }
    state.counters["detectsPerStep"] = static_cast<double>(detects) / static_cast<double>(state.iterations());
    state.counters["pairs"] = n * (n - 1) / 2.0;
}

// The object scope of a ball: seven shape values, x, y, vx, vy, hit.
Names const ballScope = {"shapeX",
                         "shapeY",
                         "shapeXScale",
                         "shapeYScale",
                         "shapeRotation",
                         "shapeOpacity",
                         "shapeSoundVolume",
                         "x",
                         "y",
                         "vx",
                         "vy",
                         "hit"};
// vx, vy, x, y, in that order: each ball swings within 40 units of its start
// and turns back when it is hit.
char const* const ballActions[4] = {
    "x - shapeX > 40 ? -abs(vx) : (x - shapeX < -40 ? abs(vx) : (hit > 0 ? -vx : vx))",
    "y - shapeY > 40 ? -abs(vy) : (y - shapeY < -40 ? abs(vy) : (hit > 0 ? -vy : vy))", "x + vx", "y + vy"};
int const ballActionVars[4] = {2, 3, 0, 1};

SceneRunner* ballScene(unsigned int n)
{
    SceneRunner* scene = emptyScene();
    ObjectBuilder b;
    b.local("x", "shapeX").local("y", "shapeY").local("vx", "2 * sin(shapeX + shapeY)");
    b.local("vy", "2 * cos(3 * shapeX + shapeY)");
    b.port("hit").display("x", "y");
    ObjectRunner* object = b.build();
    for (int a = 0; a < 4; ++a)
        addAction(object->beforeEachStepActions,
                  varChange(object, ballActionVars[a], ballActions[a], ballScope));
    ImageRunner* picture = image("ball", 32, 32);
    My::CollisionMask& disc = picture->pixelMask.mask;
    disc.setRect(0, 0, 32, 32, false);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x - 15.5) * (x - 15.5) + (y - 15.5) * (y - 15.5) < 16 * 16)
                disc.set(x, y, true);
    disc.setPrecision(1.0, 1.0);
    object->images.addOwn(picture);
    object->animations.addOwn(animation(object, 1, 0, 0));
    scene->objects.addOwn(object);
    // 40 balls to a row, 40 units apart: neighbours meet as they swing
    return startColliding(scene, n, 40, 40, 1);
}

void BM_EngineBalls(benchmark::State& state)
{
    stepCountingDetects(state, ballScene(static_cast<unsigned int>(state.range(0))));
}

// The same steps by hand through the same compiled expressions: per ball the
// four actions and the display values, per pair one detect, the influence
// evaluated twice with the known answer and each registration's mapping over
// it. The balls move as in the step.
class HandBalls
{
public:
    explicit HandBalls(unsigned int n)
        : scene(ballScene(n)), object(scene->objects[0]), mask(object.images[0].pixelMask.mask),
          influence(*scene->interactions[0].influences[0].otherReceivedValue.get()), mappings(n),
          displays(displayExpressions(object)), hands(n), objectValues(My::NumExpr::getStdVarVals()),
          idValues(My::NumExpr::getStdVarVals()), resultValues(My::NumExpr::getStdVarVals()),
          functors(My::NumExpr::getStdFunctors()), withKnown(My::NumExpr::getStdFunctors())
    {
        for (unsigned int i = 0; i < n; ++i)
            mappings[i] = &scene->interactionInstanceStarters[0]
                               .objectInInteractionRegistrations[i]
                               .objectInfluencePortValueMapping[0];
        for (unsigned int a = 0; a < 4; ++a)
            actions[a] =
                static_cast<VarChangeActionRunner*>(object.beforeEachStepActions[a].get())->value.get();
        for (unsigned int i = 0; i < n; ++i) {
            ObjectInstance& o = scene->objectInstances[i];
            hands[i] = Hand{{o.shapeX, o.shapeY, 1, 1, 0, 1, 1},
                            {o.localVars[0], o.localVars[1], o.localVars[2], o.localVars[3]},
                            o.influencePorts[0],
                            {o.displayX, o.displayY, o.displayXScale, o.displayYScale, o.displayRotation,
                             o.displayOpacity, o.soundVolume}};
        }
        base = objectValues.getSize();
        for (int v = 0; v < 12; ++v)
            objectValues.add(0);
        idValues.add(0); // the interaction instance's shapeX and shapeY
        idValues.add(0);
        idValues.add(1);
        idValues.add(-1);
        resultValues.add(0);
        withKnown.add(&known);
    }

    // One step; apart, so that an instruction count can name it.
    __attribute__((noinline)) void step()
    {
        for (Hand& h : hands) {
            for (unsigned int v = 0; v < 7; ++v)
                objectValues[base + v] = h.shape[v];
            for (unsigned int v = 0; v < 4; ++v)
                objectValues[base + 7 + v] = h.locals[v];
            objectValues[base + 11] = h.hit;
            for (unsigned int a = 0; a < 4; ++a) {
                unsigned int const var = static_cast<unsigned int>(ballActionVars[a]);
                h.locals[var] = actions[a]->numExpr.eval(objectValues, functors);
                objectValues[base + 7 + var] = h.locals[var];
            }
            for (unsigned int d = 0; d < 7; ++d)
                h.display[d] = displays[d]->numExpr.eval(objectValues, functors);
            h.hit = 0;
        }
        double const half = 16.0;
        unsigned int const result = resultValues.getSize() - 1;
        std::size_t const n = hands.size();
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t k = j + 1; k < n; ++k) {
                Hand& a = hands[j];
                Hand& b = hands[k];
                known.answer =
                    My::CollisionMask::detect(&mask, a.display[0] - half, a.display[1] - half, a.display[2],
                                              a.display[3], a.display[4], a.display[0], a.display[1], &mask,
                                              b.display[0] - half, b.display[1] - half, b.display[2],
                                              b.display[3], b.display[4], b.display[0], b.display[1])
                        ? 1.0
                        : 0.0;
                ++detects;
                resultValues[result] = influence.numExpr.eval(idValues, withKnown);
                a.hit += mappings[j]->numExpr.eval(resultValues, functors);
                resultValues[result] = influence.numExpr.eval(idValues, withKnown);
                b.hit += mappings[k]->numExpr.eval(resultValues, functors);
            }
    }

    unsigned long detects = 0;

private:
    struct Known : My::NumExpr::IFunctor
    {
        double answer = 0;
        double operator()(double*) override { return answer; }
    };
    struct Hand
    {
        double shape[7];
        double locals[4];
        double hit;
        double display[7];
    };

    std::unique_ptr<SceneRunner> scene;
    ObjectRunner& object;
    My::CollisionMask const& mask;
    VarExprRunner& influence;
    std::vector<VarExprRunner*> mappings;
    std::array<VarExprRunner*, 4> actions{};
    std::array<VarExprRunner*, 7> const displays;
    std::vector<Hand> hands;
    Known known;
    My::List<double> objectValues;
    unsigned int base = 0;
    My::List<double> idValues;
    My::List<double> resultValues;
    My::List<My::NumExpr::IFunctor*> functors;
    My::List<My::NumExpr::IFunctor*> withKnown;
};

void BM_HandBalls(benchmark::State& state)
{
    HandBalls hand(static_cast<unsigned int>(state.range(0)));
    for (auto _ : state)
        hand.step();
    state.counters["detectsPerStep"] =
        static_cast<double>(hand.detects) / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(BM_EngineReactions)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandReactions)->Arg(1000)->Unit(benchmark::kMicrosecond);
// 50, 200 and 800 beside the hand loop; 400 to 600 find the most colliding
// instances that one step of a 60 Hz frame (16.7 ms) can hold.
BENCHMARK(BM_EngineColliding)
    ->Arg(50)
    ->Arg(200)
    ->Arg(800)
    ->Arg(400)
    ->Arg(450)
    ->Arg(500)
    ->Arg(550)
    ->Arg(600)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineCollidingInteractionsOnly)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
// The balls beside their hand loop; 800 must fit in one 60 Hz frame.
BENCHMARK(BM_EngineBalls)->Arg(200)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandBalls)->Arg(200)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandColliding)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
