/*
 * Runs interactions built from expression text and compares the influence values they append with
 * sums worked out by hand. A run computes the start values of the temporaries, lets the actions
 * change them in order, and then evaluates the influences on what is left. The fixture supplies
 * the instances, masks, ports and cache, and run() passes them to the runner that the test has
 * built beforehand. Further tests call the influence, temporary and action runners directly with
 * the same kinds of lists, and check which slot each name reads in the scope.
 */
#include "RuntimeFixtures.h"

#include "runtime/CollisionCache.h"
#include "runtime/ConditionalInteractionActionRunner.h"
#include "runtime/InteractionInstance.h"
#include "runtime/InteractionScope.h"
#include "runtime/ObjectInstance.h"
#include "runtime/VarChangeInteractionActionRunner.h"

#include <gtest/gtest.h>

#include <memory>

using namespace TavikTest;
using namespace Tavik;

namespace {

My::List<double> values(std::vector<double> const& v)
{
    My::List<double> list;
    for (double d : v)
        list.add(d);
    return list;
}

// The index counts temporaries from 0, so 1 means t2. The caller must take over the returned
// pointer, through an action list or a unique_ptr.
VarChangeInteractionActionRunner* setTemporary(InteractionBuilder& b, int index, std::string const& text)
{
    VarChangeInteractionActionRunner* a = new VarChangeInteractionActionRunner;
    a->interactionRunner = b.get();
    a->varReference = index;
    a->value.set(b.scopedExpr(text));
    return a;
}

// Both branches start without actions, and the caller fills them with addInteractionAction.
// Ownership passes to the caller as in setTemporary.
ConditionalInteractionActionRunner* when(InteractionBuilder& b, std::string const& condition)
{
    ConditionalInteractionActionRunner* a = new ConditionalInteractionActionRunner;
    a->interactionRunner = b.get();
    a->condition.set(b.scopedExpr(condition));
    return a;
}

// One interaction with a parameter g, temporaries t1 and t2, property port p
// and collision layer port body; two instances whose masks overlap.
class OneRun : public ::testing::Test
{
protected:
    OneRun() : builder({"g"}, {"t1", "t2"}, {"p"}, {"body"})
    {
        fillMask(mask, 4, 4);
        for (ObjectInstance* o : {&each, &other}) {
            o->displayXScale = 1;
            o->displayYScale = 1;
        }
        // Half widths of 2 + 2 = 4 exceed the distance of 2, so the masks overlap. Both lists
        // point to the same mask, which leaves the instances to tell the two sides apart.
        other.displayX = 2;
        eachMasks.add(&mask);
        otherMasks.add(&mask);
        // No starter runs in this fixture, so the instance gets its values by hand. 0.5 and 0.25
        // are exact in binary, which lets the tests compare results for equality.
        instance.genericParams.add(5);
        instance.shapeX = 0.5;
        instance.shapeY = 0.25;
    }

    // The results come back in the order in which the influences were added. The port lists are
    // new for each call, but the cache lives on between calls, so a test that moves an instance
    // must clear it.
    std::vector<double> run(double eachP, double otherP)
    {
        My::List<double> eachPorts = values({eachP});
        My::List<double> otherPorts = values({otherP});
        My::List<double> results;
        runner->work(&instance, &each, &eachPorts, &eachMasks, &other, &otherPorts, &otherMasks, &results,
                     &cache);
        std::vector<double> out;
        for (unsigned int i = 0; i < results.getSize(); ++i)
            out.push_back(results[i]);
        return out;
    }

    InteractionBuilder builder;
    std::unique_ptr<InteractionRunner> runner;
    CollisionMaskRunner mask;
    ObjectInstance each, other;
    My::List<CollisionMaskRunner*> eachMasks, otherMasks;
    InteractionInstance instance;
    CollisionCache cache;
};

} // namespace

TEST_F(OneRun, ScopeValuesAreBoundByPosition)
{
    builder.defaults({"5"}, {"each.p + 1", "g * 2"})
        .influence("shape", "shapeX * 10 + shapeY")
        .influence("temps", "t1 * 100 + t2")
        .influence("ports", "each.p * 1000 + other.p")
        .influence("ids", "each.body * 10 + other.body")
        .influence("hit", "colliding(each.body, other.body)");
    runner.reset(builder.build());
    // shape is 0.5 * 10 + 0.25 = 5.25. t1 = 3 + 1 = 4 and t2 = 5 * 2 = 10 give 410. The ports give
    // 3 * 1000 + 7 = 3007. The ids are 1 for each.body and -1 for other.body, so 10 - 1 = 9.
    EXPECT_EQ((std::vector<double>{5.25, 410, 3007, 9, 1}), run(3, 7));
    other.displayX = 100;
    // The hit from the first run is still stored for this pair and would hide the move.
    cache.clear();
    EXPECT_EQ(0.0, run(3, 7)[4]);
}

TEST_F(OneRun, ActionsChangeTemporariesForLaterActionsAndInfluences)
{
    // The influence sees the temporaries as the actions leave them: t1 = 3 and t2 = 202 give 3202,
    // while t1 = -2 and t2 = 2 give -1998.
    builder.defaults({"5"}, {"each.p", "0"}).influence("result", "t1 * 1000 + t2");
    runner.reset(builder.build());
    ConditionalInteractionActionRunner* branch = when(builder, "t1 > 2");
    addInteractionAction(branch->ifActions, setTemporary(builder, 1, "t2 + 100"));
    // t2 still has its start value 0 when this condition is tested, so the nested else branch is
    // the one taken.
    ConditionalInteractionActionRunner* nested = when(builder, "t2");
    addInteractionAction(nested->ifActions, setTemporary(builder, 0, "-1"));
    addInteractionAction(nested->elseActions, setTemporary(builder, 0, "-2"));
    addInteractionAction(branch->elseActions, nested);
    addInteractionAction(runner->interactionActions, branch);
    // These two steps depend on their order: adding 1 before doubling turns 100 into 202, the
    // other way round it would be 201.
    addInteractionAction(runner->interactionActions, setTemporary(builder, 1, "t2 + 1"));
    addInteractionAction(runner->interactionActions, setTemporary(builder, 1, "t2 * 2"));

    EXPECT_EQ((std::vector<double>{3202}), run(3, 0)); // if branch: t2 = (0+100+1)*2
    // else, nested else: t1 = -2, then t2 = (0 + 1) * 2
    EXPECT_EQ((std::vector<double>{-1998}), run(1, 0));
    // every run starts again from the start values
    EXPECT_EQ((std::vector<double>{3202}), run(3, 0));
}

TEST_F(OneRun, EmptyInteractionAppendsNothing)
{
    runner.reset(builder.build());
    EXPECT_TRUE(run(1, 2).empty());
}

TEST_F(OneRun, CollidingErrorLeavesTheRun)
{
    // 0 names no port on either side. The error arises while the influence is evaluated and has to
    // pass through work() to the caller.
    builder.defaults({"5"}, {"0", "0"}).influence("bad", "colliding(each.body, 0)");
    runner.reset(builder.build());
    try {
        run(0, 0);
        FAIL() << "no error";
    } catch (My::NumExpr::Exception const& e) {
        EXPECT_EQ(6, e.getNum());
    }
}

TEST_F(OneRun, RunnersWorkOnTheirOwnWithTheNineValues)
{
    runner.reset(builder.build());
    My::List<double> generic = values({5});
    My::List<double> temporaries = values({1, 2});
    // The id lists hold what names such as each.body stand for: 1 is the first port of each, -1
    // the first port of other.
    My::List<double> eachPorts = values({3}), eachIds = values({1});
    My::List<double> otherPorts = values({7}), otherIds = values({-1});
    InteractionRunner::CollidingFunctor functor(&each, &eachMasks, &other, &otherMasks, &cache);
    My::List<My::NumExpr::IFunctor*> functions;
    functions.add(&functor);

    InfluenceRunner influence;
    influence.otherReceivedValue.set(builder.scopedExpr(
        "shapeX + g + t1 * 10 + t2 * 100 + other.p * 1000 + colliding(each.body, other.body)"));
    double result = 0;
    influence.work(0.5, 0, &generic, &functions, &temporaries, &eachPorts, &eachIds, &otherPorts, &otherIds,
                   &result);
    // 0.5 + 5 + 1 * 10 + 2 * 100 + 7 * 1000 + 1 for the hit = 7216.5.
    EXPECT_EQ(7216.5, result);

    TemporaryVarRunner temporary;
    temporary.startValue.set(builder.scopedExpr("each.p - other.body", false));
    // A start value is computed without a list of temporaries, so the expression uses ports and
    // ids: 3 - (-1) = 4.
    temporary.work(0, 0, &generic, &functions, &eachPorts, &eachIds, &otherPorts, &otherIds, &result);
    EXPECT_EQ(4.0, result);

    std::unique_ptr<VarChangeInteractionActionRunner> change(setTemporary(builder, 1, "t1 + t2 + g"));
    // 1 + 2 + 5 = 8 is written into the caller's own list, and t1 keeps its 1.
    change->work(0, 0, &generic, &functions, &temporaries, &eachPorts, &eachIds, &otherPorts, &otherIds);
    EXPECT_EQ(1.0, temporaries[0]);
    EXPECT_EQ(8.0, temporaries[1]);

    // copies clone the expression and the branches
    std::unique_ptr<ConditionalInteractionActionRunner> branch(when(builder, "1"));
    addInteractionAction(branch->ifActions, setTemporary(builder, 0, "42"));
    ConditionalInteractionActionRunner copy(*branch);
    // The original goes before the copy runs, so a copy that merely shared its expression or
    // actions would use freed memory.
    branch.reset();
    copy.work(0, 0, &generic, &functions, &temporaries, &eachPorts, &eachIds, &otherPorts, &otherIds);
    EXPECT_EQ(42.0, temporaries[0]);

    // any value but 0 takes the if-branch, negative and fractional included
    struct
    {
        double p, expected;
    } const conditions[] = {{-0.5, 1}, {0.25, 1}, {-3, 1}, {0, 2}};
    std::unique_ptr<ConditionalInteractionActionRunner> choice(when(builder, "each.p"));
    addInteractionAction(choice->ifActions, setTemporary(builder, 0, "1"));
    addInteractionAction(choice->elseActions, setTemporary(builder, 0, "2"));
    for (auto const& c : conditions) {
        // The value is changed in place, so the same list pointer carries the new condition into
        // the next call.
        eachPorts[0] = c.p;
        choice->work(0, 0, &generic, &functions, &temporaries, &eachPorts, &eachIds, &otherPorts, &otherIds);
        EXPECT_EQ(c.expected, temporaries[0]) << c.p;
    }
}

TEST(InteractionScope, LayoutFollowsTheCompiledOrder)
{
    InteractionBuilder builder({"g1", "g2"}, {"t"}, {"a", "b"}, {"l"});
    // Each name has its own power of two as weight. With all eleven values at 1 the sum is 2^11 -
    // 1 = 2047, and a name that read 0 would show as its missing weight.
    std::unique_ptr<VarExprRunner> all(
        builder.scopedExpr("shapeX + 2*shapeY + 4*g1 + 8*g2 + 16*t + 32*each.a + 64*each.b + 128*each.l + "
                           "256*other.a + 512*other.b + "
                           "1024*other.l"));
    InteractionScope scope;
    My::List<double> g = values({1, 1}), t = values({1}), pp = values({1, 1}), id = values({1});
    // The expression calls no function, so the function list can be null. Ports and ids of both
    // sides share the same lists because they all hold 1.
    scope.load(1, 1, &g, nullptr, &t, &pp, &id, &pp, &id);
    EXPECT_EQ(2047.0, scope.eval(*all));
    EXPECT_EQ(1u, scope.getTemporaryVarsCount());
    // This changes the loaded scope without another load(). The sum drops by exactly 16, the
    // weight of t, so index 0 is the slot that t reads.
    scope.setTemporaryVar(0, 0);
    EXPECT_EQ(2047.0 - 16, scope.eval(*all));
}
