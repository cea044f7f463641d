// Temporary variables, property ports and influences: their scopes, events,
// checks and display texts.

#include "tests/model/InteractionFixtures.h"

#include "runtime/InfluenceRunner.h"
#include "runtime/TemporaryVarRunner.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tavik;
using Tavik::testing::checkMessage;
using Tavik::testing::Recorder;

namespace {

// Copies into a standard vector so that EXPECT_EQ can compare whole lists and print both on a
// mismatch.
std::vector<std::string> asVector(My::List<std::string> const& list)
{
    std::vector<std::string> out;
    for (unsigned int i = 0; i < list.getSize(); ++i)
        out.push_back(list[i]);
    return out;
}

// One generic parameter, temporary variables a and b, one property port and
// one collision layer port.
struct ScopeInteraction
{
    // Start values are left at their default, so a test sets just the expression it is about. The
    // names are all valid, which keeps name errors from hiding an expression error.
    ScopeInteraction()
    {
        interaction.getName()->set("meet");
        interaction.getGenericParamsNewItem()->getName()->set("speed");
        a = interaction.getTemporaryVarsNewItem();
        a->getName()->set("a");
        b = interaction.getTemporaryVarsNewItem();
        b->getName()->set("b");
        interaction.getPropertyPortsNewItem()->getName()->set("mass");
        interaction.getCollisionLayerPortsNewItem()->getName()->set("body");
        influence = interaction.getInfluencesNewItem();
        influence->getName()->set("push");
    }
    Interaction interaction;
    // These pointers refer to items inside the interaction above and are usable only as long as it
    // lives. A copied struct would still point into the original.
    TemporaryVar* a;
    TemporaryVar* b;
    Influence* influence;
};

} // namespace

// The order is part of the contract, since compiled expressions receive their values by position:
// shape, generic parameters, temporaries, then the ports of each, then those of other. Within each
// and other, property ports come before collision layer ports.
TEST(InteractionScope, OrderOfNamesForEachExpression)
{
    ScopeInteraction s;
    std::vector<std::string> const full = {"shapeX",    "shapeY",    "speed",      "a",         "b",
                                           "each.mass", "each.body", "other.mass", "other.body"};
    std::vector<std::string> const withoutTemporaries = {"shapeX",    "shapeY",     "speed",     "each.mass",
                                                         "each.body", "other.mass", "other.body"};
    EXPECT_EQ(asVector(s.influence->getOtherReceivedValuePossibleVarNames()), full);
    EXPECT_EQ(asVector(s.a->getStartValuePossibleVarNames()), withoutTemporaries);
    // b comes after a in the list and still may not read it, so start values do not depend on the
    // order of the variables.
    EXPECT_EQ(asVector(s.b->getStartValuePossibleVarNames()), withoutTemporaries);

    My::List<My::NumExpr::FuncDecl> const funcs = s.influence->getOtherReceivedValuePossibleFuncDecls();
    ASSERT_EQ(funcs.getSize(), 1u);
    EXPECT_EQ(funcs[0].getName(), "colliding");
    EXPECT_EQ(funcs[0].getNbParams(), 2u);
    EXPECT_EQ(s.a->getStartValuePossibleFuncDecls()[0].getName(), "colliding");
}

// The two shape names are there without any items, while each and other contribute names only
// through ports.
TEST(InteractionScope, EmptyInteractionOffersOnlyTheShape)
{
    Interaction interaction;
    Influence* influence = interaction.getInfluencesNewItem();
    EXPECT_EQ(asVector(influence->getOtherReceivedValuePossibleVarNames()),
              (std::vector<std::string>{"shapeX", "shapeY"}));
}

TEST(InteractionScope, FollowsTheInteractionWithoutCaching)
{
    ScopeInteraction s;
    s.interaction.getPropertyPortsItem(0)->getName()->set("weight");
    s.interaction.getPropertyPortsNewItem()->getName()->set("size");
    std::vector<std::string> const names = asVector(s.influence->getOtherReceivedValuePossibleVarNames());
    // The new property port shifts what follows it. The list is now shapeX, shapeY, speed, a, b,
    // each.weight, each.size, each.body, other.weight and so on, so other's first property moves
    // from index 7 to 8.
    EXPECT_EQ(names[5], "each.weight");
    EXPECT_EQ(names[6], "each.size");
    EXPECT_EQ(names[8], "other.weight");
}

TEST(TemporaryVar, NewVariable)
{
    Interaction interaction;
    TemporaryVar* var = interaction.getTemporaryVarsNewItem();
    EXPECT_EQ(var->getInteractionFixedReference(), &interaction);
    EXPECT_EQ(var->represent(), "<unnamed> (start: 0)");
    // The default start value 0 is acceptable, so the placeholder name is the one thing that keeps
    // a new variable from passing. Setting a name is enough to make it valid.
    EXPECT_EQ(checkMessage([&] { var->check(); }), "<name>::Invalid value '<unnamed>'!");
    var->getName()->set("hits");
    EXPECT_EQ(checkMessage([&] { var->check(); }), "");
    EXPECT_EQ(var->represent(), "hits (start: 0)");
}

TEST(TemporaryVar, StartValueChecks)
{
    struct Case
    {
        std::string startValue;
        std::string messageStart; // empty: passes
    };
    Case const cases[] = {
        {"speed + each.mass + other.body", ""},
        {"colliding(each.body, other.body)", ""},
        {"a + 1", "<startValue>::"}, // temporaries are not in a start value's scope
        {"b", "<startValue>::"},     // not even a later one
        {"colliding(1)", "<startValue>::"},
        {"mass", "<startValue>::"}, // a port needs its prefix
        {"  ", "<startValue>::Empty value forbidden!"},
    };
    for (Case const& c : cases) {
        // A fresh interaction for each case keeps one expression from affecting the next.
        ScopeInteraction s;
        s.a->getStartValue()->set(c.startValue);
        std::string const message = checkMessage([&] { s.a->check(); });
        if (c.messageStart.empty())
            EXPECT_EQ(message, "") << c.startValue;
        else
            EXPECT_EQ(message.rfind(c.messageStart, 0), 0u) << c.startValue << " gave " << message;
    }
}

TEST(TemporaryVar, NameIsCheckedBeforeStartValue)
{
    Interaction interaction;
    TemporaryVar* var = interaction.getTemporaryVarsNewItem();
    // Both members are now invalid, so the message shows which one is examined first.
    var->getStartValue()->set("");
    EXPECT_EQ(checkMessage([&] { var->check(); }), "<name>::Invalid value '<unnamed>'!");
}

TEST(TemporaryVar, MemberEventsAndAssignment)
{
    Interaction interaction;
    TemporaryVar* target = interaction.getTemporaryVarsNewItem();
    TemporaryVar* source = interaction.getTemporaryVarsNewItem();
    Recorder recorder(target);
    target->getName()->set("x");
    target->getStartValue()->set("1");
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"name_changed", "changed", "startValue_changed", "changed"}));
    recorder.events.clear();
    NameString* nameBefore = target->getName();
    *target = *source;
    // Assignment goes member by member, name before start value, and each member reports its
    // reconstruction before its change. The name also sends a changed pair before it is reported
    // as reconstructed, which the start value does not.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{
                                   "name_changed", "changed", "name_reconstructed", "name_changed", "changed",
                                   "startValue_reconstructed", "startValue_changed", "changed"}));
    // The name object is assigned in place and not replaced, so pointers obtained earlier stay
    // usable.
    EXPECT_EQ(target->getName(), nameBefore);
    recorder.events.clear();
    *target = *target;
    // Self-assignment has to leave early, or listeners would hear of a change that did not happen.
    EXPECT_TRUE(recorder.events.empty());
}

TEST(TemporaryVar, CopyAnnouncesNothingToTheSourcesPartners)
{
    Interaction interaction;
    TemporaryVar* source = interaction.getTemporaryVarsNewItem();
    source->getName()->set("x");
    Recorder recorder(source);
    Recorder interactionRecorder(&interaction);
    // The copy keeps the reference to the interaction but does not join its list of variables,
    // hence the silence of the interaction's recorder.
    TemporaryVar copy(*source);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(interactionRecorder.events.empty());
    EXPECT_EQ(copy.getInteractionFixedReference(), &interaction);
    copy.getName()->set("y");
    EXPECT_EQ(source->getName()->get(), "x");
    // The copy has its own name object without the source's listeners, so renaming it reaches
    // neither the source's name nor its recorder.
    EXPECT_TRUE(recorder.events.empty());
}

TEST(TemporaryVar, CompiledStartValueReadsItsScopeInOrder)
{
    ScopeInteraction s;
    // Each name has its own weight, so values passed in the wrong place change the sum. Swapping
    // the two masses, for instance, would give 7 * 10 + 5 = 75 where 5 * 10 + 7 = 57 is expected.
    s.a->getStartValue()->set(
        "speed * 100 + each.mass * 10 + other.mass + each.body * 1000 + other.body * 10000");
    // The caller owns the runner that compile returns, so the unique_ptr deletes it.
    std::unique_ptr<TemporaryVarRunner> runner(s.a->compile(nullptr));
    EXPECT_EQ(runner->name.get()->value, "a");
    My::List<double> params, eachProps, eachPorts, otherProps, otherPorts;
    params.add(3);
    eachProps.add(5);
    eachPorts.add(1);
    otherProps.add(7);
    otherPorts.add(-1);
    double result = 0;
    runner->work(0, 0, &params, nullptr, &eachProps, &eachPorts, &otherProps, &otherPorts, &result);
    // 3 * 100 + 5 * 10 + 7 + 1 * 1000 - 1 * 10000 gives -8643.
    EXPECT_DOUBLE_EQ(result, 300 + 50 + 7 + 1000 - 10000);
}

TEST(PropertyPort, NameEventsCheckAndCopy)
{
    Interaction interaction;
    PropertyPort* port = interaction.getPropertyPortsNewItem();
    EXPECT_EQ(port->represent(), "<unnamed>");
    EXPECT_EQ(checkMessage([&] { port->check(); }), "<name>::Invalid value '<unnamed>'!");
    Recorder recorder(port);
    port->getName()->set("mass");
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"name_changed", "changed"}));
    EXPECT_EQ(checkMessage([&] { port->check(); }), "");
    recorder.events.clear();
    PropertyPort other;
    other.getName()->set("mass");
    *port = other;
    // Both names are already "mass", yet the full sequence is sent: assignment does not compare
    // values first.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"name_changed", "changed", "name_reconstructed",
                                                         "name_changed", "changed"}));
    PropertyPort copy(*port);
    copy.getName()->set("weight");
    EXPECT_EQ(port->getName()->get(), "mass");
}

// Unlike a start value, an influence may read the temporaries a and b. The names of influences
// stay out of scope, even the influence's own.
TEST(Influence, ChecksInTheInteractionScope)
{
    struct Case
    {
        std::string value;
        std::string messageStart;
    };
    Case const cases[] = {
        {"colliding(each.body, other.body)", ""},
        {"a * b + speed + shapeY", ""},
        {"colliding(each.body)", "<otherReceivedValue>::"},
        {"push", "<otherReceivedValue>::"}, // influence names are not in the scope
        {"", "<otherReceivedValue>::Empty value forbidden!"},
    };
    for (Case const& c : cases) {
        ScopeInteraction s;
        s.influence->getOtherReceivedValue()->set(c.value);
        std::string const message = checkMessage([&] { s.influence->check(); });
        if (c.messageStart.empty())
            EXPECT_EQ(message, "") << c.value;
        else
            EXPECT_EQ(message.rfind(c.messageStart, 0), 0u) << c.value << " gave " << message;
    }
}

TEST(Influence, DuplicateNameInTheScopeFailsWhateverTheExpression)
{
    ScopeInteraction s;
    // The parameter now clashes with the built-in shapeX. The influence's own name and expression
    // are untouched, so the failure comes from the list of names itself.
    s.interaction.getGenericParamsItem(0)->getName()->set("shapeX");
    std::string const message = checkMessage([&] { s.influence->check(); });
    EXPECT_EQ(message.rfind("<otherReceivedValue>::", 0), 0u) << message;
    // Requires some explanation after the member prefix, without fixing its wording.
    EXPECT_NE(message, "<otherReceivedValue>::");
}

TEST(Influence, NewInfluenceEventsAndCopy)
{
    Interaction interaction;
    Influence* influence = interaction.getInfluencesNewItem();
    EXPECT_EQ(influence->getInteractionFixedReference(), &interaction);
    EXPECT_EQ(checkMessage([&] { influence->check(); }), "<name>::Invalid value '<unnamed>'!");
    Recorder recorder(influence);
    influence->getName()->set("push");
    influence->getOtherReceivedValue()->set("1");
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"name_changed", "changed", "otherReceivedValue_changed", "changed"}));
    EXPECT_EQ(influence->represent(), "push");
    Influence copy(*influence);
    EXPECT_EQ(copy.getInteractionFixedReference(), &interaction);
    // The copy shares the interaction but owns its members, so the two name objects must differ.
    EXPECT_NE(copy.getName(), influence->getName());
    EXPECT_EQ(copy.getOtherReceivedValue()->get(), "1");
}

TEST(Influence, CompiledValueSeesTemporariesAndCollidingArguments)
{
    ScopeInteraction s;
    s.influence->getOtherReceivedValue()->set("a - b + other.mass");
    std::unique_ptr<InfluenceRunner> runner(s.influence->compile(nullptr));
    EXPECT_EQ(runner->name.get()->value, "push");
    // Compared with a start value's runner, this one takes an additional list for the temporaries.
    // Every name in scope gets a value, including speed and the ports that this expression does
    // not read.
    My::List<double> params, temps, eachProps, eachPorts, otherProps, otherPorts;
    params.add(0);
    temps.add(10);
    temps.add(4);
    eachProps.add(0);
    eachPorts.add(1);
    otherProps.add(100);
    otherPorts.add(-1);
    double result = 0;
    runner->work(0, 0, &params, nullptr, &temps, &eachProps, &eachPorts, &otherProps, &otherPorts, &result);
    // a = 10, b = 4 and other.mass = 100 give 10 - 4 + 100 = 106. Temporaries in the wrong order
    // would give 94, and reading each.mass instead would give 6.
    EXPECT_DOUBLE_EQ(result, 106);
}
