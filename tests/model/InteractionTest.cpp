// The interaction: its list family and notifications, its check with paths,
// compilation, deep copy and display text.

#include "tests/model/InteractionFixtures.h"

#include "runtime/InteractionRunner.h"
#include "runtime/VarChangeInteractionActionRunner.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tavik;
using Tavik::testing::checkMessage;
using Tavik::testing::fill;
using Tavik::testing::Recorder;

// Drives an interaction through its lists, check, compilation and copying, and compares the
// outcome with exact strings, event sequences and pointers. A Recorder is attached once the set-up
// is done, so it holds just the events of the step under test, and their order counts. Several
// tests start from fill, and their indexes and casts rely on what it builds, so a change to that
// fixture can break them with the model untouched. checkMessage turns a thrown error into its
// text, and an empty string stands for a check that passed.
TEST(Interaction, NewInteraction)
{
    Interaction interaction;
    EXPECT_EQ(interaction.represent(), "<unnamed>");
    EXPECT_EQ(interaction.getGenericParamsCount() + interaction.getTemporaryVarsCount() +
                  interaction.getCollisionLayerPortsCount() + interaction.getInfluencesCount() +
                  interaction.getPropertyPortsCount() + interaction.getInteractionActionsCount(),
              0u);
    // The placeholder shown for a missing name is itself refused as a name, so a new interaction
    // fails its check until it is named.
    EXPECT_EQ(checkMessage([&] { interaction.check(); }), "<name>::Invalid value '<unnamed>'!");
    Recorder recorder(&interaction);
    interaction.getGenericParamsNewItem();
    // A list event carries two indexes. The second is the target of a move and is -1 otherwise.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"genericParams_newItem(0,-1)", "changed"}));
}

TEST(Interaction, ListOperationsAnnounceAndLink)
{
    Interaction interaction;
    PropertyPort* first = interaction.getPropertyPortsNewItem();
    PropertyPort* second = interaction.getPropertyPortsNewItem();
    PropertyPort* third = interaction.getPropertyPortsNewItem();
    Recorder recorder(&interaction);

    // Items created without an index go to the end, so the list is first, second, third. Index 2
    // is the place after the move, which gives second, third, first.
    interaction.movePropertyPortsItem(0, 2);
    EXPECT_EQ(interaction.getPropertyPortsItem(2), first);
    // Moving an item onto its own place leaves the order alone but is still announced.
    interaction.movePropertyPortsItem(1, 1);
    EXPECT_EQ(interaction.getPropertyPortsItem(1), third);

    // Cutting unlinks the item without destroying it and leaves third, first. The test holds the
    // bare pointer until the insertion below hands the item back.
    PropertyPort* cut = interaction.cutPropertyPortsItem(0);
    EXPECT_EQ(cut, second);
    Recorder cutRecorder(cut);
    cut->getName()->set("ignored"); // no longer forwarded
    // Insertion links the item to the interaction again and tells the item itself with "inserted".
    // The list is now second, third, first, so the next rename is forwarded with index 0.
    interaction.insertPropertyPortsItem(0, cut);
    cut->getName()->set("heard");
    // Index 2 is first by now, so cut stays valid for the checks below, while first must not be
    // used after this.
    interaction.removePropertyPortsItem(2);
    EXPECT_EQ(
        recorder.events,
        (std::vector<std::string>{"propertyPorts_movedItem(0,2)", "changed", "propertyPorts_movedItem(1,1)",
                                  "changed", "propertyPorts_removedItem(0,-1)", "changed",
                                  "propertyPorts_newItem(0,-1)", "changed", "propertyPorts_changedItem(0,-1)",
                                  "changed", "propertyPorts_removedItem(2,-1)", "changed"}));
    EXPECT_EQ(cutRecorder.events,
              (std::vector<std::string>{"name_changed", "changed", "inserted", "name_changed", "changed"}));
    EXPECT_EQ(interaction.getPropertyPortsCount(), 2u);
}

TEST(Interaction, NameChangesAreForwarded)
{
    Interaction interaction;
    Recorder recorder(&interaction);
    interaction.getName()->set("meet");
    interaction.getTemporaryVarsNewItem(0)->getStartValue()->set("1");
    // The interaction's own name has an event of its own, while a change inside a list item
    // arrives as that list's changedItem with the item's index.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"name_changed", "changed", "temporaryVars_newItem(0,-1)", "changed",
                                        "temporaryVars_changedItem(0,-1)", "changed"}));
}

TEST(Interaction, DuplicateTakesAFreeNameInItsOwnList)
{
    Interaction interaction;
    for (char const* name : {"x", "x_2", "x_3"})
        interaction.getInfluencesNewItem()->getName()->set(name);
    // This x_4 sits in another list, so it does not stop the copy of x from taking that name once
    // x_2 and x_3 are found in use.
    interaction.getGenericParamsNewItem()->getName()->set("x_4");
    Recorder recorder(&interaction);
    Influence* copy = interaction.duplicateInfluencesItem(0);
    EXPECT_EQ(copy->getName()->get(), "x_4");
    // The copy goes right behind its source, so the influences are now x, x_4, x_2, x_3.
    EXPECT_EQ(interaction.getInfluencesItem(1), copy);
    EXPECT_EQ(copy->getInteractionFixedReference(), &interaction);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"influences_newItem(1,-1)", "changed"}));
    // Index 2 is x_2 here. The suffix is added to the whole name instead of counting on from its
    // number, hence x_2_2 and not x_5.
    EXPECT_EQ(interaction.duplicateInfluencesItem(2)->getName()->get(), "x_2_2");
}

TEST(Interaction, LookupByName)
{
    Interaction interaction;
    TemporaryVar* first = interaction.getTemporaryVarsNewItem();
    first->getName()->set("t");
    // Nothing refuses a second 't' at this point, so a lookup has to choose between them: the
    // lower index wins.
    interaction.getTemporaryVarsNewItem()->getName()->set("t");
    EXPECT_EQ(interaction.getTemporaryVarsItem("t"), first);
    EXPECT_EQ(checkMessage([&] { interaction.getCollisionLayerPortsItem("body"); }),
              "'body' not found in 'collisionLayerPorts'!");
    EXPECT_EQ(checkMessage([&] { interaction.getGenericParamsItem("Body"); }),
              "'Body' not found in 'genericParams'!");
}

TEST(Interaction, DuplicateActionIsADeepCopy)
{
    Interaction interaction;
    ConditionalInteractionAction* action =
        interaction.getInteractionActionsNewConditionalInteractionActionItem();
    // A nested action gives the copy something it could wrongly share: a shallow copy would hold
    // this same pointer.
    action->getIfActionsNewVarChangeInteractionActionItem();
    Recorder recorder(&interaction);
    InteractionAction* copy = interaction.duplicateInteractionActionsItem(0);
    EXPECT_EQ(interaction.getInteractionActionsItem(0), action);
    EXPECT_EQ(interaction.getInteractionActionsItem(1), copy);
    auto* conditionalCopy = dynamic_cast<ConditionalInteractionAction*>(copy);
    ASSERT_NE(conditionalCopy, nullptr);
    EXPECT_NE(conditionalCopy->getIfActionsItem(0), action->getIfActionsItem(0));
    // One newItem covers the whole copied tree; the nested action is not announced separately.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"interactionActions_newItem(1,-1)", "changed"}));
}

TEST(Interaction, DestructionWarnsReferrersNotChildren)
{
    auto interaction = std::make_unique<Interaction>();
    TemporaryVar* var = interaction->getTemporaryVarsNewItem();
    Recorder childRecorder(var);
    Recorder viewRecorder(interaction.get());
    interaction.reset();
    // The lists go without removedItem or changed events, so a listener gets "deleting" and
    // nothing else.
    EXPECT_EQ(viewRecorder.events, (std::vector<std::string>{"deleting"}));
    EXPECT_EQ(childRecorder.events, (std::vector<std::string>{"deleting"})); // the variable's own
}

TEST(InteractionCheck, FirstFaultWithItsPath)
{
    // One row of the table: spoil damages a freshly filled interaction, message is the exact text
    // of the first fault, or empty where the check must pass, and what names the row when it
    // fails.
    struct Case
    {
        char const* what;
        std::function<void(Interaction&)> spoil;
        std::string message;
    };
    // Names must differ across these four lists taken together. Influences are not among them,
    // which is why one named 'speed' passes below and a clash between two influences has its own
    // message.
    std::string const duplicates = "duplicate names not allowed in ['genericParams', 'temporaryVars', "
                                   "'collisionLayerPorts', 'propertyPorts']: ";
    Case const cases[] = {
        {"a valid interaction", [](Interaction&) {}, ""},
        {"two new generic parameters",
         [](Interaction& i) {
             // The interaction's name is spoiled as well, yet the duplicates are what gets
             // reported, so they are looked for before the name is checked.
             i.getName()->set("<bad>");
             i.getGenericParamsNewItem(0);
             i.getGenericParamsNewItem(0);
         },
         duplicates + "<genericParams>::['<unnamed>'] and <genericParams>::['<unnamed>']"},
        {"temporary variable and property port",
         [](Interaction& i) { i.getTemporaryVarsItem(0)->getName()->set("mass"); },
         duplicates + "<temporaryVars>::['mass'] and <propertyPorts>::['mass']"},
        {"generic parameter and property port",
         [](Interaction& i) { i.getGenericParamsItem(0)->getName()->set("mass"); },
         duplicates + "<genericParams>::['mass'] and <propertyPorts>::['mass']"},
        {"the interaction's name", [](Interaction& i) { i.getName()->set("1x"); },
         "<name>::Invalid value '1x'!"},
        {"a generic parameter's default",
         [](Interaction& i) { i.getGenericParamsItem(0)->getDefaultValue()->set(""); },
         "<genericParams>['speed']::<defaultValue>::Empty value forbidden!"},
        {"colliding in a generic parameter's default",
         [](Interaction& i) { i.getGenericParamsItem(0)->getDefaultValue()->set("colliding(1, -1)"); },
         "<genericParams>['speed']::<defaultValue>::Undefined function: 'colliding'!"},
        {"a temporary variable's start value",
         [](Interaction& i) { i.getTemporaryVarsItem(1)->getStartValue()->set(" "); },
         "<temporaryVars>['b']::<startValue>::Empty value forbidden!"},
        {"a collision layer port before an influence conflict",
         [](Interaction& i) {
             // Expressions would see the bad port name first.
             while (i.getTemporaryVarsCount() != 0)
                 i.removeTemporaryVarsItem(0);
             // Two faults at once: the port is reported, which shows that collision layer ports
             // are checked before influences.
             i.getCollisionLayerPortsItem(0)->getName()->set("2body");
             i.getInfluencesItem(1)->getName()->set("push");
         },
         "<collisionLayerPorts>['2body']::<name>::Invalid value '2body'!"},
        {"two influences with one name",
         [](Interaction& i) { i.getInfluencesItem(1)->getName()->set("push"); },
         "Identification conflict in <influences>: 'push' and 'push'!"},
        {"an influence named like a generic parameter",
         [](Interaction& i) { i.getInfluencesItem(1)->getName()->set("speed"); }, ""},
        {"an influence's value",
         [](Interaction& i) { i.getInfluencesItem(1)->getOtherReceivedValue()->set(""); },
         "<influences>['pull']::<otherReceivedValue>::Empty value forbidden!"},
        {"a property port's name",
         [](Interaction& i) {
             // Both lists are emptied for the same reason as in the collision layer port case.
             // Removing index 0 until the count is zero works because the remaining items move
             // down.
             while (i.getTemporaryVarsCount() != 0)
                 i.removeTemporaryVarsItem(0);
             while (i.getInfluencesCount() != 0)
                 i.removeInfluencesItem(0);
             i.getPropertyPortsItem(0)->getName()->set("m m");
         },
         "<propertyPorts>['m m']::<name>::Invalid value 'm m'!"},
        {"the third action",
         [](Interaction& i) {
             // The cast relies on fill placing a variable change at index 2. Actions have no name,
             // so the path gives their index where other items show a quoted name.
             static_cast<VarChangeInteractionAction*>(i.getInteractionActionsItem(2))
                 ->setVarReference(nullptr);
         },
         "<interactionActions>[2]::<varReference>::Undefined value is not allowed!"},
        {"deep inside a conditional action",
         [](Interaction& i) {
             // Follows the nesting that fill builds: action 1, then its first if-action. The new
             // action has no variable yet, and the path lists one index for each level passed.
             auto* outer = static_cast<ConditionalInteractionAction*>(i.getInteractionActionsItem(1));
             auto* middle = static_cast<ConditionalInteractionAction*>(outer->getIfActionsItem(0));
             middle->getIfActionsNewVarChangeInteractionActionItem();
         },
         "<interactionActions>[1]::<ifActions>[0]::<ifActions>[0]::<varReference>::Undefined value is not "
         "allowed!"},
    };
    for (Case const& c : cases) {
        // A new interaction for each row keeps one row's damage out of the next.
        Interaction interaction;
        fill(interaction);
        c.spoil(interaction);
        EXPECT_EQ(checkMessage([&] { interaction.check(); }), c.message) << c.what;
    }
}

TEST(InteractionCompile, EmptyInteraction)
{
    Interaction interaction;
    interaction.getName()->set("empty");
    // compile hands over a bare pointer that the caller has to free.
    std::unique_ptr<InteractionRunner> runner(interaction.compile());
    EXPECT_EQ(runner->name.get()->value, "empty");
    EXPECT_EQ(runner->genericParams.getSize() + runner->temporaryVars.getSize() +
                  runner->collisionLayerPorts.getSize() + runner->influences.getSize() +
                  runner->propertyPorts.getSize() + runner->interactionActions.getSize(),
              0u);
}

TEST(InteractionCompile, EveryListInOrder)
{
    Interaction interaction;
    fill(interaction);
    interaction.getInfluencesNewItem()->getName()->set("third");
    // The influence added above has nothing but a name, so this also shows that its default values
    // pass the check.
    ASSERT_EQ(checkMessage([&] { interaction.check(); }), "");
    std::unique_ptr<InteractionRunner> runner(interaction.compile());
    ASSERT_EQ(runner->genericParams.getSize(), 1u);
    ASSERT_EQ(runner->temporaryVars.getSize(), 2u);
    EXPECT_EQ(runner->temporaryVars[1].name.get()->value, "b");
    // A compiled item points back to the runner that holds it, not to the interaction it was made
    // from.
    EXPECT_EQ(runner->temporaryVars[1].interactionRunner, runner.get());
    ASSERT_EQ(runner->influences.getSize(), 3u);
    EXPECT_EQ(runner->influences[2].name.get()->value, "third");
    EXPECT_EQ(runner->influences[0].interactionRunner, runner.get());
    EXPECT_EQ(runner->collisionLayerPorts.getSize(), 1u);
    EXPECT_EQ(runner->propertyPorts.getSize(), 1u);
    ASSERT_EQ(runner->interactionActions.getSize(), 3u);
    auto* first = dynamic_cast<VarChangeInteractionActionRunner*>(runner->interactionActions[0].get());
    ASSERT_NE(first, nullptr);
    // The reference to a variable object becomes its index in temporaryVars: 1 stands for 'b'.
    EXPECT_EQ(first->varReference, 1);
    EXPECT_EQ(first->interactionRunner, runner.get());
    EXPECT_NE(dynamic_cast<ConditionalInteractionActionRunner*>(runner->interactionActions[1].get()),
              nullptr);
}

TEST(InteractionCopy, DeepAndIndependent)
{
    // Held by pointer so that the source can be destroyed halfway through, while the copy is still
    // in use.
    auto source = std::make_unique<Interaction>();
    fill(*source);
    Interaction copy(*source);
    EXPECT_EQ(Tavik::testing::saveText(copy), Tavik::testing::saveText(*source));
    EXPECT_NE(copy.getTemporaryVarsItem(0), source->getTemporaryVarsItem(0));
    EXPECT_EQ(copy.getTemporaryVarsItem(1)->getInteractionFixedReference(), &copy);
    EXPECT_EQ(copy.getInfluencesItem(0)->getInteractionFixedReference(), &copy);
    auto* action = static_cast<VarChangeInteractionAction*>(copy.getInteractionActionsItem(0));
    EXPECT_EQ(action->getInteractionFixedReference(), &copy);
    // References inside the copy must be redirected to its own variables. One left on the source's
    // variable would dangle after the reset below.
    EXPECT_EQ(action->getVarReference(), copy.getTemporaryVarsItem(1));
    auto* outer = static_cast<ConditionalInteractionAction*>(copy.getInteractionActionsItem(1));
    auto* middle = static_cast<ConditionalInteractionAction*>(outer->getIfActionsItem(0));
    auto* inner = static_cast<ConditionalInteractionAction*>(middle->getElseActionsItem(0));
    // Reached through action 1, ifActions 0, elseActions 0 and ifActions 0, so redirection is
    // tested at the deepest level too.
    auto* deepest = static_cast<VarChangeInteractionAction*>(inner->getIfActionsItem(0));
    EXPECT_EQ(deepest->getInteractionFixedReference(), &copy);
    EXPECT_EQ(deepest->getVarReference(), copy.getTemporaryVarsItem(0));

    copy.getTemporaryVarsItem(0)->getStartValue()->set("1");
    EXPECT_EQ(source->getTemporaryVarsItem(0)->getStartValue()->get(), "colliding(each.body, other.body)");
    source.reset(); // the copy must not lean on the source
    EXPECT_EQ(checkMessage([&] { copy.check(); }), "");
    std::unique_ptr<InteractionRunner> runner(copy.compile());
    EXPECT_EQ(runner->interactionActions.getSize(), 3u);
    copy.getTemporaryVarsItem(0)->getName()->set("renamed");
    // The target's name is read from the referenced variable and follows the rename, while the
    // expression's text stays as it was written.
    EXPECT_EQ(deepest->represent(), "renamed = a + speed");
}

TEST(InteractionCopy, AssignmentAnnouncesAndSelfAssignmentDoesNothing)
{
    Interaction source;
    source.getName()->set("meet");
    source.getGenericParamsNewItem();
    Interaction target;
    target.getInfluencesNewItem();
    Recorder recorder(&target);
    target = source;
    // After the name events, the source's generic parameter is inserted before the target's own
    // influence is removed. A listener therefore sees the target with both for a moment.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"name_changed", "changed", "name_reconstructed", "name_changed",
                                        "changed", "name_reconstructed", "name_changed", "changed",
                                        "genericParams_newItem(0,-1)", "changed",
                                        "influences_removedItem(0,-1)", "changed"}));
    EXPECT_EQ(target.represent(), "meet");
    recorder.events.clear();
    target = target;
    EXPECT_TRUE(recorder.events.empty());
    Interaction fresh;
    // Copying does not run the check: an interaction without a valid name can be copied.
    Interaction copyOfFresh(fresh);
    EXPECT_EQ(copyOfFresh.represent(), "<unnamed>");
    EXPECT_EQ(copyOfFresh.getGenericParamsCount(), 0u);
}
