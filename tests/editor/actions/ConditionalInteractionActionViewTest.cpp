// The interaction twin of the conditional action panel: its own kinds and
// prompt, and a condition scope with the interaction's names and "colliding".

#include "editor/actions/ActionEditors.h"
#include "model/interaction/Interaction.h"
#include "model/interaction/PropertyPort.h"
#include "model/interaction/TemporaryVar.h"
#include "model/scene/SceneFile.h"
#include "tests/editor/actions/NestedDialogs.h"
#include "tests/editor/support/EditorTest.h"
#include "tests/model/DeepActions.h"

#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

using namespace EditorTest;
using namespace Tavik;

namespace {

class ConditionalInteractionActionViewTest : public GuiTest
{
};

TEST_F(ConditionalInteractionActionViewTest, OffersTheInteractionKindsAndScope)
{
    Interaction interaction;
    interaction.getTemporaryVarsNewItem()->getName()->set("t");
    interaction.getPropertyPortsNewItem()->getName()->set("mass");
    ConditionalInteractionAction action(&interaction);
    action.getElseActionsNewConditionalInteractionActionItem()->getCondition()->set("t > 1");
    auto* view = new ConditionalInteractionActionView(frame, &action, nullptr, true);
    wxListBox* elseRows = view->getElseActionsSection()->getList();
    EXPECT_EQ(shown(elseRows->GetString(0)), "if(t > 1) ...");
    EXPECT_EQ(elseRows->GetSelection(), 0);

    wxArrayString const ids = view->getConditionEditor()->idEntries();
    Strings entries;
    for (wxString const& id : ids)
        entries.push_back(shown(id));
    EXPECT_EQ(entries, (Strings{"shapeX", "shapeY", "t", "each.mass", "other.mass", "colliding( , )"}));

    // New at the end of ifActions: the variable-change kind, confirmed with a variable.
    prompts->answerChoice(1);
    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(shown(dialog.GetTitle()), "New <VarChangeInteractionAction> item");
        auto* varView = findOf<VarChangeInteractionActionView>(&dialog);
        ASSERT_NE(varView, nullptr);
        pressOk(dialog); // no variable yet
        EXPECT_TRUE(dialog.IsModal());
        selectChoice(varView->getVarChoice(), 1);
        typeText(varView->getValueEditor()->getTextCtrl(), "colliding(1, 2)");
        pressOk(dialog);
    });
    wxWindow* ifs = view->getIfActionsSection();
    clickButton(findByLabel(ifs, "New"));
    ASSERT_EQ(prompts->asked.size(), 2u);
    EXPECT_EQ(prompts->asked[0].text, "InteractionAction type:");
    EXPECT_EQ(prompts->asked[0].caption, "Message");
    EXPECT_EQ(prompts->asked[0].choices,
              (Strings{"ConditionalInteractionAction", "VarChangeInteractionAction"}));
    EXPECT_EQ(prompts->asked[1].text, "<varReference>::Undefined value is not allowed!");
    EXPECT_EQ(shown(view->getIfActionsSection()->getList()->GetString(0)), "t = colliding(1, 2)");
    EXPECT_EQ(view->getUndoManager()->getNbUndoCommands(), 1u);

    // Editing the nested conditional: its condition editor has the same scope.
    selectListRow(elseRows, 0);
    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(shown(dialog.GetTitle()), "Edit <elseActions> item");
        auto* inner = findOf<ConditionalInteractionActionView>(&dialog);
        ASSERT_NE(inner, nullptr);
        EXPECT_NE(inner->getConditionEditor()->idEntries().Index("colliding( , )"), wxNOT_FOUND);
        typeText(inner->getConditionEditor()->getTextCtrl(), "colliding(t, 0)");
        EXPECT_EQ(shown(elseRows->GetString(0)), "if(colliding(t, 0)) ...");
        pressOk(dialog);
    });
    clickButton(findByLabel(view->getElseActionsSection(), "Edit"));
    EXPECT_EQ(view->getUndoManager()->getNbUndoCommands(), 2u);
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(shown(elseRows->GetString(0)), "if(t > 1) ...");
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(action.getIfActionsCount(), 0u);
}

// Down a tree of conditional interaction actions to the limit, one real
// dialog inside another: New makes one at the limit and refuses one past it.
TEST_F(ConditionalInteractionActionViewTest, NewPastTheNestingLimitIsRefusedAndSaysWhy)
{
    Interaction deep;
    TavikTest::nestConditionalInteractionActions(deep, maxActionNesting);
    auto* top = dynamic_cast<ConditionalInteractionAction*>(deep.getInteractionActionsItem(0));
    ASSERT_NE(top, nullptr);
    auto* topView = new ConditionalInteractionActionView(frame, top, nullptr, true);
    std::string const before = writeInteractionText(deep);
    EXPECT_EQ(newAtTheLimitIsRefused(topView, *prompts), maxActionNesting);
    EXPECT_EQ(writeInteractionText(deep), before);
    delete topView; // before the tree it borrows
}

} // namespace
