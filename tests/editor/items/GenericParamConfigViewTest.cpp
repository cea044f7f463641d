// The generic parameter setting: the value can be edited exactly while the
// default is not used, through clicks, Undo, Redo and copies alike.

#include "editor/items/GenericParamConfigView.h"
#include "tests/editor/support/EditorTest.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

using namespace EditorTest;
using namespace Tavik;

namespace {

// Runs the panel of a GenericParamConfig in a test frame and checks the value field against the
// default flag. The tests change the setting through the widgets, the toolbar or the model itself,
// then compare three things: what the panel shows, what the model holds and how many steps the
// history counts. Toolbar tool 0 is Undo and tool 1 is Redo.
class GenericParamConfigViewTest : public GuiTest
{
protected:
    GenericParamConfig setting;
};

TEST_F(GenericParamConfigViewTest, TheValueIsEnabledExactlyWhileTheDefaultIsNotUsed)
{
    // With no history passed in, the panel supplies its own, which getUndoManager() returns.
    auto* view = new GenericParamConfigView(frame, &setting, nullptr, true);
    UndoManagerBase<GenericParamConfig>* history = view->getUndoManager();
    EXPECT_FALSE(view->getValueField()->IsEnabled());
    EXPECT_TRUE(view->getDefaultUsedEditor()->IsEnabled());

    setChecked(view->getDefaultUsedEditor()->getCheckBox(), false);
    EXPECT_FALSE(setting.getDefaultUsed()->get());
    EXPECT_TRUE(view->getValueField()->IsEnabled());
    typeText(view->getValueEditor()->getTextCtrl(), "3");
    setChecked(view->getDefaultUsedEditor()->getCheckBox(), true);
    EXPECT_FALSE(view->getValueField()->IsEnabled());
    EXPECT_EQ(setting.getValue()->get(), "3");
    // The three steps are flag off, text "3" and flag on. Enabling or disabling the field adds
    // none.
    EXPECT_EQ(history->getNbUndoCommands(), 3u);

    clickTool(view->getToolbar(), 0);
    EXPECT_TRUE(view->getValueField()->IsEnabled());
    EXPECT_FALSE(view->getDefaultUsedEditor()->getCheckBox()->GetValue());
    // The second Undo reaches the text step and brings back "0"; the third one takes back the
    // first click.
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(setting.getValue()->get(), "0");
    clickTool(view->getToolbar(), 0);
    EXPECT_FALSE(view->getValueField()->IsEnabled());
    EXPECT_TRUE(view->getDefaultUsedEditor()->getCheckBox()->GetValue());
    clickTool(view->getToolbar(), 1);
    EXPECT_TRUE(view->getValueField()->IsEnabled());
    clickTool(view->getToolbar(), 1);
    clickTool(view->getToolbar(), 1);
    EXPECT_FALSE(view->getValueField()->IsEnabled());
    EXPECT_EQ(history->getNbRedoCommands(), 0u);
}

TEST_F(GenericParamConfigViewTest, ACopyRebuildsBothEditorsAndTheCheckCoversADisabledValue)
{
    UndoManager<GenericParamConfig> history(-1);
    auto* view = new GenericParamConfigView(frame, &setting, &history, false);
    EXPECT_EQ(view->getToolbar(), nullptr);
    BooleanView* const flagEditor = view->getDefaultUsedEditor();
    VarExprView* const valueEditor = view->getValueEditor();

    GenericParamConfig other;
    other.getDefaultUsed()->set(false);
    other.getValue()->set("");
    // Assignment makes the panel build new editors, so the old pointers are only compared by
    // address afterwards and the live editors are fetched again.
    setting = other;
    EXPECT_NE(view->getDefaultUsedEditor(), flagEditor);
    EXPECT_NE(view->getValueEditor(), valueEditor);
    EXPECT_EQ(view->getValueEditor()->getTextCtrl()->GetValue(), "");
    EXPECT_TRUE(view->getValueField()->IsEnabled());

    setChecked(view->getDefaultUsedEditor()->getCheckBox(), true);
    EXPECT_FALSE(view->getValueField()->IsEnabled());
    // The check reads the model and ignores whether the field is enabled, so the empty text is
    // refused even with the default in use.
    EXPECT_FALSE(GenericParamConfigViewValidator(&setting).Validate(frame));
    EXPECT_EQ(prompts->messageTexts(), std::vector<std::string>{"<value>::Empty value forbidden!"});
    // Only the click counts as a step; the assignment recorded nothing.
    EXPECT_EQ(history.getNbUndoCommands(), 1u);

    // Events of the members themselves, or relayed by others, change nothing.
    setting.getDefaultUsed()->notify(Event("defaultUsed_changed", -1, -1));
    setting.getValue()->notify(Event("value_reconstructed", -1, -1));
    EXPECT_FALSE(view->getValueField()->IsEnabled());
    EXPECT_NE(view->getValueEditor(), nullptr);
}

} // namespace
