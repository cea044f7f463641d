// A shape moved on the scene diagram with the user's own pointer, then taken
// back and done again in each of the ways the editor offers: Ctrl+Z and
// Ctrl+Y, the Edit menu, the scene panel's Undo and Redo tools.

#include "editor/app/SceneFrame.h"
#include "editor/app/Tavik2DApp.h"
#include "editor/diagram/ObjectInstanceStarterShape.h"
#include "editor/diagram/SceneDiagramView.h"
#include "editor/scene/SceneView.h"
#include "model/core/NameString.h"
#include "model/core/VarExpr.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/Scene.h"
#include "model/scene/SceneFile.h"
#include "tests/editor/support/EditorTest.h"
#include "tests/editor/support/ScreenInput.h"

#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

using namespace EditorTest;

namespace {

std::string const bounce = std::string(TAVIK_SOURCE_DIR) + "/examples/bounce/bounce.tva";

class DiagramDropUndoTest : public GuiTest
{
protected:
    void TearDown() override
    {
        if (main) {
            main->Destroy(); // no question: the test is over
            flushEvents();
        }
        GuiTest::TearDown();
    }

    void choose(int id)
    {
        wxMenu* menu = nullptr;
        ASSERT_NE(main->GetMenuBar()->FindItem(id, &menu), nullptr);
        menu->SendEvent(id);
    }

    wxWeakRef<SceneFrame> main;
};

TEST_F(DiagramDropUndoTest, ADropIsOneStepThatEveryUndoTakesBackAndEveryRedoDoesAgain)
{
    frame->Hide(); // the main frame is the user's window here
    main = Tavik2DApp::openMainFrame({bounce});
    ASSERT_TRUE(main);
    main->Raise();
    Tavik::Scene& scene = *main->getScene();
    Tavik::SceneView* panel = main->getSceneView();
    Tavik::SceneDiagramView* diagram = panel->getDiagramView();
    int red = -1;
    for (unsigned int i = 0; i < scene.getObjectInstanceStartersCount(); ++i)
        if (scene.getObjectInstanceStartersItem(i)->getName()->get() == "red1")
            red = static_cast<int>(i);
    ASSERT_GE(red, 0);
    Tavik::ObjectInstanceStarter* starter = scene.getObjectInstanceStartersItem(red);
    starter->getShapeX()->set("0+(640)/50"); // as the author typed it
    std::string const typed = Tavik::writeSceneText(scene);
    ASSERT_TRUE(runUntil([&] { return diagram->IsShownOnScreen(); }));
    flushEvents();

    Tavik::Shape* shape = diagram->getObjectInstanceStarterShapes()[red];
    wxPoint const from(static_cast<int>(shape->GetX()), static_cast<int>(shape->GetY()));
    screenDrag(diagram, from, from + wxPoint(40, 30));
    ASSERT_NE(starter->getShapeX()->get(), "0+(640)/50");
    std::string const dropped = Tavik::writeSceneText(scene);
    EXPECT_EQ(panel->getUndoManager()->getNbUndoCommands(), 1u);

    // The keys, with the pointer over the window.
    screenKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(Tavik::writeSceneText(scene), typed);
    screenKey('Y', wxMOD_CONTROL);
    EXPECT_EQ(Tavik::writeSceneText(scene), dropped);

    choose(SceneFrame::UndoId);
    EXPECT_EQ(Tavik::writeSceneText(scene), typed);
    choose(SceneFrame::RedoId);
    EXPECT_EQ(Tavik::writeSceneText(scene), dropped);

    wxToolBar* tools = panel->getToolbar();
    screenClick(tools, toolCentre(tools, Tavik::SceneView::UndoId));
    EXPECT_EQ(Tavik::writeSceneText(scene), typed);
    EXPECT_EQ(starter->getShapeX()->get(), "0+(640)/50");
    screenClick(tools, toolCentre(tools, Tavik::SceneView::RedoId));
    EXPECT_EQ(Tavik::writeSceneText(scene), dropped);
    EXPECT_EQ(panel->getUndoManager()->getNbUndoCommands(), 1u);
    EXPECT_TRUE(prompts->asked.empty());
}

} // namespace
