// The editor's help page (docs/editor.html) read against the program's own
// windows: the boxes that show messages and ask questions as the toolkit
// shows them, and the debug windows as Ctrl-D opens them.

#include "tests/docs/DocsPage.h"

#include "editor/app/SceneFrame.h"
#include "editor/app/Tavik2DApp.h"
#include "editor/debug/DebugWatches.h"
#include "editor/debug/SceneDebugControlView.h"
#include "editor/debug/SceneDebugGLCanvas.h"
#include "editor/debug/SceneDebugShow.h"
#include "editor/list/ListSection.h"
#include "editor/scene/SceneView.h"
#include "model/core/VarExpr.h"
#include "model/scene/Scene.h"
#include "model/scene/SceneFile.h"
#include "tests/editor/support/EditorTest.h"
#include "tests/editor/support/ScreenInput.h"

#include <wx/choicdlg.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace DocsPage;
using namespace EditorTest;

namespace {

std::string const editorPage = page("editor.html");
std::string const dodge = std::string(TAVIK_SOURCE_DIR) + "/examples/dodge/dodge.tva";

class EditorPage : public GuiTest
{
protected:
    void TearDown() override
    {
        if (debug)
            debug->Close(true);
        flushEvents();
        if (main) {
            main->Destroy(); // no question: the test is over
            flushEvents();
        }
        GuiTest::TearDown();
    }

    wxWeakRef<SceneFrame> main;
    wxWeakRef<Tavik::SceneDebugShow> debug;
};

// What a failure's box and a question of kinds look like in the toolkit's
// own dialogs, and what every page says of them: a box is called by the
// title it really has, everywhere.
TEST_F(EditorPage, MessageBoxesAndQuestionsAreDescribedAsTheyShow)
{
    Tavik::Scene scene;
    Tavik::loadSceneFile(dodge, scene);
    auto* view = new Tavik::SceneView(frame, &scene, nullptr, true);
    frame->Layout();
    flushEvents();

    // A failed Check, in the toolkit's message box.
    scene.getFramesPerSecond()->set("0");
    prompts->useToolkitFor(Asked::Message);
    std::string boxTitle = "<none>";
    expectDialog([&](wxDialog& box) {
        EXPECT_NE(dynamic_cast<wxMessageDialog*>(&box), nullptr) << "not a message box";
        boxTitle = nativeTitle(box);
        clickNativeButton(box, wxID_OK);
    });
    clickTool(view->getToolbar(), Tavik::SceneView::CheckId);
    ASSERT_NE(boxTitle, "<none>") << "no box came";

    // The kinds an action list offers, in the toolkit's choice dialog.
    prompts->useToolkitFor(Asked::SingleChoice);
    std::string questionTitle = "<none>";
    expectDialog([&](wxDialog& ship) {
        expectDialog([&](wxDialog& question) {
            EXPECT_NE(dynamic_cast<wxSingleChoiceDialog*>(&question), nullptr) << "not a choice";
            questionTitle = nativeTitle(question);
            pressCancel(question);
        });
        auto* actions = findOf<Tavik::ListSectionBase>(
            &ship, [](Tavik::ListSectionBase* s) { return s->getMember() == "beforeEachStepActions"; });
        ASSERT_NE(actions, nullptr);
        clickButton(findByLabel(actions, "New"));
        pressCancel(ship);
    });
    selectListRow(view->getObjectsSection()->getList(), 0);
    clickButton(findByLabel(view->getObjectsSection(), "Edit"));
    ASSERT_NE(questionTitle, "<none>") << "no question came";

    // The page's own account of both.
    std::string const account = plainText(element(editorPage, "p", "message-boxes"));
    EXPECT_NE(std::string::npos,
              account.find(boxTitle.empty() ? "message box with no title" : "message box titled " + boxTitle))
        << account;
    EXPECT_NE(std::string::npos, account.find("window titled " + questionTitle)) << account;

    // Wherever a page names a box by its title, it is the box's real one.
    for (auto const& entry : std::filesystem::directory_iterator(docsDir)) {
        if (entry.path().extension() != ".html")
            continue;
        std::string const text = plainText(readFile(entry.path().string()));
        std::string const said = "box titled ";
        for (std::size_t at = text.find(said); at != std::string::npos; at = text.find(said, at + 1)) {
            std::string const named = text.substr(at + said.size(), boxTitle.size() + 1);
            EXPECT_TRUE(!boxTitle.empty() && named == boxTitle + " ")
                << entry.path().filename().string() << " says '" << text.substr(at, 40)
                << "...'; the box's title is '" << boxTitle << "'";
        }
    }
}

// The rows a tree shows: the root, and the children of every open item.
void shownRows(wxTreeCtrl* tree, wxTreeItemId item, std::vector<std::string>& rows)
{
    rows.push_back(shown(tree->GetItemText(item)));
    if (!tree->IsExpanded(item))
        return;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextSibling(child))
        shownRows(tree, child, rows);
}

// Ctrl-D on the first game, typed as the reader types it: the windows are
// called and placed as the page says, and the tree shows what the page says
// it shows at first and when opened.
TEST_F(EditorPage, DebugSectionIsWhatCtrlDShows)
{
    frame->Hide(); // the main frame is the reader's window here
    main = Tavik2DApp::openMainFrame({dodge});
    ASSERT_TRUE(main);
    ASSERT_TRUE(runUntil([this] { return main->IsShownOnScreen(); }));
    flushEvents();
    screenMove(main, wxPoint(main->GetClientSize().x / 2, main->GetClientSize().y / 2));
    screenKey('D', wxMOD_CONTROL);
    ASSERT_TRUE(runUntil([this] {
        for (wxWindow* top : wxTopLevelWindows)
            if ((debug = dynamic_cast<Tavik::SceneDebugShow*>(top)))
                return true;
        return false;
    })) << "Ctrl-D opened no debug window";
    ASSERT_TRUE(runUntil([this] { return !debug || debug->getCanvas()->isInitialized(); }) && debug);
    Tavik::SceneDebugControlView* controls = debug->getCanvas()->getControlView();
    auto* tools = dynamic_cast<wxTopLevelWindow*>(controls->GetParent());
    ASSERT_NE(tools, nullptr);
    ASSERT_TRUE(runUntil([&] { return debug->IsShownOnScreen() && tools->IsShownOnScreen(); }));

    // Their titles and places.
    std::string const windows = plainText(element(editorPage, "p", "debug-windows"));
    std::vector<std::string> const named = texts(element(editorPage, "p", "debug-windows"), "b");
    for (wxTopLevelWindow* w : {static_cast<wxTopLevelWindow*>(tools), static_cast<wxTopLevelWindow*>(debug.get())})
        EXPECT_EQ(1, std::count(named.begin(), named.end(), shown(w->GetTitle())))
            << "the page does not name '" << shown(w->GetTitle()) << "': " << windows;
    wxRect const area = wxDisplay(main.get()).GetClientArea();
    wxRect const toolsAt = tools->GetScreenRect();
    wxRect const sceneAt = debug->GetScreenRect();
    std::string const toolsPlace =
        toolsAt.GetTopLeft() == area.GetTopLeft() ? "at the top left of the screen" : "elsewhere";
    std::string const scenePlace = toolsAt.Intersects(sceneAt)       ? "over the tools"
                                   : sceneAt.x > toolsAt.GetRight() ? "to the right of the tools"
                                                                      : "elsewhere";
    EXPECT_NE(std::string::npos, windows.find(toolsPlace)) << windows;
    EXPECT_NE(std::string::npos, windows.find(scenePlace)) << windows;

    // The tree at first, then with its root and first instance opened.
    wxTreeCtrl* tree = controls->getTreeCtrl();
    std::vector<std::string> rows;
    shownRows(tree, tree->GetRootItem(), rows);
    EXPECT_EQ(texts(element(editorPage, "span", "debug-tree-first"), "code"), rows);
    tree->Expand(tree->GetRootItem());
    wxTreeItemIdValue cookie;
    wxTreeItemId const first = tree->GetFirstChild(tree->GetRootItem(), cookie);
    ASSERT_TRUE(first.IsOk());
    EXPECT_EQ(texts(element(editorPage, "span", "debug-tree-instance"), "code"),
              std::vector<std::string>{shown(tree->GetItemText(first))});
    tree->Expand(first);
    rows.clear();
    shownRows(tree, first, rows);
    rows.erase(rows.begin());
    EXPECT_EQ(texts(element(editorPage, "span", "debug-tree-groups"), "code"), rows);
    EXPECT_EQ(rows, std::vector<std::string>(Tavik::watchGroupNames, Tavik::watchGroupNames + Tavik::watchGroupCount));
    EXPECT_TRUE(prompts->asked.empty());
}

} // namespace
