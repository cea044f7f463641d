// The system panel and the registration of an object instance in the system:
// the list editor's six actions are one step each, and the registration's
// values are checked against the system's input names.

#include "editor/instances/SystemView.h"
#include "editor/list/ItemDialog.h"
#include "editor/list/MemberDialog.h"
#include "model/interaction/InfluencePort.h"
#include "model/object/Object.h"
#include "model/scene/Scene.h"
#include "model/scene/SystemInputNames.h"
#include "tests/editor/instances/RegistrationTest.h"
#include "tests/editor/support/EditorTest.h"
#include "tests/editor/support/ListPanelTest.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

using namespace EditorTest;
using namespace Tavik;

namespace {

// Drives the system panel, the registration panel and the scene's system dialog through scripted
// clicks, choices and typed text, then reads back rows, model values and undo counts. A dialog is
// modal, so its script goes to expectDialog before the click or run() that opens it, and a
// prompt's answer is set before the button that asks. The fixture adds to its base a pointer to
// the system the scene holds; the tests change that one system through panels, dialogs or the
// model itself, and compare the views with it.
class SystemViewTest : public RegistrationTest
{
protected:
    void SetUp() override
    {
        RegistrationTest::SetUp();
        system = scene.getSystem();
    }

    // Looks up the registration by index, then its value by the ball's first influence port as the
    // key. The index must exist at the time of the call: once a row is deleted, the remaining
    // registration is read at 0.
    VarExpr* valueOf(unsigned int registration)
    {
        return system->getObjectInSystemRegistrationsItem(registration)
            ->getObjectInfluencePortValueMappingValue(ball->getInfluencePortsItem(0));
    }

    System* system = nullptr;
};

TEST_F(SystemViewTest, TheListEditorsSixActionsAreOneStepEach)
{
    auto* view = new SystemView(frame, system, nullptr, true);
    UndoManagerBase<System>* history = view->getUndoManager();
    ASSERT_NE(view->getToolbar(), nullptr);
    // The clickTool calls further down pass these ids: 0 takes a step back, 1 takes it again.
    EXPECT_EQ(view->getToolbar()->GetToolShortHelp(0), "Undo");
    EXPECT_EQ(view->getToolbar()->GetToolShortHelp(1), "Redo");
    ListSectionBase* section = view->getObjectInSystemRegistrations();
    expectTitledWithItsButtons(section, "objectInSystemRegistrations");
    wxListBox* rows = section->getList();

    // New: refused without a starter, then a value out of the system's names.
    expectDialog([&](wxDialog& dialog) {
        // A New dialog is titled with the item's type, an Edit dialog with the name of the list.
        EXPECT_EQ(dialog.GetTitle(), "New <ObjectInSystemRegistration> item");
        auto* registrationView = findOf<ObjectInSystemRegistrationView>(&dialog);
        ASSERT_NE(registrationView, nullptr);
        EXPECT_NE(findByLabel(registrationView, "Object <- System"), nullptr);
        registerS1(dialog, registrationView, "keyLEFTDown-speed", "keyLEFTDown-keyRIGHTDown",
                   [](VarExprView* value) {
                       auto* scope = dynamic_cast<VarExprViewValidator*>(value->GetValidator());
                       ASSERT_NE(scope, nullptr);
                       // The literal pins the size of the name list, and the next line ties the
                       // editor's scope to that list. A name added to the system's inputs
                       // therefore needs this number changed too.
                       EXPECT_EQ(scope->getNames().getSize(), 416u);
                       EXPECT_EQ(scope->getNames().getSize(), systemInputNames().getSize());
                   });
    });
    clickListButton(section, newButton);
    expectRefusedNoStarterThenIp();
    EXPECT_EQ(listRows(rows), Strings{"instance s1(ball)"});
    EXPECT_EQ(history->getNbUndoCommands(), 1u);

    // Clone, Down, Up, Edit and Delete; Cancel and No record nothing.
    clickListButton(section, cloneButton);
    // The copy goes below its source and is selected. Up then carries it to row 0 and Down back to
    // row 1, so from here on row 1 is the clone and row 0 the original.
    EXPECT_EQ(rows->GetSelection(), 1);
    clickListButton(section, downButton); // Down on the last row: nothing
    clickListButton(section, upButton);
    EXPECT_EQ(rows->GetSelection(), 0);
    clickListButton(section, downButton);
    EXPECT_EQ(rows->GetSelection(), 1);
    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Edit <objectInSystemRegistrations> item");
        auto* registrationView = findOf<ObjectInSystemRegistrationView>(&dialog);
        selectChoice(registrationView->getStarterChoice(), 2);
        pressCancel(dialog);
    });
    clickListButton(section, editButton);
    expectDialog([&](wxDialog& dialog) {
        auto* registrationView = findOf<ObjectInSystemRegistrationView>(&dialog);
        selectListRow(registrationView->getObjectInfluencePortValueMapping()->getList(), 0);
        typeText(registrationView->getObjectInfluencePortValueMapping()->getShownValueView()->getTextCtrl(),
                 "mousePointerX");
        pressOk(dialog);
    });
    clickListButton(section, editButton);
    // The cancelled choice left no trace, and the confirmed edit reached the clone alone.
    EXPECT_EQ(valueOf(1)->get(), "mousePointerX");
    prompts->answerMessage(wxNO);
    clickListButton(section, deleteButton);
    prompts->answerMessage(wxYES);
    // Deletes the original, so the row that stays is the edited clone, now at index 0.
    selectListRow(rows, 0);
    clickListButton(section, deleteButton);
    EXPECT_EQ(listRows(rows), Strings{"instance s1(ball)"});
    EXPECT_EQ(valueOf(0)->get(), "mousePointerX");
    // New, Clone, Up, Down, the confirmed Edit and the confirmed Delete make six. Down on the last
    // row, the cancelled Edit and the refused Delete add none.
    EXPECT_EQ(history->getNbUndoCommands(), 6u);

    for (int i = 0; i < 6; ++i)
        clickTool(view->getToolbar(), 0);
    EXPECT_EQ(rows->GetCount(), 0u);
    for (int i = 0; i < 6; ++i)
        clickTool(view->getToolbar(), 1);
    EXPECT_EQ(listRows(rows), Strings{"instance s1(ball)"});
    EXPECT_EQ(valueOf(0)->get(), "mousePointerX");
    // Two steps back undo Delete and then Edit: both registrations stand again, each with the
    // value typed in the New dialog.
    clickTool(view->getToolbar(), 0);
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(valueOf(0)->get(), "keyLEFTDown-keyRIGHTDown");
    EXPECT_EQ(valueOf(1)->get(), "keyLEFTDown-keyRIGHTDown");
    EXPECT_EQ(prompts->messageTexts().size(), 4u); // the two refusals and the two questions
}

TEST_F(SystemViewTest, TheSystemsCheckNamesTheRegistrationAtFault)
{
    // Added straight to the model, so the registration has no starter, a state the New dialog
    // would not accept.
    system->getObjectInSystemRegistrationsNewItem();
    expectDialog([&](wxDialog& dialog) {
        auto* view = findOf<SystemView>(&dialog);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(listRows(view->getObjectInSystemRegistrations()->getList()), Strings{"instance of <None>"});
        // Ok is refused and leaves the dialog open, so the script has to end it with Cancel, or
        // run() would not return.
        pressOk(dialog);
        EXPECT_TRUE(dialog.IsShown());
        pressCancel(dialog);
    });
    ItemDialog<System> dialog(frame, "Edit <system>", system);
    EXPECT_FALSE(dialog.run());
    // The message is a path to the fault: the list and the index in it, then the member of that
    // registration, then the reason.
    EXPECT_EQ(
        prompts->messageTexts(),
        Strings{"<objectInSystemRegistrations>[0]::<objectInstanceStarterReference>::Undefined value is not "
                "allowed!"});
}

TEST_F(SystemViewTest, TheStarterChoiceIsAStepAndAnotherStarterRebuildsTheKeys)
{
    ObjectInSystemRegistration* registration = system->getObjectInSystemRegistrationsNewItem();
    auto* view = new ObjectInSystemRegistrationView(frame, registration, nullptr, true);
    auto* influences = view->getObjectInfluencePortValueMapping();
    // The window ids go on from the two tools, 0 and 1.
    EXPECT_EQ(view->getStarterChoice()->GetId(), 2);
    EXPECT_EQ(influences->getList()->GetId(), 3);
    selectChoice(view->getStarterChoice(), 1);
    EXPECT_EQ(listRows(influences->getList()), Strings{"ip"});
    selectListRow(influences->getList(), 0);
    typeText(influences->getShownValueView()->getTextCtrl(), "mousePointerY");
    // The second starter offers no influence port, so the "ip" row goes, and the typed value with
    // it. The history now holds the first choice, the typed value and this choice.
    selectChoice(view->getStarterChoice(), 2);
    EXPECT_EQ(influences->getList()->GetCount(), 0u);
    EXPECT_EQ(view->getUndoManager()->getNbUndoCommands(), 3u);
    for (int i = 0; i < 3; ++i)
        clickTool(view->getToolbar(), 0);
    EXPECT_TRUE(prompts->asked.empty());
    EXPECT_EQ(registration->getObjectInstanceStarterReference(), nullptr);
    // Choosing s1 afresh builds the key again with the default "0"; the "mousePointerY" typed
    // earlier is not remembered.
    registration->setObjectInstanceStarterReference(s1);
    EXPECT_EQ(registration->getObjectInfluencePortValueMappingValue(ball->getInfluencePortsItem(0))->get(),
              "0");
}

// The scene's "Edit <system>" dialog as the scene panel runs it: the whole
// dialog, a nested registration dialog among its steps, is one scene step.
struct SceneSystem : MemberOf<Scene, System>
{
    // Shows up in the dialog's title as "Edit <system>".
    static constexpr char const* name = "system";
    static System* of(Scene* scene) { return scene->getSystem(); }
};

TEST_F(SystemViewTest, TheSystemDialogOfTheSceneIsOneStep)
{
    UndoManager<Scene> sceneHistory(-1);
    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Edit <system>");
        auto* view = findOf<SystemView>(&dialog);
        ASSERT_NE(view, nullptr);
        // Set up inside the outer dialog's script, because the nested dialog opens only while that
        // one runs, at the click on New.
        expectDialog([&](wxDialog& nested) {
            selectChoice(findOf<ObjectInSystemRegistrationView>(&nested)->getStarterChoice(), 1);
            pressOk(nested);
        });
        clickListButton(view->getObjectInSystemRegistrations(), newButton);
        clickListButton(view->getObjectInSystemRegistrations(), cloneButton);
        pressOk(dialog);
    });
    editMemberInDialog<SceneSystem>(frame, &scene, &sceneHistory);
    EXPECT_EQ(system->getObjectInSystemRegistrationsCount(), 2u);
    ASSERT_EQ(sceneHistory.getNbUndoCommands(), 1u);
    EXPECT_NE(dynamic_cast<CancelEditMemberCommand<SceneSystem>*>(sceneHistory.getUndoCommand(0)), nullptr);
    // One undo takes away both the new registration and its clone, and one redo brings both back
    // with their starter.
    sceneHistory.undo(&scene);
    EXPECT_EQ(system->getObjectInSystemRegistrationsCount(), 0u);
    sceneHistory.redo(&scene);
    ASSERT_EQ(system->getObjectInSystemRegistrationsCount(), 2u);
    EXPECT_EQ(system->getObjectInSystemRegistrationsItem(1)->getObjectInstanceStarterReference(), s1);
    EXPECT_TRUE(prompts->asked.empty());
}

} // namespace
