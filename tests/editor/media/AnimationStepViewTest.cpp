// The step editor on its own history: image and sound choices, the
// collision masks dialog as one step, and the list of the step's actions.

#include "editor/media/AnimationStepView.h"
#include "editor/media/AnimationStepCollisionMasksWrapperView.h"
#include "editor/media/CollisionMaskView.h"
#include "model/actions/ConditionalAction.h"
#include "model/media/Animation.h"
#include "model/object/Object.h"
#include "tests/editor/media/MediaTestFiles.h"
#include "tests/editor/support/EditorTest.h"
#include "tests/editor/support/ListPanelTest.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <vector>

using namespace EditorTest;
using MediaTest::scrollSlider;

namespace {

// Tests the step editor from the user's side, with clicks and scripted dialogs, and checks the
// step in the model after them. The fixture gives the object two images, one sound and two
// collision layers, because the editor's choices and masks are drawn from the object and not from
// the step. A test prepares the step, calls open(), and then counts what reaches the history. The
// rule checked throughout is that a confirmed change is one undo step, while a cancelled, refused
// or empty one leaves none.
class AnimationStepViewTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        for (char const* name : {"sky", "sea"})
            object.getImagesNewItem()->getName()->set(name);
        object.getSoundsNewItem()->getName()->set("bang");
        for (char const* name : {"hull", "feet"})
            object.getCollisionLayersNewItem()->getName()->set(name);
        step = object.getAnimationsNewItem()->getAnimationStepsNewItem(0);
    }

    // Kept apart from SetUp() so that a test can first fill the step. What is added before this
    // call is not on the view's history.
    void open()
    {
        view = new Tavik::AnimationStepView(frame, step, nullptr, true);
        frame->Layout();
    }
    void undo() { clickTool(view->getToolbar(), 0); }
    void redo() { clickTool(view->getToolbar(), 1); }
    unsigned int steps() { return view->getUndoManager()->getNbUndoCommands(); }
    // Gives the mask for the layer that now has this index, read from the model and not from the
    // dialog.
    Tavik::CollisionMask* maskOf(unsigned int layer)
    {
        return step->getCollisionMasks()->getCollisionLayerCollisionMaskMappingValue(
            object.getCollisionLayersItem(layer));
    }
    // Opens "Edit <collisionMasks>", moves the x slider of both layers, and
    // ends the dialog with Ok or Cancel.
    void editMasks(bool confirm, int position)
    {
        // The script must be in place before the click at the end, since that click runs the modal
        // dialog until the script closes it.
        expectDialog([=](wxDialog& dialog) {
            EXPECT_EQ(shown(dialog.GetTitle()), "Edit <collisionMasks>");
            auto* masks = findOf<Tavik::AnimationStepCollisionMasksWrapperView>(&dialog);
            ASSERT_NE(masks, nullptr);
            EXPECT_NE(masks->getToolbar(), nullptr);
            // Both layers are changed, so that one confirmed dialog covers two edits. Selecting
            // the row first brings up the editor whose slider is moved.
            for (int row : {0, 1}) {
                selectListRow(masks->getList(), row);
                scrollSlider(masks->getShownEditor()->getXPrecisionSlider(), position);
            }
            confirm ? pressOk(dialog) : pressCancel(dialog);
        });
        // The button is found by its id, because the actions section has an "Edit" button as well
        // and the label would not tell them apart.
        clickButton(findById(view, 4));
    }

    Tavik::Object object;
    Tavik::AnimationStep* step = nullptr;
    Tavik::AnimationStepView* view = nullptr;
};

TEST_F(AnimationStepViewTest, ChoicesListTheObjectsImagesAndSoundsAndEachPickIsAStep)
{
    open();
    // Entry 0 is blank and stands for no reference, so item i of the object is entry i + 1.
    EXPECT_EQ(choiceEntries(view->getImageChoice()), (Strings{"", "sky", "sea"}));
    EXPECT_EQ(choiceEntries(view->getSoundChoice()), (Strings{"", "bang"}));
    EXPECT_EQ(view->getImageChoice()->GetSelection(), 0);
    EXPECT_EQ(view->getImageChoice()->GetId(), 2);
    EXPECT_EQ(view->getSoundChoice()->GetId(), 3);

    // Entry 2 is image 1, "sea".
    selectChoice(view->getImageChoice(), 2);
    EXPECT_EQ(step->getImageReference(), object.getImagesItem(1));
    selectChoice(view->getSoundChoice(), 1);
    EXPECT_EQ(step->getSoundReference(), object.getSoundsItem(0));
    EXPECT_EQ(steps(), 2u);
    undo();
    // The sound was picked last, so this undo clears it and leaves the image at "sea".
    EXPECT_EQ(step->getSoundReference(), nullptr);
    EXPECT_EQ(view->getSoundChoice()->GetSelection(), 0);
    selectChoice(view->getImageChoice(), 0);
    EXPECT_EQ(step->getImageReference(), nullptr);
    // Picking the blank entry was a step of its own; undoing it brings back "sea", not the state
    // before the first pick.
    undo();
    EXPECT_EQ(step->getImageReference(), object.getImagesItem(1));

    // The choice follows the object's list; a rename keeps the selection.
    object.getImagesNewItem(0)->getName()->set("sun");
    EXPECT_EQ(choiceEntries(view->getImageChoice()), (Strings{"", "sun", "sky", "sea"}));
    // The step still refers to "sea". A new image at index 0 moves that one from index 1 to 2,
    // hence from entry 2 to entry 3.
    EXPECT_EQ(view->getImageChoice()->GetSelection(), 3);
    object.getImagesItem(2)->getName()->set("ocean");
    EXPECT_EQ(choiceEntries(view->getImageChoice()), (Strings{"", "sun", "sky", "ocean"}));
    EXPECT_EQ(view->getImageChoice()->GetSelection(), 3);
    // The image in use goes from index 2 to the front, so "ocean" becomes entry 1, right after the
    // blank.
    object.moveImagesItem(2, 0);
    EXPECT_EQ(choiceEntries(view->getImageChoice()), (Strings{"", "ocean", "sun", "sky"}));
    // Cut, as the object editor takes an image out: the step then has none.
    delete object.cutImagesItem(0);
    EXPECT_EQ(choiceEntries(view->getImageChoice()), (Strings{"", "sun", "sky"}));
    // With its image gone the choice falls back to the blank entry rather than to the image that
    // took over the index.
    EXPECT_EQ(view->getImageChoice()->GetSelection(), 0);
}

TEST_F(AnimationStepViewTest, MasksDialogIsOneStepOrNothing)
{
    open();
    EXPECT_EQ(shown(view->getMasksText()->GetLabel()), "...");
    EXPECT_EQ(shown(view->getMasksText()->GetToolTipText()), "...");

    // Ok without a change: the dialog closes normally, but nothing is recorded.
    expectDialog([](wxDialog& dialog) { pressOk(dialog); });
    clickButton(findById(view, 4));
    EXPECT_EQ(steps(), 0u);

    // Both sliders are moved to 60 before Cancel, yet the masks must read 0.1 and the history stay
    // empty.
    editMasks(false, 60);
    EXPECT_DOUBLE_EQ(maskOf(0)->get().getXPrecision(), 0.1);
    EXPECT_DOUBLE_EQ(maskOf(1)->get().getXPrecision(), 0.1);
    EXPECT_EQ(steps(), 0u);

    editMasks(true, 70);
    EXPECT_DOUBLE_EQ(maskOf(0)->get().getXPrecision(), 0.7);
    EXPECT_DOUBLE_EQ(maskOf(1)->get().getXPrecision(), 0.7);
    // Two sliders were moved inside the dialog, but on this history they are one step. The single
    // undo and redo below must therefore carry both layers.
    EXPECT_EQ(steps(), 1u);
    undo();
    EXPECT_DOUBLE_EQ(maskOf(0)->get().getXPrecision(), 0.1);
    EXPECT_DOUBLE_EQ(maskOf(1)->get().getXPrecision(), 0.1);
    redo();
    EXPECT_DOUBLE_EQ(maskOf(0)->get().getXPrecision(), 0.7);
    EXPECT_DOUBLE_EQ(maskOf(1)->get().getXPrecision(), 0.7);
    undo();
    EXPECT_DOUBLE_EQ(maskOf(1)->get().getXPrecision(), 0.1);
    // Three dialogs: the unchanged Ok, the cancelled one and the confirmed one. Undo and redo open
    // none.
    EXPECT_EQ(dialogTitles().size(), 3u);
}

TEST_F(AnimationStepViewTest, ActionsListOffersTheFourKindsAndRecordsOneStepEach)
{
    // Two actions exist before the view opens, so they are not steps and no undo below can remove
    // them.
    step->getActionsNewDestroyActionItem(0);
    step->getActionsNewDestroyActionItem(1);
    open();
    wxListBox* rows = view->getActionsSection()->getList();
    EXPECT_EQ(listRows(rows), (Strings{"Destroy();", "Destroy();"}));
    // On opening, the last row is the selected one.
    EXPECT_EQ(rows->GetSelection(), 1);

    selectListRow(rows, 0);
    // Answers are indices into the list of kinds checked below: 3 is "DestroyAction", and 0
    // further down is "VarChangeAction".
    prompts->answerChoice(3);
    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(shown(dialog.GetTitle()), "New <DestroyAction> item");
        // Row 0 was selected before the click. While the dialog is still open, the selection is
        // already on the row after it.
        EXPECT_EQ(rows->GetSelection(), 1);
        pressOk(dialog);
    });
    clickListButton(view->getActionsSection(), newButton);
    ASSERT_EQ(prompts->asked.size(), 1u);
    EXPECT_EQ(prompts->asked[0].text, "Action type:");
    EXPECT_EQ(prompts->asked[0].choices, (Strings{"VarChangeAction", "NextAnimationChangeAction",
                                                  "ConditionalAction", "DestroyAction"}));
    EXPECT_EQ(step->getActionsCount(), 3u);
    EXPECT_EQ(steps(), 1u);

    // A variable-change action with no variable is refused by its validator.
    prompts->answerChoice(0);
    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(shown(dialog.GetTitle()), "New <VarChangeAction> item");
        pressOk(dialog);
        // The refused Ok leaves the dialog running, so the script has to cancel it; otherwise the
        // click that opened it would not return.
        EXPECT_TRUE(dialog.IsModal());
        pressCancel(dialog);
    });
    clickListButton(view->getActionsSection(), newButton);
    EXPECT_EQ(prompts->messageTexts(), Strings{"<varReference>::Undefined value is not allowed!"});
    // The cancelled action leaves neither an item nor a step behind.
    EXPECT_EQ(step->getActionsCount(), 3u);
    EXPECT_EQ(steps(), 1u);

    undo();
    EXPECT_EQ(step->getActionsCount(), 2u);
}

// The actions' buttons act on the actions, one step each; their "Edit" is
// not the masks row's.
TEST_F(AnimationStepViewTest, TheActionsButtonsActOnTheActionsOneStepEach)
{
    // The conditions "1" and "2" serve as marks, so that the order of the actions can be read as a
    // short text.
    for (unsigned int i = 0; i < 2; ++i)
        step->getActionsNewConditionalActionItem(i)->getCondition()->set(
            std::string(1, static_cast<char>('1' + i)));
    open();
    Tavik::ListSectionBase* actions = view->getActionsSection();
    expectTitledWithItsButtons(actions, "actions");
    // Joins the conditions in list order, "12" at the start. The cast expects conditional actions;
    // another kind would give a null pointer here.
    auto order = [&] {
        std::string text;
        for (unsigned int i = 0; i < step->getActionsCount(); ++i)
            text += dynamic_cast<Tavik::ConditionalAction*>(step->getActionsItem(i))->getCondition()->get();
        return text;
    };

    selectListRow(actions->getList(), 0);
    clickListButton(actions, downButton);
    EXPECT_EQ(order(), "21");
    // Up works without a new selection, so the selection has followed the moved action to row 1.
    clickListButton(actions, upButton);
    EXPECT_EQ(order(), "12");
    clickListButton(actions, cloneButton);
    // The copy of "1" is put beside its original, ahead of "2".
    EXPECT_EQ(order(), "112");
    prompts->answerMessage(wxYES);
    clickListButton(actions, deleteButton);
    EXPECT_EQ(order(), "12");
    // Down, Up, Clone and Delete, one step each.
    EXPECT_EQ(steps(), 4u);
    expectDialog([](wxDialog& dialog) { pressOk(dialog); });
    // Edit works on the selected row, so one is chosen again after the delete.
    selectListRow(actions->getList(), 0);
    clickListButton(actions, editButton); // no change: nothing recorded
    EXPECT_EQ(dialogTitles(), Strings{"Edit <actions> item"});
    EXPECT_EQ(steps(), 4u);
    // The actions' "Edit" has left the masks row as it was.
    EXPECT_EQ(shown(view->getMasksText()->GetLabel()), "...");

    // Going back through the four steps: the deleted copy returns ("112"), the clone goes and the
    // Up is reversed ("21"), then the Down is reversed ("12").
    undo();
    EXPECT_EQ(order(), "112");
    undo();
    undo();
    EXPECT_EQ(order(), "21");
    undo();
    EXPECT_EQ(order(), "12");
    // The one question came from the Delete button; its undo asks nothing.
    EXPECT_EQ(prompts->messageTexts(), Strings{"Really delete?"});
}

TEST_F(AnimationStepViewTest, NullStepGivesAnEmptyPanel)
{
    auto* empty = new Tavik::AnimationStepView(frame, nullptr, nullptr, true);
    // A null step gives no controls, and the getters answer null, so callers have to test for it.
    EXPECT_TRUE(empty->GetChildren().empty());
    EXPECT_EQ(empty->getImageChoice(), nullptr);
}

} // namespace
