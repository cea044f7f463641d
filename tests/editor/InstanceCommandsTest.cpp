// The commands of the starter, registration and system editors as values:
// copies are deep and run on their own, what a command owns dies with it,
// and a replay that the model refuses halfway leaves nothing half done.

#include "editor/instances/InteractionInstanceStarterView.h"
#include "editor/instances/ObjectInstanceStarterView.h"
#include "editor/instances/SystemView.h"
#include "model/interaction/CollisionLayerPort.h"
#include "model/interaction/InfluencePort.h"
#include "model/media/CollisionLayer.h"
#include "model/scene/Scene.h"

#include "foundation/Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Tavik;

namespace {

using StarterView = ObjectInstanceStarterView;
using InteractionStarterView = InteractionInstanceStarterView;
using RegistrationView = ObjectInInteractionRegistrationView;

// Owns the raw pointer that execute returns. On such a handle, `->get()` reaches through the
// unique_ptr to the IPoly's own get, which yields the command, while `.get()` would yield only the
// IPoly.
template <class T> using Handle = std::unique_ptr<My::IPoly<UMCommand<T>>>;

// Sets an expression's text through its editor's command, on `history`.
void edit(UndoManagerBase<VarExpr>& history, VarExpr* expression, std::string const& text)
{
    // The command can live on the stack because the history keeps the inverse that executing it
    // returns, not the command itself.
    VarExprView::EditCommand command(text);
    history.doCommand(expression, &command);
}

// Gives each test a small scene. Object ball has a parameter "speed" and an influence port "ip",
// box has neither, and starter s1 refers to ball. The interaction started by b1 has one collision
// layer port, "body".
class InstanceCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ball = scene.getObjectsNewItem();
        ball->getName()->set("ball");
        ball->getGenericParamsNewItem()->getName()->set("speed");
        ball->getInfluencePortsNewItem()->getName()->set("ip");
        box = scene.getObjectsNewItem();
        box->getName()->set("box");
        starter = scene.getObjectInstanceStartersNewItem();
        starter->getName()->set("s1");
        starter->setObjectReference(ball);
        // This starter is left without an object, which is why it is later represented as
        // "instance s2(<None>)".
        other = scene.getObjectInstanceStartersNewItem();
        other->getName()->set("s2");
        Interaction* bounce = scene.getInteractionsNewItem();
        bounce->getName()->set("bounce");
        bounce->getCollisionLayerPortsNewItem()->getName()->set("body");
        b1 = scene.getInteractionInstanceStartersNewItem();
        b1->setInteractionReference(bounce);
    }

    // Owns the model items that the pointers below refer to. The tests therefore delete none of
    // them, except for what they cut out and so take over.
    Scene scene;
    Object* ball = nullptr;
    Object* box = nullptr;
    ObjectInstanceStarter* starter = nullptr;
    ObjectInstanceStarter* other = nullptr;
    InteractionInstanceStarter* b1 = nullptr;
};

// The text goes from "0" to "1" to "2" and back to "1", leaving one undo step (to "0") and one
// redo step (to "2"). Executing the dialog step replays only the undo side, and its inverse brings
// back "1", the text the dialog ended with, not the undone "2".
TEST_F(InstanceCommandsTest, ACopiedShapeDialogStepOwnsCopiesOfItsHistoryAndRunsOnItsOwn)
{
    auto* history = new UndoManager<VarExpr>(-1);
    edit(*history, starter->getShapeX(), "1");
    edit(*history, starter->getShapeX(), "2");
    history->undo(starter->getShapeX()); // one step on each stack
    StarterView::CancelEditShapeXCommand step(history);
    StarterView::CancelEditShapeXCommand copy(step);
    UndoManager<VarExpr>* copied = copy.getHistory();
    // Each command deletes the history it holds, so a shared pointer would be freed twice when
    // both go out of scope.
    ASSERT_NE(copied, history);
    EXPECT_EQ(copied->getNbUndoCommands(), 1u);
    EXPECT_EQ(copied->getNbRedoCommands(), 1u);
    EXPECT_NE(copied->getUndoCommand(0), history->getUndoCommand(0));
    EXPECT_NE(copied->getRedoCommand(0), history->getRedoCommand(0));

    Handle<ObjectInstanceStarter> inverse(copy.execute(starter));
    EXPECT_EQ(starter->getShapeX()->get(), "0");
    // Executing the copy uses up neither history: both still hold their undo step. That is what
    // lets the original run later, after the copy has been undone again.
    EXPECT_EQ(history->getNbUndoCommands(), 1u);
    EXPECT_EQ(copied->getNbUndoCommands(), 1u);
    Handle<ObjectInstanceStarter> again(inverse->get()->execute(starter));
    EXPECT_EQ(starter->getShapeX()->get(), "1");
    Handle<ObjectInstanceStarter> fromOriginal(step.execute(starter));
    EXPECT_EQ(starter->getShapeX()->get(), "0");
}

TEST_F(InstanceCommandsTest, AnInsertThatNeverRanFreesItsItemAndACopyInsertsItsOwn)
{
    auto* registration = new ObjectInInteractionRegistration(b1);
    registration->setObjectInstanceStarterReference(other);
    // The command takes over the registration from here on, so the test has no delete for it.
    InteractionStarterView::InsertObjectInInteractionRegistrationsItemCommand insert(0, registration);
    {
        InteractionStarterView::InsertObjectInInteractionRegistrationsItemCommand copy(insert);
        ASSERT_NE(copy.getItem(), insert.getItem());
        Handle<InteractionInstanceStarter> cut(copy.execute(b1));
        // Executing hands the item to the model and leaves the command empty. Otherwise the end of
        // this block would free a registration that b1 still lists.
        EXPECT_EQ(copy.getItem(), nullptr);
        ASSERT_EQ(b1->getObjectInInteractionRegistrationsCount(), 1u);
        EXPECT_NE(b1->getObjectInInteractionRegistrationsItem(0), registration);
        // The clone keeps the starter reference of the item it was copied from, shown by the name
        // s2.
        EXPECT_EQ(b1->getObjectInInteractionRegistrationsItem(0)->represent(), "instance s2(<None>)");
    }
    EXPECT_EQ(b1->getObjectInInteractionRegistrationsCount(), 1u); // the executed copy left it there
    EXPECT_EQ(insert.getItem(), registration);                     // deleted with the command

    // A system registration cut by Delete lives in its Insert, and with copies of it.
    auto* systemRegistration = scene.getSystem()->getObjectInSystemRegistrationsNewItem();
    systemRegistration->setObjectInstanceStarterReference(starter);
    SystemView::CutObjectInSystemRegistrationsItemCommand cut(0);
    Handle<System> reinsert(cut.execute(scene.getSystem()));
    // The handle gives access to the command only through its base class, so the cast is needed to
    // reach the copy constructor of the Insert. Being a cast to a reference, it throws
    // std::bad_cast if the cut returned another kind of command.
    Handle<System> copy(
        new My::Poly<UMCommand<System>, SystemView::InsertObjectInSystemRegistrationsItemCommand>(
            new SystemView::InsertObjectInSystemRegistrationsItemCommand(
                dynamic_cast<SystemView::InsertObjectInSystemRegistrationsItemCommand&>(*reinsert->get()))));
    Handle<System> recut(copy->get()->execute(scene.getSystem()));
    EXPECT_EQ(scene.getSystem()->getObjectInSystemRegistrationsItem(0)->represent(), "instance s1(ball)");
    // Comparing addresses means something here because the original registration is still alive
    // inside `reinsert`, so its address cannot have been reused for the clone.
    EXPECT_NE(scene.getSystem()->getObjectInSystemRegistrationsItem(0), systemRegistration);
}

TEST_F(InstanceCommandsTest, AValueStepIsCopiedDeeplyAndFindsItsValueThroughItsKey)
{
    GenericParam* speed = ball->getGenericParamsItem(0);
    UndoManager<ObjectInstanceStarter> history(-1);
    // The forwarder takes commands for one mapping value but records them in the starter's
    // history, each wrapped in a step that carries the key (speed). The history therefore holds
    // EditGenericParamConfigMappingValueCommand steps and not bare toggles.
    StarterView::GenericParamConfigMappingValueUndoManager forwarder(
        &history, MappingValue<StarterView::GenericParamConfigMapping>(speed));
    GenericParamConfig* setting = starter->getGenericParamConfigMappingValue(speed);
    GenericParamConfigView::EditDefaultUsedCommand toggle(
        new My::Poly<UMCommand<Boolean>, BooleanView::EditCommand>(new BooleanView::EditCommand(false)));
    forwarder.doCommand(setting, &toggle);
    EXPECT_FALSE(setting->getDefaultUsed()->get());
    ASSERT_EQ(history.getNbUndoCommands(), 1u);

    auto* step =
        dynamic_cast<StarterView::EditGenericParamConfigMappingValueCommand*>(history.getUndoCommand(0));
    ASSERT_NE(step, nullptr);
    StarterView::EditGenericParamConfigMappingValueCommand copy(*step);
    // The key is an identity and stays the same pointer in the copy, while the command wrapped
    // around the value is duplicated.
    EXPECT_EQ(copy.getReach().key, speed);
    EXPECT_NE(copy.getMemberCommand(), step->getMemberCommand());
    // Run directly, the copy changes the value but leaves the history alone, so the original step
    // is still waiting there for the undo below.
    Handle<ObjectInstanceStarter> redo(copy.execute(starter));
    EXPECT_TRUE(setting->getDefaultUsed()->get());

    // Another object, chosen without a step, makes the key foreign: the step is
    // refused and both histories stay as they were.
    starter->setObjectReference(box);
    // A try block instead of EXPECT_THROW, since the text of the exception is checked too.
    try {
        history.undo(starter);
        ADD_FAILURE() << "no refusal";
    } catch (My::Exception const& refusal) {
        EXPECT_EQ(refusal.what(), "Invalid 'genericParamConfigMapping' key!");
    }
    // The refused step has to remain on the undo stack: had it been dropped or moved to the redo
    // stack, the undoAll further down could not replay it.
    EXPECT_EQ(history.getNbUndoCommands(), 1u);
    EXPECT_EQ(history.getNbRedoCommands(), 0u);
    // Chosen as a step, the choice is undone first and the key is current again.
    starter->setObjectReference(ball);
    // The copy above has already set the flag to true. It is set to false by hand so that undoing
    // the waiting step has something to change and the last check on it can fail.
    setting->getDefaultUsed()->set(false);
    StarterView::ChangeObjectReferenceCommand chooseBox(box);
    history.doCommand(starter, &chooseBox);
    // Two steps are undone, newest first: the choice of box goes back to ball, which makes speed a
    // current key again, and then the flag returns to true. Both end up on the redo stack.
    EXPECT_NO_THROW(history.undoAll(starter));
    EXPECT_EQ(starter->getObjectReference(), ball);
    EXPECT_TRUE(setting->getDefaultUsed()->get());
    EXPECT_EQ(history.getNbRedoCommands(), 2u);
}

// A registration dialog chose another starter after a value edit; its step,
// replayed once the value's port has gone, takes back what it did.
TEST_F(InstanceCommandsTest, ARegistrationDialogStepThatFailsHalfwayTakesItselfBack)
{
    ObjectInInteractionRegistration* registration = b1->getObjectInInteractionRegistrationsNewItem();
    registration->setObjectInstanceStarterReference(starter);
    InfluencePort* ip = ball->getInfluencePortsItem(0);
    auto* history = new UndoManager<ObjectInInteractionRegistration>(-1);
    RegistrationView::ObjectInfluencePortValueMappingValueUndoManager forwarder(
        history, MappingValue<RegistrationView::ObjectInfluencePortValueMapping>(ip));
    VarExpr* value = registration->getObjectInfluencePortValueMappingValue(ip); // kept while foreign
    edit(forwarder, value, "hit");
    RegistrationView::ChangeObjectInstanceStarterReferenceCommand choose(other);
    history->doCommand(registration, &choose);
    InteractionStarterView::CancelEditObjectInInteractionRegistrationsItemCommand step(0, history);
    // Copied before the first replay, so this copy starts from the same two steps and has to work
    // after the original has failed, run and been reversed.
    InteractionStarterView::CancelEditObjectInInteractionRegistrationsItemCommand copy(step);

    // The port is cut out but kept alive, so the key in the recorded step still points at an
    // existing object. It is foreign because ball no longer lists it.
    std::unique_ptr<InfluencePort> gone(ball->cutInfluencePortsItem(0));
    // The replay first undoes the choice (other back to starter) and then meets the value step,
    // which throws. Before the exception leaves, the choice is made again, so the registration
    // reads `other` and both steps are still there. The Handle would free the inverse if nothing
    // were thrown.
    EXPECT_THROW(Handle<InteractionInstanceStarter>(step.execute(b1)), My::Exception);
    EXPECT_EQ(registration->getObjectInstanceStarterReference(), other);
    EXPECT_EQ(step.getHistory()->getNbUndoCommands(), 2u);

    // With the port back in the list, the same step that was refused now succeeds, which shows
    // that the failure did no lasting harm to its history.
    ball->insertInfluencePortsItem(0, gone.release());
    Handle<InteractionInstanceStarter> inverse(step.execute(b1));
    EXPECT_EQ(registration->getObjectInstanceStarterReference(), starter);
    EXPECT_EQ(value->get(), "0");
    // The inverse replays oldest first: the value becomes "hit" while starter is still chosen and
    // its port is valid, and only then is `other` chosen. In the reverse order the key would be
    // foreign.
    Handle<InteractionInstanceStarter> redo(inverse->get()->execute(b1));
    EXPECT_EQ(value->get(), "hit");
    EXPECT_EQ(registration->getObjectInstanceStarterReference(), other);
    // The copy holds a history of its own and replays it alike.
    Handle<InteractionInstanceStarter> fromCopy(copy.execute(b1));
    EXPECT_EQ(registration->getObjectInstanceStarterReference(), starter);
    EXPECT_EQ(copy.getHistory()->getNbUndoCommands(), 2u);
}

TEST_F(InstanceCommandsTest, AChosenTargetThatDiesIsReadAsNone)
{
    auto* layerPort = b1->getInteractionReference()->getCollisionLayerPortsItem(0);
    ObjectInInteractionRegistration* registration = b1->getObjectInInteractionRegistrationsNewItem();
    registration->setObjectInstanceStarterReference(starter);
    auto* wrapper = registration->getCollisionLayerPortAssignationMappingValue(layerPort);
    CollisionLayer* hull = ball->getCollisionLayersNewItem();
    ObjectInInteractionRegistrationCollisionLayerReferenceWrapperView::ChangeCollisionLayerReferenceCommand
        choose(hull);
    // Copied while the layer is alive, so the copy has to learn of the layer's death by itself.
    ObjectInInteractionRegistrationCollisionLayerReferenceWrapperView::ChangeCollisionLayerReferenceCommand
        copy(choose);
    // Destroys the layer that both commands refer to. They must then read null, since a plain
    // pointer would be left pointing at freed memory.
    ball->removeCollisionLayersItem(0);
    EXPECT_EQ(choose.getTarget(), nullptr);
    EXPECT_EQ(copy.getTarget(), nullptr);
    Handle<ObjectInInteractionRegistrationCollisionLayerReferenceWrapper> back(copy.execute(wrapper));
    EXPECT_EQ(wrapper->getCollisionLayerReference(), nullptr);
}

// Registrations cut into the system editor's history outlive the scene.
TEST_F(InstanceCommandsTest, ASystemHistoryOutlivesItsScene)
{
    // The scene is on the heap so that it can be destroyed in the middle of the test, while the
    // history is still in scope.
    auto owned = std::make_unique<Scene>();
    Object* object = owned->getObjectsNewItem();
    object->getInfluencePortsNewItem()->getName()->set("ip");
    ObjectInstanceStarter* s = owned->getObjectInstanceStartersNewItem();
    s->setObjectReference(object);
    System* system = owned->getSystem();
    system->getObjectInSystemRegistrationsNewItem()->setObjectInstanceStarterReference(s);
    system->getObjectInSystemRegistrationsNewItem();
    UndoManager<System> history(-1);
    SystemView::CutObjectInSystemRegistrationsItemCommand cut(0);
    history.doCommand(system, &cut);
    // The same command runs twice: after the first cut the second registration has moved to index
    // 0. The history then holds one insert with a registration that refers to s and one whose
    // registration refers to nothing.
    history.doCommand(system, &cut);
    owned.reset();
    // Copying clones the cut registrations after their starter has been destroyed. The clones, and
    // later the freeing of both histories, must work without reaching into the scene.
    UndoManager<System> copy(history);
    EXPECT_EQ(copy.getNbUndoCommands(), 2u);
}

} // namespace

namespace {

// A step of a dialog's history that the model refuses while `refused` is set.
class Refusable : public UMCommand<System>
{
public:
    // Keeps the address of the flag and not its value, so a step already stored in a history
    // changes its behaviour when the test flips the flag. The flag must outlive the step.
    explicit Refusable(bool const* refused) : refused(refused) {}
    My::IPoly<UMCommand<System>>* execute(System*) override
    {
        if (*refused)
            throw My::Exception("Refused!");
        // The inverse is of the same kind and watches the same flag, so a replay can be refused in
        // either direction.
        return new My::Poly<UMCommand<System>, Refusable>(new Refusable(refused));
    }

private:
    bool const* refused;
};

// Tells the generic member command how to get from the scene it is executed on to the system whose
// history it replays.
struct SceneSystem : MemberOf<Scene, System>
{
    static constexpr char const* name = "system";
    static System* of(Scene* scene) { return scene->getSystem(); }
};

// The system dialog removed a registration, after a step the model refuses
// the next time: a refused replay keeps the registration it would put back.
TEST(InstanceCommands, ARefusedSystemDialogReplayKeepsTheRegistrationItPutsBack)
{
    Scene scene;
    System* system = scene.getSystem();
    bool refused = false;
    auto history = std::make_unique<UndoManager<System>>(-1);
    // Pushed first, this is the oldest step and is replayed last, so a refusal comes only after
    // the registration has been put back.
    history->pushUndoCommand(new My::Poly<UMCommand<System>, Refusable>(new Refusable(&refused)));
    ObjectInSystemRegistration* registration = system->getObjectInSystemRegistrationsNewItem();
    SystemView::CutObjectInSystemRegistrationsItemCommand cut(0);
    history->doCommand(system, &cut);
    CancelEditMemberCommand<SceneSystem> step(history.release());

    refused = true;
    // In each attempt the insert gives its registration to the system, the older step throws, and
    // the registration is cut out again. The second attempt matters because the used insert is
    // empty: unless one holding the registration takes its place, there would be nothing left to
    // put back.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(Handle<Scene>(step.execute(&scene)), My::Exception);
        EXPECT_EQ(system->getObjectInSystemRegistrationsCount(), 0u);
    }
    refused = false;
    Handle<Scene> inverse(step.execute(&scene));
    ASSERT_EQ(system->getObjectInSystemRegistrationsCount(), 1u);
    // The very object cut at the start returns, not a clone, even after two refused attempts.
    EXPECT_EQ(system->getObjectInSystemRegistrationsItem(0), registration);
    Handle<Scene>(inverse->get()->execute(&scene));
    EXPECT_EQ(system->getObjectInSystemRegistrationsCount(), 0u);
}

} // namespace
