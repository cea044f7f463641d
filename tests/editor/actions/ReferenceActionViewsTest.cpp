// The variable-change panels (object and interaction) and the next-animation
// panel: reference choices that follow their source list and record a step
// per choice, value editors with the scope of their action.

#include "editor/actions/NextAnimationChangeActionView.h"
#include "editor/actions/VarChangeActionView.h"
#include "editor/actions/VarChangeInteractionActionView.h"
#include "model/interaction/Interaction.h"
#include "model/interaction/TemporaryVar.h"
#include "model/media/Animation.h"
#include "model/object/LocalVar.h"
#include "model/object/Object.h"
#include "tests/editor/support/EditorTest.h"

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <memory>

using namespace EditorTest;
using namespace Tavik;

namespace {

// Matches the whole label, so a caption that merely contains the text does not count. The search
// is findOf's, and a null result means that no static text under `root` carries the caption.
bool hasCaption(wxWindow* root, char const* caption)
{
    return findOf<wxStaticText>(root, [caption](wxStaticText* t) { return t->GetLabel() == caption; }) !=
           nullptr;
}

// Fixture with a fresh Object for each test, holding the local variables a and b in that order.
// Their start values differ, 0 and 2, so that the entries built from them can be told apart, and
// an edit made by one test does not reach the next.
class ReferenceActionViewsTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // The start value of a is left as the model creates it, which the choices show as "a
        // (start: 0)".
        object.getLocalVarsNewItem()->getName()->set("a");
        LocalVar* b = object.getLocalVarsNewItem();
        b->getName()->set("b");
        b->getStartValue()->set("2");
    }

    // Runs `script` in an item dialog holding the panel of `action`, as the
    // list sections do, and answers whether Ok ended it.
    template <class View, class X> bool inDialog(X* action, std::function<void(wxDialog&, View*)> script)
    {
        UndoManager<X> history(-1); // outlives the dialog that borrows it
        wxDialog dialog(frame, wxID_ANY, "Edit item");
        // The dialog is the parent and deletes the panel with itself, so the raw `new` needs no
        // matching delete here.
        auto* panel = new View(&dialog, action, &history, true);
        std::unique_ptr<wxValidator> validator(EditorOf<X>::validator(action));
        // SetValidator keeps a clone. The unique_ptr is destroyed before the dialog and its panel,
        // and that does no harm because the panel does not hold this object.
        panel->SetValidator(*validator);
        // Registered before ShowModal, which blocks until the dialog ends. The script therefore
        // has to finish with a press that ends the dialog, and its references to the locals here
        // stay valid while it runs.
        expectDialog([&](wxDialog& shownDialog) { script(shownDialog, panel); });
        return dialog.ShowModal() == wxID_OK;
    }

    Object object;
};

TEST_F(ReferenceActionViewsTest, TheVariableChoiceListsTheLocalVariablesAndEveryChoiceIsAStep)
{
    // The view is given no history, yet it has an UndoManager of its own, which the test reads
    // further down to count the steps.
    VarChangeAction action(&object);
    auto* view = new VarChangeActionView(frame, &action, nullptr, true);
    EXPECT_TRUE(hasCaption(view, "localVar"));
    EXPECT_TRUE(hasCaption(view, "value"));
    EXPECT_EQ(view->getVarChoice()->GetId(), 2);
    // Entry 0 is the blank one for "no variable", so the local variable at index i stands at
    // position i + 1: b has index 1 and position 2.
    EXPECT_EQ(choiceEntries(view->getVarChoice()), (Strings{"", "a (start: 0)", "b (start: 2)"}));
    EXPECT_EQ(view->getVarChoice()->GetSelection(), 0);
    // The nested editor shows no Undo and Redo tools; what is typed in it becomes a step of the
    // panel's own history, as the count below shows.
    EXPECT_EQ(view->getValueEditor()->getToolbar(), nullptr);

    LocalVar* b = object.getLocalVarsItem(1u);
    selectChoice(view->getVarChoice(), 2);
    EXPECT_EQ(action.getVarReference(), b);
    typeText(view->getValueEditor()->getTextCtrl(), "shapeX");
    selectChoice(view->getVarChoice(), 0);
    EXPECT_EQ(action.getVarReference(), nullptr);
    selectChoice(view->getVarChoice(), 0); // the same target again records nothing
    // The three steps are the choice of b, the typed value and the return to the blank entry. The
    // fourth selection changes nothing and adds none.
    EXPECT_EQ(view->getUndoManager()->getNbUndoCommands(), 3u);

    // Tool 0 is Undo and tool 1 is Redo. The first undo brings b back, the second turns the value
    // from "shapeX" to "0", and one redo restores "shapeX".
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(action.getVarReference(), b);
    EXPECT_EQ(view->getVarChoice()->GetSelection(), 2);
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(action.getValue()->get(), "0");
    EXPECT_EQ(view->getValueEditor()->getTextCtrl()->GetValue(), "0");
    clickTool(view->getToolbar(), 1);
    EXPECT_EQ(action.getValue()->get(), "shapeX");
    // Two steps are left after the redo, the value and the first choice; taking both back ends
    // where the test began, with no reference and position 0.
    clickTool(view->getToolbar(), 0);
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(action.getVarReference(), nullptr);
    EXPECT_EQ(view->getVarChoice()->GetSelection(), 0);

    // With no local variables the blank entry remains, so position 0 still means "no variable".
    Object bare;
    VarChangeAction lonely(&bare);
    auto* empty = new VarChangeActionView(frame, &lonely, nullptr, false);
    EXPECT_EQ(choiceEntries(empty->getVarChoice()), (Strings{""}));
    // A null action is accepted and gives a panel without controls, so its getters have nothing to
    // be tested on.
    auto* none = new VarChangeActionView(frame, nullptr, nullptr, true);
    EXPECT_TRUE(none->GetChildren().empty());
}

TEST_F(ReferenceActionViewsTest, TheChoiceFollowsItsSourceList)
{
    VarChangeAction action(&object);
    LocalVar* b = object.getLocalVarsItem(1u);
    // Set before the view exists, so the first selection must come from the model and not from a
    // choice event.
    action.setVarReference(b);
    auto* view = new VarChangeActionView(frame, &action, nullptr, true);
    wxChoice* choice = view->getVarChoice();
    EXPECT_EQ(choice->GetSelection(), 2);

    b->getName()->set("speed\xB0"); // a renamed target keeps its selection
    // The hex escape takes in all hex digits that follow it, and the space ends it here. A letter
    // from a to f in that place would become part of the escape.
    EXPECT_EQ(choiceEntries(choice), (Strings{"", "a (start: 0)", "speed\xB0 (start: 2)"}));
    EXPECT_EQ(choice->GetSelection(), 2);

    // Inserting in front shifts the others: the order is now c, a, b. The move below takes c to
    // index 2 and gives a, b, c, so the two removals at index 0 hit a and then b.
    object.getLocalVarsNewItem(0)->getName()->set("c");
    EXPECT_EQ(choiceEntries(choice), (Strings{"", "c (start: 0)", "a (start: 0)", "speed\xB0 (start: 2)"}));
    object.moveLocalVarsItem(0, 2);
    EXPECT_EQ(choiceEntries(choice), (Strings{"", "a (start: 0)", "speed\xB0 (start: 2)", "c (start: 0)"}));
    object.removeLocalVarsItem(0);
    EXPECT_EQ(choiceEntries(choice), (Strings{"", "speed\xB0 (start: 2)", "c (start: 0)"}));
    object.removeLocalVarsItem(0); // the target itself
    EXPECT_EQ(choiceEntries(choice), (Strings{"", "c (start: 0)"}));
    // Removing the target clears the reference in the action itself, not just the entry in the
    // list.
    EXPECT_EQ(action.getVarReference(), nullptr);
}

TEST_F(ReferenceActionViewsTest, TheValidatorReportsTheValueFirstThenTheMissingVariable)
{
    VarChangeAction action(&object);
    bool const confirmed =
        inDialog<VarChangeActionView>(&action, [&](wxDialog& dialog, VarChangeActionView* view) {
            // Both faults exist at this first Ok, the broken expression and the missing variable,
            // but one message is shown, for the value. The second Ok has a valid value and so
            // reaches the variable.
            typeText(view->getValueEditor()->getTextCtrl(), "1 +");
            pressOk(dialog);
            typeText(view->getValueEditor()->getTextCtrl(), "b + 1");
            pressOk(dialog);
            // A refused Ok must leave the dialog open, or the rest of the script would work on a
            // dialog already ended.
            EXPECT_TRUE(dialog.IsModal());
            selectChoice(view->getVarChoice(), 1);
            pressOk(dialog);
        });
    EXPECT_TRUE(confirmed);
    Strings const messages = prompts->messageTexts();
    ASSERT_EQ(messages.size(), 2u);
    // rfind from position 0 is a "starts with" test; the text after the prefix is left open.
    EXPECT_EQ(messages[0].rfind("<value>::", 0), 0u) << messages[0];
    EXPECT_EQ(messages[1], "<varReference>::Undefined value is not allowed!");
    // `asked` holds every kind of prompt. Its index fits that of `messages` because messages are
    // all that was asked here.
    EXPECT_EQ(prompts->asked[1].caption, "Message");
    EXPECT_EQ(prompts->asked[1].style, wxOK | wxICON_ERROR);
}

TEST_F(ReferenceActionViewsTest, TheInteractionPanelChoosesTemporaryVariablesAndItsValueMayCallColliding)
{
    Interaction interaction;
    TemporaryVar* t = interaction.getTemporaryVarsNewItem();
    t->getName()->set("t");
    interaction.getPropertyPortsNewItem()->getName()->set("mass");
    VarChangeInteractionAction action(&interaction);
    auto* view = new VarChangeInteractionActionView(frame, &action, nullptr, true);
    EXPECT_TRUE(hasCaption(view, "temporaryVar"));
    EXPECT_EQ(choiceEntries(view->getVarChoice()), (Strings{"", "t (start: 0)"}));
    // GetValidator returns the base type; the cast reaches the scope that the expression is
    // checked against. A null result has to stop the test before the scope is read.
    auto const* scope = dynamic_cast<VarExprViewValidator const*>(view->getValueEditor()->GetValidator());
    ASSERT_NE(scope, nullptr);
    ASSERT_EQ(scope->getFuncs().getSize(), 1u);
    EXPECT_EQ(scope->getFuncs()[0].getName(), "colliding");
    EXPECT_EQ(scope->getFuncs()[0].getNbParams(), 2u);
    // The property port "mass" set above is what puts "each.mass" among the identifiers offered.
    EXPECT_TRUE(view->getValueEditor()->idEntries().Index("each.mass") != wxNOT_FOUND);

    selectChoice(view->getVarChoice(), 1);
    EXPECT_EQ(action.getVarReference(), t);
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(action.getVarReference(), nullptr);

    // The counterpart: the object panel's value editor has a scope without functions, so
    // "colliding" belongs to the interaction panel.
    VarChangeAction objectAction(&object);
    auto* objectView = new VarChangeActionView(frame, &objectAction, nullptr, false);
    auto const* objectScope =
        dynamic_cast<VarExprViewValidator const*>(objectView->getValueEditor()->GetValidator());
    ASSERT_NE(objectScope, nullptr);
    EXPECT_EQ(objectScope->getFuncs().getSize(), 0u);
}

TEST_F(ReferenceActionViewsTest, TheAnimationChoiceListsTheAnimationsAndEveryChoiceIsAStep)
{
    for (char const* name : {"A", "B", "C"})
        object.getAnimationsNewItem()->getName()->set(name);
    NextAnimationChangeAction action(&object);
    auto* view = new NextAnimationChangeActionView(frame, &action, nullptr, true);
    EXPECT_TRUE(hasCaption(view, "animation"));
    EXPECT_EQ(view->getAnimationChoice()->GetId(), 2);
    EXPECT_EQ(choiceEntries(view->getAnimationChoice()), (Strings{"", "A", "B", "C"}));
    EXPECT_EQ(view->getAnimationChoice()->GetSelection(), 0);

    Animation* b = object.getAnimationsItem(1u);
    selectChoice(view->getAnimationChoice(), 2);
    EXPECT_EQ(action.getAnimationReference(), b);
    // The rename is made on the model and is no step of this panel: the undo that follows takes
    // back the choice and not the new name.
    b->getName()->set("Run");
    EXPECT_EQ(choiceEntries(view->getAnimationChoice()), (Strings{"", "A", "Run", "C"}));
    EXPECT_EQ(view->getAnimationChoice()->GetSelection(), 2);
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(action.getAnimationReference(), nullptr);
    EXPECT_EQ(view->getAnimationChoice()->GetSelection(), 0);
    clickTool(view->getToolbar(), 1);
    EXPECT_EQ(view->getAnimationChoice()->GetSelection(), 2);

    auto* none = new NextAnimationChangeActionView(frame, nullptr, nullptr, true);
    EXPECT_TRUE(none->GetChildren().empty());
}

TEST_F(ReferenceActionViewsTest, AnAnimationChoiceCancelledInTheDialogIsTakenBack)
{
    object.getAnimationsNewItem()->getName()->set("A");
    NextAnimationChangeAction action(&object);
    bool const confirmed = inDialog<NextAnimationChangeActionView>(
        &action, [&](wxDialog& dialog, NextAnimationChangeActionView* view) {
            // Nothing is chosen yet, so this Ok is refused, and it accounts for the one message
            // expected at the end.
            pressOk(dialog);
            EXPECT_TRUE(dialog.IsModal());
            selectChoice(view->getAnimationChoice(), 1);
            EXPECT_EQ(action.getAnimationReference(), object.getAnimationsItem(0u));
            clickTool(view->getToolbar(), 0); // the dialog's own Undo takes it back
            EXPECT_EQ(action.getAnimationReference(), nullptr);
            pressCancel(dialog);
        });
    EXPECT_FALSE(confirmed);
    // Still one message after Cancel: leaving that way does not validate, although the reference
    // is empty again.
    EXPECT_EQ(prompts->messageTexts(), (Strings{"<animationReference>::Undefined value is not allowed!"}));
}

} // namespace
