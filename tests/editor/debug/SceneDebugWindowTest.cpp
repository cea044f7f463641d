// The debug window opened as the Debug command opens it: paused on its first
// picture beside its control dialog, driven by the Go, Pause and Step tools,
// its watch tree following the live instances, and closed in every way
// without the dialog outliving the canvas.

#include "tests/editor/debug/DebugScenes.h"
#include "tests/editor/support/EditorTest.h"
#include "tests/editor/support/ScreenInput.h"

#include "editor/app/SceneFrame.h"
#include "editor/app/Tavik2DApp.h"
#include "editor/debug/SceneDebugControlView.h"
#include "editor/debug/SceneDebugGLCanvas.h"
#include "editor/debug/SceneDebugShow.h"
#include "editor/debug/SceneDebugStart.h"
#include "editor/kit/TavikImages.h"
#include "runtime/ObjectInstance.h"
#include "runtime/SceneRunner.h"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>

using namespace EditorTest;
using Texts = std::vector<std::string>;

namespace {

// The ids also serve as indexes: the tests loop from goId to stepId, look each tool up by its id
// and pick the entry of helps or pictures at the same position. The values must stay consecutive
// from 0, and those arrays must keep this order.
enum
{
    goId = 0,
    pauseId = 1,
    stepId = 2
};

// Waits inside runUntil, so timer steps can still happen meanwhile. The tests use it to prove that
// nothing more moves. The extra second lets the deadline, not the limit, end the wait.
void runFor(int ms)
{
    auto const until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    runUntil([until]() { return std::chrono::steady_clock::now() >= until; }, ms + 1000);
}

// Takes the direct children only, in tree order; an item without children gives an empty list.
Texts childTexts(wxTreeCtrl* tree, wxTreeItemId item)
{
    Texts texts;
    // GetFirstChild demands a cookie, but the walk goes on from sibling to sibling and has no
    // further use for it.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
         child = tree->GetNextSibling(child))
        texts.push_back(shown(tree->GetItemText(child)));
    return texts;
}

// The whole text must match, value included: a row "n = 0" is found only while n is 0. The first
// match wins, and without one the result is an invalid item, to be tested with IsOk().
wxTreeItemId childNamed(wxTreeCtrl* tree, wxTreeItemId item, std::string const& text)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
         child = tree->GetNextSibling(child))
        if (shown(tree->GetItemText(child)) == text)
            return child;
    return wxTreeItemId();
}

// A counter (its local variable n counts the steps) with one instance c.
void fillCounterScene(Tavik::Scene& scene, std::string const& framesPerSecond)
{
    DebugScenes::setFrame(scene, framesPerSecond);
    // The starter refers to the object, so the counter is made first, as the argument. x keeps its
    // default "0".
    DebugScenes::addStarter(scene, DebugScenes::addCounter(scene, "counter"), "c");
}

// A counter and a second local variable m that fails on the second step.
void fillFailingScene(Tavik::Scene& scene, std::string const& framesPerSecond)
{
    DebugScenes::setFrame(scene, framesPerSecond);
    Tavik::Object* counter = DebugScenes::addCounter(scene, "counter");
    Tavik::LocalVar* m = DebugScenes::addLocalVar(counter, "m", "0");
    // addCounter has already added the change of n, so this one sees the new count: the first step
    // takes sqrt(0.5), the second sqrt(-0.5), which fails.
    DebugScenes::addChange(counter, m, "sqrt(1.5-n)");
    DebugScenes::addStarter(scene, counter, "c");
}

// The whole screen as the X server shows it. Tests run side by side in one
// folder, each on its own server: each its own file.
wxImage screenGrab()
{
    wxString const shot = wxString::Format("debug-window-screen-%lu.png", wxGetProcessId());
    // Silences the toolkit's log until the function returns. A failure shows itself only as an
    // invalid image, which the caller tests with IsOk().
    wxLogNull quiet;
    wxImage screen;
    if (std::system(("import -window root " + shot).c_str()) == 0)
        screen.LoadFile(shot, wxBITMAP_TYPE_PNG);
    // Removed even when import or the loading failed, since either can leave a file behind.
    if (wxFileExists(shot))
        wxRemoveFile(shot);
    return screen;
}

// Whether the screen shows every opaque pixel of the picture, centred on
// `centre` give or take a few pixels (GTK pads a tool's picture its own way).
bool showsPicture(wxImage const& screen, wxPoint centre, wxImage const& picture)
{
    int const w = picture.GetWidth();
    int const h = picture.GetHeight();
    // An alpha channel decides before a mask does. Half transparent pixels do not count, because
    // they blend with the toolbar behind them and have no fixed colour on the screen. A picture
    // with neither alpha nor mask is opaque throughout.
    auto opaque = [&](int x, int y) {
        if (picture.HasAlpha())
            return picture.GetAlpha(x, y) == 255;
        return !picture.HasMask() || picture.GetRed(x, y) != picture.GetMaskRed() ||
               picture.GetGreen(x, y) != picture.GetMaskGreen() || picture.GetBlue(x, y) != picture.GetMaskBlue();
    };
    // Tries 9 by 9 offsets around the expected place; one full match is enough.
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            // The top left corner for this offset: a picture 16 wide centred on x = 100 starts at
            // 92 when dx is 0.
            wxPoint const corner(centre.x - w / 2 + dx, centre.y - h / 2 + dy);
            // A place that sticks out of the screen is skipped, because the comparison below would
            // read outside the grabbed image.
            if (corner.x < 0 || corner.y < 0 || corner.x + w > screen.GetWidth() ||
                corner.y + h > screen.GetHeight())
                continue;
            // The first pixel that differs ends both loops for this offset. The count of compared
            // pixels keeps a picture without a single opaque one from matching everywhere.
            bool all = true;
            int seen = 0;
            for (int y = 0; y < h && all; ++y)
                for (int x = 0; x < w && all; ++x) {
                    if (!opaque(x, y))
                        continue;
                    ++seen;
                    int const sx = corner.x + x;
                    int const sy = corner.y + y;
                    // Each colour channel may be off by 8, so a slight difference in rendering
                    // does not count as a missing picture.
                    all = std::abs(screen.GetRed(sx, sy) - picture.GetRed(x, y)) <= 8 &&
                          std::abs(screen.GetGreen(sx, sy) - picture.GetGreen(x, y)) <= 8 &&
                          std::abs(screen.GetBlue(sx, sy) - picture.GetBlue(x, y)) <= 8;
                }
            if (all && seen > 0)
                return true;
        }
    return false;
}

// Searched for within the text of the message box, so other text may stand around it.
std::string const sqrtMessage = "'sqrt' function parameter cannot be negative!";

// Holds the windows under test by weak references, which turn null when a window is deleted; the
// tests prove that a window is gone by testing them. open() or found() has to set window before
// the helpers that reach the canvas, the controls or the tree are used, since all of these go
// through it.
class DebugWindowTest : public GuiTest
{
protected:
    void TearDown() override
    {
        // A test may have closed the window already, and then the reference is null. The argument
        // true forces the close. Deletion waits for idle time, so events are flushed before the
        // check below.
        if (window)
            window->Close(true);
        flushEvents();
        EXPECT_FALSE(window) << "the debug window outlived its close";
        if (main) {
            main->Destroy(); // no question: the test is over
            flushEvents();
        }
        GuiTest::TearDown();
    }

    // The debug window that a command of the program opened, if any.
    bool found()
    {
        // A command hands no pointer back to the test, so the window is looked for among all top
        // level windows; the cast passes over frames and dialogs of other types.
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* debug = dynamic_cast<Tavik::SceneDebugShow*>(top)) {
                // Has to come before the next line, where controls() goes through window.
                window = debug;
                dialog = dynamic_cast<wxDialog*>(controls()->GetParent());
                return true;
            }
        return false;
    }

    // Until both windows have been painted and the server has drawn them.
    void settleOnScreen()
    {
        // Also ends when the window has gone, so that dialog is not used for a debug window that
        // closed meanwhile.
        runUntil([this] { return !window || (window->IsShownOnScreen() && dialog->IsShownOnScreen()); });
        // Being shown does not yet mean being painted, so painting gets a further 300 ms.
        runFor(300);
    }

    // The Debug command on the test's frame, which stands for the scene
    // panel; waits for the first picture.
    bool open(Tavik::Scene const& scene)
    {
        // Null when the scene is refused, in which case no window exists and the test's ASSERT on
        // open() stops it.
        window = Tavik::openDebugWindow(frame, scene);
        if (!window)
            return false;
        dialog = dynamic_cast<wxDialog*>(controls()->GetParent());
        // The wait also ends if the window closes before its first picture; the final test of
        // window then turns that into a failure instead of a success.
        return runUntil([this]() { return !window || canvas()->isInitialized(); }) && window;
    }

    // These accessors fetch the pointers anew at each call and need a live window. Once the window
    // has been closed the canvas gives null for its control view, so controls(), tree() and
    // click() may be used only before that.
    Tavik::SceneDebugGLCanvas* canvas() const { return window->getCanvas(); }
    Tavik::SceneDebugControlView* controls() const { return canvas()->getControlView(); }
    wxTreeCtrl* tree() const { return controls()->getTreeCtrl(); }
    void click(int tool) { clickTool(controls()->getToolbar(), tool); }

    // The labels of the instance items, in order.
    Texts instanceLabels() const { return childTexts(tree(), tree()->GetRootItem()); }

    // The rows that the tree shows under a group of an instance item.
    Texts rows(std::string const& label, std::string const& group) const
    {
        wxTreeItemId const item = childNamed(tree(), tree()->GetRootItem(), label);
        // The marker row makes a failed comparison name the missing item, and it sets that case
        // apart from a group that has no rows.
        if (!item.IsOk())
            return {"<no item " + label + ">"};
        return childTexts(tree(), childNamed(tree(), item, group));
    }

    // addCounter adds n before a test can add another variable, so the row of n comes first.
    // Without rows the result is an empty string, which lets a wait poll this while the tree is
    // changing.
    std::string counterRow(std::string const& label) const
    {
        Texts const vars = rows(label, "localVars");
        return vars.empty() ? "" : vars[0];
    }

    // The local variable n of the runner's first instance.
    double firstCount() const
    {
        // The lock is held until the value has been copied out for the return. Index 0 is n for
        // the same reason as in counterRow(). Small whole numbers are exact in a double, so the
        // tests compare them with ==.
        wxMutexLocker lock(canvas()->getRunnerMutex());
        return canvas()->getRunner()->objectInstances[0].localVars[0];
    }

    // What the canvas draws for the scene as it is now.
    std::vector<unsigned char> screenshot() const
    {
        Tavik::SceneDebugGLCanvas* c = canvas();
        wxSize const size = c->GetClientSize();
        // Four bytes for each pixel, red, green, blue and alpha: a client area of 200 by 200 takes
        // 160000 bytes.
        std::vector<unsigned char> bytes(std::size_t(size.GetWidth()) * std::size_t(size.GetHeight()) * 4);
        // OpenGL calls act on the current context, so the canvas's own must be made current before
        // drawing and reading.
        c->SetCurrent(*c->getContext());
        c->Render();
        glFinish();
        // The pixels are read from the back buffer, so windows that cover the canvas on the screen
        // do not matter.
        glReadBuffer(GL_BACK);
        // Rows without padding, as the size of the buffer assumes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.GetWidth(), size.GetHeight(), GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        return bytes;
    }

    // Looks at the colour bytes only: a black picture is blank whatever its alpha is.
    static bool blank(std::vector<unsigned char> const& bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); i += 4)
            if (bytes[i] || bytes[i + 1] || bytes[i + 2])
                return false;
        return true;
    }

    wxWeakRef<Tavik::SceneDebugShow> window;
    wxWeakRef<wxDialog> dialog;
    // Set only by the test that opens the program's own main frame; TearDown destroys it.
    wxWeakRef<SceneFrame> main;
};

TEST_F(DebugWindowTest, OpensPausedOnTheFirstPictureBesideItsControlDialog)
{
    Tavik::Scene scene;
    DebugScenes::setFrame(scene, "50");
    Tavik::Object* counter = DebugScenes::addCounter(scene, "counter");
    // The two starters differ in x, so the shapeX rows below show whether each item reads its own
    // instance.
    DebugScenes::addStarter(scene, counter, "first", "100");
    DebugScenes::addStarter(scene, counter, "second");
    ASSERT_TRUE(open(scene));

    EXPECT_EQ(shown(window->GetTitle()), "Running scene...");
    EXPECT_EQ(window->GetParent(), frame);
    EXPECT_TRUE(window->IsShown());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(shown(dialog->GetTitle()), "SceneDebugControlView");
    EXPECT_EQ(dialog->GetParent(), window.get());
    EXPECT_TRUE(dialog->IsShown());
    // Not modal, or the scene window could not be used beside it.
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_EQ(dialog->GetWindowStyleFlag() & wxCLOSE_BOX, 0);

    wxToolBar* toolbar = controls()->getToolbar();
    ASSERT_EQ(toolbar->GetToolsCount(), 3u);
    Texts const helps[] = {{"Go", "Go"}, {"Pause", "Pause"}, {"Step", "Step"}};
    for (int id = goId; id <= stepId; ++id) {
        wxToolBarToolBase const* tool = toolbar->FindById(id);
        ASSERT_NE(tool, nullptr) << id;
        EXPECT_EQ((Texts{shown(tool->GetShortHelp()), shown(tool->GetLongHelp())}), helps[id]);
        EXPECT_TRUE(tool->GetNormalBitmap().IsOk());
    }

    EXPECT_EQ(shown(tree()->GetItemText(tree()->GetRootItem())), "Watches");
    EXPECT_EQ(instanceLabels(), (Texts{"first(counter)", "second(counter)"}));
    wxTreeItemId const first = childNamed(tree(), tree()->GetRootItem(), "first(counter)");
    EXPECT_EQ(childTexts(tree(), first), (Texts{"currentAnimation", "shapeVars", "genericParams", "localVars",
                                                "properties", "displayVars", "influencePorts"}));
    EXPECT_EQ(rows("first(counter)", "currentAnimation"), (Texts{"name = 'run'", "step = '0'"}));
    EXPECT_EQ(rows("first(counter)", "shapeVars")[0], "shapeX = 100");
    EXPECT_EQ(rows("second(counter)", "shapeVars")[0], "shapeX = 0");
    EXPECT_EQ(rows("first(counter)", "localVars"), (Texts{"n = 0"}));
    EXPECT_TRUE(rows("first(counter)", "genericParams").empty());
    // With n = 0 the formula gives 0 - 0 - 95. It uses n alone, so the x of 100 given to the
    // starter does not show here.
    EXPECT_EQ(rows("first(counter)", "displayVars")[0], "displayX = -95");
    auto const* data =
        static_cast<Tavik::SceneDebugControlView::TreeItemData const*>(tree()->GetItemData(first));
    ASSERT_NE(data, nullptr);
    // The item refers to the runner's own instance, not to a copy.
    EXPECT_EQ(data->instance, &canvas()->getRunner()->objectInstances[0]);

    // Paused: ten intervals later nothing has moved.
    EXPECT_FALSE(canvas()->getTimer().IsRunning());
    std::vector<unsigned char> const start = screenshot();
    // Were the picture blank, its being unchanged below would prove nothing.
    EXPECT_FALSE(blank(start));
    runFor(200);
    EXPECT_EQ(firstCount(), 0.0);
    EXPECT_EQ(counterRow("first(counter)"), "n = 0");
    // Compared inside EXPECT_TRUE, so a failure does not print the bytes of both pictures.
    EXPECT_TRUE(screenshot() == start);
    EXPECT_TRUE(prompts->asked.empty());
}

TEST_F(DebugWindowTest, StepAdvancesExactlyOneStepAndQuickStepsMakeOne)
{
    Tavik::Scene scene;
    fillCounterScene(scene, "20"); // 50 ms
    ASSERT_TRUE(open(scene));
    std::vector<unsigned char> const start = screenshot();

    click(stepId);
    // A step is a timer that fires once, so the count changes only after the interval and has to
    // be waited for.
    EXPECT_TRUE(canvas()->getTimer().IsOneShot());
    ASSERT_TRUE(runUntil([this]() { return counterRow("c(counter)") == "n = 1"; }));
    // Six intervals of 50 ms: a timer that went on would have counted further.
    runFor(300);
    EXPECT_EQ(firstCount(), 1.0);
    EXPECT_EQ(counterRow("c(counter)"), "n = 1");
    // n = 1 gives 10 - 0 - 95 = -85.
    EXPECT_EQ(rows("c(counter)", "displayVars")[0], "displayX = -85");
    EXPECT_FALSE(canvas()->getTimer().IsRunning());
    EXPECT_FALSE(screenshot() == start);

    // The three clicks fall into one interval while a step is pending, and together they make a
    // single step: n goes from 1 to 2, not to 4.
    for (int i = 0; i < 3; ++i)
        click(stepId);
    ASSERT_TRUE(runUntil([this]() { return firstCount() == 2.0; }));
    runFor(300);
    EXPECT_EQ(firstCount(), 2.0);
    EXPECT_EQ(counterRow("c(counter)"), "n = 2");

    // Pause cancels a pending step.
    click(stepId);
    click(pauseId);
    runFor(300);
    EXPECT_EQ(firstCount(), 2.0);
    EXPECT_TRUE(prompts->asked.empty());
}

// Ctrl-D in the program's window, typed on the X server's keyboard: the tools
// come on top of the scene and beside it, seen on the screen where they are,
// and the user's own clicks on them step, run and hold the scene. Nothing is
// raised by the test (no window manager does it either).
TEST_F(DebugWindowTest, CtrlDShowsTheToolsOnTopBesideTheSceneWhereTheUsersClicksReachThem)
{
    frame->Hide(); // the main frame is the user's window here
    main = Tavik2DApp::openMainFrame({});
    ASSERT_TRUE(main);
    fillCounterScene(*main->getScene(), "20"); // 50 ms
    ASSERT_TRUE(runUntil([this] { return main->IsShownOnScreen(); }));
    flushEvents();
    // The pointer goes into the window before the key is typed: with no window manager to hand out
    // the focus, X by default sends keys to the window under the pointer.
    screenMove(main, wxPoint(main->GetClientSize().x / 2, main->GetClientSize().y / 2));
    screenKey('D', wxMOD_CONTROL);
    // found() is polled because the key reaches the program through the event loop; on success it
    // has set window and dialog.
    ASSERT_TRUE(runUntil([this] { return found(); })) << "Ctrl-D opened no debug window";
    ASSERT_TRUE(runUntil([this]() { return !window || canvas()->isInitialized(); }) && window);
    settleOnScreen();

    // Side by side inside the display's client area, the tools at its top left.
    wxRect const area = wxDisplay(main.get()).GetClientArea();
    wxRect const tools = dialog->GetScreenRect();
    wxRect const scene = window->GetScreenRect();
    EXPECT_EQ(tools.GetTopLeft(), area.GetTopLeft());
    EXPECT_FALSE(tools.Intersects(scene)) << "tools " << tools.x << "," << tools.y << " " << tools.width << "x"
                                          << tools.height << ", scene " << scene.x << "," << scene.y;
    EXPECT_TRUE(area.Contains(tools));
    EXPECT_TRUE(area.Contains(scene));

    // Each tool's picture is on the screen at the tool's place.
    wxToolBar* toolbar = controls()->getToolbar();
    // A toolbar smaller than its best size would cut off some of its tools.
    EXPECT_GE(toolbar->GetSize().y, toolbar->GetBestSize().y);
    EXPECT_GE(toolbar->GetSize().x, toolbar->GetBestSize().x);
    // Comes after settleOnScreen(), because the grab holds only what has been drawn by then.
    wxImage const screen = screenGrab();
    ASSERT_TRUE(screen.IsOk()) << "no screen grab";
    wxImage const* const pictures[] = {&Tavik::TavikImages::goImage, &Tavik::TavikImages::pauseImage,
                                       &Tavik::TavikImages::stepImage};
    for (int id = goId; id <= stepId; ++id) {
        wxPoint const at = toolCentre(toolbar, id);
        ASSERT_NE(at, wxPoint(-1, -1)) << "tool " << id << " is not shown";
        // toolCentre gives a place within the toolbar, while the grab covers the whole screen,
        // hence the conversion.
        EXPECT_TRUE(showsPicture(screen, toolbar->ClientToScreen(at), *pictures[id]))
            << "tool " << id << " is not seen at " << toolbar->ClientToScreen(at).x << ","
            << toolbar->ClientToScreen(at).y;
    }

    std::vector<unsigned char> const start = screenshot();
    // These clicks go through the screen's pointer, so unlike click() they fail when another
    // window covers the tool.
    auto press = [toolbar](int id) { screenClick(toolbar, toolCentre(toolbar, id)); };
    press(stepId);
    ASSERT_TRUE(runUntil([this]() { return counterRow("c(counter)") == "n = 1"; }));
    runFor(300);
    EXPECT_EQ(firstCount(), 1.0);
    EXPECT_FALSE(screenshot() == start);

    press(goId);
    ASSERT_TRUE(runUntil([this]() { return firstCount() >= 4; }));

    press(pauseId);
    // How many steps were made by now depends on timing, so the count is read instead of expected.
    double const held = firstCount();
    std::vector<unsigned char> const still = screenshot();
    runFor(300);
    EXPECT_EQ(firstCount(), held);
    EXPECT_TRUE(screenshot() == still);
    EXPECT_TRUE(prompts->asked.empty());
}

TEST_F(DebugWindowTest, GoRunsUntilPauseAndStepWhileRunningStopsAfterOneMore)
{
    Tavik::Scene scene;
    fillCounterScene(scene, "50"); // 20 ms
    ASSERT_TRUE(open(scene));

    click(goId);
    EXPECT_TRUE(canvas()->getTimer().IsRunning());
    EXPECT_FALSE(canvas()->getTimer().IsOneShot());
    // 1000 ms divided by 50 frames.
    EXPECT_EQ(canvas()->getTimer().GetInterval(), 20);
    ASSERT_TRUE(runUntil([this]() { return firstCount() >= 3; }));
    double const seen = firstCount();
    std::vector<unsigned char> const before = screenshot();
    ASSERT_TRUE(runUntil([&]() { return firstCount() > seen; }));
    // The picture changes with each step, as the square moves 10 units and is back at the same
    // place only after 20 steps.
    EXPECT_FALSE(screenshot() == before);
    // The tree follows every step.
    EXPECT_EQ(counterRow("c(counter)"), "n = " + std::to_string(int(firstCount())));

    click(pauseId);
    double const paused = firstCount();
    std::vector<unsigned char> const still = screenshot();
    runFor(200);
    EXPECT_EQ(firstCount(), paused);
    EXPECT_TRUE(screenshot() == still);
    click(pauseId); // pausing a paused scene changes nothing
    EXPECT_FALSE(canvas()->getTimer().IsRunning());

    click(goId);
    // Two steps or more, which a single step could not reach: the scene runs again.
    ASSERT_TRUE(runUntil([&]() { return firstCount() > paused + 1; }));
    click(stepId);
    // Read directly after the click, so that the check below can demand exactly one step more
    // before the timer stopped.
    double const stepped = firstCount();
    ASSERT_TRUE(runUntil([&]() { return !canvas()->getTimer().IsRunning(); }));
    runFor(200);
    EXPECT_EQ(firstCount(), stepped + 1);
    EXPECT_TRUE(prompts->asked.empty());
}

TEST_F(DebugWindowTest, DestroyedInstanceLosesItsItemAndTheOthersKeepTheirOrder)
{
    Tavik::Scene scene;
    DebugScenes::setFrame(scene, "20");
    Tavik::Object* counter = DebugScenes::addCounter(scene, "counter");
    Tavik::Object* mortal = DebugScenes::addCounter(scene, "mortal");
    Tavik::ConditionalAction* dies = mortal->getAfterEachStepActionsNewConditionalActionItem();
    // Added after the change of n, so it sees the new count: n = 1 after the first step spares the
    // instance, n = 2 after the second destroys it.
    dies->getCondition()->set("n>=2");
    dies->getIfActionsNewDestroyActionItem();
    DebugScenes::addStarter(scene, counter, "a");
    DebugScenes::addStarter(scene, mortal, "m");
    DebugScenes::addStarter(scene, counter, "z");
    ASSERT_TRUE(open(scene));
    EXPECT_EQ(instanceLabels(), (Texts{"a(counter)", "m(mortal)", "z(counter)"}));
    wxTreeItemId const a = childNamed(tree(), tree()->GetRootItem(), "a(counter)");
    // Selects a row two levels down, so that the test can tell an updated row from one that was
    // deleted and made again.
    tree()->SelectItem(childNamed(tree(), childNamed(tree(), a, "localVars"), "n = 0"));

    click(stepId);
    ASSERT_TRUE(runUntil([this]() { return counterRow("m(mortal)") == "n = 1"; }));
    EXPECT_EQ(instanceLabels(), (Texts{"a(counter)", "m(mortal)", "z(counter)"}));

    click(stepId);
    ASSERT_TRUE(runUntil([this]() { return instanceLabels().size() == 2; }));
    EXPECT_EQ(instanceLabels(), (Texts{"a(counter)", "z(counter)"}));
    EXPECT_EQ(counterRow("a(counter)"), "n = 2");
    EXPECT_EQ(counterRow("z(counter)"), "n = 2");
    // The surviving items are the same items, the user's selection with them.
    EXPECT_TRUE(childNamed(tree(), tree()->GetRootItem(), "a(counter)") == a);
    wxTreeItemId const selected = tree()->GetSelection();
    ASSERT_TRUE(selected.IsOk());
    // The selected row is the one that read "n = 0": its text was changed in place.
    EXPECT_EQ(shown(tree()->GetItemText(selected)), "n = 2");

    // One more step shows that the items still match their instances after the one between them
    // has gone.
    click(stepId);
    ASSERT_TRUE(runUntil([this]() { return counterRow("a(counter)") == "n = 3"; }));
    EXPECT_EQ(instanceLabels(), (Texts{"a(counter)", "z(counter)"}));
}

TEST_F(DebugWindowTest, SceneThatCannotRunIsRefusedBeforeAnyWindowOpens)
{
    // 2000 frames per second give 0.5 ms, below the least period of 1 ms; 0.0000001 gives
    // 10000000000 ms, above the greatest. "1+" is an incomplete expression, and its empty message
    // makes the loop ask the scene's check for the text.
    struct Case
    {
        char const* framesPerSecond;
        std::string message;
    } const cases[] = {
        {"2000", "The frames per second give a step period out of range (1 to 2147483647 ms)!"},
        {"0.0000001", "The frames per second give a step period out of range (1 to 2147483647 ms)!"},
        {"1+", ""}, // the check's own message
    };
    for (Case const& c : cases) {
        Tavik::Scene scene;
        fillCounterScene(scene, c.framesPerSecond);
        std::string expected = c.message;
        if (expected.empty()) {
            try {
                scene.check();
            } catch (My::Exception const& e) {
                expected = e.what();
            }
            // Still empty means that check() did not throw, and then there would be nothing to
            // compare with.
            ASSERT_FALSE(expected.empty());
        }
        std::size_t const windowsBefore = wxTopLevelWindows.GetCount();
        // Drops the message of the case before, so that exactly one is counted for each scene.
        prompts->asked.clear();
        EXPECT_EQ(Tavik::openDebugWindow(frame, scene), nullptr) << c.framesPerSecond;
        EXPECT_EQ(prompts->messageTexts(), Texts{expected}) << c.framesPerSecond;
        ASSERT_EQ(prompts->asked.size(), 1u);
        EXPECT_EQ(prompts->asked[0].caption, "Message");
        EXPECT_EQ(prompts->asked[0].style, wxOK | wxICON_ERROR);
        EXPECT_EQ(wxTopLevelWindows.GetCount(), windowsBefore) << c.framesPerSecond;
    }
    // The cast chooses the overload that takes a runner; a null runner gives no window.
    EXPECT_EQ(Tavik::openDebugWindow(frame, static_cast<Tavik::SceneRunner*>(nullptr)), nullptr);
}

TEST_F(DebugWindowTest, FailingStepShowsOneMessageAndClosesWindowAndDialog)
{
    // The failure is met once in a single step and once while the scene runs, where the timer must
    // not bring a second message.
    for (bool running : {false, true}) {
        prompts->asked.clear();
        Tavik::Scene scene;
        fillFailingScene(scene, "100");
        ASSERT_TRUE(open(scene));
        if (running) {
            click(goId);
        } else {
            click(stepId);
            // The first step still succeeds, with sqrt(0.5); the next click makes the failing one.
            ASSERT_TRUE(runUntil([this]() { return firstCount() == 1.0; }));
            click(stepId);
        }
        ASSERT_TRUE(runUntil([this]() { return !window; })) << running;
        flushEvents();
        EXPECT_FALSE(dialog);
        ASSERT_EQ(prompts->messageTexts().size(), 1u) << running;
        EXPECT_NE(prompts->messageTexts()[0].find(sqrtMessage), std::string::npos)
            << prompts->messageTexts()[0];
        EXPECT_EQ(prompts->asked[0].style, wxOK | wxICON_ERROR);
        EXPECT_TRUE(frame->IsShown());
    }
}

TEST_F(DebugWindowTest, ClosingTheFrameClosesTheDialogFirstAndToolsThenDoNothing)
{
    Tavik::Scene scene;
    fillCounterScene(scene, "100");
    ASSERT_TRUE(open(scene));
    click(goId);
    ASSERT_TRUE(runUntil([this]() { return firstCount() >= 1; }));

    // Fetched before the close, because afterwards the canvas no longer leads to its control view.
    Tavik::SceneDebugControlView* view = controls();
    wxToolBar* toolbar = view->getToolbar();
    window->Close();
    // Until idle time deletes them, the dialog is hidden and its panel lets
    // the canvas be.
    ASSERT_TRUE(window);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(view->getCanvas(), nullptr);
    EXPECT_EQ(canvas()->getControlView(), nullptr);
    // The toolbar still exists at this point, so a late click can arrive; it must not start the
    // timer again.
    clickTool(toolbar, goId);
    clickTool(toolbar, stepId);
    EXPECT_FALSE(canvas()->getTimer().IsRunning());
    flushEvents();
    EXPECT_FALSE(window);
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(prompts->asked.empty());
}

TEST_F(DebugWindowTest, WindowManagerCloseOfTheDialogClosesBoth)
{
    Tavik::Scene scene;
    fillCounterScene(scene, "100");
    ASSERT_TRUE(open(scene));
    click(goId);
    // Sends the close event that a window manager's request would send, here while the scene is
    // running.
    dialog->Close();
    flushEvents();
    EXPECT_FALSE(dialog);
    EXPECT_FALSE(window);
}

TEST_F(DebugWindowTest, DeletingTheParentTakesRunningDebugWindowsWithItAndOthersGoOn)
{
    Tavik::Scene scene;
    fillCounterScene(scene, "100");

    auto* host = new wxFrame(nullptr, wxID_ANY, "host");
    host->Show();
    // Kept apart from window, which open() sets to the second debug window below.
    wxWeakRef<Tavik::SceneDebugShow> doomed = Tavik::openDebugWindow(host, scene);
    ASSERT_TRUE(doomed);
    wxWeakRef<wxDialog> doomedDialog =
        dynamic_cast<wxDialog*>(doomed->getCanvas()->getControlView()->GetParent());
    ASSERT_TRUE(open(scene)); // a second one, on the test's frame
    ASSERT_TRUE(runUntil([&]() { return doomed->getCanvas()->isInitialized(); }));
    clickTool(doomed->getCanvas()->getControlView()->getToolbar(), goId);
    click(goId);
    ASSERT_TRUE(runUntil([this]() { return firstCount() >= 1; }));

    // Deleted directly and not by Destroy(), so the children go within this statement and the
    // references are tested without flushing events.
    delete host;
    EXPECT_FALSE(doomed);
    EXPECT_FALSE(doomedDialog);
    double const seen = firstCount();
    // Three steps more on the surviving window show that its timer still runs.
    EXPECT_TRUE(runUntil([&]() { return firstCount() > seen + 2; }));
    EXPECT_TRUE(prompts->asked.empty());
}

} // namespace
