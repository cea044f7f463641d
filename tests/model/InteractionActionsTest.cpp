// The interaction actions: the variable-change action's reference to a
// temporary variable, the conditional action's branches, checks, display
// texts and compiled runners.

#include "tests/model/InteractionFixtures.h"

#include "runtime/ConditionalInteractionActionRunner.h"
#include "runtime/VarChangeInteractionActionRunner.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tavik;
using Tavik::testing::checkMessage;
using Tavik::testing::Recorder;

namespace {

// Nearly all tests start from this interaction. Creation order matters: a gets index 0 and b index
// 1 among the temporary variables, and the expected events, scopes and compiled indices depend on
// it.
struct Fixture
{
    Fixture()
    {
        interaction.getName()->set("meet");
        interaction.getGenericParamsNewItem()->getName()->set("speed");
        a = interaction.getTemporaryVarsNewItem();
        a->getName()->set("a");
        b = interaction.getTemporaryVarsNewItem();
        b->getName()->set("b");
        interaction.getPropertyPortsNewItem()->getName()->set("mass");
        interaction.getCollisionLayerPortsNewItem()->getName()->set("body");
    }
    // The interaction keeps the items created above; a and b are only pointers into its list and
    // need no delete here.
    Interaction interaction;
    TemporaryVar* a;
    TemporaryVar* b;
};

} // namespace

TEST(InteractionActionBase, DefaultsOfTheBase)
{
    Interaction interaction;
    VarChangeInteractionAction* action = interaction.getInteractionActionsNewVarChangeInteractionActionItem();
    // The qualified calls below switch off virtual dispatch, so the base versions run although the
    // object is a variable-change action. Plain calls would reach the overrides.
    InteractionAction const* base = action;
    EXPECT_EQ(base->InteractionAction::represent(), "...");
    EXPECT_NO_THROW(base->InteractionAction::check());
    std::unique_ptr<InteractionActionRunner> runner(base->InteractionAction::compile());
    EXPECT_NE(runner, nullptr);
}

TEST(VarChangeInteractionAction, NewActionHasNoTarget)
{
    Fixture f;
    VarChangeInteractionAction* action =
        f.interaction.getInteractionActionsNewVarChangeInteractionActionItem();
    EXPECT_EQ(action->getInteractionFixedReference(), &f.interaction);
    EXPECT_EQ(action->represent(), "<None> = 0");
    EXPECT_EQ(checkMessage([&] { action->check(); }), "<varReference>::Undefined value is not allowed!");
    action->setVarReference(f.b);
    EXPECT_EQ(checkMessage([&] { action->check(); }), "");
    EXPECT_EQ(action->represent(), "b = 0");
    My::List<TemporaryVar*> const vals = action->getVarReferencePossibleVals();
    ASSERT_EQ(vals.getSize(), 2u);
    EXPECT_EQ(vals[0], f.a);
    EXPECT_EQ(vals[1], f.b);
}

TEST(VarChangeInteractionAction, ValueChecks)
{
    struct Case
    {
        std::string value;
        bool withTarget;
        std::string message; // exact, or a prefix when it ends with "::"
    };
    Case const cases[] = {
        {"b + 1", true, ""},                            // its own target is in the scope
        {"colliding(each.body, other.body)", true, ""}, // "colliding" is offered
        {"", false, "<value>::Empty value forbidden!"}, // the value is checked before the target
        {"0", false, "<varReference>::Undefined value is not allowed!"},
        {"nothing", true, "<value>::"},
    };
    for (Case const& c : cases) {
        Fixture f;
        VarChangeInteractionAction* action =
            f.interaction.getInteractionActionsNewVarChangeInteractionActionItem();
        action->getValue()->set(c.value);
        if (c.withTarget)
            action->setVarReference(f.b);
        std::string const message = checkMessage([&] { action->check(); });
        // The length test must come first: for an empty expected message, size() - 2 would wrap
        // round and substr would throw. An expectation such as "<value>::" is matched as a prefix,
        // since rfind from position 0 can only succeed at 0; "<value>::Empty value forbidden!" is
        // compared in full.
        if (c.message.size() > 2 && c.message.substr(c.message.size() - 2) == "::")
            EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.value << " gave " << message;
        else
            EXPECT_EQ(message, c.message) << c.value;
    }
}

TEST(VarChangeInteractionAction, FollowsItsTargetThroughTheList)
{
    Fixture f;
    VarChangeInteractionAction* action =
        f.interaction.getInteractionActionsNewVarChangeInteractionActionItem();
    action->setVarReference(f.b);
    Recorder recorder(action);

    // Moving b from index 1 to 0 and renaming it leave the reference in place. The action passes
    // on what happened in the source list, with the new index 0 for the rename, but raises no
    // changed event of its own.
    f.interaction.moveTemporaryVarsItem(1, 0);
    f.b->getName()->set("bb");
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"varReference_sourceMovedItem(1,0)",
                                                         "varReference_sourceChangedItem(0,-1)",
                                                         "varReference_objectChanged"}));
    recorder.events.clear();

    // Cutting takes b out of the list without destroying it, and the test holds it until the
    // insert. Meanwhile the action reports no target, yet it recognises the variable when it
    // returns, so the reference need not be set again.
    TemporaryVar* cut = f.interaction.cutTemporaryVarsItem(0);
    EXPECT_EQ(action->getVarReference(), nullptr);
    EXPECT_EQ(action->represent(), "<None> = 0");
    f.interaction.insertTemporaryVarsItem(0, cut);
    EXPECT_EQ(action->getVarReference(), f.b);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{
                                   "varReference_sourceRemovedItem(0,-1)", "varReference_changed", "changed",
                                   "varReference_sourceNewItem(0,-1)", "varReference_changed", "changed"}));
    recorder.events.clear();

    // Unlike the cut, a removal yields just the source event, with no varReference_changed,
    // although the reference reads null afterwards. A listener that waits for varReference_changed
    // does not hear of it.
    f.interaction.removeTemporaryVarsItem(0);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"varReference_sourceRemovedItem(0,-1)"}));
    EXPECT_EQ(action->getVarReference(), nullptr);
    EXPECT_EQ(checkMessage([&] { action->check(); }), "<varReference>::Undefined value is not allowed!");
}

TEST(VarChangeInteractionAction, CopyKeepsInteractionAndTarget)
{
    Fixture f;
    VarChangeInteractionAction* source =
        f.interaction.getInteractionActionsNewVarChangeInteractionActionItem();
    source->setVarReference(f.a);
    source->getValue()->set("a + 1");
    VarChangeInteractionAction* target =
        f.interaction.getInteractionActionsNewVarChangeInteractionActionItem();
    Recorder recorder(target);
    *target = *source;
    // The reference is assigned before the value, and each part ends with its own changed, so a
    // listener hears of one copy twice. The value also announces value_reconstructed ahead of
    // value_changed.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"varReference_changed", "changed",
                                                         "value_reconstructed", "value_changed", "changed"}));
    EXPECT_EQ(target->getVarReference(), f.a);
    EXPECT_EQ(target->getValue()->get(), "a + 1");
    EXPECT_NE(target->getValue(), source->getValue());
}

// A listener gets the deleting event twice for one action, so code that reacts to it must cope
// with the second call.
TEST(VarChangeInteractionAction, DyingActionAnnouncesDeletingTwice)
{
    Fixture f;
    VarChangeInteractionAction* action =
        f.interaction.getInteractionActionsNewVarChangeInteractionActionItem();
    Recorder recorder(action);
    f.interaction.removeInteractionActionsItem(0);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"deleting", "deleting"}));
}

TEST(VarChangeInteractionAction, CompilesTheTargetIndexAndTheValue)
{
    Fixture f;
    VarChangeInteractionAction* action =
        f.interaction.getInteractionActionsNewVarChangeInteractionActionItem();
    action->setVarReference(f.b);
    action->getValue()->set("a * 10 + b + other.mass");
    std::unique_ptr<VarChangeInteractionActionRunner> runner(action->compile(nullptr));
    EXPECT_EQ(runner->varReference, 1);
    // There is one list per kind of variable: speed is 0, a is 2, b is 3, each.mass is 0 and
    // other.mass is 100. The port lists serve each.body and other.body, which this expression does
    // not read.
    My::List<double> params, temps, eachProps, eachPorts, otherProps, otherPorts;
    params.add(0);
    temps.add(2);
    temps.add(3);
    eachProps.add(0);
    eachPorts.add(1);
    otherProps.add(100);
    otherPorts.add(-1);
    // 2 * 10 + 3 + 100 gives 123. The result replaces b in the caller's list, which is why temps
    // goes in by address, and a keeps its 2.
    runner->work(0, 0, &params, nullptr, &temps, &eachProps, &eachPorts, &otherProps, &otherPorts);
    EXPECT_DOUBLE_EQ(temps[1], 123);
    EXPECT_DOUBLE_EQ(temps[0], 2);
}

TEST(ConditionalInteractionAction, NewActionAndScope)
{
    Fixture f;
    ConditionalInteractionAction* action =
        f.interaction.getInteractionActionsNewConditionalInteractionActionItem();
    EXPECT_EQ(action->represent(), "if(0) ...");
    EXPECT_EQ(checkMessage([&] { action->check(); }), "");
    // The order is part of the expectation: shapeX and shapeY, the generic parameters, the
    // temporary variables, then the ports, properties before collision layers, once under each and
    // once under other.
    My::List<std::string> const names = action->getConditionPossibleVarNames();
    std::vector<std::string> got;
    for (unsigned int i = 0; i < names.getSize(); ++i)
        got.push_back(names[i]);
    EXPECT_EQ(got, (std::vector<std::string>{"shapeX", "shapeY", "speed", "a", "b", "each.mass", "each.body",
                                             "other.mass", "other.body"}));
    EXPECT_EQ(action->getConditionPossibleFuncDecls()[0].getName(), "colliding");
}

// Faults are looked for in the condition, then the if branch, then the else branch, and the first
// one found is reported. The test adds and mends faults step by step to show this order.
TEST(ConditionalInteractionAction, CheckReportsTheFirstFaultWithItsPath)
{
    Fixture f;
    ConditionalInteractionAction* action =
        f.interaction.getInteractionActionsNewConditionalInteractionActionItem();
    action->getCondition()->set("colliding(each.body, other.body)");
    EXPECT_EQ(checkMessage([&] { action->check(); }), "");

    // The outer if branch gets a conditional action whose else branch holds a sound action at 0
    // and one without a target at 1. The message names each list and index on the way down.
    ConditionalInteractionAction* first = action->getIfActionsNewConditionalInteractionActionItem();
    first->getElseActionsNewVarChangeInteractionActionItem()->setVarReference(f.a);
    VarChangeInteractionAction* bad = first->getElseActionsNewVarChangeInteractionActionItem();
    EXPECT_EQ(checkMessage([&] { action->check(); }),
              "<ifActions>[0]::<elseActions>[1]::<varReference>::Undefined value is not allowed!");
    action->getElseActionsNewVarChangeInteractionActionItem();
    EXPECT_EQ(checkMessage([&] { action->check(); }).rfind("<ifActions>[0]::", 0), 0u);
    bad->setVarReference(f.b);
    EXPECT_EQ(checkMessage([&] { action->check(); }),
              "<elseActions>[0]::<varReference>::Undefined value is not allowed!");
    // The else fault is still present, so a message that starts with <condition> proves that the
    // condition goes first.
    action->getCondition()->set("each.nothing");
    EXPECT_EQ(checkMessage([&] { action->check(); }).rfind("<condition>::", 0), 0u);
    // A condition made of blanks counts as empty.
    action->getCondition()->set(" ");
    EXPECT_EQ(checkMessage([&] { action->check(); }), "<condition>::Empty value forbidden!");
}

// The fixture has a port called mass, but a port is in scope only as each.mass or other.mass, so
// the bare name is rejected.
TEST(ConditionalInteractionAction, PortNameWithoutPrefixFails)
{
    Fixture f;
    ConditionalInteractionAction* action =
        f.interaction.getInteractionActionsNewConditionalInteractionActionItem();
    action->getCondition()->set("mass > 0");
    EXPECT_EQ(checkMessage([&] { action->check(); }).rfind("<condition>::", 0), 0u);
}

TEST(ConditionalInteractionAction, BranchListOperationsAndEvents)
{
    Fixture f;
    ConditionalInteractionAction* action =
        f.interaction.getInteractionActionsNewConditionalInteractionActionItem();
    Recorder recorder(action);
    VarChangeInteractionAction* first = action->getElseActionsNewVarChangeInteractionActionItem();
    EXPECT_EQ(first->getInteractionFixedReference(), &f.interaction);
    first->getValue()->set("7");
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"elseActions_newItem(0,-1)", "changed",
                                                         "elseActions_changedItem(0,-1)", "changed"}));
    recorder.events.clear();

    // The copy lands right behind the original with the value already in it: one newItem event is
    // raised and no changedItem.
    InteractionAction* copy = action->duplicateElseActionsItem(0);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"elseActions_newItem(1,-1)", "changed"}));
    EXPECT_EQ(action->getElseActionsItem(1), copy);
    EXPECT_NE(copy, first);
    EXPECT_EQ(copy->represent(), "<None> = 7");

    action->getIfActionsNewVarChangeInteractionActionItem();
    action->getIfActionsNewConditionalInteractionActionItem();
    InteractionAction* third = action->getIfActionsNewVarChangeInteractionActionItem();
    InteractionAction* firstIf = action->getIfActionsItem(0);
    // Before the move the list is first, conditional, third. Taking out index 0 and putting it at
    // 2 gives conditional, third, first, so third now sits at 1.
    action->moveIfActionsItem(0, 2);
    EXPECT_EQ(action->getIfActionsItem(2), firstIf);
    EXPECT_EQ(action->getIfActionsItem(1), third);

    recorder.events.clear();
    // The cut hands over the holder together with the action in it, and the test owns both until
    // the insert takes the holder back.
    My::IPoly<InteractionAction>* cut = action->cutIfActionsItem(1);
    Recorder cutRecorder(cut->get());
    // While the item is out of the list, its changes reach its own listeners but not the former
    // owner, whose events end with the removal.
    static_cast<VarChangeInteractionAction*>(cut->get())->getValue()->set("1");
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"ifActions_removedItem(1,-1)", "changed"}));
    action->insertIfActionsItem(1, cut);
    EXPECT_EQ(action->getIfActionsItem(1), third);
    EXPECT_EQ(cutRecorder.events, (std::vector<std::string>{"value_changed", "changed", "inserted"}));
    static_cast<VarChangeInteractionAction*>(third)->getValue()->set("2");
    EXPECT_EQ(recorder.events.back(), "changed");
    EXPECT_EQ(recorder.events[recorder.events.size() - 2], "ifActions_changedItem(1,-1)");
}

// inner is item 1 of middle's if branch, middle is item 0 of outer's else branch, and outer is
// item 0 of the interaction. Each level reports the index of its own direct item, so inner's 1
// does not appear in the events.
TEST(ConditionalInteractionAction, NestedChangesReachEveryLevel)
{
    Fixture f;
    ConditionalInteractionAction* outer =
        f.interaction.getInteractionActionsNewConditionalInteractionActionItem();
    ConditionalInteractionAction* middle = outer->getElseActionsNewConditionalInteractionActionItem();
    middle->getIfActionsNewVarChangeInteractionActionItem();
    VarChangeInteractionAction* inner = middle->getIfActionsNewVarChangeInteractionActionItem();
    Recorder recorder(&f.interaction);
    inner->getValue()->set("3");
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"interactionActions_changedItem(0,-1)", "changed"}));
    Recorder outerRecorder(outer);
    inner->getValue()->set("4");
    EXPECT_EQ(outerRecorder.events, (std::vector<std::string>{"elseActions_changedItem(0,-1)", "changed"}));
}

// Assignment treats the parts differently: the condition object stays and takes over the text, so
// pointers to it remain valid, whereas the branch items are replaced by new copies.
TEST(ConditionalInteractionAction, CopyKeepsTheConditionObjectAndCopiesTheBranches)
{
    Fixture f;
    ConditionalInteractionAction* source =
        f.interaction.getInteractionActionsNewConditionalInteractionActionItem();
    source->getCondition()->set("a > 1");
    source->getIfActionsNewVarChangeInteractionActionItem()->setVarReference(f.a);
    ConditionalInteractionAction* target =
        f.interaction.getInteractionActionsNewConditionalInteractionActionItem();
    target->getElseActionsNewVarChangeInteractionActionItem();
    VarExpr* condition = target->getCondition();
    Recorder recorder(target);
    *target = *source;
    EXPECT_EQ(target->getCondition(), condition);
    EXPECT_EQ(condition->get(), "a > 1");
    ASSERT_EQ(target->getIfActionsCount(), 1u);
    EXPECT_NE(target->getIfActionsItem(0), source->getIfActionsItem(0));
    EXPECT_EQ(target->getIfActionsItem(0)->represent(), "a = 0");
    EXPECT_EQ(target->getElseActionsCount(), 0u);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"condition_reconstructed", "condition_changed",
                                                         "changed", "ifActions_newItem(0,-1)", "changed",
                                                         "elseActions_removedItem(0,-1)", "changed"}));
}

// A condition holds when its value is not zero, negative values included. With a - 1, a = 2 gives
// 1 and a = -5 gives -6, so b becomes 10; a = 1 gives 0, and the else branch sets 20.
TEST(ConditionalInteractionAction, CompiledBranchesRunOnTheCondition)
{
    Fixture f;
    ConditionalInteractionAction* action =
        f.interaction.getInteractionActionsNewConditionalInteractionActionItem();
    action->getCondition()->set("a - 1");
    VarChangeInteractionAction* yes = action->getIfActionsNewVarChangeInteractionActionItem();
    yes->setVarReference(f.b);
    yes->getValue()->set("10");
    ConditionalInteractionAction* nested = action->getElseActionsNewConditionalInteractionActionItem();
    nested->getCondition()->set("1");
    VarChangeInteractionAction* no = nested->getIfActionsNewVarChangeInteractionActionItem();
    no->setVarReference(f.b);
    no->getValue()->set("20");
    std::unique_ptr<ConditionalInteractionActionRunner> runner(action->compile(nullptr));
    ASSERT_EQ(runner->ifActions.getSize(), 1u);
    ASSERT_EQ(runner->elseActions.getSize(), 1u);

    struct Case
    {
        double a;
        double expectedB;
    };
    for (Case const c : {Case{2, 10}, Case{-5, 10}, Case{1, 20}}) {
        My::List<double> params, temps, eachProps, eachPorts, otherProps, otherPorts;
        params.add(0);
        temps.add(c.a);
        temps.add(0);
        eachProps.add(0);
        eachPorts.add(1);
        otherProps.add(0);
        otherPorts.add(-1);
        runner->work(0, 0, &params, nullptr, &temps, &eachProps, &eachPorts, &otherProps, &otherPorts);
        EXPECT_DOUBLE_EQ(temps[1], c.expectedB) << "a = " << c.a;
    }
}
