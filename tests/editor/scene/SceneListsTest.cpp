// The scene panel's four list editors: New and Edit in item dialogs, Delete,
// Up, Down and Clone, each one step of the panel's history.

#include "tests/editor/scene/SceneTestSupport.h"

#include "model/interaction/Interaction.h"
#include "model/object/Object.h"
#include "model/scene/InteractionInstanceStarter.h"
#include "model/scene/ObjectInstanceStarter.h"

#include <functional>

using namespace EditorTest;
using namespace SceneTest;
using Tavik::SceneView;

namespace {

using Texts = std::vector<std::string>;

// One list of the scene, as the tests drive it whatever its item's class.
struct SceneList
{
    // The scene's name for the list: it finds the section and its buttons, and it stands in the
    // title of the Edit dialog, "Edit <objects> item".
    char const* member;
    // The whole title expected of the New dialog, which names the item's class where the Edit
    // title names the list.
    char const* newTitle;
    // The scene is passed in on each call, so the table can be built without one and the count is
    // read afresh.
    std::function<unsigned int(Tavik::Scene&)> count;
    // The item's represent() text, which the tests also expect as its row in the list box.
    std::function<std::string(Tavik::Scene&, unsigned int)> text;
    // Makes the item of a New dialog valid under `name`, through the dialog.
    std::function<void(wxDialog&, Tavik::Scene&, std::string const&)> complete;
    // Appends a finished item straight to the scene, past the dialogs and the history, so a test
    // can set up rows without changing the step counts it checks.
    std::function<void(Tavik::Scene&, std::string const&)> add;
};

template <class K> void renameTo(wxDialog& dialog, std::string const& name)
{
    renameInDialog<K>(dialog, name);
}

// The rows go from objects and interactions to the starters that refer to them. A test that walks
// the table therefore clears the first two lists while no starter uses their items, and leaves an
// item 0 in each for the starters to refer to. Tests that need just one list take row 0, the
// objects.
std::vector<SceneList> sceneLists()
{
    return {
        {"objects", "New <Object> item", [](Tavik::Scene& s) { return s.getObjectsCount(); },
         [](Tavik::Scene& s, unsigned int i) { return s.getObjectsItem(i)->represent(); },
         [](wxDialog& d, Tavik::Scene&, std::string const& name) { renameTo<Tavik::Object>(d, name); },
         [](Tavik::Scene& s, std::string const& name) { s.getObjectsNewItem()->getName()->set(name); }},
        {"interactions", "New <Interaction> item", [](Tavik::Scene& s) { return s.getInteractionsCount(); },
         [](Tavik::Scene& s, unsigned int i) { return s.getInteractionsItem(i)->represent(); },
         [](wxDialog& d, Tavik::Scene&, std::string const& name) { renameTo<Tavik::Interaction>(d, name); },
         [](Tavik::Scene& s, std::string const& name) { s.getInteractionsNewItem()->getName()->set(name); }},
        {"objectInstanceStarters", "New <ObjectInstanceStarter> item",
         [](Tavik::Scene& s) { return s.getObjectInstanceStartersCount(); },
         [](Tavik::Scene& s, unsigned int i) { return s.getObjectInstanceStartersItem(i)->represent(); },
         [](wxDialog& d, Tavik::Scene& s, std::string const& name) {
             renameTo<Tavik::ObjectInstanceStarter>(d, name);
             // The reference is set on the panel's model directly, with no control of the dialog
             // involved. Item 0 must exist by then.
             itemPanel<Tavik::ObjectInstanceStarter>(d)->getModel()->setObjectReference(s.getObjectsItem(0u));
         },
         [](Tavik::Scene& s, std::string const& name) {
             Tavik::ObjectInstanceStarter* starter = s.getObjectInstanceStartersNewItem();
             starter->getName()->set(name);
             starter->setObjectReference(s.getObjectsItem(0u));
         }},
        {"interactionInstanceStarters", "New <InteractionInstanceStarter> item",
         [](Tavik::Scene& s) { return s.getInteractionInstanceStartersCount(); },
         [](Tavik::Scene& s, unsigned int i) { return s.getInteractionInstanceStartersItem(i)->represent(); },
         [](wxDialog& d, Tavik::Scene& s, std::string const& name) {
             renameTo<Tavik::InteractionInstanceStarter>(d, name);
             itemPanel<Tavik::InteractionInstanceStarter>(d)->getModel()->setInteractionReference(
                 s.getInteractionsItem(0u));
         },
         [](Tavik::Scene& s, std::string const& name) {
             Tavik::InteractionInstanceStarter* starter = s.getInteractionInstanceStartersNewItem();
             starter->getName()->set(name);
             starter->setInteractionReference(s.getInteractionsItem(0u));
         }}};
}

// Drives each list through the panel's real buttons and compares the scene, the list box and the
// history afterwards. The view is made by each test and not in SetUp, so a test can still change
// the scene before the panel exists.
class SceneListsTest : public SceneViewTest
{
protected:
    // Every list refers to the first object or interaction when it needs one.
    void SetUp() override
    {
        SceneViewTest::SetUp();
        scene.getObjectsNewItem()->getName()->set("ball");
        scene.getInteractionsNewItem()->getName()->set("bounce");
    }

    wxListBox* listOf(SceneList const& list) { return section(list.member)->getList(); }
    Texts items(SceneList const& list)
    {
        // Texts in scene order, so comparing them with listRows also shows that the list box
        // follows the scene's order.
        Texts texts;
        for (unsigned int i = 0; i < list.count(scene); ++i)
            texts.push_back(list.text(scene, i));
        return texts;
    }
    void select(SceneList const& list, int row) { selectListRow(listOf(list), row); }
    void newItem(SceneList const& list) { listButton(list.member, "New"); }
    void editItem(SceneList const& list) { listButton(list.member, "Edit"); }
    void deleteItem(SceneList const& list) { listButton(list.member, "Delete"); }
    void up(SceneList const& list) { listButton(list.member, "Up"); }
    void down(SceneList const& list) { listButton(list.member, "Down"); }
    void cloneItem(SceneList const& list) { listButton(list.member, "Clone"); }

    // Only the starter lists start empty; the others hold "ball" or "bounce".
    void clear(SceneList const& list)
    {
        while (list.count(scene) != 0) {
            // Row 0 is selected anew each time round because a deletion leaves no row selected,
            // and Delete without a selection does nothing.
            select(list, 0);
            // Delete asks before it acts, so its answer has to be waiting before the button is
            // pressed.
            prompts->answerMessage(wxYES);
            deleteItem(list);
        }
        // Forgets the deletions made above, so that a test's undo counts start from zero.
        history()->clearUndoCommands();
    }
};

// The action for a dialog is handed to expectDialog before the button is pressed: the dialog is
// modal, so the click returns only once the action has closed it. What follows newItem therefore
// sees the finished result.
TEST_F(SceneListsTest, NewConfirmedIsOneStepAndCancelledLeavesNothing)
{
    makeView();
    for (SceneList const& list : sceneLists()) {
        SCOPED_TRACE(list.member);
        clear(list);
        leaveOneRedo();
        // Cancelled: the item is gone again and the history is as it was.
        expectDialog([&](wxDialog& dialog) {
            EXPECT_EQ(list.count(scene), 1u); // the item is live behind the dialog
            EXPECT_EQ(listOf(list)->GetSelection(), 0);
            pressCancel(dialog);
        });
        newItem(list);
        EXPECT_EQ(list.count(scene), 0u);
        // A cancelled New must not cost the user the redo that was there before it.
        EXPECT_EQ(redoSteps(), 1u);

        // A default item fails its check: Ok is refused until it is completed.
        expectDialog([&](wxDialog& dialog) {
            pressOk(dialog);
            // Still modal means that the refused Ok did not close the dialog.
            EXPECT_TRUE(dialog.IsModal());
            // Completed twice on purpose: two renames inside the dialog must still add up to one
            // step of the scene's history.
            list.complete(dialog, scene, "first");
            list.complete(dialog, scene, "one");
            pressOk(dialog);
        });
        newItem(list);
        EXPECT_EQ(dialogTitles().back(), list.newTitle);
        // The last prompt is the error shown by the refused Ok; the accepted one asked nothing
        // further.
        EXPECT_EQ(prompts->asked.back().style, wxOK | wxICON_ERROR);
        EXPECT_EQ(items(list).size(), 1u);
        EXPECT_EQ(undoSteps(), 1u);
        EXPECT_EQ(redoSteps(), 0u);
        EXPECT_EQ(listRows(listOf(list)), items(list));
        EXPECT_EQ(listOf(list)->GetSelection(), 0);

        // With the last row selected the next one goes after it.
        expectDialog([&](wxDialog& dialog) {
            list.complete(dialog, scene, "two");
            pressOk(dialog);
        });
        newItem(list);
        Texts const both = items(list);
        ASSERT_EQ(both.size(), 2u);
        // Only the start is compared, as the text of an item may go on after its name.
        EXPECT_EQ(both[1].substr(0, 3), "two");
        EXPECT_EQ(listOf(list)->GetSelection(), 1);

        undo();
        EXPECT_EQ(list.count(scene), 1u);
        redo();
        EXPECT_EQ(items(list), both); // the same item back, with the dialog's edits
        EXPECT_EQ(listRows(listOf(list)), both);
        history()->clearUndoCommands();
    }
}

// A dialog has a history of its own, which Ok folds into one step of the scene. This test checks
// that the folded step still replays its parts one by one, and that a dialog without a net change
// leaves the scene's history alone.
TEST_F(SceneListsTest, EditWithThreeStepsIsOneStepAndCancelRestores)
{
    makeView();
    SceneList const list = sceneLists()[0];
    Tavik::Object* ball = scene.getObjectsItem(0u);
    select(list, 0);
    leaveOneRedo();
    expectDialog([&](wxDialog& dialog) {
        renameInDialog<Tavik::Object>(dialog, "a");
        renameInDialog<Tavik::Object>(dialog, "ab");
        renameInDialog<Tavik::Object>(dialog, "abc");
        EXPECT_EQ(listRows(listOf(list)), Texts{"abc"}); // the row follows live
        pressOk(dialog);
    });
    editItem(list);
    EXPECT_EQ(dialogTitles().back(), "Edit <objects> item");
    EXPECT_EQ(undoSteps(), 1u);
    EXPECT_EQ(redoSteps(), 0u);

    Texts names;
    // Records the object's name at each change, to show the order in which a folded step is
    // replayed and not just where it ends.
    struct Watch : Tavik::Linkable
    {
        Texts* names;
        Tavik::Object* object;
        void handleNotification(Tavik::Linkable const*, Tavik::Event event) override
        {
            if (event.name == "name_changed")
                names->push_back(object->getName()->get());
        }
    } watch;
    watch.names = &names;
    watch.object = ball;
    // Linked only after the dialog has closed, so the list holds the names from Undo and Redo and
    // none from the editing itself.
    watch.linkTo(ball);
    undo();
    EXPECT_EQ(ball->getName()->get(), "ball");
    EXPECT_EQ(listRows(listOf(list)), Texts{"ball"});
    redo();
    // Undo goes back from "abc" through "ab" and "a" to "ball"; Redo then goes forward through "a"
    // and "ab" to "abc". A jump straight to the end would give two names instead of six.
    EXPECT_EQ(names, (Texts{"ab", "a", "ball", "a", "ab", "abc"}));
    EXPECT_EQ(listOf(list)->GetSelection(), 0);
    // Leaves one step to redo, which the two dialogs below must not drop.
    undo();
    EXPECT_EQ(ball->getName()->get(), "ball");

    // Cancel, and Ok after every step was undone in the dialog, record nothing.
    unsigned int const steps = undoSteps();
    expectDialog([&](wxDialog& dialog) {
        renameInDialog<Tavik::Object>(dialog, "gone");
        pressCancel(dialog);
    });
    editItem(list);
    expectDialog([&](wxDialog& dialog) {
        renameInDialog<Tavik::Object>(dialog, "gone");
        Tavik::EditorPanel<Tavik::Object>* panel = itemPanel<Tavik::Object>(dialog);
        // Tool 0 is the item panel's own Undo; it takes back the single rename, so Ok finds
        // nothing to record.
        clickTool(panel->getToolbar(), 0);
        pressOk(dialog);
    });
    editItem(list);
    EXPECT_EQ(ball->getName()->get(), "ball");
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(redoSteps(), 1u);

    // Nothing selected: nothing to edit.
    listOf(list)->SetSelection(wxNOT_FOUND);
    editItem(list);
    // Three dialogs have opened so far: the one confirmed, the one cancelled and the one undone
    // before Ok. The last press opened none.
    EXPECT_EQ(dialogTitles().size(), 3u);

    // Every list edits its selected item under its own title.
    for (SceneList const& each : sceneLists()) {
        // Gives the starter lists, empty until now, a row to edit. In the objects and interactions
        // it lands behind "ball" and "bounce", and row 0 is still the one edited.
        each.add(scene, "edited");
        select(each, 0);
        std::string const before = each.text(scene, 0);
        expectDialog([&](wxDialog& dialog) {
            each.complete(dialog, scene, "renamed");
            EXPECT_NE(each.text(scene, 0), before);
            pressCancel(dialog);
        });
        editItem(each);
        EXPECT_EQ(dialogTitles().back(), "Edit <" + std::string(each.member) + "> item");
        EXPECT_EQ(each.text(scene, 0), before);
    }
    // Neither the items added directly nor the cancelled dialogs count as steps.
    EXPECT_EQ(undoSteps(), steps);
}

TEST_F(SceneListsTest, DeleteAsksAndUndoBringsTheSameItemBack)
{
    makeView();
    for (SceneList const& list : sceneLists()) {
        SCOPED_TRACE(list.member);
        clear(list);
        list.add(scene, "first");
        list.add(scene, "second");
        leaveOneRedo();
        select(list, 0);
        prompts->answerMessage(wxNO);
        deleteItem(list);
        EXPECT_EQ(prompts->asked.back().text, "Really delete?");
        EXPECT_EQ(prompts->asked.back().style, wxYES_NO | wxICON_QUESTION);
        EXPECT_EQ(list.count(scene), 2u);
        EXPECT_EQ(redoSteps(), 1u);

        Texts const before = items(list);
        prompts->answerMessage(wxYES);
        // The row is not selected again: answering No has to leave the selection in place for this
        // second press.
        deleteItem(list);
        EXPECT_EQ(items(list), Texts{before[1]});
        EXPECT_EQ(listOf(list)->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(redoSteps(), 0u);
        undo();
        EXPECT_EQ(items(list), before);
        // Undo selects the item it brought back, at its old row.
        EXPECT_EQ(listOf(list)->GetSelection(), 0);
        redo();
        EXPECT_EQ(items(list), Texts{before[1]});
        history()->clearUndoCommands();
        history()->clearRedoCommands();
    }
}

TEST_F(SceneListsTest, UpAndDownMoveTheSelectedItemAndStopAtTheEnds)
{
    makeView();
    for (SceneList const& list : sceneLists()) {
        SCOPED_TRACE(list.member);
        clear(list);
        list.add(scene, "a");
        list.add(scene, "b");
        list.add(scene, "c");
        Texts const start = items(list);
        leaveOneRedo();
        // Up on the first row and Down on the last have nowhere to go. Had either recorded an
        // empty step, the waiting redo would be gone.
        select(list, 0);
        up(list);
        select(list, 2);
        down(list);
        EXPECT_EQ(items(list), start);
        EXPECT_EQ(redoSteps(), 1u); // the ends record nothing

        select(list, 0);
        down(list);
        // "a", "b", "c" becomes "b", "a", "c". The selection moves along with "a" to row 1, which
        // is why Up can follow without selecting again.
        EXPECT_EQ(items(list), (Texts{start[1], start[0], start[2]}));
        EXPECT_EQ(listOf(list)->GetSelection(), 1);
        EXPECT_EQ(redoSteps(), 0u);
        up(list);
        EXPECT_EQ(items(list), start);
        EXPECT_EQ(listOf(list)->GetSelection(), 0);
        // Takes back the Up, giving "b", "a", "c" once more; the second undo takes back the Down.
        undo();
        EXPECT_EQ(items(list), (Texts{start[1], start[0], start[2]}));
        EXPECT_EQ(listOf(list)->GetSelection(), 1);
        undo();
        EXPECT_EQ(items(list), start);
        EXPECT_EQ(listRows(listOf(list)), start);
        history()->clearUndoCommands();
        // The two undone moves are still waiting to be redone and must not leak into the next
        // list's counts.
        history()->clearRedoCommands();
    }
}

TEST_F(SceneListsTest, CloneNamesTheCopyWithTheFirstFreeNumberAndShiftsStarters)
{
    // Set before any cloning, since the shift of a cloned starter is written with the scene's
    // width and height.
    scene.getWidth()->set("640");
    scene.getHeight()->set("480");
    makeView();
    for (SceneList const& list : sceneLists()) {
        SCOPED_TRACE(list.member);
        clear(list);
        list.add(scene, "x");
        leaveOneRedo();
        select(list, 0);
        cloneItem(list);
        EXPECT_EQ(listOf(list)->GetSelection(), 1);
        // Selects the original again, as cloning moved the selection to the copy.
        select(list, 0);
        cloneItem(list);
        Texts const cloned = items(list);
        ASSERT_EQ(cloned.size(), 3u);
        // A copy goes right after its source. The first is "x_2" in row 1; the second finds that
        // name taken, becomes "x_3" in row 1 and pushes "x_2" down to row 2.
        EXPECT_EQ(cloned[1].substr(0, 3), "x_3");
        EXPECT_EQ(cloned[2].substr(0, 3), "x_2");
        EXPECT_EQ(undoSteps(), 2u);
        EXPECT_EQ(redoSteps(), 0u);
        undo();
        EXPECT_EQ(items(list), (Texts{cloned[0], cloned[2]}));
        redo();
        EXPECT_EQ(items(list), cloned);
        history()->clearUndoCommands();
    }
    Tavik::ObjectInstanceStarter* copy = scene.getObjectInstanceStartersItem(2u);
    // The shift is appended to the source's "0" as an expression, not worked out: a fiftieth of
    // the width, 640/50 = 12.8, and of the height, 480/50 = 9.6.
    EXPECT_EQ(copy->getShapeX()->get(), "0+(640)/50");
    EXPECT_EQ(copy->getShapeY()->get(), "0+(480)/50");
    Tavik::InteractionInstanceStarter* other = scene.getInteractionInstanceStartersItem(1u);
    EXPECT_EQ(other->getShapeY()->get(), "0+(480)/50");
}

TEST_F(SceneListsTest, ButtonsWithoutSelectionDoNothingButNewAppends)
{
    makeView();
    SceneList const list = sceneLists()[0];
    scene.getObjectsNewItem()->getName()->set("wall");
    listOf(list)->SetSelection(wxNOT_FOUND);
    for (char const* word : {"Edit", "Delete", "Up", "Down", "Clone"})
        listButton(list.member, word);
    EXPECT_EQ(items(list), (Texts{"ball", "wall"}));
    EXPECT_EQ(undoSteps(), 0u);
    // Delete did not even ask its question, as there was nothing to delete.
    EXPECT_TRUE(prompts->asked.empty());

    expectDialog([&](wxDialog& dialog) {
        list.complete(dialog, scene, "last");
        pressOk(dialog);
    });
    newItem(list);
    // With no row selected, New puts the item at the end, behind "wall".
    EXPECT_EQ(items(list), (Texts{"ball", "wall", "last"}));
}

} // namespace
