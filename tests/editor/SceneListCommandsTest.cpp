// The list commands of the scene panel and of an interaction starter's
// registrations, which the scene diagram records too: a cut and its insert
// are each other's inverse on the same item, a replayed dialog history
// alternates between undoing and redoing all of it, and copies own copies.

#include "editor/instances/InteractionInstanceStarterView.h"
#include "editor/scene/SceneView.h"

#include "model/core/NameString.h"
#include "model/core/VarExpr.h"
#include "model/scene/InteractionInstanceStarter.h"
#include "model/scene/ObjectInInteractionRegistration.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tavik;
using CutObjectInstanceStartersItemCommand = SceneView::CutObjectInstanceStartersItemCommand;
using CancelEditObjectInstanceStartersItemCommand = SceneView::CancelEditObjectInstanceStartersItemCommand;
using CancelEditInteractionInstanceStartersItemCommand =
    SceneView::CancelEditInteractionInstanceStartersItemCommand;
using CutObjectInInteractionRegistrationsItemCommand =
    InteractionInstanceStarterView::CutObjectInInteractionRegistrationsItemCommand;

namespace {

using SceneCommand = My::IPoly<UMCommand<Scene>>;

// Its inverse is the same class carrying the old text, so executing what execute returns puts the
// text back and yields the edit again.
class SetShapeX : public UMCommand<ObjectInstanceStarter>
{
public:
    explicit SetShapeX(std::string text) : text(std::move(text)) {}
    My::IPoly<UMCommand<ObjectInstanceStarter>>* execute(ObjectInstanceStarter* starter) override
    {
        // Read before the set below, or the inverse would carry the new text and undo nothing.
        std::string const old = starter->getShapeX()->get();
        starter->getShapeX()->set(text);
        return new My::Poly<UMCommand<ObjectInstanceStarter>, SetShapeX>(new SetShapeX(old));
    }

private:
    std::string text;
};

TEST(SceneListCommands, ACutAndItsInsertMoveTheSameItemAndCopiesOwnCopies)
{
    Scene scene;
    scene.getObjectInstanceStartersNewItem()->getName()->set("first");
    ObjectInstanceStarter* second = scene.getObjectInstanceStartersNewItem();
    second->getName()->set("second");

    CutObjectInstanceStartersItemCommand cut(1);
    // Cutting hands the item to the returned insert command instead of deleting it, which is why
    // second can still be compared below.
    std::unique_ptr<SceneCommand> insert(cut.execute(&scene));
    EXPECT_EQ(scene.getObjectInstanceStartersCount(), 1u);

    // A copy of the insert command holds a copy of the item; both go with their commands.
    std::unique_ptr<SceneCommand> copy(new SceneCommand(*insert));
    // The insert puts the very same object back at index 1, so the count goes from 1 to 2, and
    // returns the next cut.
    std::unique_ptr<SceneCommand> cutAgain(insert->get()->execute(&scene));
    ASSERT_EQ(scene.getObjectInstanceStartersCount(), 2u);
    EXPECT_EQ(scene.getObjectInstanceStartersItem(1), second);
    // The copy inserts its own item at index 1, taking the count to 3. The command it returns is
    // not kept, so the temporary unique_ptr deletes it at once.
    std::unique_ptr<SceneCommand>(copy->get()->execute(&scene));
    ASSERT_EQ(scene.getObjectInstanceStartersCount(), 3u);
    EXPECT_NE(scene.getObjectInstanceStartersItem(1), second);
    EXPECT_EQ(scene.getObjectInstanceStartersItem(1)->getName()->get(), "second");

    // An insert command dropped unexecuted deletes its item.
    std::unique_ptr<SceneCommand>(cutAgain->get()->execute(&scene));
    EXPECT_EQ(scene.getObjectInstanceStartersCount(), 2u);
}

TEST(SceneListCommands, AReplayedDialogHistoryUndoesAndRedoesItAllInItsOrder)
{
    Scene scene;
    ObjectInstanceStarter* starter = scene.getObjectInstanceStartersNewItem();
    auto dialog = std::make_unique<UndoManager<ObjectInstanceStarter>>(-1);
    SetShapeX first("1");
    SetShapeX second("2");
    // Starting from "0", the two edits leave "2" in the starter and the inverses to "0" and "1" in
    // the dialog's history.
    dialog->doCommand(starter, &first);
    dialog->doCommand(starter, &second);

    UndoManager<Scene> history(-1);
    // Pushed, not executed, because the dialog has already made the edits. The 0 is the starter's
    // index in the scene, and release() gives the dialog's history to the command.
    history.pushUndoCommand(new My::Poly<UMCommand<Scene>, CancelEditObjectInstanceStartersItemCommand>(
        new CancelEditObjectInstanceStartersItemCommand(0, dialog.release())));
    UndoManager<Scene> copied(history); // commands copied with their histories

    // One step of the outer history takes back both dialog edits, 2 to 1 to 0; the redo runs them
    // forward again to 2.
    history.undo(&scene);
    EXPECT_EQ(starter->getShapeX()->get(), "0");
    history.redo(&scene);
    EXPECT_EQ(starter->getShapeX()->get(), "2");
    history.undo(&scene);
    EXPECT_EQ(starter->getShapeX()->get(), "0");

    // Restores the text that the copied history was recorded against. Left at "0", the check below
    // would pass even if the copy undid nothing.
    starter->getShapeX()->set("2");
    copied.undo(&scene);
    EXPECT_EQ(starter->getShapeX()->get(), "0");
}

TEST(SceneListCommands, RegistrationsAreCutAndPutBackInTheirStarter)
{
    Scene scene;
    ObjectInstanceStarter* object = scene.getObjectInstanceStartersNewItem();
    InteractionInstanceStarter* starter = scene.getInteractionInstanceStartersNewItem();
    // Fills index 0, so that the cut at 1 and the return to 1 test the position too.
    starter->getObjectInInteractionRegistrationsNewItem();
    ObjectInInteractionRegistration* registration = starter->getObjectInInteractionRegistrationsNewItem();
    registration->setObjectInstanceStarterReference(object);

    auto inner = std::make_unique<UndoManager<InteractionInstanceStarter>>(-1);
    CutObjectInInteractionRegistrationsItemCommand cut(1);
    inner->doCommand(starter, &cut);
    UndoManager<Scene> history(-1);
    history.pushUndoCommand(new My::Poly<UMCommand<Scene>, CancelEditInteractionInstanceStartersItemCommand>(
        new CancelEditInteractionInstanceStartersItemCommand(0, inner.release())));
    EXPECT_EQ(starter->getObjectInInteractionRegistrationsCount(), 1u);

    history.undo(&scene);
    ASSERT_EQ(starter->getObjectInInteractionRegistrationsCount(), 2u);
    // The registration itself comes back, not a new one, and its reference to the object starter
    // has survived the cut.
    EXPECT_EQ(starter->getObjectInInteractionRegistrationsItem(1), registration);
    EXPECT_EQ(registration->getObjectInstanceStarterReference(), object);
    history.redo(&scene);
    EXPECT_EQ(starter->getObjectInInteractionRegistrationsCount(), 1u);
}

} // namespace
