// The object instance starter panel: its object choice, generic parameter
// values key by key and shape rows follow the model, and every change is one
// step that Undo, a dialog's Cancel and a scene-level Undo take back exactly.

#include "editor/instances/ObjectInstanceStarterView.h"
#include "editor/list/ListSection.h"
#include "model/scene/Scene.h"
#include "tests/editor/support/EditorTest.h"
#include "tests/editor/support/Layout.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

using namespace EditorTest;
using namespace Tavik;

namespace {

Strings shapeTexts(ObjectInstanceStarterView* view)
{
    Strings texts;
    for (ExpressionRowBase* row : view->getShapeRows())
        texts.push_back(shown(row->getValueField()->GetLabel()));
    return texts;
}

// The scene's starter list, edited as the scene panel edits it.
using Starters = ModelList<&Scene::objectInstanceStarters>;
TAVIK_CANCEL_EDIT_COMMAND(CancelEditStartersItemCommand, Starters, ObjectInstanceStarter);

class ObjectInstanceStarterViewTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ball = scene.getObjectsNewItem();
        ball->getName()->set("ball");
        ball->getGenericParamsNewItem()->getName()->set("speed");
        ball->getGenericParamsNewItem()->getName()->set("size");
        box = scene.getObjectsNewItem();
        box->getName()->set("box");
        box->getGenericParamsNewItem()->getName()->set("w");
        starter = scene.getObjectInstanceStartersNewItem();
        starter->getName()->set("s1");
    }

    ObjectInstanceStarterView* makeView(UndoManagerBase<ObjectInstanceStarter>* history = nullptr)
    {
        return new ObjectInstanceStarterView(frame, starter, history, true);
    }

    // Speed's setting, asked while ball is the object: it stays while another is.
    GenericParamConfig* speedSetting()
    {
        if (!speed)
            speed = starter->getGenericParamConfigMappingValue(ball->getGenericParamsItem(0));
        return speed;
    }

    // Chooses "ball", toggles speed's "defaultUsed" and chooses "box", in a
    // panel; answers speed's flag as it was before.
    bool chooseToggleChoose(ObjectInstanceStarterView* view)
    {
        selectChoice(view->getObjectChoice(), 1);
        auto* mapping = view->getGenericParamConfigMapping();
        EXPECT_EQ(listRows(mapping->getList()), (Strings{"speed (default: 0)", "size (default: 0)"}));
        selectListRow(mapping->getList(), 0);
        bool const before = speedSetting()->getDefaultUsed()->get();
        setChecked(mapping->getShownValueView()->getDefaultUsedEditor()->getCheckBox(), !before);
        EXPECT_EQ(speedSetting()->getDefaultUsed()->get(), !before);
        selectChoice(view->getObjectChoice(), 2);
        EXPECT_EQ(listRows(mapping->getList()), (Strings{"w (default: 0)"}));
        return before;
    }

    Scene scene;
    Object* ball = nullptr;
    Object* box = nullptr;
    ObjectInstanceStarter* starter = nullptr;
    GenericParamConfig* speed = nullptr;
};

TEST_F(ObjectInstanceStarterViewTest, ANewStarterShowsNoObjectNoKeysAndTheDefaultShapes)
{
    auto* view = makeView();
    wxChoice* choice = view->getObjectChoice();
    EXPECT_EQ(choice->GetId(), 2);
    EXPECT_EQ(choiceEntries(choice), (Strings{"", "ball", "box"}));
    EXPECT_EQ(choice->GetSelection(), 0);
    auto* mapping = view->getGenericParamConfigMapping();
    EXPECT_EQ(mapping->getList()->GetId(), 3);
    EXPECT_EQ(mapping->getList()->GetCount(), 0u);
    EXPECT_EQ(mapping->getShownWindow(), nullptr);
    EXPECT_EQ(shapeTexts(view), (Strings{"0", "0", "1", "1", "0", "1", "1"}));
    int id = 4;
    for (ExpressionRowBase* row : view->getShapeRows()) {
        auto* button = dynamic_cast<wxButton*>(findById(row, id++));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetLabel(), "Edit");
    }
    ASSERT_NE(view->getToolbar(), nullptr);
    EXPECT_EQ(view->getToolbar()->GetToolShortHelp(0), "Undo");
    EXPECT_EQ(view->getToolbar()->GetToolShortHelp(1), "Redo");
    EXPECT_NE(findByLabel(view, "genericParamConfigMapping"), nullptr);
    EXPECT_EQ(view->getNameEditor()->getTextCtrl()->GetValue(), "s1");

    // A starter without a scene has nothing to choose.
    ObjectInstanceStarter alone;
    auto* lonely = new ObjectInstanceStarterView(frame, &alone, nullptr, false);
    EXPECT_EQ(choiceEntries(lonely->getObjectChoice()), Strings{""});
    EXPECT_EQ(lonely->getToolbar(), nullptr);
}

TEST_F(ObjectInstanceStarterViewTest, ChoosingAnObjectRebuildsTheKeysAndEveryChoiceAndValueEditIsOneStep)
{
    auto* view = makeView();
    UndoManagerBase<ObjectInstanceStarter>* history = view->getUndoManager();
    auto* mapping = view->getGenericParamConfigMapping();
    selectChoice(view->getObjectChoice(), 1);
    EXPECT_EQ(starter->getObjectReference(), ball);
    EXPECT_EQ(listRows(mapping->getList()), (Strings{"speed (default: 0)", "size (default: 0)"}));
    EXPECT_EQ(mapping->getList()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(mapping->getShownWindow(), nullptr);
    EXPECT_EQ(history->getNbUndoCommands(), 1u);

    selectListRow(mapping->getList(), 1);
    EXPECT_EQ(mapping->getShownValueView(), mapping->getValueView(1));
    EXPECT_TRUE(mapping->getValueView(1)->IsShown());
    EXPECT_FALSE(mapping->getValueView(0)->IsShown());
    GenericParamConfigView* sizeView = mapping->getShownValueView();
    setChecked(sizeView->getDefaultUsedEditor()->getCheckBox(), false);
    typeText(sizeView->getValueEditor()->getTextCtrl(), "4");
    EXPECT_EQ(history->getNbUndoCommands(), 3u);
    GenericParamConfig* size = starter->getGenericParamConfigMappingValue(ball->getGenericParamsItem(1));
    EXPECT_EQ(size->getValue()->get(), "4");

    // Undo finds the value through its key, whichever key is shown.
    selectListRow(mapping->getList(), 0);
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(size->getValue()->get(), "0");
    EXPECT_EQ(sizeView->getValueEditor()->getTextCtrl()->GetValue(), "0");
    clickTool(view->getToolbar(), 1);
    EXPECT_EQ(size->getValue()->get(), "4");

    // The empty entry is a step too, and leaves no keys.
    selectChoice(view->getObjectChoice(), 0);
    EXPECT_EQ(starter->getObjectReference(), nullptr);
    EXPECT_EQ(mapping->getList()->GetCount(), 0u);
    EXPECT_EQ(mapping->getShownWindow(), nullptr);
    EXPECT_EQ(history->getNbUndoCommands(), 4u);
    EXPECT_EQ(history->getNbRedoCommands(), 0u);

    // Choosing what is chosen records nothing.
    selectChoice(view->getObjectChoice(), 0);
    EXPECT_EQ(history->getNbUndoCommands(), 4u);
    EXPECT_TRUE(prompts->asked.empty());
}

// Every choice being a step, each key is current again when its value step
// runs: nothing is refused and the starter comes back exactly.
TEST_F(ObjectInstanceStarterViewTest, UndoingAChoiceAValueEditAndAnotherChoiceBringsTheStarterBack)
{
    auto* view = makeView();
    bool const before = chooseToggleChoose(view);
    for (int i = 0; i < 3; ++i)
        clickTool(view->getToolbar(), 0);
    EXPECT_TRUE(prompts->asked.empty());
    EXPECT_EQ(starter->getObjectReference(), nullptr);
    EXPECT_EQ(speedSetting()->getDefaultUsed()->get(), before);
    EXPECT_EQ(view->getObjectChoice()->GetSelection(), 0);
    EXPECT_EQ(view->getUndoManager()->getNbUndoCommands(), 0u);

    for (int i = 0; i < 3; ++i)
        clickTool(view->getToolbar(), 1);
    EXPECT_TRUE(prompts->asked.empty());
    EXPECT_EQ(starter->getObjectReference(), box);
    EXPECT_EQ(speedSetting()->getDefaultUsed()->get(), !before);
    EXPECT_EQ(listRows(view->getGenericParamConfigMapping()->getList()), Strings{"w (default: 0)"});
}

// Changed behind the panel's back, the object makes a recorded key foreign:
// the refused step is shown and both histories stay as they were.
TEST_F(ObjectInstanceStarterViewTest, AStepTheModelRefusesIsShownAndLeavesBothHistories)
{
    auto* view = makeView();
    selectChoice(view->getObjectChoice(), 1);
    auto* mapping = view->getGenericParamConfigMapping();
    selectListRow(mapping->getList(), 0);
    bool const before = speedSetting()->getDefaultUsed()->get();
    setChecked(mapping->getShownValueView()->getDefaultUsedEditor()->getCheckBox(), !before);
    starter->setObjectReference(box);
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(prompts->messageTexts(), Strings{"Invalid 'genericParamConfigMapping' key!"});
    EXPECT_EQ(view->getUndoManager()->getNbUndoCommands(), 2u);
    EXPECT_EQ(view->getUndoManager()->getNbRedoCommands(), 0u);
    starter->setObjectReference(ball);
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(speedSetting()->getDefaultUsed()->get(), before);

    // Redo alike.
    starter->setObjectReference(box);
    clickTool(view->getToolbar(), 1);
    EXPECT_EQ(prompts->messageTexts(), (Strings{"Invalid 'genericParamConfigMapping' key!",
                                                "Invalid 'genericParamConfigMapping' key!"}));
    EXPECT_EQ(view->getUndoManager()->getNbUndoCommands(), 1u);
    EXPECT_EQ(view->getUndoManager()->getNbRedoCommands(), 1u);
    starter->setObjectReference(ball);
    clickTool(view->getToolbar(), 1);
    EXPECT_EQ(speedSetting()->getDefaultUsed()->get(), !before);
}

// The scene list's Edit dialog, as the scene panel runs it: its Cancel, or
// its Ok and then a scene-level Undo, bring the starter back exactly.
TEST_F(ObjectInstanceStarterViewTest, TheEditDialogIsTakenBackByItsCancelOrBySceneUndo)
{
    UndoManager<Scene> sceneHistory(-1);
    auto* section = new ListSection<Starters>(frame, &scene, &sceneHistory);
    section->offer<CancelEditStartersItemCommand>(&Scene::getObjectInstanceStartersNewItem);
    section->fill();
    frame->Layout();
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "Ok, then the scene's Undo" : "Cancel");
        bool before = true;
        expectDialog([&](wxDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Edit <objectInstanceStarters> item");
            auto* view = findOf<ObjectInstanceStarterView>(&dialog);
            ASSERT_NE(view, nullptr);
            before = chooseToggleChoose(view);
            if (confirm)
                pressOk(dialog);
            else
                pressCancel(dialog);
        });
        clickButton(findByLabel(section, "Edit"));
        ASSERT_EQ(sceneHistory.getNbUndoCommands(), confirm ? 1u : 0u);
        if (confirm) {
            EXPECT_EQ(starter->getObjectReference(), box);
            ASSERT_NO_THROW(sceneHistory.undo(&scene));
        }
        EXPECT_EQ(starter->getObjectReference(), nullptr);
        EXPECT_EQ(speedSetting()->getDefaultUsed()->get(), before);
        if (confirm) {
            ASSERT_NO_THROW(sceneHistory.redo(&scene));
            EXPECT_EQ(starter->getObjectReference(), box);
            EXPECT_EQ(speedSetting()->getDefaultUsed()->get(), !before);
        }
    }
    EXPECT_EQ(dialogTitles().size(), 2u);
    EXPECT_TRUE(prompts->asked.empty());
}

// The scene list's New dialog, as a user fills it: the keys come with the
// object chosen in it, and the dialog grows to show the chosen key's value
// beside the keys whole, as the Edit dialog made with them does.
TEST_F(ObjectInstanceStarterViewTest, TheNewDialogGrowsToShowTheKeysOfTheObjectChosenInIt)
{
    ball->getGenericParamsItem(0)->getDefaultValue()->set("5");
    UndoManager<Scene> sceneHistory(-1);
    auto* section = new ListSection<Starters>(frame, &scene, &sceneHistory);
    section->offer<CancelEditStartersItemCommand>(&Scene::getObjectInstanceStartersNewItem);
    section->fill();
    frame->Layout();
    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "New <ObjectInstanceStarter> item");
        auto* view = findOf<ObjectInstanceStarterView>(&dialog);
        ASSERT_NE(view, nullptr);
        selectChoice(view->getObjectChoice(), 1);
        wxListBox* keys = view->getGenericParamConfigMapping()->getList();
        selectListRow(keys, 0);
        EXPECT_EQ(listRows(keys), (Strings{"speed (default: 5)", "size (default: 0)"}));
        // GTK places the rows once the dialog has taken its new size.
        runUntil([&] { return listRowsShown(keys) <= keys->GetSize().x; }, 5000);
        EXPECT_GE(listRowsShown(keys), listRowsNeed(keys));
        EXPECT_EQ(undersizedControls(&dialog), Strings{});
        pressCancel(dialog);
    });
    clickButton(findByLabel(section, "New"));
    EXPECT_EQ(dialogTitles().size(), 1u);
}

TEST_F(ObjectInstanceStarterViewTest, AShapeDialogIsOneStepOrNothing)
{
    auto* view = makeView();
    UndoManagerBase<ObjectInstanceStarter>* history = view->getUndoManager();
    ExpressionRowBase* rotation = view->getShapeRows()[4];
    wxWindow* edit = findById(rotation, 8);

    // Three changes and Ok: one step; the row followed every change.
    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Edit <shapeRotation>");
        auto* editor = findOf<VarExprView>(&dialog);
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor->getToolbar(), nullptr);
        typeText(editor->getTextCtrl(), "1");
        typeText(editor->getTextCtrl(), "12");
        typeText(editor->getTextCtrl(), "pi\n/2");
        EXPECT_EQ(shown(rotation->getValueField()->GetLabel()), "pi /2");
        EXPECT_EQ(shown(rotation->getValueField()->GetToolTipText()), "pi /2");
        clickTool(editor->getToolbar(), 0); // the dialog's own Undo: "12"
        pressOk(dialog);
    });
    clickButton(edit);
    EXPECT_EQ(starter->getShapeRotation()->get(), "12");
    EXPECT_EQ(history->getNbUndoCommands(), 1u);
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(starter->getShapeRotation()->get(), "0");
    EXPECT_EQ(shown(rotation->getValueField()->GetLabel()), "0");
    clickTool(view->getToolbar(), 1);
    EXPECT_EQ(starter->getShapeRotation()->get(), "12");

    // Cancel, and Ok without a change, record nothing and keep the redo list.
    clickTool(view->getToolbar(), 0);
    expectDialog([&](wxDialog& dialog) {
        typeText(findOf<VarExprView>(&dialog)->getTextCtrl(), "5");
        pressCancel(dialog);
    });
    clickButton(edit);
    expectDialog([&](wxDialog& dialog) { pressOk(dialog); });
    clickButton(edit);
    expectDialog([&](wxDialog& dialog) {
        VarExprView* editor = findOf<VarExprView>(&dialog);
        typeText(editor->getTextCtrl(), "7");
        clickTool(editor->getToolbar(), 0);
        pressOk(dialog);
    });
    clickButton(edit);
    EXPECT_EQ(starter->getShapeRotation()->get(), "0");
    EXPECT_EQ(history->getNbUndoCommands(), 0u);
    EXPECT_EQ(history->getNbRedoCommands(), 1u);

    // A blank or scoped expression is refused with the check's message.
    expectDialog([&](wxDialog& dialog) {
        VarExprView* editor = findOf<VarExprView>(&dialog);
        typeText(editor->getTextCtrl(), "  ");
        pressOk(dialog);
        EXPECT_TRUE(dialog.IsShown());
        typeText(editor->getTextCtrl(), "speed");
        pressOk(dialog);
        EXPECT_TRUE(dialog.IsShown());
        pressCancel(dialog);
    });
    clickButton(edit);
    Strings const messages = prompts->messageTexts();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Empty value forbidden!");
    EXPECT_NE(messages[1].find("speed"), std::string::npos) << messages[1];
    EXPECT_EQ(starter->getShapeRotation()->get(), "0");
    EXPECT_EQ(history->getNbRedoCommands(), 1u);
}

TEST_F(ObjectInstanceStarterViewTest, TheNameIsEditedInPlaceAndEachChangeIsAStep)
{
    auto* view = makeView();
    typeText(view->getNameEditor()->getTextCtrl(), "b");
    typeText(view->getNameEditor()->getTextCtrl(), "b1");
    EXPECT_EQ(starter->getName()->get(), "b1");
    EXPECT_EQ(view->getUndoManager()->getNbUndoCommands(), 2u);
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(starter->getName()->get(), "b");
    EXPECT_EQ(view->getNameEditor()->getTextCtrl()->GetValue(), "b");
}

TEST_F(ObjectInstanceStarterViewTest, TheKeysFollowTheObjectsGenericParameters)
{
    starter->setObjectReference(ball);
    auto* view = makeView();
    auto* mapping = view->getGenericParamConfigMapping();
    wxListBox* keys = mapping->getList();
    // Built with keys, the first one is selected and shown; the others wait hidden.
    EXPECT_EQ(view->getObjectChoice()->GetSelection(), 1);
    EXPECT_EQ(keys->GetSelection(), 0);
    EXPECT_EQ(mapping->getShownValueView(), mapping->getValueView(0));
    EXPECT_FALSE(mapping->getValueView(1)->IsShown());

    GenericParam* speed = ball->getGenericParamsItem(0);
    speed->getDefaultValue()->set("2");
    ball->getGenericParamsNewItem(1)->getName()->set("mass");
    EXPECT_EQ(listRows(keys), (Strings{"speed (default: 2)", "mass (default: 0)", "size (default: 0)"}));
    EXPECT_EQ(keys->GetSelection(), 0);

    // A moved key keeps its view, shown and selected.
    GenericParamConfigView* speedView = mapping->getValueView(0);
    ball->moveGenericParamsItem(0, 2);
    EXPECT_EQ(listRows(keys), (Strings{"mass (default: 0)", "size (default: 0)", "speed (default: 2)"}));
    EXPECT_EQ(keys->GetSelection(), 2);
    EXPECT_EQ(mapping->getValueView(2), speedView);
    EXPECT_EQ(mapping->getShownValueView(), speedView);
    EXPECT_TRUE(speedView->IsShown());

    // Removing another key leaves the shown one; removing the shown one empties the pane.
    ball->removeGenericParamsItem(0);
    EXPECT_EQ(mapping->getShownValueView(), speedView);
    EXPECT_EQ(keys->GetSelection(), 1);
    ball->removeGenericParamsItem(1);
    EXPECT_EQ(listRows(keys), Strings{"size (default: 0)"});
    EXPECT_EQ(keys->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(mapping->getShownWindow(), nullptr);

    // Renaming or removing an object rewrites the choice in place.
    box->getName()->set("crate");
    EXPECT_EQ(choiceEntries(view->getObjectChoice()), (Strings{"", "ball", "crate"}));
    EXPECT_EQ(view->getObjectChoice()->GetSelection(), 1);
    scene.removeObjectsItem(1);
    EXPECT_EQ(choiceEntries(view->getObjectChoice()), (Strings{"", "ball"}));
}

} // namespace
