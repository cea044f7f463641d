// The scene panel: its controls, how it follows the scene, the dialogs of
// the scene's values and of its system, and Undo and Redo over them.

#include "tests/editor/diagram/DiagramTestSupport.h"
#include "tests/editor/scene/SceneTestSupport.h"

#include "editor/diagram/InteractionInstanceStarterShape.h"
#include "editor/diagram/ObjectInstanceStarterShape.h"
#include "editor/diagram/SceneDiagramView.h"
#include "editor/instances/InteractionInstanceStarterView.h"
#include "editor/instances/ObjectInInteractionRegistrationView.h"
#include "editor/items/NameStringView.h"
#include "editor/items/VarExprView.h"
#include "model/interaction/Interaction.h"
#include "model/object/Object.h"
#include "model/scene/InteractionInstanceStarter.h"
#include "model/scene/ObjectInInteractionRegistration.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/System.h"

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <functional>

using namespace EditorTest;
using namespace SceneTest;
using Tavik::ListSectionBase;
using Tavik::SceneView;

namespace {

using Texts = std::vector<std::string>;

// Covers the starting state: the fixture's scene is default-constructed and nothing is added to
// it, so each value and empty list checked here comes from the model's own defaults.
TEST_F(SceneViewTest, AnEmptySceneShowsItsDefaultsTenToolsTwoPagesAndFourLists)
{
    makeView();
    wxToolBar* tools = view->getToolbar();
    ASSERT_NE(tools, nullptr);
    Texts words;
    // The help words are gathered in id order, so the comparison after the loop ties each id to
    // its tool: id 0 must be "Undo" and id 6 must be "Check". Moving a tool to another id fails
    // here even if the toolbar looks the same.
    for (int id = 0; id < 10; ++id) {
        wxToolBarToolBase* tool = tools->FindById(id);
        ASSERT_NE(tool, nullptr) << id;
        words.push_back(shown(tool->GetShortHelp()));
        EXPECT_EQ(tool->GetLongHelp(), tool->GetShortHelp());
    }
    EXPECT_EQ(words, (Texts{"Undo", "Redo", "New", "Open", "Save", "SaveAs", "Check", "Run", "Debug",
                            "Distribute"}));
    frame->Layout();
    EXPECT_GE(tools->GetSize().y, tools->GetBestSize().y); // the tools are seen, not cut to a strip

    EXPECT_EQ(label(view->getFramesPerSecondText()), "24");
    EXPECT_EQ(label(view->getWidthText()), "1000");
    EXPECT_EQ(label(view->getHeightText()), "1000");
    EXPECT_EQ(label(view->getXText()), "0");
    EXPECT_EQ(label(view->getYText()), "0");
    EXPECT_EQ(label(view->getSystemText()), "...");
    EXPECT_EQ(shown(view->getSystemText()->GetToolTipText()), "...");
    for (char const* row : {"frames/s", "width", "height", "moveX", "moveY", "system", "Scene canvas"})
        EXPECT_NE(findByLabel(view, row), nullptr) << row;
    // Ids 10 to 14 open the dialogs of frame rate, width, height, x and y, the same ids that
    // valueRows() lists; 39 opens the system's dialog.
    for (int id : {10, 11, 12, 13, 14, 39})
        EXPECT_EQ(shown(findById(view, id)->GetLabel()), "Edit") << id;

    auto* notebook = findOf<wxAuiNotebook>(view);
    ASSERT_NE(notebook, nullptr);
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_EQ(notebook->GetPageText(0), "Data");
    EXPECT_EQ(notebook->GetPageText(1), "Instances");

    Texts groups;
    // The comparison that follows covers order as well as wording, so moving a group within the
    // panel changes the expected list.
    for (wxStaticBox* box : allOf<wxStaticBox>(view))
        groups.push_back(shown(box->GetLabel()));
    EXPECT_EQ(groups, (Texts{"objects", "interactions", "objectInstanceStarters",
                             "interactionInstanceStarters", "camera"}));
    // Each list's buttons stand as New, Edit, Clone, Delete, Up, Down.
    for (char const* member :
         {"objects", "interactions", "objectInstanceStarters", "interactionInstanceStarters"}) {
        Texts words;
        // The search starts at the section and not at the panel, which keeps the equally labelled
        // buttons of the other three lists out of the result.
        for (wxButton* b : allOf<wxButton>(section(member)))
            words.push_back(shown(b->GetLabel()));
        EXPECT_EQ(words, (Texts{"New", "Edit", "Clone", "Delete", "Up", "Down"})) << member;
    }
    for (ListSectionBase* list :
         {view->getObjectsSection(), view->getInteractionsSection(), view->getObjectInstanceStartersSection(),
          view->getInteractionInstanceStartersSection()})
        EXPECT_EQ(list->getList()->GetCount(), 0u);
    EXPECT_NE(view->getDiagramView(), nullptr);
    EXPECT_EQ(frame->GetTitle(), "Tavik2D");
}

TEST_F(SceneViewTest, WithoutToolbarOrWithoutSceneThePanelIsSmaller)
{
    makeView(false);
    EXPECT_EQ(view->getToolbar(), nullptr);
    EXPECT_EQ(label(view->getFramesPerSecondText()), "24");

    // A toolbar is asked for here, yet with a null scene the panel must stay without children,
    // toolbar included. The frame is its parent and deletes it along with its other children.
    auto* bare = new SceneView(frame, nullptr, nullptr, true);
    EXPECT_EQ(bare->GetChildren().GetCount(), 0u);
    EXPECT_EQ(bare->getModel(), nullptr);
    // A new wxCommandEvent has an extra long of 0, so the check after the call shows that onSave
    // leaves that value at 0 when the panel has no scene to save.
    wxCommandEvent event;
    bare->onSave(event);
    EXPECT_EQ(event.GetExtraLong(), 0);
}

TEST_F(SceneViewTest, AGivenHistoryIsUsedAndOutlivesThePanel)
{
    Tavik::UndoManager<Tavik::Scene> given(-1);
    // The panel is built directly because makeView() passes a null history. The history is a local
    // of this test, so the panel has to be gone before the test body ends.
    view = new SceneView(frame, &scene, &given, true);
    EXPECT_EQ(view->getUndoManager(), &given);
    SetFramesPerSecond change("30");
    given.doCommand(&scene, &change);
    // Destroying the panel and then running the pending events completes its removal while the
    // history still exists. The fixture's view pointer is stale from here on and must not be used
    // again.
    view->Destroy();
    flushEvents();
    EXPECT_EQ(given.getNbUndoCommands(), 1u);
}

TEST_F(SceneViewTest, ListsFillInOrderAndFollowTheScene)
{
    // These items exist before the panel does, so the first checks cover the initial fill; the
    // changes after makeView() cover the updates by notification.
    scene.getObjectsNewItem()->getName()->set("ball");
    scene.getObjectsNewItem()->getName()->set("wall");
    Tavik::ObjectInstanceStarter* starter = scene.getObjectInstanceStartersNewItem();
    starter->getName()->set("b1");
    starter->setObjectReference(scene.getObjectsItem(0u));
    scene.getFramesPerSecond()->set("2\n*12");
    makeView();
    wxListBox* objects = view->getObjectsSection()->getList();
    wxListBox* starters = view->getObjectInstanceStartersSection()->getList();
    EXPECT_EQ(listRows(objects), (Texts{"ball", "wall"}));
    EXPECT_EQ(objects->GetSelection(), 1); // each filled row was selected in turn
    EXPECT_EQ(listRows(starters), Texts{"b1(ball)"});
    // Line breaks show as blanks, in the text and its tool tip.
    EXPECT_EQ(label(view->getFramesPerSecondText()), "2 *12");
    EXPECT_EQ(shown(view->getFramesPerSecondText()->GetToolTipText()), "2 *12");

    // A renamed object rewrites its own row; its starter's row follows only
    // when that list changes.
    scene.getObjectsItem(0u)->getName()->set("puck");
    EXPECT_EQ(listRows(objects), (Texts{"puck", "wall"}));
    EXPECT_EQ(objects->GetSelection(), 1);
    // The new starter has no object, which shows as <None>. Adding it changes the list, and that
    // also brings the first row up to date, from b1(ball) to b1(puck).
    scene.getObjectInstanceStartersNewItem()->getName()->set("b2");
    EXPECT_EQ(listRows(starters), (Texts{"b1(puck)", "b2(<None>)"}));

    // The rows swap from puck, wall to wall, puck. Index 1 was selected before and is selected
    // after, although it now holds puck.
    scene.moveObjectsItem(0, 1);
    EXPECT_EQ(listRows(objects), (Texts{"wall", "puck"}));
    EXPECT_EQ(objects->GetSelection(), 1);
    // Removing wall moves puck up to row 0 and leaves no row selected. The starters are untouched,
    // because the object they refer to is still in the scene.
    scene.removeObjectsItem(0);
    EXPECT_EQ(listRows(objects), Texts{"puck"});
    EXPECT_EQ(objects->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(listRows(starters), (Texts{"b1(puck)", "b2(<None>)"}));

    scene.getWidth()->set("640");
    EXPECT_EQ(label(view->getWidthText()), "640");
}

// ---- the dialogs of the scene's values ------------------------------------

struct ValueRow
{
    int editId;
    char const* title;
    // The scene and the panel are passed in at call time, so the table holds no pointer to either
    // and can be built anew in each test.
    std::function<Tavik::VarExpr*(Tavik::Scene&)> member;
    std::function<wxStaticText*(SceneView&)> text;
};

// The order of the rows matters to callers: the Cancel test takes index 1 and expects the width.
std::vector<ValueRow> valueRows()
{
    return {
        {10, "Edit <framesPerSecond>", [](Tavik::Scene& s) { return s.getFramesPerSecond(); },
         [](SceneView& v) { return v.getFramesPerSecondText(); }},
        {11, "Edit <width>", [](Tavik::Scene& s) { return s.getWidth(); },
         [](SceneView& v) { return v.getWidthText(); }},
        {12, "Edit <height>", [](Tavik::Scene& s) { return s.getHeight(); },
         [](SceneView& v) { return v.getHeightText(); }},
        {13, "Edit <x>", [](Tavik::Scene& s) { return s.getX(); }, [](SceneView& v) { return v.getXText(); }},
        {14, "Edit <y>", [](Tavik::Scene& s) { return s.getY(); },
         [](SceneView& v) { return v.getYText(); }}};
}

// Gives null when the dialog holds no expression editor, so that a caller can assert on it before
// typing.
wxTextCtrl* expressionText(wxDialog& dialog)
{
    auto* editor = findOf<Tavik::VarExprView>(&dialog);
    return editor ? editor->getTextCtrl() : nullptr;
}

// Ok without an edit must not count as a step. An empty step would show up twice: as one undo
// step, and as the loss of the redo step that leaveOneRedo() has prepared.
TEST_F(SceneViewTest, AValueDialogConfirmedWithoutEditsRecordsNothingAndKeepsTheRedoHistory)
{
    makeView();
    for (ValueRow const& row : valueRows()) {
        leaveOneRedo();
        // The answer is queued before the click because the dialog is modal: the click does not
        // return until the dialog has closed.
        expectDialog([](wxDialog& dialog) { pressOk(dialog); });
        button(row.editId);
        EXPECT_EQ(dialogTitles().back(), row.title);
        EXPECT_EQ(undoSteps(), 0u) << row.title;
        EXPECT_EQ(redoSteps(), 1u) << row.title;
        // Drops the kept redo step, so the next row starts with both histories empty.
        history()->clearRedoCommands();
    }
}

TEST_F(SceneViewTest, ThreeEditsConfirmedAreOneStepUndoneAndRedoneInOrder)
{
    makeView();
    for (ValueRow const& row : valueRows()) {
        std::string const before = row.member(scene)->get();
        leaveOneRedo();
        expectDialog([&](wxDialog& dialog) {
            wxTextCtrl* text = expressionText(dialog);
            ASSERT_NE(text, nullptr);
            // Each typeText() replaces the whole text, so the values run "1", "12", "12+3", and
            // each call is an edit of its own in the dialog's history.
            typeText(text, "1");
            typeText(text, "12");
            typeText(text, "12+3");
            // The row follows live, behind the dialog.
            EXPECT_EQ(label(row.text(*view)), "12+3");
            pressOk(dialog);
        });
        button(row.editId);
        // The three edits arrive in the scene's history as a single step, and recording it clears
        // the redo step left earlier.
        EXPECT_EQ(undoSteps(), 1u) << row.title;
        EXPECT_EQ(redoSteps(), 0u) << row.title;

        Texts seen;
        Tavik::VarExpr* member = row.member(scene);
        // Records the member's value at each "changed" notification, which makes the values passed
        // through visible and not just the final one. It is linked after the dialog has closed, so
        // typing adds nothing to the record, and it is destroyed before the vector it writes to.
        struct Watch : Tavik::Linkable
        {
            Texts* seen;
            Tavik::VarExpr* member;
            void handleNotification(Tavik::Linkable const*, Tavik::Event event) override
            {
                if (event.name == "changed")
                    seen->push_back(member->get());
            }
        } watch;
        watch.seen = &seen;
        watch.member = member;
        watch.linkTo(member);

        undo();
        EXPECT_EQ(member->get(), before);
        EXPECT_EQ(label(row.text(*view)), before);
        redo();
        EXPECT_EQ(member->get(), "12+3");
        // One Undo plays the dialog's edits backwards and one Redo plays them forwards. For the
        // frame rate, starting at "24", that gives "12", "1", "24" and then "1", "12", "12+3".
        // Jumping straight to the end value would leave a shorter record.
        EXPECT_EQ(seen, (Texts{"12", "1", before, "1", "12", "12+3"})) << row.title;
        // A second Undo shows that the step put back by Redo can itself be reversed.
        undo();
        EXPECT_EQ(member->get(), before) << row.title;
        // Redo moves the step back to the undo side, so clearing the undo commands leaves both
        // histories empty for the next row. The member keeps "12+3".
        redo();
        history()->clearUndoCommands();
    }
}

TEST_F(SceneViewTest, CancelOrEditsUndoneInTheDialogRestoreTheValueAndRecordNothing)
{
    makeView();
    // The row is copied, not bound by reference, because the vector returned by valueRows() is
    // gone at the end of this statement.
    ValueRow const row = valueRows()[1];
    expectDialog([&](wxDialog& dialog) {
        typeText(expressionText(dialog), "800");
        // Edits reach the scene while the dialog is still open, so Cancel has to roll the value
        // back and not merely drop the text.
        EXPECT_EQ(scene.getWidth()->get(), "800");
        pressCancel(dialog);
    });
    button(row.editId);
    EXPECT_EQ(scene.getWidth()->get(), "1000");
    EXPECT_EQ(label(view->getWidthText()), "1000");

    leaveOneRedo();
    expectDialog([&](wxDialog& dialog) {
        auto* editor = findOf<Tavik::VarExprView>(&dialog);
        typeText(editor->getTextCtrl(), "800");
        typeText(editor->getTextCtrl(), "80");
        // Two clicks match the two edits: the width goes from "80" to "800" and then to "1000". Ok
        // then finds nothing left to record, so the redo step of the scene survives.
        clickTool(editor->getToolbar(), 0);
        clickTool(editor->getToolbar(), 0);
        pressOk(dialog);
    });
    button(row.editId);
    EXPECT_EQ(scene.getWidth()->get(), "1000");
    EXPECT_EQ(undoSteps(), 0u);
    EXPECT_EQ(redoSteps(), 1u);
}

TEST_F(SceneViewTest, AnInvalidValueIsRefusedWithItsMessageAndTheDialogStaysOpen)
{
    makeView();
    expectDialog([&](wxDialog& dialog) {
        wxTextCtrl* text = expressionText(dialog);
        // A lone blank counts as an empty value, as the first message text shows.
        typeText(text, " ");
        pressOk(dialog);
        EXPECT_TRUE(dialog.IsModal());
        typeText(text, "n+1"); // the scene's values know no variable
        pressOk(dialog);
        EXPECT_TRUE(dialog.IsModal());
        // A function call on constants is accepted, and the expression is stored as typed, not as
        // its result.
        typeText(text, "max(30, 20)");
        pressOk(dialog);
    });
    button(10);
    // One message for each refused Ok, the blank and the unknown name; the accepted third value
    // adds none.
    ASSERT_EQ(prompts->messageTexts().size(), 2u);
    EXPECT_EQ(prompts->messageTexts()[0], "Empty value forbidden!");
    EXPECT_EQ(prompts->asked[0].caption, "Message");
    EXPECT_EQ(prompts->asked[0].style, wxOK | wxICON_ERROR);
    EXPECT_EQ(scene.getFramesPerSecond()->get(), "max(30, 20)");
    // The refused texts do not become steps of the scene: the whole dialog, three typings long, is
    // one.
    EXPECT_EQ(undoSteps(), 1u);
}

TEST_F(SceneViewTest, TheSystemDialogEditsTheSystemAsOneStep)
{
    makeView();
    leaveOneRedo();
    expectDialog([](wxDialog& dialog) {
        EXPECT_NE(itemPanel<Tavik::System>(dialog), nullptr);
        pressOk(dialog);
    });
    button(39);
    EXPECT_EQ(dialogTitles().back(), "Edit <system>");
    EXPECT_EQ(undoSteps(), 0u);
    EXPECT_EQ(redoSteps(), 1u);
    EXPECT_EQ(label(view->getSystemText()), "...");

    Tavik::System* system = scene.getSystem();
    // The registrations are added straight to the model and not by a command, so the undo count
    // stays at 0 and the redo step from above is still there for the Cancel check.
    system->getObjectInSystemRegistrationsNewItem();
    system->getObjectInSystemRegistrationsNewItem();
    // Both registrations deleted in the dialog: Cancel brings them back, Ok is one step.
    auto deleteBoth = [&](wxDialog& dialog) {
        auto* registrations = findOf<Tavik::ListSectionBase>(&dialog);
        ASSERT_NE(registrations, nullptr);
        for (int i = 0; i < 2; ++i) {
            // Row 0 is chosen both times, since the second registration moves up once the first is
            // deleted. The Yes to the confirmation has to be queued before the click that asks for
            // it.
            selectListRow(registrations->getList(), 0);
            prompts->answerMessage(wxYES);
            clickButton(findByLabel(registrations, "Delete"));
        }
        EXPECT_EQ(system->getObjectInSystemRegistrationsCount(), 0u);
    };
    expectDialog([&](wxDialog& dialog) {
        deleteBoth(dialog);
        pressCancel(dialog);
    });
    button(39);
    // Cancel undoes both deletions and leaves the scene's redo step alone, in contrast to the Ok
    // that follows.
    EXPECT_EQ(system->getObjectInSystemRegistrationsCount(), 2u);
    EXPECT_EQ(redoSteps(), 1u);
    expectDialog([&](wxDialog& dialog) {
        deleteBoth(dialog);
        pressOk(dialog);
    });
    button(39);
    EXPECT_EQ(undoSteps(), 1u);
    EXPECT_EQ(redoSteps(), 0u);
    undo();
    EXPECT_EQ(system->getObjectInSystemRegistrationsCount(), 2u);
    redo();
    EXPECT_EQ(system->getObjectInSystemRegistrationsCount(), 0u);
}

// A recorded command carries the dialog's history, and executing it uses that history up. Copies
// must therefore hold their own, or running one would empty the other.
TEST_F(SceneViewTest, ADialogCommandCopiesItsHistoryDeeply)
{
    makeView();
    expectDialog([&](wxDialog& dialog) {
        typeText(expressionText(dialog), "30");
        typeText(expressionText(dialog), "300");
        pressOk(dialog);
    });
    button(10);
    ASSERT_EQ(undoSteps(), 1u);
    // With a single step recorded, index 0 is that step. The pointer still belongs to the scene's
    // history, so it is not deleted here.
    auto* recorded = dynamic_cast<SceneView::CancelEditFramesPerSecondCommand*>(history()->getUndoCommand(0));
    ASSERT_NE(recorded, nullptr);
    SceneView::CancelEditFramesPerSecondCommand copy(*recorded);
    EXPECT_NE(copy.getHistory(), recorded->getHistory());
    EXPECT_EQ(copy.getHistory()->getNbUndoCommands(), 2u);
    // The copy plays back both of its edits, from "300" through "30" to "24". The caller owns the
    // inverse that execute() returns, hence the unique_ptr.
    std::unique_ptr<My::IPoly<Tavik::UMCommand<Tavik::Scene>>> inverse(copy.execute(&scene));
    EXPECT_EQ(scene.getFramesPerSecond()->get(), "24");
    // The recorded command still has its two edits although the copy has spent its own.
    EXPECT_EQ(recorded->getHistory()->getNbUndoCommands(), 2u);
    std::unique_ptr<My::IPoly<Tavik::UMCommand<Tavik::Scene>>> again(inverse->get()->execute(&scene));
    EXPECT_EQ(scene.getFramesPerSecond()->get(), "300");
}

} // namespace

namespace {

// The diagram's context menus answered with their first entry, "Edit...".
class FirstMenuEntry
{
public:
    FirstMenuEntry()
    {
        // The handler stands in for the popup and sends the first entry's id to the canvas as if
        // it had been picked; the menu must hold at least one entry. It is set for the class, not
        // for one canvas.
        previous = Tavik::ShapeCanvas::SetMenuPopup([](Tavik::ShapeCanvas& canvas, wxMenu& menu) {
            sendMenu(&canvas, menu.GetMenuItems().front()->GetId());
        });
    }
    // Puts the earlier handler back, so that the replacement ends with the scope and does not
    // reach later tests.
    ~FirstMenuEntry() { Tavik::ShapeCanvas::SetMenuPopup(previous); }

private:
    Tavik::ShapeCanvas::MenuPopup previous;
};

TEST_F(SceneViewTest, TheDiagramFollowsTheListsAndRecordsOnThePanelsHistoryThroughItsDialogs)
{
    Tavik::Object* ball = scene.getObjectsNewItem();
    ball->getName()->set("ball");
    Tavik::ObjectInstanceStarter* starter = scene.getObjectInstanceStartersNewItem();
    starter->getName()->set("b1");
    starter->setObjectReference(ball);
    makeView();
    Tavik::SceneDiagramView* diagram = view->getDiagramView();
    ASSERT_NE(diagram, nullptr);
    // Diagram and panel share one history, which is why the panel's Undo can take back an edit
    // made from the diagram's menu.
    EXPECT_EQ(diagram->getUndoManager(), view->getUndoManager());
    ASSERT_EQ(diagram->getObjectInstanceStarterShapes().size(), 1u);

    // Has to be in place before showShapeMenu() is called, and lasts until the end of the test.
    FirstMenuEntry edit;
    expectDialog([](wxDialog& dialog) {
        renameInDialog<Tavik::ObjectInstanceStarter>(dialog, "b2");
        pressOk(dialog);
    });
    // Menu, dialog and Ok all run inside this call, so the checks after it see the finished edit.
    diagram->showShapeMenu(diagram->getObjectInstanceStarterShapes()[0]);
    EXPECT_EQ(starter->getName()->get(), "b2");
    EXPECT_EQ(listRows(view->getObjectInstanceStartersSection()->getList()), Texts{"b2(ball)"});
    EXPECT_EQ(undoSteps(), 1u);
    undo();
    EXPECT_EQ(starter->getName()->get(), "b1");

    // A starter cloned in the list gets its picture.
    selectListRow(view->getObjectInstanceStartersSection()->getList(), 0);
    // Clone works on the selected row, so the selection has to come first.
    listButton("objectInstanceStarters", "Clone");
    EXPECT_EQ(diagram->getObjectInstanceStarterShapes().size(), 2u);
}

TEST_F(SceneViewTest, DiagramConnectionsOpenTheStarterAndRegistrationEditorsAndAreOneStepEach)
{
    Tavik::Object* ball = scene.getObjectsNewItem();
    ball->getName()->set("ball");
    Tavik::Interaction* hit = scene.getInteractionsNewItem();
    hit->getName()->set("hit");
    // The sign of x picks the name: "-300" makes starter a and "300" makes starter b. The distance
    // keeps the two shapes apart, so that a drag can tell them from each other.
    for (char const* x : {"-300", "300"}) {
        Tavik::ObjectInstanceStarter* starter = scene.getObjectInstanceStartersNewItem();
        starter->getName()->set(x[0] == '-' ? "a" : "b");
        starter->setObjectReference(ball);
        starter->getShapeX()->set(x);
    }
    makeView();
    Tavik::SceneDiagramView* diagram = view->getDiagramView();
    auto centre = [](Tavik::Shape* shape) {
        return wxPoint(static_cast<int>(shape->GetX()), static_cast<int>(shape->GetY()));
    };
    wxPoint const a = centre(diagram->getObjectInstanceStarterShapes()[0]);
    wxPoint const b = centre(diagram->getObjectInstanceStarterShapes()[1]);
    // With both centres on the same point the drag would begin and end on one shape, so the test
    // stops here in that case.
    ASSERT_NE(a, b);

    // Object starter onto object starter: a new interaction starter registering both.
    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(shown(dialog.GetTitle()), "New <InteractionInstanceStarter> item");
        auto* panel = findOf<Tavik::InteractionInstanceStarterView>(&dialog);
        ASSERT_NE(panel, nullptr);
        typeText(panel->getNameEditor()->getTextCtrl(), "h1");
        // Entry 1 is the scene's one interaction, as the check of the reference after the drag
        // confirms.
        selectChoice(panel->getInteractionChoice(), 1);
        pressOk(dialog);
    });
    DiagramTest::drag(diagram, DiagramTest::Button::Right, a, b);
    ASSERT_EQ(scene.getInteractionInstanceStartersCount(), 1u);
    Tavik::InteractionInstanceStarter* hub = scene.getInteractionInstanceStartersItem(0);
    EXPECT_EQ(hub->getName()->get(), "h1");
    EXPECT_EQ(hub->getInteractionReference(), hit);
    ASSERT_EQ(hub->getObjectInInteractionRegistrationsCount(), 2u);
    // The new starter, its name, its interaction and both registrations together make one step.
    EXPECT_EQ(undoSteps(), 1u);
    EXPECT_EQ(listRows(view->getInteractionInstanceStartersSection()->getList()).size(), 1u);

    // Object starter onto the interaction starter: one more registration, in its own editor.
    ASSERT_EQ(diagram->getInteractionInstanceStarterShapes().size(), 1u);
    // The point is read after the first drag, because the shape does not exist until the starter
    // has been created.
    wxPoint const middle = centre(diagram->getInteractionInstanceStarterShapes()[0]);
    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(shown(dialog.GetTitle()), "New <ObjectInInteractionRegistration> item");
        EXPECT_NE(findOf<Tavik::ObjectInInteractionRegistrationView>(&dialog), nullptr);
        pressOk(dialog);
    });
    DiagramTest::drag(diagram, DiagramTest::Button::Right, a, middle);
    ASSERT_EQ(hub->getObjectInInteractionRegistrationsCount(), 3u);
    // The new registration is appended at index 2 and refers to the starter where the drag began,
    // the one named a.
    EXPECT_EQ(hub->getObjectInInteractionRegistrationsItem(2)->getObjectInstanceStarterReference(),
              scene.getObjectInstanceStartersItem(0));
    EXPECT_EQ(undoSteps(), 2u);

    // Steps come back in reverse order: the first Undo takes the third registration away, the
    // second takes the whole starter and its shape. The hub pointer is last read between the two,
    // while its starter is still in the scene.
    undo();
    EXPECT_EQ(hub->getObjectInInteractionRegistrationsCount(), 2u);
    undo();
    EXPECT_EQ(scene.getInteractionInstanceStartersCount(), 0u);
    EXPECT_TRUE(diagram->getInteractionInstanceStarterShapes().empty());
}

} // namespace
