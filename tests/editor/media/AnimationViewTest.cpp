// The animation editor: its steps list with the selected step's editor, the
// index-forwarding histories of the step editors, the loop step choice and
// the two action lists, all on the animation's one history.

#include "editor/media/AnimationView.h"
#include "model/actions/ConditionalAction.h"
#include "model/actions/DestroyAction.h"
#include "model/media/Animation.h"
#include "model/object/Object.h"
#include "tests/editor/support/EditorTest.h"
#include "tests/editor/support/ListPanelTest.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <vector>

using namespace EditorTest;

namespace {

// "step n°k" as the model writes it: the degree sign as the Latin-1 byte 0xB0.
std::string stepText(int k) { return "step n\xB0" + std::to_string(k); }

// Holds an object with two images, two sounds and one animation named "walk", and reaches the
// view's controls for the tests. Steps are compared by pointer, not by row text: the texts are
// numbered by position, so they look the same after a move while the pointers show which step went
// where.
class AnimationViewTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Two of each, so that a pick by a wrong index finds another item and not the same one.
        for (char const* name : {"sky", "sea"})
            object.getImagesNewItem()->getName()->set(name);
        for (char const* name : {"bang", "hum"})
            object.getSoundsNewItem()->getName()->set(name);
        animation = object.getAnimationsNewItem();
        animation->getName()->set("walk");
    }

    // The steps are made before the view, so its history starts empty. Steps a test has added
    // itself stay in place, which is how open(0) can still show one.
    void open(unsigned int stepCount)
    {
        for (unsigned int i = 0; i < stepCount; ++i)
            animation->getAnimationStepsNewItem(i);
        view = new Tavik::AnimationView(frame, animation, nullptr, true);
        frame->Layout();
    }

    Tavik::AnimationStep* stepAt(unsigned int i) { return animation->getAnimationStepsItem(i); }
    wxListBox* steps() { return view->getStepsList(); }
    // The box of the steps list and its editors, and a click on one of its
    // buttons by their words.
    wxWindow* stepsBox() { return steps()->GetParent()->GetParent(); }
    // The search is limited to the steps box, since the action sections have buttons with the same
    // words. Those words must be unique down to the first match, where the steps' own buttons
    // come.
    void click(char const* button) { clickButton(findByLabel(stepsBox(), button)); }
    void undo() { clickTool(view->getToolbar(), 0); }
    void redo() { clickTool(view->getToolbar(), 1); }
    unsigned int history() { return view->getUndoManager()->getNbUndoCommands(); }

    Tavik::Object object;
    Tavik::Animation* animation = nullptr;
    Tavik::AnimationView* view = nullptr;
};

TEST_F(AnimationViewTest, RowsShowTheStepsWithTheDegreeSignAndTheLastOneIsShown)
{
    open(3);
    EXPECT_EQ(listRows(steps()), (Strings{stepText(1), stepText(2), stepText(3)}));
    EXPECT_EQ(steps()->GetString(0), wxString(L"step n\u00B01")); // the degree sign, not a replacement
    Strings buttons;
    // GetChildren() gives direct children only, so buttons deeper down, such as those of the step
    // editors' action lists, are not collected.
    for (wxWindow* child : stepsBox()->GetChildren())
        if (auto* button = dynamic_cast<wxButton*>(child))
            buttons.push_back(shown(button->GetLabel()));
    EXPECT_EQ(buttons, (Strings{"New", "Clone", "Delete", "Up", "Down"}));
    EXPECT_EQ(steps()->GetSelection(), 2);
    ASSERT_NE(view->getShownStepEditor(), nullptr);
    // The last row is selected on opening, and the shown editor is the one for that step.
    EXPECT_EQ(view->getShownStepEditor()->getModel(), stepAt(2));
    EXPECT_TRUE(view->getShownStepEditor()->IsShown());
    EXPECT_FALSE(view->getStepEditor(0)->IsShown());
    // Step editors have no toolbar; their edits are undone with the animation's.
    EXPECT_EQ(view->getStepEditor(0)->getToolbar(), nullptr);
    // The first step became the loop step.
    EXPECT_EQ(choiceEntries(view->getLoopStepChoice()), (Strings{"", stepText(1), stepText(2), stepText(3)}));
    // Entry 0 is blank, so step 0 is entry 1.
    EXPECT_EQ(view->getLoopStepChoice()->GetSelection(), 1);
    EXPECT_EQ(view->getLoopStepChoice()->GetId(), 20);
    EXPECT_EQ(shown(view->getNameEditor().getEditor()->getTextCtrl()->GetValue()), "walk");
}

TEST_F(AnimationViewTest, NewCloneDeleteUpDownAreOneStepEach)
{
    open(3);
    selectListRow(steps(), 1);
    click(newButton); // after row 1
    // Row 1 was selected, so the new step lands at index 2 and the former last step moves to 3.
    ASSERT_EQ(animation->getAnimationStepsCount(), 4u);
    Tavik::AnimationStep* added = stepAt(2);
    EXPECT_EQ(steps()->GetSelection(), 2);
    EXPECT_EQ(view->getShownStepEditor()->getModel(), added);
    // Row texts are numbered by position. The inserted step reads as number 3 and the one behind
    // it is renumbered to 4.
    EXPECT_EQ(listRows(steps()), (Strings{stepText(1), stepText(2), stepText(3), stepText(4)}));
    // Four steps and the blank entry.
    EXPECT_EQ(view->getLoopStepChoice()->GetCount(), 5u);
    EXPECT_EQ(history(), 1u);
    undo();
    EXPECT_EQ(animation->getAnimationStepsCount(), 3u);
    // Undoing the addition takes away the selected step, and no other editor is shown in its
    // place.
    EXPECT_EQ(view->getShownStepEditor(), nullptr);
    redo();
    // The undone step was kept, not destroyed and made anew. Later steps of the history and
    // pointers held elsewhere can go on naming it.
    EXPECT_EQ(stepAt(2), added); // the very same step

    Tavik::AnimationStep* first = stepAt(0);
    selectListRow(steps(), 0);
    click(cloneButton);
    EXPECT_EQ(animation->getAnimationStepsCount(), 5u);
    // The original keeps index 0; the copy goes to index 1 and becomes the selected row.
    EXPECT_EQ(stepAt(0), first);
    EXPECT_EQ(steps()->GetSelection(), 1);
    EXPECT_EQ(view->getShownStepEditor()->getModel(), stepAt(1));

    prompts->answerMessage(wxNO);
    click(deleteButton); // answered No
    EXPECT_EQ(animation->getAnimationStepsCount(), 5u);
    // The copy at index 1 is still selected, so it is the step that the confirmed delete takes.
    Tavik::AnimationStep* doomed = stepAt(1);
    prompts->answerMessage(wxYES);
    click(deleteButton);
    EXPECT_EQ(prompts->asked.back().text, "Really delete?");
    EXPECT_EQ(prompts->asked.back().style, wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(animation->getAnimationStepsCount(), 4u);
    // The selection does not jump to a neighbour, so a second click on Delete could not hit a step
    // the user had not chosen.
    EXPECT_EQ(steps()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(view->getShownStepEditor(), nullptr);
    undo();
    // The same step object returns to its old place, and its row and editor are selected again.
    EXPECT_EQ(stepAt(1), doomed);
    EXPECT_EQ(steps()->GetSelection(), 1);
    EXPECT_EQ(view->getShownStepEditor()->getModel(), doomed);

    // What follows are clicks with nothing to do: Up on row 0, Down on row 4 of five, and three
    // buttons without a selection. They must not put empty steps on the history.
    unsigned int const before = history();
    selectListRow(steps(), 0);
    click(upButton); // on the first row
    selectListRow(steps(), 4);
    click(downButton); // on the last row
    // SetSelection() sends no event, so the buttons have to go by the list's actual selection and
    // not by the last click they heard of. No answer is scripted for the Delete below.
    steps()->SetSelection(wxNOT_FOUND);
    click(cloneButton);
    click(deleteButton);
    click(upButton);
    EXPECT_EQ(history(), before);
    EXPECT_EQ(animation->getAnimationStepsCount(), 5u);

    Tavik::AnimationStep* last = stepAt(4);
    selectListRow(steps(), 4);
    click(upButton);
    EXPECT_EQ(stepAt(3), last);
    EXPECT_EQ(steps()->GetSelection(), 3);
    EXPECT_EQ(view->getShownStepEditor()->getModel(), last);
    click(downButton);
    EXPECT_EQ(stepAt(4), last);
    // Takes back the Down only, so the step is at index 3 again, where the Up had put it.
    undo();
    EXPECT_EQ(stepAt(3), last);
}

TEST_F(AnimationViewTest, StepEditsFollowTheirStepThroughMovesAndUndoBringsItBack)
{
    open(3);
    Tavik::AnimationStep* edited = stepAt(2);
    // Kept as a pointer, because the editor is expected to travel with its step while its index
    // changes.
    Tavik::AnimationStepView* editor = view->getStepEditor(2);
    selectChoice(editor->getImageChoice(), 1); // edit step 2
    EXPECT_EQ(edited->getImageReference(), object.getImagesItem(0));
    // Each step editor records through a forwarding history that knows the index of its step. That
    // index has to be kept in line with the rows.
    EXPECT_EQ(view->getStepUndoManager(2)->getIndex(), 2);

    selectListRow(steps(), 2);
    click(upButton); // move it up
    ASSERT_EQ(stepAt(1), edited);
    // Editor and forwarding history have moved from index 2 to 1 together with the step.
    EXPECT_EQ(view->getStepEditor(1), editor);
    EXPECT_EQ(view->getStepUndoManager(1)->getIndex(), 1);
    selectChoice(editor->getSoundChoice(), 2); // edit it again, now at index 1
    EXPECT_EQ(edited->getSoundReference(), object.getSoundsItem(1));
    // The image choice at index 2, the move to 1 and the sound choice at 1.
    EXPECT_EQ(history(), 3u);

    // The steps come back in reverse, which makes the recorded indices right again: the sound is
    // undone at index 1, the move returns the step to 2, and the image recorded at 2 then finds it
    // there.
    undo();
    EXPECT_EQ(edited->getSoundReference(), nullptr);
    EXPECT_EQ(stepAt(1), edited);
    undo();
    EXPECT_EQ(stepAt(2), edited);
    undo();
    EXPECT_EQ(edited->getImageReference(), nullptr);
    // The other two steps never had an image and must not have been given one by an undo at a
    // wrong index.
    EXPECT_EQ(stepAt(0)->getImageReference(), nullptr);
    EXPECT_EQ(stepAt(1)->getImageReference(), nullptr);
    // Undoing a step edit selects that step and shows its editor.
    EXPECT_EQ(steps()->GetSelection(), 2);
    EXPECT_EQ(view->getShownStepEditor(), editor);
    EXPECT_EQ(editor->getImageChoice()->GetSelection(), 0);

    // Redone in the recorded order: image at index 2, move to 1, sound at 1. The result is the
    // state before the three undos.
    redo();
    redo();
    redo();
    EXPECT_EQ(stepAt(1), edited);
    EXPECT_EQ(edited->getImageReference(), object.getImagesItem(0));
    EXPECT_EQ(edited->getSoundReference(), object.getSoundsItem(1));
}

TEST_F(AnimationViewTest, MovingAStepThatIsNotShownSelectsItAndKeepsTheShownEditor)
{
    open(3);
    selectListRow(steps(), 0);
    click(downButton); // step 1 down to index 1
    // The former first step, now at index 1; the history holds this one move.
    Tavik::AnimationStep* moved = stepAt(1);
    selectListRow(steps(), 2);
    Tavik::AnimationStepView* shownBefore = view->getShownStepEditor();
    undo(); // moves `moved` back up while row 2 is selected
    EXPECT_EQ(stepAt(0), moved);
    EXPECT_EQ(steps()->GetSelection(), 0);
    // Here selection and shown editor part ways: row 0 is selected, while the editor is still that
    // of the step at row 2.
    EXPECT_EQ(view->getShownStepEditor(), shownBefore);

    // Removing another step keeps the selection and the shown editor.
    selectListRow(steps(), 2);
    // Selecting row 2 brings list and editor together again before the next case.
    shownBefore = view->getShownStepEditor();
    // Cutting hands the step over, so the test deletes it. This goes to the model directly, past
    // the view's history.
    delete animation->cutAnimationStepsItem(0);
    // The selected step has slid from row 2 to row 1, and the selection index follows it.
    EXPECT_EQ(steps()->GetSelection(), 1);
    EXPECT_EQ(view->getShownStepEditor(), shownBefore);
    EXPECT_EQ(listRows(steps()), (Strings{stepText(1), stepText(2)}));
}

TEST_F(AnimationViewTest, LoopStepChoiceIsARecordedStep)
{
    open(2);
    selectChoice(view->getLoopStepChoice(), 2);
    // Entry 2 is the step at index 1, after the blank.
    EXPECT_EQ(animation->getLoopStepReference(), stepAt(1));
    EXPECT_EQ(history(), 1u);
    selectChoice(view->getLoopStepChoice(), 0);
    EXPECT_EQ(animation->getLoopStepReference(), nullptr);
    undo();
    // Undo returns from no loop step to the second one, not to the first step that was set on
    // opening.
    EXPECT_EQ(animation->getLoopStepReference(), stepAt(1));
    EXPECT_EQ(view->getLoopStepChoice()->GetSelection(), 2);

    // Entries follow the steps: removing step k deletes entry k + 1.
    selectListRow(steps(), 0);
    prompts->answerMessage(wxYES);
    click(deleteButton);
    // Step 0 takes entry 1 with it. The loop step moves from index 1 to 0, so its entry is now 1
    // and its text is renumbered.
    EXPECT_EQ(choiceEntries(view->getLoopStepChoice()), (Strings{"", stepText(1)}));
    EXPECT_EQ(view->getLoopStepChoice()->GetSelection(), 1);
}

TEST_F(AnimationViewTest, DeletingTheLoopStepAndItsUndoAndRedoShowTheLoopStep)
{
    open(3);
    selectChoice(view->getLoopStepChoice(), 2); // the second step loops
    Tavik::AnimationStep* loop = stepAt(1);
    // The deletion is reached in two ways, first by the button and then by redo of the same step.
    // Both must leave the same state, and one undo must reverse either.
    for (int round = 0; round < 2; ++round) {
        if (round == 0) {
            selectListRow(steps(), 1);
            prompts->answerMessage(wxYES);
            click(deleteButton);
        } else {
            redo();
        }
        // The loop reference is cleared with the step, so it is not left pointing at a step
        // outside the animation.
        EXPECT_EQ(animation->getLoopStepReference(), nullptr);
        EXPECT_EQ(choiceEntries(view->getLoopStepChoice()), (Strings{"", stepText(1), stepText(2)}));
        EXPECT_EQ(view->getLoopStepChoice()->GetSelection(), 0) << round;
        undo();
        // A single undo restores the step and the reference to it. The choice must then show entry
        // 2 again, which needs the step's entry to be back as well.
        EXPECT_EQ(animation->getLoopStepReference(), loop);
        EXPECT_EQ(choiceEntries(view->getLoopStepChoice()),
                  (Strings{"", stepText(1), stepText(2), stepText(3)}));
        EXPECT_EQ(view->getLoopStepChoice()->GetSelection(), 2) << round;
    }
}

TEST_F(AnimationViewTest, ActionListsRecordOneStepPerButton)
{
    open(1);
    auto* before = view->getBeforeEachStepActionsSection();
    auto* after = view->getAfterEachStepActionsSection();
    EXPECT_EQ(shown(before->getMember()), "beforeEachStepActions");
    EXPECT_EQ(shown(after->getMember()), "afterEachStepActions");

    // Index 3 in the list of kinds checked below, "DestroyAction".
    prompts->answerChoice(3);
    expectDialog([](wxDialog& dialog) {
        EXPECT_EQ(shown(dialog.GetTitle()), "New <DestroyAction> item");
        pressOk(dialog);
    });
    clickListButton(after, newButton);
    ASSERT_EQ(prompts->asked.size(), 1u);
    EXPECT_EQ(prompts->asked[0].text, "Action type:");
    EXPECT_EQ(prompts->asked[0].choices, (Strings{"VarChangeAction", "NextAnimationChangeAction",
                                                  "ConditionalAction", "DestroyAction"}));
    EXPECT_EQ(animation->getAfterEachStepActionsCount(), 1u);
    EXPECT_EQ(history(), 1u);

    prompts->answerChoice(1);
    expectDialog([](wxDialog& dialog) {
        EXPECT_EQ(shown(dialog.GetTitle()), "New <NextAnimationChangeAction> item");
        pressCancel(dialog);
    });
    clickListButton(before, newButton); // cancelled
    // The kind had been chosen, but cancelling its dialog leaves the list and the history as they
    // were.
    EXPECT_EQ(animation->getBeforeEachStepActionsCount(), 0u);
    EXPECT_EQ(history(), 1u);

    selectListRow(after->getList(), 0);
    clickListButton(after, cloneButton);
    EXPECT_EQ(animation->getAfterEachStepActionsCount(), 2u);
    prompts->answerMessage(wxYES);
    clickListButton(after, deleteButton);
    EXPECT_EQ(animation->getAfterEachStepActionsCount(), 1u);
    // New, Clone and Delete on the later list; the cancelled action does not count.
    EXPECT_EQ(history(), 3u);
    expectDialog([](wxDialog& dialog) {
        EXPECT_EQ(shown(dialog.GetTitle()), "Edit <afterEachStepActions> item");
        pressOk(dialog);
    });
    selectListRow(after->getList(), 0);
    clickListButton(after, editButton); // without a change: nothing recorded
    EXPECT_EQ(history(), 3u);
    undo();
    undo();
    undo();
    // The three undos bring the deleted action back, remove the clone and then remove the first
    // action.
    EXPECT_EQ(animation->getAfterEachStepActionsCount(), 0u);
}

// Down on row 0 of each action list, the shown step's among them, moves only
// that list, one step each of the animation's history.
TEST_F(AnimationViewTest, EachSectionsButtonsReachTheirOwnList)
{
    // Step and actions are made before the view opens, so the history holds nothing but the clicks
    // made below. The view is then opened with 0 further steps.
    Tavik::AnimationStep* step = animation->getAnimationStepsNewItem(0);
    for (unsigned int i = 0; i < 2; ++i) {
        std::string const label(1, static_cast<char>('a' + i));
        // The three lists start out alike, with "a" before "b". After Down on row 0 a list begins
        // with "b", so its first condition tells whether it was moved.
        animation->getBeforeEachStepActionsNewConditionalActionItem(i)->getCondition()->set(label);
        animation->getAfterEachStepActionsNewConditionalActionItem(i)->getCondition()->set(label);
        step->getActionsNewConditionalActionItem(i)->getCondition()->set(label);
    }
    open(0);
    auto* before = view->getBeforeEachStepActionsSection();
    auto* after = view->getAfterEachStepActionsSection();
    ASSERT_NE(view->getShownStepEditor(), nullptr);
    auto* stepActions = view->getShownStepEditor()->getActionsSection();
    expectTitledWithItsButtons(before, "beforeEachStepActions");
    expectTitledWithItsButtons(after, "afterEachStepActions");
    expectTitledWithItsButtons(stepActions, "actions");
    // The order of the sections matters: it is the order of the clicks, and the undos below expect
    // the step's actions to be last.
    expectDownMovesOnlyItsOwnSection({before, after, stepActions});
    EXPECT_EQ(history(), 3u);

    // Undone in turn: the step's actions, then the lists after and before.
    auto firstCondition = [](Tavik::Action* action) {
        return dynamic_cast<Tavik::ConditionalAction*>(action)->getCondition()->get();
    };
    EXPECT_EQ(firstCondition(step->getActionsItem(0)), "b");
    undo();
    EXPECT_EQ(firstCondition(step->getActionsItem(0)), "a");
    // The first undo has touched the step's actions alone; the list after each step still begins
    // with "b".
    EXPECT_EQ(firstCondition(animation->getAfterEachStepActionsItem(0)), "b");
    undo();
    EXPECT_EQ(firstCondition(animation->getAfterEachStepActionsItem(0)), "a");
    EXPECT_EQ(firstCondition(animation->getBeforeEachStepActionsItem(0)), "b");
    undo();
    EXPECT_EQ(firstCondition(animation->getBeforeEachStepActionsItem(0)), "a");
    // With the moves undone, these two lists show the same rows again.
    EXPECT_EQ(listRows(before->getList()), listRows(stepActions->getList()));
}

TEST_F(AnimationViewTest, TheStepEditorsActionsLandOnTheAnimationsHistory)
{
    open(2);
    Tavik::AnimationStepView* editor = view->getShownStepEditor();
    ASSERT_NE(editor, nullptr);
    // Two steps were opened and the last is shown, so this is the step at index 1.
    Tavik::AnimationStep* step = editor->getModel();
    prompts->answerChoice(3);
    expectDialog([](wxDialog& dialog) { pressOk(dialog); });
    clickListButton(editor->getActionsSection(), newButton);
    EXPECT_EQ(step->getActionsCount(), 1u);
    // The button belongs to the step's editor, but the new action is counted on the animation's
    // history, as its only step so far.
    EXPECT_EQ(history(), 1u);

    selectListRow(editor->getActionsSection()->getList(), 0);
    clickListButton(editor->getActionsSection(), cloneButton);
    EXPECT_EQ(step->getActionsCount(), 2u);
    EXPECT_EQ(history(), 2u);
    undo();
    undo();
    EXPECT_EQ(step->getActionsCount(), 0u);
    // One redo after two undos brings back the new action without its clone.
    redo();
    EXPECT_EQ(step->getActionsCount(), 1u);
    EXPECT_NE(dynamic_cast<Tavik::DestroyAction*>(step->getActionsItem(0)), nullptr);
}

TEST_F(AnimationViewTest, NameEditsAndAReplacedNameItem)
{
    open(1);
    typeText(view->getNameEditor().getEditor()->getTextCtrl(), "run");
    EXPECT_EQ(animation->getName()->get(), "run");
    // Setting the whole text is one step, not one for each letter.
    EXPECT_EQ(history(), 1u);

    // A second animation of the same object, whose name is to replace the first one's by
    // assignment.
    Tavik::Animation other(&object);
    other.getName()->set("jump");
    *animation = other;
    // The assignment goes past the view, which still has to show the new name and let later typing
    // reach it.
    EXPECT_EQ(shown(view->getNameEditor().getEditor()->getTextCtrl()->GetValue()), "jump");
    typeText(view->getNameEditor().getEditor()->getTextCtrl(), "hop");
    EXPECT_EQ(animation->getName()->get(), "hop");
    undo();
    // The typing alone is undone: the name returns to "jump", the value assigned directly, and not
    // to the earlier "run".
    EXPECT_EQ(animation->getName()->get(), "jump");
}

TEST_F(AnimationViewTest, NoStepsAndNoModel)
{
    open(0);
    EXPECT_EQ(steps()->GetCount(), 0u);
    EXPECT_EQ(view->getShownStepEditor(), nullptr);
    // Without steps the blank entry remains, so the choice can still show that there is no loop
    // step.
    EXPECT_EQ(choiceEntries(view->getLoopStepChoice()), Strings{""});
    EXPECT_EQ(view->getLoopStepChoice()->GetSelection(), 0);
    // New works without a selected row when the list is empty; the step goes to index 0.
    click(newButton);
    // The first step of an animation becomes its loop step, here while the view is open, so the
    // choice moves from the blank to entry 1.
    EXPECT_EQ(animation->getLoopStepReference(), stepAt(0));
    EXPECT_EQ(view->getLoopStepChoice()->GetSelection(), 1);

    auto* empty = new Tavik::AnimationView(frame, nullptr, nullptr, true);
    // A null animation gives no children, even with the toolbar asked for, and a null steps list.
    EXPECT_TRUE(empty->GetChildren().empty());
    EXPECT_EQ(empty->getStepsList(), nullptr);
    // A second view on the same animation, this time opened without a toolbar.
    auto* plain = new Tavik::AnimationView(frame, animation, nullptr, false);
    EXPECT_EQ(plain->getToolbar(), nullptr);
}

} // namespace
