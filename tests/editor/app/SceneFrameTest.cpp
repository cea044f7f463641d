// The editor's main frame: its menus and status line, the scene file of the
// command line, the commands its menus run, and the question when it closes.

#include "editor/app/SceneFrame.h"
#include "editor/app/Tavik2DApp.h"
#include "editor/scene/Distribution.h"
#include "editor/scene/SceneView.h"
#include "model/core/VarExpr.h"
#include "model/object/Object.h"
#include "model/scene/Scene.h"
#include "model/scene/SceneFile.h"
#include "tests/editor/support/EditorTest.h"

#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sys/stat.h>

using namespace EditorTest;
namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// The example in the source tree itself, not a copy, so no test here may save over it. The window
// title is expected to show this path exactly as it was passed.
std::string const bounce = std::string(TAVIK_SOURCE_DIR) + "/examples/bounce/bounce.tva";

// Drives the real main frame through its menus, while `prompts` answers and records the questions
// and messages. One frame at a time is tracked in `main`, and the files a test writes go into a
// folder made on demand and removed after it.
class SceneFrameTest : public GuiTest
{
protected:
    void TearDown() override
    {
        // The weak reference turns null when the frame is deleted, so a test that closed its
        // window skips this.
        if (main) {
            main->Destroy(); // no question: the test is over
            // Destroy on a top-level window is deferred; handling the pending events lets the
            // deletion happen before the base class tears down.
            flushEvents();
        }
        GuiTest::TearDown();
        std::error_code ignored;
        // `folder` stays empty unless the test asked for a temporary path. The error_code overload
        // reports a failure without throwing, so leftovers cannot fail the test.
        if (!folder.empty())
            fs::remove_all(folder, ignored);
    }

    SceneFrame* open(std::vector<std::string> const& arguments = {})
    {
        // A second call moves `main` to the new frame. The earlier one must be gone by then, since
        // TearDown destroys just the frame tracked here.
        main = Tavik2DApp::openMainFrame(arguments);
        return main;
    }
    std::string title() const { return shown(main->GetTitle()); }
    // Gives a path and creates no file. The folder is made on the first call and kept, so the same
    // name gives the same path again within a test, and the random part of its name keeps test
    // runs apart.
    std::string temporary(std::string const& name)
    {
        if (folder.empty()) {
            folder = fs::temp_directory_path() / ("tavik-frame-" + std::to_string(std::random_device()()));
            fs::create_directories(folder);
        }
        return (folder / name).string();
    }
    // As GTK sends a chosen item or its accelerator.
    void choose(int id)
    {
        wxMenuBar* bar = main->GetMenuBar();
        wxMenu* menu = nullptr;
        // A failed ASSERT returns from `choose` alone; the calling test goes on. FindItem also
        // fills in the menu that holds the item, and the event is sent from there so that it takes
        // the usual way up to the frame.
        ASSERT_NE(bar->FindItem(id, &menu), nullptr);
        menu->SendEvent(id);
    }

    // Weak because closing deletes the frame behind the test's back; the tests read it as "is the
    // window still there".
    wxWeakRef<SceneFrame> main;
    fs::path folder;
};

TEST_F(SceneFrameTest, MenusStatusAndTitleOfAnEmptyScene)
{
    open();
    EXPECT_EQ(title(), "Tavik2D");
    ASSERT_NE(main->GetStatusBar(), nullptr);
    EXPECT_EQ(main->GetStatusBar()->GetStatusText(), "Welcome to Tavik2D!");
    ASSERT_EQ(main->GetIcons().GetIconCount(), 1u);
    EXPECT_TRUE(main->GetIcons().GetIconByIndex(0).IsOk());
    EXPECT_EQ(main->GetChildren().GetCount() >= 1, true);
    EXPECT_EQ(main->getSceneView()->GetParent(), main.get());
    // Frame and panel work on the same Scene object, so a change made through either is seen by
    // both.
    EXPECT_EQ(main->getSceneView()->getModel(), main->getScene());

    wxMenuBar* bar = main->GetMenuBar();
    // Fatal on a mismatch, because the loops below index four menus and four expected lists.
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    Texts titles;
    for (unsigned int i = 0; i < 4; ++i)
        titles.push_back(shown(bar->GetMenuLabel(i)));
    EXPECT_EQ(titles, (Texts{"&File", "&Edit", "E&xecute", "&Help"}));

    // label with accelerator, help; "-" for a separator
    std::vector<Texts> const expected{
        {"&New\tCtrl-N", "Create a new scene", "&Open\tCtrl-O", "Open a scene file", "&Save\tCtrl-S",
         "Save the current scene", "S&ave as...\tCtrl-A", "Save the current scene under another name", "-",
         "", "&Distribute...\tCtrl-Shift-D", "Create a distribution for the current scene", "-", "",
         "&Quit\tCtrl-Q", "Quit this program"},
        {"&Undo\tCtrl-Z", "Cancel the last editing operation", "&Redo\tCtrl-Y",
         "Redo the last cancelled operation", "-", "", "&Check\tCtrl-C",
         "Check the validity of the current scene"},
        {"&Run\tCtrl-R", "Run in normal mode", "&Debug\tCtrl-D", "Run in debug mode"},
        {"&About\tCtrl-B", "About Tavik2D...", "&Help\tCtrl-H", "Get help on Tavik2D..."}};
    std::vector<int> ids;
    for (unsigned int i = 0; i < 4; ++i) {
        Texts items;
        for (wxMenuItem* item : bar->GetMenu(i)->GetMenuItems()) {
            if (item->IsSeparator()) {
                // A separator adds two entries like any item, which keeps the label and help pairs
                // aligned with the expected list. It is left out of `ids`.
                items.insert(items.end(), {"-", ""});
                continue;
            }
            items.push_back(shown(item->GetItemLabel()));
            items.push_back(shown(item->GetHelp()));
            ids.push_back(item->GetId());
        }
        EXPECT_EQ(items, expected[i]) << titles[i];
    }
    // The ids run without a gap in menu order: File has 0 to 5, Edit 6 to 8, Execute 9 and 10,
    // Help 11 and 12. The loop below relies on that range.
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    // Each key does one thing: Debug keeps Ctrl-D, Distribute has Ctrl-Shift-D.
    std::set<std::pair<int, int>> keys;
    for (int id = 0; id <= 12; ++id) {
        // GetAccel returns a new entry that the caller owns.
        std::unique_ptr<wxAcceleratorEntry> key(bar->FindItem(id)->GetAccel());
        ASSERT_NE(key, nullptr) << id;
        // insert answers false in `second` for a pair already present. Debug and Distribute share
        // the key D and pass because their modifier flags differ.
        EXPECT_TRUE(keys.insert({key->GetFlags(), key->GetKeyCode()}).second) << id;
    }
    std::unique_ptr<wxAcceleratorEntry> distribute(bar->FindItem(SceneFrame::DistributeId)->GetAccel());
    EXPECT_EQ(distribute->GetFlags(), wxACCEL_CTRL | wxACCEL_SHIFT);
    EXPECT_EQ(distribute->GetKeyCode(), 'D');
}

TEST_F(SceneFrameTest, TheFirstArgumentIsOpenedAndTitlesTheWindow)
{
    std::string const other = temporary("other.tva");
    // Not a scene, so opening this second argument would bring up a message; the empty prompt list
    // below shows that it was left alone.
    std::ofstream(other) << "not read";
    open({bounce, other});
    EXPECT_EQ(title(), "Tavik2D - [" + bounce + "]");
    Tavik::Scene expected;
    Tavik::loadSceneFile(bounce, expected);
    // Scenes are compared by the text they would be saved as, which covers all that a file keeps
    // without going through the fields one by one.
    EXPECT_EQ(Tavik::writeSceneText(*main->getScene()), Tavik::writeSceneText(expected));
    EXPECT_TRUE(prompts->asked.empty());
    EXPECT_EQ(main->getSceneView()->getObjectsSection()->getList()->GetCount(), expected.getObjectsCount());
}

TEST_F(SceneFrameTest, AMissingOrDamagedArgumentLeavesAnEmptyUntitledScene)
{
    std::string const damaged = temporary("damaged.tva");
    // Begins like an archive and then breaks off. It can be read as a file and fails in the
    // loading, which is why the fourth message differs from the other three.
    std::ofstream(damaged) << "22 serialization::archive 18 0 0 0 0 0 0 0 2 24";
    // A FIFO would block the start for ever, a device fill the memory.
    std::string const fifo = temporary("fifo.tva");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // The order here is the order of the messages checked below. The path for missing.tva is named
    // but no such file is made.
    for (std::string const& argument : {temporary("missing.tva"), fifo, std::string("/dev/zero"), damaged}) {
        open({argument});
        EXPECT_EQ(title(), "Tavik2D") << argument;
        Tavik::Scene const empty;
        // Compared with a newly made Scene, so a load that fails halfway must leave nothing of the
        // file behind.
        EXPECT_EQ(Tavik::writeSceneText(*main->getScene()), Tavik::writeSceneText(empty));
        // Each frame has to go before the next is opened, as `main` follows the latest one alone.
        main->Destroy();
        flushEvents();
    }
    Texts const texts = prompts->messageTexts();
    // One message for each of the four arguments, neither skipped nor told twice.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "Failed to read the file!");
    EXPECT_EQ(texts[1], "Failed to read the file!");
    EXPECT_EQ(texts[2], "Failed to read the file!");
    EXPECT_EQ(texts[3].rfind("Failed to load the file!\nDetail: ", 0), 0u) << texts[3];
    EXPECT_EQ(prompts->asked[3].style, wxOK | wxICON_ERROR);
}

TEST_F(SceneFrameTest, MenuCommandsRunThePanelsCommandsAndNothingElse)
{
    open();
    Tavik::Scene& scene = *main->getScene();
    Tavik::SceneView* view = main->getSceneView();
    scene.getObjectsNewItem(); // unnamed: the check refuses it
    // Focus inside the panel: a menu event must still do the frame's command.
    view->getObjectsSection()->getList()->SetFocus();
    flushEvents();

    // Undo (6) and Redo (7) over a dialog edit of the frame rate.
    expectDialog([](wxDialog& dialog) {
        typeText(findOf<wxTextCtrl>(&dialog), "50");
        pressOk(dialog);
    });
    // The click opens the modal dialog and returns after it has ended, so the script above has to
    // be registered beforehand.
    clickButton(findById(view, Tavik::SceneView::FramesPerSecondEditId));
    choose(SceneFrame::UndoId);
    EXPECT_EQ(scene.getFramesPerSecond()->get(), "24");
    choose(SceneFrame::RedoId);
    EXPECT_EQ(scene.getFramesPerSecond()->get(), "50");

    choose(SceneFrame::CheckId);
    // Check stops at the unnamed object; the prefix names the list at fault, and the rest of the
    // text is left open.
    EXPECT_EQ(prompts->messageTexts().back().rfind("<objects>[", 0), 0u) << prompts->messageTexts().back();

    // New (0) is the panel's New, not its Undo (tool 0).
    prompts->answerMessage(wxCANCEL);
    choose(SceneFrame::NewId);
    EXPECT_EQ(prompts->messageTexts().back(), "Save current work?");
    // Cancel must leave the scene as it was, with the edited frame rate still 50.
    EXPECT_EQ(scene.getFramesPerSecond()->get(), "50");
    prompts->answerMessage(wxNO);
    choose(SceneFrame::NewId);
    // `scene` is a reference taken at the start and used to the end of the test, so New has to
    // empty this very object and not put another in its place.
    EXPECT_EQ(scene.getObjectsCount(), 0u);

    // Open (1) and Save as (3) ask for their files; Save (2) of an untitled scene too.
    prompts->answerMessage(wxNO); // Open asks to save first, as New does
    prompts->answerFile("");
    choose(SceneFrame::OpenId);
    EXPECT_EQ(prompts->messageTexts().back(), "Save current work?");
    prompts->answerFile("");
    choose(SceneFrame::SaveId);
    prompts->answerFile(temporary("menu.tva"));
    choose(SceneFrame::SaveAsId);
    EXPECT_EQ(title(), "Tavik2D - [" + temporary("menu.tva") + "]");
    Texts files;
    for (Asked const& asked : prompts->asked)
        if (asked.kind == Asked::File)
            files.push_back(asked.text);
    // Three file questions: Open, Save and Save as. The second has the caption of Save as because
    // the scene had no file name yet.
    EXPECT_EQ(files, (Texts{"Open scene file", "Save scene file as", "Save scene file as"}));

    // Distribute (4) checks first.
    scene.getWidth()->set("0");
    choose(SceneFrame::DistributeId);
    EXPECT_EQ(prompts->messageTexts().back(), "<width>::Negative or null value forbidden!");
    choose(SceneFrame::RunId);
    choose(SceneFrame::DebugId);
    Texts const texts = prompts->messageTexts();
    // Distribute, Run and Debug each run the check first and report the zero width. The earlier
    // Check had complained about the objects, so it does not add to the three.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "<width>::Negative or null value forbidden!"), 3);
}

TEST_F(SceneFrameTest, ClosingAsksAndCancelOrAFailedSaveKeepsTheWindow)
{
    open();
    prompts->answerMessage(wxCANCEL);
    // Close(false) lets the frame refuse, and its result tells whether it did.
    EXPECT_FALSE(main->Close(false));
    EXPECT_EQ(prompts->asked.back().text, "Save current work?");
    EXPECT_EQ(prompts->asked.back().style, wxYES_NO | wxCANCEL | wxICON_QUESTION);
    // Any deletion that was wrongly scheduled would happen here, so the checks of `main` below
    // mean something.
    flushEvents();
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->IsShown());

    // Yes on an untitled scene: the save dialog, cancelled, keeps it open.
    prompts->answerMessage(wxYES);
    prompts->answerFile("");
    choose(SceneFrame::QuitId);
    flushEvents();
    ASSERT_TRUE(main);

    // Yes and a save: written, then closed.
    prompts->answerMessage(wxYES);
    prompts->answerFile(temporary("closing.tva"));
    choose(SceneFrame::QuitId);
    flushEvents();
    // The frame is deleted while the events are handled, which clears the weak reference; read
    // before that, it would still be set.
    EXPECT_FALSE(main);
    EXPECT_TRUE(fs::exists(temporary("closing.tva")));
}

TEST_F(SceneFrameTest, NoClosesWithoutWritingAndAnUnrefusableCloseCloses)
{
    open({bounce});
    // Taken before the edit. It serves below as the expected content of the file, so the example
    // must be stored exactly as writeSceneText would write it.
    std::string const example = Tavik::writeSceneText(*main->getScene());
    Tavik::Scene* scene = main->getScene();
    // An edit, so that a save made by mistake would change the file's text.
    scene->getWidth()->set("1");
    prompts->answerMessage(wxNO);
    EXPECT_TRUE(main->Close(false));
    flushEvents();
    EXPECT_FALSE(main);

    open();
    prompts->answerMessage(wxNO);
    // A forced close cannot be refused. The question is still asked, but without the Cancel
    // button.
    main->Close(true);
    EXPECT_EQ(prompts->asked.back().style, wxYES_NO | wxICON_QUESTION); // no Cancel to offer
    flushEvents();
    EXPECT_FALSE(main);
    std::ifstream in(bounce, std::ios::binary);
    // Read back as raw bytes: "No" must not have written the changed width.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), example);
}

TEST_F(SceneFrameTest, ClosingWithRunningScenesEndsThemFirst)
{
    open({bounce});
    // Run twice, so that closing has to end several running scenes and not just the latest.
    choose(SceneFrame::RunId);
    choose(SceneFrame::RunId);
    int running = 0;
    for (wxWindow* window : wxTopLevelWindows)
        if (window->GetLabel() == "Running scene...")
            ++running;
    EXPECT_EQ(running, 2);
    prompts->answerMessage(wxNO);
    main->Close(false);
    // Closed windows stay in the toolkit's list until their deferred deletion, so the events are
    // handled before the list is searched again.
    flushEvents();
    EXPECT_FALSE(main);
    for (wxWindow* window : wxTopLevelWindows)
        EXPECT_NE(window->GetLabel(), "Running scene...");
}

// An environment variable set (or, without a value, unset) for one test,
// and put back after it.
class ScopedEnv
{
public:
    explicit ScopedEnv(wxString const& name, wxString const* value = nullptr) : name(name)
    {
        // `had` tells a variable that was unset from one that was empty; the destructor needs the
        // difference to restore the right state.
        had = wxGetEnv(name, &old);
        if (value)
            wxSetEnv(name, *value);
        else
            wxUnsetEnv(name);
    }
    // Runs when the scope is left by a failed ASSERT as well, so the changed environment does not
    // reach later tests.
    ~ScopedEnv()
    {
        if (had)
            wxSetEnv(name, old);
        else
            wxUnsetEnv(name);
    }

private:
    wxString name;
    wxString old;
    bool had = false;
};

TEST_F(SceneFrameTest, HelpWithoutABrowserNamesThePage)
{
    wxString const nothing = wxString::FromUTF8(temporary("empty"));
    // The folder exists but holds nothing, so a search through it ends without finding a program
    // or a desktop entry.
    fs::create_directories(temporary("empty"));
    {
        // No browser, no xdg-open and no desktop handler anywhere.
        ScopedEnv const path("PATH", &nothing);
        ScopedEnv const data("XDG_DATA_DIRS", &nothing);
        ScopedEnv const home("XDG_DATA_HOME", &nothing);
        ScopedEnv const browser("BROWSER");
        // Opened and used while the four variables are changed, since the launch looks them up at
        // that moment.
        open();
        choose(SceneFrame::HelpId);
        flushEvents();
    }
    EXPECT_EQ(prompts->messageTexts(),
              Texts{"No web browser could be started to show the help.\nThe help page is the file '" +
                    Tavik::programFolder() + "/docs/index.html'."});
    EXPECT_EQ(prompts->asked.back().style, wxOK | wxICON_ERROR);
    EXPECT_TRUE(dialogTitles().empty()); // no box of the toolkit's own
}

TEST_F(SceneFrameTest, HelpOpensThePageBesideTheProgramAndAboutNamesIt)
{
    // A stand-in browser, found first on the path, tells what it was asked to open.
    std::string const asked = temporary("asked");
    std::string const browser = temporary("xdg-open");
    // The script writes to a .part file and then renames it. The test waits for the final name to
    // exist, so by then the content is complete and not half written.
    std::ofstream(browser) << "#!/bin/sh\nprintf '%s' \"$1\" > " << asked << ".part && mv " << asked
                           << ".part " << asked << "\n";
    // The owner's execute permission is what lets the script be started as a program.
    fs::permissions(browser, fs::perms::owner_all);
    wxString path, data;
    wxGetEnv("PATH", &path);
    bool const hadData = wxGetEnv("XDG_DATA_DIRS", &data);
    wxSetEnv("PATH", wxString::FromUTF8(folder.string()) + ":" + path);
    // No desktop handler either: the launch goes to xdg-open.
    wxSetEnv("XDG_DATA_DIRS", wxString::FromUTF8(folder.string()));
    open();
    choose(SceneFrame::HelpId);
    // The browser runs as a process of its own, so its answer comes some time after the menu
    // command returns.
    bool const launched = runUntil([&] { return fs::exists(asked); });
    // Restored before the ASSERT below, which leaves the test on failure and would otherwise pass
    // the changed environment on to later tests.
    wxSetEnv("PATH", path);
    if (hadData)
        wxSetEnv("XDG_DATA_DIRS", data);
    else
        wxUnsetEnv("XDG_DATA_DIRS");
    ASSERT_TRUE(launched) << "no browser started";
    std::ifstream in(asked);
    std::string url;
    std::getline(in, url);
    EXPECT_EQ(url, Tavik::programFolder() + "/docs/index.html");

    wxAboutDialogInfo const info = aboutInfo();
    EXPECT_EQ(info.GetName(), "Tavik2D");
    EXPECT_EQ(info.GetVersion(), "v 1.0");
    EXPECT_EQ(info.GetDescription(), "2D game and simulation creation software.");
    EXPECT_TRUE(info.GetIcon().IsOk());
}

} // namespace
