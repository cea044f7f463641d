// The object conditional action panel: its two list sections with their
// buttons, item dialogs nested to any depth, and one step per change.

#include "editor/actions/ActionEditors.h"
#include "model/media/Animation.h"
#include "model/object/LocalVar.h"
#include "model/object/Object.h"
#include "model/scene/SceneFile.h"
#include "tests/editor/actions/NestedDialogs.h"
#include "tests/editor/support/EditorTest.h"
#include "tests/model/DeepActions.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <memory>

using namespace EditorTest;
using namespace Tavik;

namespace {

// Drives a ConditionalActionView through its buttons, rows and toolbar, and after each change
// compares the action's lists, the rows shown and the undo and redo counts. A click on New or Edit
// runs a modal dialog and returns only when that has closed, so the steps for the dialog are
// handed to expectDialog before the click. Answers to the kind and delete prompts are likewise
// given to prompts in advance. Tool 0 of the panel's toolbar undoes and tool 1 redoes. Dialogs
// have a panel and history of their own, and the outer history gets at most one step from each.
wxWindow* button(wxWindow* section, char const* label) { return findByLabel(section, label); }

// An object with the local variables a and b and the animation "walk"; a
// conditional whose ifActions hold one action of every kind, two of them
// without their reference.
class ConditionalActionViewTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        LocalVar* a = object.getLocalVarsNewItem();
        a->getName()->set("a");
        LocalVar* b = object.getLocalVarsNewItem();
        b->getName()->set("b");
        b->getStartValue()->set("2");
        object.getAnimationsNewItem()->getName()->set("walk");
        action = std::make_unique<ConditionalAction>(&object);
        // The order of these calls fixes the row numbers the tests use: 0 is the conditional, 1
        // and 2 the variable changes, 3 and 4 the animation changes, 5 the destroy action. A new
        // item put between them shifts those numbers and allRows.
        action->getIfActionsNewConditionalActionItem()->getCondition()->set("a > 1");
        VarChangeAction* change = action->getIfActionsNewVarChangeActionItem();
        change->setVarReference(a);
        change->getValue()->set("3");
        // This change has no variable, so its row starts with <None>. The byte \xB0 is outside
        // ASCII, so the row also checks that such text gets from the model to the list unchanged.
        action->getIfActionsNewVarChangeActionItem()->getValue()->set("2\xB0");
        action->getIfActionsNewNextAnimationChangeActionItem()->setAnimationReference(
            object.getAnimationsItem(0u));
        action->getIfActionsNewNextAnimationChangeActionItem();
        action->getIfActionsNewDestroyActionItem();
        // The lists are filled before the panel exists, so its first rows come from its own
        // construction and not from notices of change. No undo manager is passed; the panel
        // supplies the one that history points to, which is therefore used only while the panel
        // lives.
        view = new ConditionalActionView(frame, action.get(), nullptr, true);
        history = view->getUndoManager();
    }

    void TearDown() override
    {
        GuiTest::TearDown(); // the panel goes with the frame, before the action
        action.reset();
    }

    // Both sections have buttons with the same labels, so a button must be looked up from one
    // section and not from the whole panel.
    wxWindow* ifs() const { return view->getIfActionsSection(); }
    wxWindow* elses() const { return view->getElseActionsSection(); }
    wxListBox* ifRows() const { return view->getIfActionsSection()->getList(); }
    wxListBox* elseRows() const { return view->getElseActionsSection()->getList(); }
    // Gives null when the item at i is of another kind; in the starting lists only index 0 holds a
    // conditional.
    ConditionalAction* nested(unsigned int i) const
    {
        return dynamic_cast<ConditionalAction*>(action->getIfActionsItem(i));
    }

    // The rows as SetUp leaves them. Tests compare with this list again after an undo, a cancel or
    // a refused click, to show that both content and order came back.
    Strings const allRows{"if(a > 1) ...",          "a = 3",     "<None> = 2\xB0", "startAnimation(walk)",
                          "startAnimation(<None>)", "Destroy();"};

    // Declared before action and so destroyed after it, because action refers to this object's
    // variables and animation.
    Object object;
    std::unique_ptr<ConditionalAction> action;
    ConditionalActionView* view = nullptr;
    UndoManagerBase<ConditionalAction>* history = nullptr;
};

TEST_F(ConditionalActionViewTest, ShowsTheConditionAndBothListsWithTheirButtonsAndRows)
{
    EXPECT_EQ(view->getConditionEditor()->getTextCtrl()->GetValue(), "0");
    struct Expected
    {
        wxWindow* section;
        char const* caption;
    };
    for (Expected const& e : {Expected{ifs(), "ifActions"}, Expected{elses(), "elseActions"}}) {
        auto* box = findOf<wxStaticBox>(e.section);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetLabel(), e.caption);
        Strings labels;
        for (wxButton* b : allOf<wxButton>(e.section))
            labels.push_back(shown(b->GetLabel()));
        EXPECT_EQ(labels, (Strings{"New", "Edit", "Clone", "Delete", "Up", "Down"})) << e.caption;
    }
    EXPECT_EQ(listRows(ifRows()), allRows);
    // A filled list starts with its last row selected, here 5 of the rows 0 to 5, while an empty
    // list has no selection.
    EXPECT_EQ(ifRows()->GetSelection(), 5);
    EXPECT_TRUE(listRows(elseRows()).empty());
    EXPECT_EQ(elseRows()->GetSelection(), wxNOT_FOUND);

    auto* bare = new ConditionalActionView(frame, nullptr, nullptr, true);
    EXPECT_EQ(bare->getModel(), nullptr);
    EXPECT_TRUE(bare->GetChildren().empty());
}

TEST_F(ConditionalActionViewTest, NewAsksTheKindPutsTheItemAfterTheSelectionAndOkIsOneStep)
{
    // With row 1 selected the new item must land at index 2, and the six rows become seven while
    // the dialog is still open.
    selectListRow(ifRows(), 1);
    // The answer is an index into the choices checked below, where 3 is DestroyAction.
    prompts->answerChoice(3);
    Action* made = nullptr;
    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(shown(dialog.GetTitle()), "New <DestroyAction> item");
        EXPECT_EQ(ifRows()->GetCount(), 7u); // shown, selected, behind the dialog
        EXPECT_EQ(ifRows()->GetSelection(), 2);
        // Kept to compare identity later: redo must put back this very object, since later steps
        // may refer to it, and not an equal new one.
        made = action->getIfActionsItem(2);
        pressOk(dialog);
    });
    clickButton(button(ifs(), "New"));
    ASSERT_EQ(prompts->asked.size(), 1u);
    EXPECT_EQ(prompts->asked[0].kind, Asked::SingleChoice);
    EXPECT_EQ(prompts->asked[0].text, "Action type:");
    EXPECT_EQ(prompts->asked[0].caption, "Message");
    EXPECT_EQ(prompts->asked[0].choices, (Strings{"ConditionalAction", "VarChangeAction",
                                                  "NextAnimationChangeAction", "DestroyAction"}));
    EXPECT_EQ(history->getNbUndoCommands(), 1u); // recorded although nothing was edited

    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(listRows(ifRows()), allRows);
    clickTool(view->getToolbar(), 1);
    EXPECT_EQ(action->getIfActionsItem(2), made);
    EXPECT_EQ(ifRows()->GetSelection(), 2);

    // Without a selection the item goes at the end; Cancel leaves no trace,
    // not even on the redo history.
    clickTool(view->getToolbar(), 0);
    ifRows()->SetSelection(wxNOT_FOUND);
    prompts->answerChoice(0);
    // The weak reference turns null once the dialog is destroyed, so it can be tested after the
    // click without touching a dead window.
    wxWeakRef<wxDialog> opened;
    expectDialog([&](wxDialog& dialog) {
        opened = &dialog;
        EXPECT_EQ(shown(dialog.GetTitle()), "New <ConditionalAction> item");
        EXPECT_EQ(action->getIfActionsCount(), 7u);
        EXPECT_NE(dynamic_cast<ConditionalAction*>(action->getIfActionsItem(6)), nullptr);
        pressCancel(dialog);
    });
    clickButton(button(ifs(), "New"));
    EXPECT_FALSE(opened); // gone before the handler returned, not at idle time
    EXPECT_EQ(listRows(ifRows()), allRows);
    EXPECT_EQ(history->getNbUndoCommands(), 0u);
    // The step undone just before is still there to redo. Had New recorded its step before the
    // dialog was confirmed, the cancelled item would have shown up in these counts.
    EXPECT_EQ(history->getNbRedoCommands(), 1u);

    prompts->answerChoice(-1); // the kind prompt cancelled: no dialog, no change
    clickButton(button(ifs(), "New"));
    EXPECT_EQ(listRows(ifRows()), allRows);
    EXPECT_EQ(history->getNbRedoCommands(), 1u);
}

TEST_F(ConditionalActionViewTest, DeleteAsksAndUndoBringsTheSameItemBackSelected)
{
    // The pointer is compared after the undo, so a deleted item has to be kept by its step and not
    // destroyed at once.
    Action* second = action->getIfActionsItem(1);
    selectListRow(ifRows(), 1);
    prompts->answerMessage(wxNO);
    clickButton(button(ifs(), "Delete"));
    ASSERT_EQ(prompts->asked.size(), 1u);
    EXPECT_EQ(prompts->asked[0].text, "Really delete?");
    EXPECT_EQ(prompts->asked[0].caption, "Message");
    EXPECT_EQ(prompts->asked[0].style, wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(listRows(ifRows()), allRows);
    EXPECT_EQ(history->getNbUndoCommands(), 0u);

    prompts->answerMessage(wxYES);
    clickButton(button(ifs(), "Delete"));
    EXPECT_EQ(action->getIfActionsCount(), 5u);
    // The former row 2 has moved up to index 1. No row takes over the selection, so a second click
    // on Delete would have nothing to act on.
    EXPECT_EQ(shown(ifRows()->GetString(1)), "<None> = 2\xB0");
    EXPECT_EQ(ifRows()->GetSelection(), wxNOT_FOUND);

    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(action->getIfActionsItem(1), second);
    EXPECT_EQ(listRows(ifRows()), allRows);
    EXPECT_EQ(ifRows()->GetSelection(), 1);
}

TEST_F(ConditionalActionViewTest, CloneUpAndDownMoveRowsAndDoNothingAtTheEdgesOrWithoutSelection)
{
    selectListRow(ifRows(), 1);
    clickButton(button(ifs(), "Clone"));
    EXPECT_EQ(shown(ifRows()->GetString(2)), "a = 3");
    EXPECT_EQ(ifRows()->GetSelection(), 2);
    // Equal row text is not enough: the clone must be an object of its own, or editing one row
    // would change the other.
    EXPECT_NE(action->getIfActionsItem(1), action->getIfActionsItem(2));
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(listRows(ifRows()), allRows);

    // Row 2 trades places with row 1 and the selection follows the item, to 1 on Up and back to 2
    // on Down, so repeated clicks go on moving the same item.
    selectListRow(ifRows(), 2);
    clickButton(button(ifs(), "Up"));
    EXPECT_EQ(shown(ifRows()->GetString(1)), "<None> = 2\xB0");
    EXPECT_EQ(ifRows()->GetSelection(), 1);
    clickButton(button(ifs(), "Down"));
    EXPECT_EQ(listRows(ifRows()), allRows);
    EXPECT_EQ(ifRows()->GetSelection(), 2);
    // Each move is a step of its own. The first undo takes back Down and gives the swapped order,
    // the second takes back Up and gives the starting one.
    clickTool(view->getToolbar(), 0);
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(listRows(ifRows()), allRows);
    // Both moves are now on the redo side. Clearing them leaves the history empty before the
    // clicks below, which must record nothing.
    history->clearRedoCommands();

    // The first row cannot go up and the last, row 5, cannot go down; neither click may leave a
    // step.
    selectListRow(ifRows(), 0);
    clickButton(button(ifs(), "Up"));
    selectListRow(ifRows(), 5);
    clickButton(button(ifs(), "Down"));
    ifRows()->SetSelection(wxNOT_FOUND);
    // New is left out because it works without a selection and appends. Delete must not even ask
    // here, as the check on the prompts shows.
    for (char const* label : {"Edit", "Clone", "Delete", "Up", "Down"}) {
        clickButton(button(ifs(), label));
        clickButton(button(elses(), label)); // an empty list: no row, no last row
    }
    EXPECT_EQ(listRows(ifRows()), allRows);
    EXPECT_EQ(history->getNbUndoCommands(), 0u);
    EXPECT_TRUE(prompts->asked.empty());
}

TEST_F(ConditionalActionViewTest, EditRecordsOneStepOnlyWhenTheDialogRecordedSome)
{
    // Confirming a dialog in which nothing was edited adds no step, unlike New, where the item
    // itself is the change.
    selectListRow(ifRows(), 0);
    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(shown(dialog.GetTitle()), "Edit <ifActions> item");
        pressOk(dialog);
    });
    clickButton(button(ifs(), "Edit"));
    EXPECT_EQ(history->getNbUndoCommands(), 0u);

    // Makes two steps on the dialog's own history, then confirms or cancels. Cancel has to take
    // back both, and OK has to hand them to the outer history as one.
    auto twoEdits = [&](bool confirm) {
        expectDialog([&, confirm](wxDialog& dialog) {
            auto* inner = findOf<ConditionalActionView>(&dialog);
            ASSERT_NE(inner, nullptr);
            ASSERT_NE(inner->getToolbar(), nullptr);
            typeText(inner->getConditionEditor()->getTextCtrl(), "a");
            typeText(inner->getConditionEditor()->getTextCtrl(), "a + 1");
            EXPECT_EQ(shown(ifRows()->GetString(0)), "if(a + 1) ..."); // live in the outer row
            confirm ? pressOk(dialog) : pressCancel(dialog);
        });
        clickButton(button(ifs(), "Edit"));
    };
    twoEdits(false);
    EXPECT_EQ(nested(0)->getCondition()->get(), "a > 1");
    EXPECT_EQ(listRows(ifRows()), allRows);
    EXPECT_EQ(history->getNbUndoCommands(), 0u);

    twoEdits(true);
    EXPECT_EQ(history->getNbUndoCommands(), 1u);
    // A single undo goes from "a + 1" straight to "a > 1", past the "a" typed in between, because
    // both edits sit in one outer step.
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(nested(0)->getCondition()->get(), "a > 1");
    clickTool(view->getToolbar(), 1);
    EXPECT_EQ(nested(0)->getCondition()->get(), "a + 1");
    EXPECT_EQ(shown(ifRows()->GetString(0)), "if(a + 1) ...");
    EXPECT_TRUE(prompts->asked.empty()); // every check passed
}

TEST_F(ConditionalActionViewTest, NestedDialogsRecordOneStepPerLevelUndoneAndRedoneInOrder)
{
    ConditionalAction* inner = nested(0);
    DestroyAction* added = nullptr;
    // Edits row 0 in a dialog and, from inside it, adds a destroy action in a second dialog. The
    // dialog's history ends with two steps, the typed condition and the confirmed New, whatever
    // the inner item did.
    auto editInner = [&](bool confirm) {
        selectListRow(ifRows(), 0);
        expectDialog([&, confirm](wxDialog& dialog) {
            auto* innerView = findOf<ConditionalActionView>(&dialog);
            ASSERT_NE(innerView, nullptr);
            typeText(innerView->getConditionEditor()->getTextCtrl(), "b");
            prompts->answerChoice(3);
            // Set up from within the first dialog's steps, because the second dialog opens inside
            // the first one's modal loop and must close before it.
            expectDialog([&](wxDialog& deeper) {
                EXPECT_EQ(shown(deeper.GetTitle()), "New <DestroyAction> item");
                pressOk(deeper);
            });
            clickButton(findByLabel(innerView->getElseActionsSection(), "New"));
            added = dynamic_cast<DestroyAction*>(inner->getElseActionsItem(0));
            EXPECT_EQ(shown(ifRows()->GetString(0)), "if(b) ...");
            EXPECT_EQ(innerView->getUndoManager()->getNbUndoCommands(), 2u);
            confirm ? pressOk(dialog) : pressCancel(dialog);
        });
        clickButton(button(ifs(), "Edit"));
    };

    // Cancelling the outer dialog also takes back the item that was confirmed in the deeper one:
    // OK there only recorded a step on the history now being dropped.
    editInner(false);
    EXPECT_EQ(inner->getCondition()->get(), "a > 1");
    EXPECT_EQ(inner->getElseActionsCount(), 0u);
    EXPECT_EQ(history->getNbUndoCommands(), 0u);

    // This run makes a new item and overwrites added, so the pointer checked below is not the one
    // left by the cancelled run.
    editInner(true);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(history->getNbUndoCommands(), 1u);
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(inner->getCondition()->get(), "a > 1");
    EXPECT_EQ(inner->getElseActionsCount(), 0u);
    EXPECT_EQ(shown(ifRows()->GetString(0)), "if(a > 1) ...");
    clickTool(view->getToolbar(), 1);
    EXPECT_EQ(inner->getCondition()->get(), "b");
    ASSERT_EQ(inner->getElseActionsCount(), 1u);
    EXPECT_EQ(inner->getElseActionsItem(0), added); // the very same item
    // Undone once more after the redo, to show that the outer step can be replayed both ways and
    // not just once.
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(inner->getElseActionsCount(), 0u);
}

TEST_F(ConditionalActionViewTest, AFailingNestedCheckShowsItsPathAndKeepsTheDialogOpen)
{
    ConditionalAction* inner = nested(0);
    inner->getCondition()->set("1");
    // The blank condition is set on the model directly, one level below the item to be edited, so
    // nothing is recorded and the dialog opens on an action that already fails its check.
    inner->getIfActionsNewConditionalActionItem()->getCondition()->set(" ");
    selectListRow(ifRows(), 0);
    expectDialog([&](wxDialog& dialog) {
        pressOk(dialog);
        EXPECT_TRUE(dialog.IsModal());
        // The path starts at the action edited in this dialog: its ifActions list, item 0 there,
        // that item's condition, then the message. Row 0 of the outer list is not part of it.
        EXPECT_EQ(prompts->messageTexts(), (Strings{"<ifActions>[0]::<condition>::Empty value forbidden!"}));
        auto* innerView = findOf<ConditionalActionView>(&dialog);
        // The same dialog stays in use after the refusal: its nested item is corrected in a deeper
        // dialog, and the second OK then passes.
        expectDialog([&](wxDialog& deeper) {
            EXPECT_EQ(shown(deeper.GetTitle()), "Edit <ifActions> item");
            typeText(findOf<ConditionalActionView>(&deeper)->getConditionEditor()->getTextCtrl(), "2");
            pressOk(deeper);
        });
        clickButton(findByLabel(innerView->getIfActionsSection(), "Edit"));
        pressOk(dialog);
    });
    clickButton(button(ifs(), "Edit"));
    EXPECT_EQ(prompts->asked[0].style, wxOK | wxICON_ERROR);
    EXPECT_EQ(history->getNbUndoCommands(), 1u);
    clickTool(view->getToolbar(), 0);
    // Undo brings back even the blank value that the check refuses, since it restores what was
    // there and does not validate it.
    EXPECT_EQ(dynamic_cast<ConditionalAction*>(inner->getIfActionsItem(0))->getCondition()->get(), " ");
}

TEST_F(ConditionalActionViewTest, AVariableChosenInAnEditDialogIsOneStepThatCancelTakesBack)
{
    auto* change = dynamic_cast<VarChangeAction*>(action->getIfActionsItem(1));
    LocalVar* a = object.getLocalVarsItem(0u);
    LocalVar* b = object.getLocalVarsItem(1u);
    auto chooseB = [&](bool confirm) {
        selectListRow(ifRows(), 1);
        expectDialog([&, confirm](wxDialog& dialog) {
            auto* varView = findOf<VarChangeActionView>(&dialog);
            ASSERT_NE(varView, nullptr);
            // Entry 2 is b, the second of the two variables, so one entry comes before them in the
            // choice.
            selectChoice(varView->getVarChoice(), 2);
            EXPECT_EQ(shown(ifRows()->GetString(1)), "b = 3");
            confirm ? pressOk(dialog) : pressCancel(dialog);
        });
        clickButton(button(ifs(), "Edit"));
    };
    // The choice is written to the model at once, which is why the outer row already reads "b =
    // 3"; Cancel must therefore actively set the reference back to a.
    chooseB(false);
    EXPECT_EQ(change->getVarReference(), a);
    EXPECT_EQ(history->getNbUndoCommands(), 0u);

    chooseB(true);
    EXPECT_EQ(change->getVarReference(), b);
    EXPECT_EQ(history->getNbUndoCommands(), 1u);
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(change->getVarReference(), a);
    EXPECT_EQ(shown(ifRows()->GetString(1)), "a = 3");
    clickTool(view->getToolbar(), 1);
    EXPECT_EQ(change->getVarReference(), b);
}

TEST_F(ConditionalActionViewTest, ConditionEditsAreStepsAndARebuiltConditionGetsANewEditor)
{
    typeText(view->getConditionEditor()->getTextCtrl(), "shapeX > 2");
    EXPECT_EQ(action->getCondition()->get(), "shapeX > 2");
    // The condition editor has no toolbar here because its edits go to the panel's history, where
    // the panel's own tools undo them.
    EXPECT_EQ(view->getConditionEditor()->getToolbar(), nullptr);
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(action->getCondition()->get(), "0");
    EXPECT_EQ(view->getConditionEditor()->getTextCtrl()->GetValue(), "0");

    ConditionalAction other(&object);
    other.getCondition()->set("a = b");
    other.getElseActionsNewDestroyActionItem();
    *action = other; // announces "condition_reconstructed" and refills both lists
    // The editor is asked for again after the assignment, because a rebuilt condition gets a new
    // one; a pointer kept from before would be stale.
    EXPECT_EQ(view->getConditionEditor()->getTextCtrl()->GetValue(), "a = b");
    EXPECT_TRUE(listRows(ifRows()).empty());
    EXPECT_EQ(listRows(elseRows()), (Strings{"Destroy();"}));
    typeText(view->getConditionEditor()->getTextCtrl(), "a = 1");
    // The count was 0 after the undo above, so the one step is the text just typed and the
    // assignment recorded none. Undo therefore stops at "a = b" and not at "0".
    EXPECT_EQ(history->getNbUndoCommands(), 1u);
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(action->getCondition()->get(), "a = b");
}

TEST_F(ConditionalActionViewTest, AStepThatFailsOnUndoIsShownAndStaysOnTheHistory)
{
    // A cancel-edit step whose item has another kind at its index by now.
    history->pushUndoCommand(new My::Poly<UMCommand<ConditionalAction>,
                                          ConditionalActionView::CancelEditIfActionsDestroyActionItemCommand>(
        new ConditionalActionView::CancelEditIfActionsDestroyActionItemCommand(
            0, new UndoManager<DestroyAction>(-1))));
    // Index 0 holds a conditional, while the step expects a destroy action there. The error has to
    // end as a message, with the step still on the undo side and the rows untouched.
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(
        prompts->messageTexts(),
        (Strings{"Invalid type: 'CancelEditIfActionsDestroyActionItemCommand' can only edit 'DestroyAction' "
                 "object!"}));
    EXPECT_EQ(prompts->asked[0].caption, "Message");
    EXPECT_EQ(history->getNbUndoCommands(), 1u);
    EXPECT_EQ(listRows(ifRows()), allRows);
}

// Down a tree of conditional actions to the limit, one real dialog inside
// another: New makes one at the limit and refuses one past it, saying why.
TEST_F(ConditionalActionViewTest, NewPastTheNestingLimitIsRefusedAndSaysWhy)
{
    Object deep;
    TavikTest::nestConditionalActions(deep, maxActionNesting);
    // The chain starts in the object's own list, and this first action counts as level 1 when the
    // dialogs are opened.
    auto* top = dynamic_cast<ConditionalAction*>(deep.getBeforeEachStepActionsItem(0));
    ASSERT_NE(top, nullptr);
    // The panel is a child of the frame, which lives until TearDown, but deep is local to this
    // test and goes earlier; hence the explicit delete at the end.
    auto* topView = new ConditionalActionView(frame, top, nullptr, true);
    // The written text covers the whole tree, so one comparison shows that no level was changed by
    // a dialog.
    std::string const before = writeObjectText(deep);
    // The answer is the deepest level whose panel was opened. If a dialog on the way down had
    // failed to show its panel, it would be smaller than the limit.
    EXPECT_EQ(newAtTheLimitIsRefused(topView, *prompts), maxActionNesting);
    EXPECT_EQ(prompts->asked.back().caption, "Message");
    EXPECT_EQ(writeObjectText(deep), before); // every dialog was cancelled
    EXPECT_EQ(topView->getUndoManager()->getNbUndoCommands(), 0u);
    delete topView; // before the tree it borrows
}

} // namespace
