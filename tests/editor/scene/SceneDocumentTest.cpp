// The scene panel's document commands: New, Open, Save, Save as, Check,
// Run, Debug and Distribute, the window title and the save result.

#include "tests/editor/scene/SceneTestSupport.h"
#include "tests/model/ChainedItems.h"
#include "tests/model/DeepActions.h"

#include "editor/debug/SceneDebugShow.h"
#include "editor/diagram/ObjectInstanceStarterShape.h"
#include "editor/diagram/SceneDiagramView.h"
#include "editor/kit/ModelText.h"
#include "editor/scene/Distribution.h"
#include "model/archive/ActionNesting.h"
#include "model/interaction/Interaction.h"
#include "model/object/Object.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/SceneFile.h"
#include "runtime/SceneRunner.h"
#include "runtime/window/SceneGLCanvas.h"
#include "runtime/window/SceneShow.h"

#include <GL/gl.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/weakref.h>
#include <wx/zipstrm.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/stat.h>

using namespace EditorTest;
using namespace SceneTest;
using Tavik::SceneView;
namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// Reads the file as raw bytes, so the comparisons in the tests below hold byte for byte. A file
// that cannot be opened gives an empty string and no error.
std::string readFile(fs::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The stream's destructor flushes and closes it, so the bytes can
// be read back as soon as this returns.
void writeFile(fs::path const& path, std::string const& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// This scene lies in the source tree, not in the test's own folder. Save writes to the file that
// is open, so a test that has opened it must use Save as with another path, or answer No when
// asked to save.
std::string const bounce = std::string(TAVIK_SOURCE_DIR) + "/examples/bounce/bounce.tva";

// Gives each test a folder of its own for files and closes the scene windows it opened. A test
// fills or loads `scene`, calls makeView(), sets the answers in `prompts` and only then runs the
// command, because the command asks its questions while it runs.
class SceneDocumentTest : public SceneViewTest
{
protected:
    void SetUp() override
    {
        SceneViewTest::SetUp();
        // The random number keeps the folders of test runs going on at the same time apart.
        folder = fs::temp_directory_path() / ("tavik-document-" + std::to_string(std::random_device()()));
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        // A weak reference turns null once its window is destroyed, so windows already gone are
        // skipped. Close(true) does not let a window veto, and closing a top-level window only
        // schedules its deletion; that is why events are flushed before the base class takes down
        // the rest.
        for (wxWeakRef<wxWindow>& window : windows)
            if (window)
                window->Close(true);
        flushEvents();
        SceneViewTest::TearDown();
        // With an error code, remove_all reports a failure there and does not throw, so leftovers
        // that cannot be removed do not fail a test.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::string path(std::string const& name) const { return (folder / name).string(); }
    std::string title() const { return shown(frame->GetTitle()); }
    // Calls the handler directly because the outcome comes back in the event itself: the extra
    // long is 1 when the file was written and 0 when the user cancelled or the write failed. Any
    // id but SaveId goes to Save as.
    long saveResult(int tool)
    {
        wxCommandEvent event(wxEVT_MENU, tool);
        if (tool == SceneView::SaveId)
            view->onSave(event);
        else
            view->onSaveAs(event);
        return event.GetExtraLong();
    }

    // The scene windows open now, newest last.
    std::vector<Tavik::SceneShow*> sceneWindows()
    {
        // Goes through the toolkit's list of top-level windows. A closed window can stay in that
        // list until its deletion is carried out, hence the test for windows being deleted.
        std::vector<Tavik::SceneShow*> found;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* show = dynamic_cast<Tavik::SceneShow*>(window))
                if (!show->IsBeingDeleted())
                    found.push_back(show);
        // TearDown closes only the windows recorded here, so a test that opens scene windows has
        // to call this function after the command that opens them.
        for (Tavik::SceneShow* show : found)
            windows.push_back(show);
        return found;
    }

    fs::path folder;
    // Weak references, not owners: an entry turns null when its window is destroyed, whoever
    // destroys it.
    std::vector<wxWeakRef<wxWindow>> windows;
};

// Follows one scene through Save as, Save, a name without extension, a refused replacement and a
// cancelled dialog. The steps build on one another: each file name expected is the one left by the
// last save that succeeded.
TEST_F(SceneDocumentTest, SaveAsThenSaveWriteWhatTheSceneWriterWrites)
{
    makeView();
    scene.getObjectsNewItem()->getName()->set("ball");
    // Puts a redo step on the history first, so that the count after saving would show it if
    // saving cleared the history.
    leaveOneRedo();
    prompts->answerFile(path("first.tva"));
    EXPECT_EQ(saveResult(SceneView::SaveAsId), 1);
    EXPECT_EQ(prompts->asked.back().text, "Save scene file as");
    EXPECT_EQ(prompts->asked.back().style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(readFile(path("first.tva")), Tavik::writeSceneText(scene));
    EXPECT_EQ(title(), "Tavik2D - [" + path("first.tva") + "]");
    EXPECT_EQ(view->getFileName(), path("first.tva"));
    EXPECT_EQ(redoSteps(), 1u); // saving leaves the history alone

    // Save writes to the same file, with no question.
    scene.getWidth()->set("640");
    // The width was changed since the first save, so the file matches the scene only if Save
    // really wrote it again.
    EXPECT_EQ(saveResult(SceneView::SaveId), 1);
    EXPECT_EQ(readFile(path("first.tva")), Tavik::writeSceneText(scene));
    fs::path const written = path("first.tva");
    // Counts everything in the folder, so it has to come before the steps below add more files. A
    // temporary file left by either save would make the count 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
              1); // no temporary left

    // A name without extension gets ".tva".
    prompts->answerFile(path("second"));
    tool(SceneView::SaveAsId);
    EXPECT_TRUE(fs::exists(path("second.tva")));
    EXPECT_FALSE(fs::exists(path("second")));
    EXPECT_EQ(view->getFileName(), path("second.tva"));

    // ... and the user is asked before that other file is replaced.
    writeFile(path("third.tva"), "keep me");
    prompts->answerFile(path("third"));
    prompts->answerMessage(wxNO);
    EXPECT_EQ(saveResult(SceneView::SaveAsId), 0);
    EXPECT_EQ(prompts->asked.back().text,
              "The file '" + path("third.tva") + "' already exists.\nDo you want to replace it?");
    EXPECT_EQ(readFile(path("third.tva")), "keep me");
    EXPECT_EQ(view->getFileName(), path("second.tva"));

    // A cancelled dialog writes nothing.
    prompts->answerFile("");
    EXPECT_EQ(saveResult(SceneView::SaveAsId), 0);
}

TEST_F(SceneDocumentTest, AnUntitledSaveIsASaveAs)
{
    // The new view has no file name, so Save has nowhere to write and must ask. The question's
    // text shows that it is the one Save as puts, and cancelling it gives 0 as it does there.
    makeView();
    prompts->answerFile("");
    EXPECT_EQ(saveResult(SceneView::SaveId), 0);
    EXPECT_EQ(prompts->asked.back().text, "Save scene file as");
    prompts->answerFile(path("s.tva"));
    tool(SceneView::SaveId);
    EXPECT_EQ(readFile(path("s.tva")), Tavik::writeSceneText(scene));
}

TEST_F(SceneDocumentTest, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    makeView();
    // The file goes into a subfolder so that the test can move that away and back while the
    // fixture's folder stays in place.
    fs::create_directory(path("sub"));
    prompts->answerFile(path("sub/kept.tva"));
    tool(SceneView::SaveAsId);
    std::string const old = readFile(path("sub/kept.tva"));
    scene.getWidth()->set("640");

    // The folder is gone: nothing can be created there.
    fs::rename(path("sub"), path("away"));
    // Save names the file it could not write, as the user did not choose it just now; Save as,
    // right after its dialog, gives the shorter message. After both failures the view must still
    // hold the old name, not "sub/other.tva".
    EXPECT_EQ(saveResult(SceneView::SaveId), 0);
    EXPECT_EQ(prompts->messageTexts().back(), "Failed to write the file '" + path("sub/kept.tva") + "'!");
    prompts->answerFile(path("sub/other.tva"));
    EXPECT_EQ(saveResult(SceneView::SaveAsId), 0);
    EXPECT_EQ(prompts->messageTexts().back(), "Failed to write the file!");
    EXPECT_EQ(view->getFileName(), path("sub/kept.tva"));
    EXPECT_EQ(title(), "Tavik2D - [" + path("sub/kept.tva") + "]");
    fs::rename(path("away"), path("sub"));
    // Read only after the folder is back under its old name, since the path leads nowhere before
    // that.
    EXPECT_EQ(readFile(path("sub/kept.tva")), old);

    // Something in the way of the file: refused, and left as it was.
    fs::remove(path("sub/kept.tva"));
    // A folder that is not empty now stands at the file's own path. It can neither be replaced by
    // a file nor removed by a plain delete, so the save has to fail without harming it.
    fs::create_directories(path("sub/kept.tva/inside"));
    EXPECT_EQ(saveResult(SceneView::SaveId), 0);
    // rfind with position 0 asks whether the text starts with this message; what may follow it is
    // left open.
    EXPECT_EQ(
        prompts->messageTexts().back().rfind("Failed to write the file '" + path("sub/kept.tva") + "'!", 0),
        0u);
    EXPECT_TRUE(fs::is_directory(path("sub/kept.tva/inside")));
    // The one entry counted is the folder "kept.tva" itself. A temporary file written beside it
    // would make the count 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(path("sub")), fs::directory_iterator()),
              1); // no temporary left
}

TEST_F(SceneDocumentTest, OpenReadsTheFileAndEmptiesBothHistories)
{
    makeView();
    leaveOneRedo();
    SetFramesPerSecond change("12");
    // Gives the history a command that can be undone before Open runs, so the zero counts further
    // down show that Open cleared it.
    history()->doCommand(&scene, &change);
    prompts->answerMessage(wxNO);
    prompts->answerFile(wxString::FromUTF8(bounce));
    tool(SceneView::OpenId);
    EXPECT_EQ(prompts->asked.back().text, "Open scene file");
    EXPECT_EQ(prompts->asked.back().style, wxFD_OPEN);
    // Loads the same file straight through the model, without the editor, as the standard to
    // compare with. Scenes are compared by the text written for them, which covers all that a file
    // can hold.
    Tavik::Scene expected;
    Tavik::loadSceneFile(bounce, expected);
    EXPECT_EQ(Tavik::writeSceneText(scene), Tavik::writeSceneText(expected));
    EXPECT_EQ(title(), "Tavik2D - [" + bounce + "]");
    EXPECT_EQ(undoSteps(), 0u);
    EXPECT_EQ(redoSteps(), 0u);
    EXPECT_EQ(listRows(view->getObjectsSection()->getList()).size(), scene.getObjectsCount());
    EXPECT_EQ(label(view->getFramesPerSecondText()), scene.getFramesPerSecond()->get());
    // The exact count shows that Open put no further question and showed no error.
    EXPECT_EQ(prompts->asked.size(), 2u); // whether to save, then the file

    // What Open read, Save as writes back as the model writes it.
    prompts->answerFile(path("copy.tva"));
    tool(SceneView::SaveAsId);
    EXPECT_EQ(readFile(path("copy.tva")), Tavik::writeSceneText(expected));
    // ... which plays: read back, it passes its check and compiles, as the player does it.
    Tavik::Scene played;
    Tavik::loadSceneFile(path("copy.tva"), played);
    played.check();
    // compile() hands over a runner that the caller owns. As it is declared after `played`, it is
    // also destroyed before the scene it was made from.
    std::unique_ptr<Tavik::SceneRunner> runner(played.compile());
    EXPECT_NE(runner, nullptr);
}

// Each list box shows one row per item of its list, in order, each row the
// item's text, the last row selected (each row was selected as it came).
void expectListsShowTheScene(SceneView* view, Tavik::Scene& scene)
{
    // The item getter is a generic parameter because the four lists hold items of different types
    // that have only represent() in common here. The expected rows go through shownText, as long
    // texts are shown cut.
    auto expect = [](Tavik::ListSectionBase* section, unsigned int count, auto item) {
        Texts texts;
        for (unsigned int i = 0; i < count; ++i)
            texts.push_back(shown(Tavik::shownText(item(i)->represent())));
        EXPECT_EQ(listRows(section->getList()), texts) << section->getMember();
        // The last row is count - 1, so three items expect row 2. An empty list expects -1, which
        // is wxNOT_FOUND, the toolkit's value for no selection.
        EXPECT_EQ(section->getList()->GetSelection(), static_cast<int>(count) - 1) << section->getMember();
    };
    expect(view->getObjectsSection(), scene.getObjectsCount(),
           [&](unsigned int i) { return scene.getObjectsItem(i); });
    expect(view->getInteractionsSection(), scene.getInteractionsCount(),
           [&](unsigned int i) { return scene.getInteractionsItem(i); });
    expect(view->getObjectInstanceStartersSection(), scene.getObjectInstanceStartersCount(),
           [&](unsigned int i) { return scene.getObjectInstanceStartersItem(i); });
    expect(view->getInteractionInstanceStartersSection(), scene.getInteractionInstanceStartersCount(),
           [&](unsigned int i) { return scene.getInteractionInstanceStartersItem(i); });
    // The diagram names each starter's picture as its row does.
    auto const& shapes = view->getDiagramView()->getObjectInstanceStarterShapes();
    // An assertion that ends the function, because the loop below uses the index of a shape to
    // fetch a starter and would reach past the list if there were more shapes than starters.
    ASSERT_EQ(shapes.size(), scene.getObjectInstanceStartersCount());
    for (unsigned int i = 0; i < shapes.size(); ++i)
        EXPECT_EQ(shown(shapes[i]->GetText()),
                  shown(Tavik::shownText(scene.getObjectInstanceStartersItem(i)->represent())))
            << i;
}

// Open and New replace the lists item by item, over rows already shown; the
// rows then go on following the scene: a starter's row shows its object's
// new name once the starters' list changes.
TEST_F(SceneDocumentTest, OpenAndNewLeaveEveryListShowingTheSceneAndFollowingIt)
{
    // The scene has content in three of its lists before the view is made, so the first command
    // replaces rows that are already on show.
    Tavik::Object* old = scene.getObjectsNewItem();
    old->getName()->set("old");
    scene.getObjectInstanceStartersNewItem()->setObjectReference(old);
    scene.getInteractionInstanceStartersNewItem()->getName()->set("hub");
    makeView();
    // Renames an object that a starter refers to, then adds another starter, which is the list
    // change after which the first starter's row must show the new name. The order matters:
    // without an addition after the rename, nothing would bring that row up to date.
    auto renameThenAddAStarter = [&] {
        ASSERT_GT(scene.getObjectsCount(), 0u);
        Tavik::ObjectInstanceStarter* starter = scene.getObjectInstanceStartersNewItem(0);
        starter->setObjectReference(scene.getObjectsItem(0));
        scene.getObjectsItem(0)->getName()->set("renamed");
        scene.getObjectInstanceStartersNewItem()->getName()->set("last");
    };
    // New comes second so that it empties lists filled from a file and changed since.
    for (int command : {SceneView::OpenId, SceneView::NewId}) {
        SCOPED_TRACE(command == SceneView::OpenId ? "Open" : "New");
        prompts->answerMessage(wxNO);
        if (command == SceneView::OpenId)
            prompts->answerFile(wxString::FromUTF8(bounce));
        tool(command);
        expectListsShowTheScene(view, scene);
        // New leaves no objects at all, and the renaming step needs one at index 0.
        if (command == SceneView::NewId)
            scene.getObjectsNewItem()->getName()->set("first");
        renameThenAddAStarter();
        expectListsShowTheScene(view, scene);
    }
    // A file that fails to load leaves the rows following the scene too.
    writeFile(path("damaged.tva"), "22 serialization::archive 18 this is no scene");
    prompts->answerMessage(wxNO);
    prompts->answerFile(path("damaged.tva"));
    // The load fails, so the scene keeps the objects of the round before; the next line relies on
    // an object still being at index 0.
    tool(SceneView::OpenId);
    scene.getObjectsItem(0)->getName()->set("again");
    scene.getObjectInstanceStartersNewItem()->getName()->set("later");
    expectListsShowTheScene(view, scene);
}

TEST_F(SceneDocumentTest, AMissingOrDamagedFileChangesNothing)
{
    // Fills the scene before the view exists. The file is opened again below through the command,
    // because that is what gives the view its file name and title.
    Tavik::loadSceneFile(bounce, scene);
    makeView();
    // Each Open is told not to save first.
    auto open = [&](wxString const& file) {
        prompts->answerMessage(wxNO);
        prompts->answerFile(file);
        tool(SceneView::OpenId);
    };
    open(wxString::FromUTF8(bounce));
    std::string const before = Tavik::writeSceneText(scene);
    // `before` is already taken here, so leaveOneRedo() must leave the scene's text as it was, or
    // the comparison at the end would fail. Other tests below rely on the same thing.
    leaveOneRedo();

    open(path("missing.tva"));
    EXPECT_EQ(prompts->messageTexts().back(), "Failed to read the file!");

    // The first half of a valid scene text: it begins as it should and breaks off in the middle,
    // unlike "foreign.tva", whose contents never were a scene.
    std::string damaged = before.substr(0, before.size() / 2);
    writeFile(path("damaged.tva"), damaged);
    writeFile(path("foreign.tva"), "22 serialization::archive 18 this is no scene");
    for (char const* name : {"damaged.tva", "foreign.tva"}) {
        open(path(name));
        // Only the start is compared, as the detail depends on where and how the loading failed.
        EXPECT_EQ(prompts->messageTexts().back().rfind("Failed to load the file!\nDetail: ", 0), 0u) << name;
    }
    // A folder exists but cannot be read as a file, so it gets the message for reading, not the
    // one for loading.
    open(wxString::FromUTF8(folder.string()));
    EXPECT_EQ(prompts->messageTexts().back(), "Failed to read the file!");

    EXPECT_EQ(Tavik::writeSceneText(scene), before);
    EXPECT_EQ(title(), "Tavik2D - [" + bounce + "]");
    EXPECT_EQ(redoSteps(), 1u);
    open("");
}

// A FIFO without a writer would block the read for ever, a device would be
// read without end: both are refused at once, and the scene stays.
TEST_F(SceneDocumentTest, AFifoOrADeviceIsRefusedAtOnce)
{
    Tavik::loadSceneFile(bounce, scene);
    makeView();
    prompts->answerMessage(wxNO);
    prompts->answerFile(wxString::FromUTF8(bounce));
    tool(SceneView::OpenId);
    std::string const before = Tavik::writeSceneText(scene);
    leaveOneRedo();
    // Nothing ever opens the FIFO for writing, so a plain open for reading would hang the test
    // here and not merely fail it.
    ASSERT_EQ(::mkfifo(path("fifo.tva").c_str(), 0644), 0);
    for (std::string const& file : {path("fifo.tva"), std::string("/dev/zero")}) {
        prompts->answerMessage(wxNO); // not saved first
        prompts->answerFile(wxString::FromUTF8(file));
        tool(SceneView::OpenId);
        EXPECT_EQ(prompts->messageTexts().back(), "Failed to read the file!") << file;
    }
    // The complete list of messages: one question for the first Open, which succeeds, then a
    // question and a refusal for each of the two bad files, 1 + 2 * 2 = 5.
    EXPECT_EQ(prompts->messageTexts(),
              (Texts{"Save current work?", "Save current work?", "Failed to read the file!",
                     "Save current work?", "Failed to read the file!"}));
    EXPECT_EQ(Tavik::writeSceneText(scene), before);
    EXPECT_EQ(title(), "Tavik2D - [" + bounce + "]");
    EXPECT_EQ(redoSteps(), 1u);
}

// A file past the size of any scene was read for minutes into gigabytes:
// it is refused at once, with its size and the limit, and the scene stays.
TEST_F(SceneDocumentTest, AFileLargerThanAnySceneIsRefusedAtOnce)
{
    Tavik::loadSceneFile(bounce, scene);
    makeView();
    prompts->answerMessage(wxNO);
    prompts->answerFile(wxString::FromUTF8(bounce));
    tool(SceneView::OpenId);
    std::string const before = Tavik::writeSceneText(scene);
    leaveOneRedo();
    // The first size is one byte past the limit, to pin the boundary. The second is 3221225472
    // bytes, more than a signed 32-bit number can hold (2147483647), so a size kept in one would
    // come out wrong in the message.
    for (std::uint64_t size : {Tavik::maxModelFileSize + 1, std::uint64_t(3) << 30}) {
        writeFile(path("large.tva"), "");
        // Sets the length without writing any data. File systems with sparse files store next to
        // nothing for it, so the test needs no gigabytes on disk.
        fs::resize_file(path("large.tva"), size);
        prompts->answerMessage(wxNO); // not saved first
        prompts->answerFile(wxString::FromUTF8(path("large.tva")));
        tool(SceneView::OpenId);
        EXPECT_EQ(prompts->messageTexts().back(),
                  "Failed to load the file!\nDetail: " + Tavik::modelFileTooLarge(size));
        EXPECT_EQ(prompts->asked.back().style, wxOK | wxICON_ERROR);
    }
    EXPECT_EQ(Tavik::writeSceneText(scene), before);
    EXPECT_EQ(title(), "Tavik2D - [" + bounce + "]");
}

// A name of megabytes kept the editor unpainted for minutes: every row,
// entry, label and diagram text shows it cut, the model keeps it whole.
TEST_F(SceneDocumentTest, AHugeNameOpensPaintsAndShowsCut)
{
    // 4 << 20 is 4194304, so with the leading "o" the name has 4194305 characters.
    std::string const name = "o" + std::string(4 << 20, 'x');
    {
        Tavik::Scene written;
        Tavik::Object* object = written.getObjectsNewItem();
        object->getName()->set(name);
        written.getInteractionsNewItem()->getName()->set(name);
        for (int i = 0; i < 3; ++i) {
            Tavik::ObjectInstanceStarter* starter = written.getObjectInstanceStartersNewItem();
            starter->getName()->set(name);
            starter->setObjectReference(object);
        }
        writeFile(path("huge.tva"), Tavik::writeSceneText(written));
    }
    makeView();
    prompts->answerMessage(wxNO); // not saved first
    prompts->answerFile(wxString::FromUTF8(path("huge.tva")));
    tool(SceneView::OpenId);
    // The question about saving must be the only message; a second one would be a failed load. The
    // text printed on failure is cut to 200 characters because it could carry the huge name.
    ASSERT_EQ(prompts->messageTexts(), Texts{"Save current work?"})
        << prompts->messageTexts().back().substr(0, 200);
    ASSERT_EQ(scene.getObjectsItem(0u)->getName()->get(), name);
    // Refresh only marks the window as needing paint, and Update then paints it at once, so the
    // drawing of the long texts takes place inside the test.
    frame->Refresh();
    frame->Update(); // paints now
    flushEvents();

    // The longest text allowed on show: the cut name plus the three dots that mark the cut.
    std::size_t const bound = Tavik::maxShownText + 3;
    std::size_t rows = 0;
    for (wxControlWithItems* list : allOf<wxControlWithItems>(frame))
        for (unsigned int i = 0; i < list->GetCount(); ++i, ++rows)
            EXPECT_LE(list->GetString(i).length(), bound);
    // One object, one interaction and three starters make at least five rows. Without this check
    // the loop above would also pass if it found no lists at all.
    EXPECT_GE(rows, 5u);
    for (wxStaticText* text : allOf<wxStaticText>(frame))
        EXPECT_LE(text->GetLabel().length(), bound);
    std::vector<Tavik::ObjectInstanceStarterShape*> const& shapes =
        view->getDiagramView()->getObjectInstanceStarterShapes();
    ASSERT_EQ(shapes.size(), 3u);
    for (Tavik::ObjectInstanceStarterShape const* shape : shapes) {
        // Exactly the bound, not just within it: each starter's name is longer than the limit, so
        // its text must be cut at the full length and end in the dots.
        EXPECT_EQ(shape->GetText().length(), bound);
        EXPECT_EQ(shown(shape->GetText().Left(10)), name.substr(0, 10));
    }
    std::vector<std::string> const objects = listRows(view->getObjectsSection()->getList());
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0], name.substr(0, Tavik::maxShownText) + "...");

    // A check's message names the item on its path: cut too.
    tool(SceneView::CheckId);
    // Message 0 is the question about saving put by Open, message 1 is the result of the check.
    ASSERT_EQ(prompts->messageTexts().size(), 2u);
    EXPECT_LE(prompts->messageTexts()[1].size(), 2048u + 5u);

    // Saved again, the whole name is written back.
    prompts->answerFile(wxString::FromUTF8(path("again.tva")));
    tool(SceneView::SaveAsId);
    EXPECT_EQ(readFile(path("again.tva")), readFile(path("huge.tva")));
}

// Conditional actions nested to the limit open, check and run; one level
// more is refused with the reason and changes nothing.
TEST_F(SceneDocumentTest, ActionsNestedToTheLimitOpenCheckAndRunOneLevelMoreIsRefused)
{
    // Writes both files up front, one exactly at the limit and one a level beyond it, each with
    // its depth in its name. They are written as text with a limit of their own, as the deeper one
    // has to exist for Open to refuse it.
    for (unsigned int depth : {Tavik::maxActionNesting, Tavik::maxActionNesting + 1}) {
        Tavik::Scene deep;
        TavikTest::fillDeepScene(deep, depth);
        writeFile(path("deep" + std::to_string(depth) + ".tva"),
                  Tavik::writeSceneText(deep, TavikTest::pastEveryLimit));
    }
    makeView();
    prompts->answerMessage(wxNO); // not saved first
    prompts->answerFile(path("deep" + std::to_string(Tavik::maxActionNesting) + ".tva"));
    tool(SceneView::OpenId);
    EXPECT_EQ(prompts->messageTexts(), Texts{"Save current work?"});
    EXPECT_EQ(listRows(view->getObjectsSection()->getList()), (Texts{"deep"}));
    std::string const before = Tavik::writeSceneText(scene);
    tool(SceneView::CheckId);
    EXPECT_EQ(prompts->messageTexts().back(), "No error detected!");
    tool(SceneView::RunId);
    std::vector<Tavik::SceneShow*> const shows = sceneWindows();
    ASSERT_EQ(shows.size(), 1u);
    // Waits for the canvas to be ready, so the window is really running when the refused Open
    // comes; the last line then checks that it was not stopped.
    EXPECT_TRUE(runUntil([&] { return shows[0]->getCanvas()->isInitialized(); }));

    leaveOneRedo();
    prompts->answerMessage(wxNO);
    prompts->answerFile(path("deep" + std::to_string(Tavik::maxActionNesting + 1) + ".tva"));
    tool(SceneView::OpenId);
    EXPECT_EQ(prompts->messageTexts().back(),
              "Failed to load the file!\nDetail: " + Tavik::actionsNestedTooDeeply());
    EXPECT_EQ(Tavik::writeSceneText(scene), before);
    EXPECT_EQ(redoSteps(), 1u);
    EXPECT_FALSE(shows[0]->getCanvas()->isStopped());
}

// A sequence of animations as deep as a file may go opens, checks, saves and
// reopens to the same text. One link more, made while editing, is reported
// by Check and refused by Save with the object and how deep, the file on
// disk untouched and the editor working on.
TEST_F(SceneDocumentTest, ASequenceAtTheLimitSavesAndReopensOneLinkMoreIsRefusedByCheckAndSave)
{
    // Worked out from the model's limit, so that the chain stays as long as a file permits if that
    // limit changes.
    unsigned int const links = TavikTest::treeLinksWithin(Tavik::maxItemNesting);
    {
        Tavik::Scene made;
        Tavik::Object* walker = made.getObjectsNewItem();
        walker->getName()->set("walker");
        TavikTest::chainAnimations(*walker, links, TavikTest::AnimationLink::ConditionalTree);
        Tavik::saveSceneFile(path("long.tva"), made);
    }
    makeView();
    prompts->answerMessage(wxNO);
    prompts->answerFile(path("long.tva"));
    tool(SceneView::OpenId);
    EXPECT_EQ(listRows(view->getObjectsSection()->getList()), (Texts{"walker"}));
    tool(SceneView::CheckId);
    EXPECT_EQ(prompts->messageTexts().back(), "No error detected!");
    // From here on the view's file is "again.tva", the one the later Saves write to, while
    // "long.tva" stays as the untouched text to compare with.
    prompts->answerFile(path("again.tva"));
    EXPECT_EQ(saveResult(SceneView::SaveAsId), 1);
    EXPECT_EQ(readFile(path("again.tva")), readFile(path("long.tva")));
    prompts->answerMessage(wxNO);
    prompts->answerFile(path("again.tva"));
    tool(SceneView::OpenId);
    EXPECT_EQ(Tavik::writeSceneText(scene), readFile(path("long.tva")));

    // The last animation starts a sequence of two more, from its step.
    Tavik::Object* walker = scene.getObjectsItem(0u);
    // The two new animations land behind the existing ones. With links = 3, the old ones are 0 to
    // 2 and the new ones 3 and 4.
    TavikTest::chainAnimations(*walker, 2, TavikTest::AnimationLink::ConditionalTree);
    walker->getAnimationsItem(links)->getName()->set("extra0");
    walker->getAnimationsItem(links + 1)->getName()->set("extra");
    // Until this step the new pair is a sequence of its own. Animation links - 1, the end of the
    // old one, now goes on to the first of the pair, which makes one sequence of links + 2; in the
    // example above, 5.
    walker->getAnimationsItem(links - 1)
        ->getAnimationStepsItem(0u)
        ->getActionsNewNextAnimationChangeActionItem()
        ->setAnimationReference(walker->getAnimationsItem(links));
    // The limit is written out as 10000 here, whereas `links` is computed from maxItemNesting, so
    // a change of that limit has to be made in this text too.
    std::string const tooDeep = "Object 'walker' cannot be saved: its animations go on to one another " +
                                std::to_string(links + 2) +
                                " deep, from 'a0' to 'extra', each written inside the one " +
                                "before it, and a file holds items at most 10000 levels deep!";
    std::size_t const asked = prompts->messageTexts().size();
    tool(SceneView::CheckId);
    ASSERT_EQ(prompts->messageTexts().size(), asked + 1);
    EXPECT_EQ(prompts->messageTexts().back(), tooDeep);
    // Save gives the same reason as Check, as the detail after its own message. The file still
    // equals "long.tva" afterwards, so the failed save did not touch it.
    EXPECT_EQ(saveResult(SceneView::SaveId), 0);
    EXPECT_EQ(prompts->messageTexts().back(),
              "Failed to write the file '" + path("again.tva") + "'!\nDetail: " + tooDeep);
    EXPECT_EQ(readFile(path("again.tva")), readFile(path("long.tva")));

    // Without them, the scene saves again.
    walker->removeAnimationsItem(links + 1);
    walker->removeAnimationsItem(links);
    EXPECT_EQ(saveResult(SceneView::SaveId), 1);
}

TEST_F(SceneDocumentTest, NewAsksThenResetsTheSceneTheTitleAndTheHistories)
{
    makeView();
    scene.getObjectsNewItem()->getName()->set("ball");
    prompts->answerFile(path("mine.tva"));
    // Gives the scene a file name, so that a Yes further down saves without asking for one.
    tool(SceneView::SaveAsId);
    std::string const before = Tavik::writeSceneText(scene);
    leaveOneRedo();

    prompts->answerMessage(wxCANCEL);
    tool(SceneView::NewId);
    EXPECT_EQ(prompts->asked.back().text, "Save current work?");
    EXPECT_EQ(prompts->asked.back().style, wxYES_NO | wxCANCEL | wxICON_QUESTION);
    EXPECT_EQ(Tavik::writeSceneText(scene), before);

    // Yes on a scene whose save fails: New goes no further.
    fs::rename(folder, folder.string() + "-away");
    prompts->answerMessage(wxYES);
    tool(SceneView::NewId);
    fs::rename(folder.string() + "-away", folder);
    EXPECT_EQ(prompts->messageTexts().back(), "Failed to write the file '" + path("mine.tva") + "'!");
    EXPECT_EQ(Tavik::writeSceneText(scene), before);
    EXPECT_EQ(redoSteps(), 1u);

    // Yes saves first.
    scene.getWidth()->set("640");
    prompts->answerMessage(wxYES);
    tool(SceneView::NewId);
    Tavik::Scene saved;
    Tavik::loadSceneFile(path("mine.tva"), saved);
    EXPECT_EQ(saved.getWidth()->get(), "640");
    // A scene as its constructor makes it is the standard for what New must leave behind.
    Tavik::Scene const empty;
    EXPECT_EQ(Tavik::writeSceneText(scene), Tavik::writeSceneText(empty));

    scene.getWidth()->set("640");
    leaveOneRedo();
    prompts->answerMessage(wxNO);
    tool(SceneView::NewId);
    EXPECT_EQ(Tavik::writeSceneText(scene), Tavik::writeSceneText(empty));
    Texts values;
    for (wxStaticText* text : {view->getFramesPerSecondText(), view->getWidthText(), view->getHeightText(),
                               view->getXText(), view->getYText()})
        values.push_back(label(text));
    // The defaults of a new scene, in the order of the labels above. They are read from the view,
    // so this also shows that the labels followed the reset.
    EXPECT_EQ(values, (Texts{"24", "1000", "1000", "0", "0"}));
    EXPECT_EQ(view->getObjectsSection()->getList()->GetCount(), 0u);
    EXPECT_EQ(title(), "Tavik2D");
    EXPECT_EQ(view->getFileName(), "");
    EXPECT_EQ(undoSteps(), 0u);
    EXPECT_EQ(redoSteps(), 0u);

    // Yes on an untitled scene asks for a name; cancelled, nothing changes.
    scene.getWidth()->set("320");
    prompts->answerMessage(wxYES);
    // Two answers for one command: Yes to saving, then a cancelled file dialog. As nothing was
    // saved, New must stop and keep the width.
    prompts->answerFile("");
    tool(SceneView::NewId);
    EXPECT_EQ(scene.getWidth()->get(), "320");
}

// New and Open replace the scene: both ask first, in the toolkit's own box.
TEST_F(SceneDocumentTest, NewAndOpenAskToSaveFirstInTheToolkitsBox)
{
    makeView();
    scene.getObjectsNewItem()->getName()->set("ball");
    prompts->answerFile(path("mine.tva"));
    tool(SceneView::SaveAsId);
    // From here on message boxes are real dialogs and no longer add to prompts->asked, while files
    // are still answered there. So an unchanged size of that list below means that no file was
    // asked for.
    prompts->useToolkitFor(Asked::Message);
    Texts shownTexts;
    // The next box: its text is kept, and the native button of `id` clicked.
    auto answer = [&](int id) {
        expectDialog([&shownTexts, id](wxDialog& dialog) {
            auto* box = dynamic_cast<wxMessageDialog*>(&dialog);
            ASSERT_NE(box, nullptr) << "not a message box";
            shownTexts.push_back(shown(box->GetMessage()));
            EXPECT_EQ(box->GetCaption(), "Message");
            if (shownTexts.back() == "Save current work?") {
                long const asked = wxYES_NO | wxCANCEL | wxICON_QUESTION;
                // The mask takes in wxOK and the error icon besides the wanted flags, so the box
                // fails if it has either of those, while other style bits are ignored.
                EXPECT_EQ(box->GetMessageDialogStyle() & (asked | wxOK | wxICON_ERROR), asked);
            }
            clickNativeButton(dialog, id);
        });
    };
    Tavik::Scene opened;
    Tavik::loadSceneFile(bounce, opened);
    Tavik::Scene const empty;

    for (int command : {SceneView::NewId, SceneView::OpenId}) {
        bool const opening = command == SceneView::OpenId;
        SCOPED_TRACE(opening ? "Open" : "New");
        // A width of its own for each round, so the scene differs from what "mine.tva" holds and a
        // save that did not happen would be noticed.
        scene.getWidth()->set(opening ? "480" : "640"); // unsaved work
        std::string const before = Tavik::writeSceneText(scene);
        leaveOneRedo();
        std::size_t const asked = prompts->asked.size();

        // Cancel: nothing changes, and no file is asked for.
        answer(wxID_CANCEL);
        tool(command);
        EXPECT_EQ(shownTexts, Texts{"Save current work?"});
        EXPECT_EQ(Tavik::writeSceneText(scene), before);
        EXPECT_EQ(redoSteps(), 1u);
        EXPECT_EQ(prompts->asked.size(), asked);

        // Yes, and the save fails: told, and the command goes no further.
        fs::rename(folder, folder.string() + "-away");
        // Two boxes come up in turn: the question, answered Yes, then the error message, closed
        // with OK. Both answers are set before the command because it shows both before it
        // returns.
        answer(wxID_YES);
        answer(wxID_OK);
        tool(command);
        fs::rename(folder.string() + "-away", folder);
        EXPECT_EQ(shownTexts.back(), "Failed to write the file '" + path("mine.tva") + "'!");
        EXPECT_EQ(Tavik::writeSceneText(scene), before);
        EXPECT_EQ(redoSteps(), 1u);
        EXPECT_EQ(prompts->asked.size(), asked);

        // Yes: saved, then replaced.
        answer(wxID_YES);
        if (opening)
            prompts->answerFile(wxString::FromUTF8(bounce));
        tool(command);
        Tavik::Scene saved;
        Tavik::loadSceneFile(path("mine.tva"), saved);
        EXPECT_EQ(Tavik::writeSceneText(saved), before);
        EXPECT_EQ(Tavik::writeSceneText(scene), Tavik::writeSceneText(opening ? opened : empty));
        // Neither count can be negative, so a sum of 0 means that both are 0.
        EXPECT_EQ(undoSteps() + redoSteps(), 0u);

        // No: replaced, and the file is left as it was.
        scene.getWidth()->set("320");
        answer(wxID_NO);
        if (opening)
            prompts->answerFile(path("mine.tva"));
        tool(command);
        EXPECT_EQ(Tavik::writeSceneText(scene), opening ? before : Tavik::writeSceneText(empty));
        Tavik::Scene kept;
        Tavik::loadSceneFile(path("mine.tva"), kept);
        EXPECT_EQ(Tavik::writeSceneText(kept), before);

        // The saved work back for the next round.
        answer(wxID_NO);
        prompts->answerFile(path("mine.tva"));
        tool(SceneView::OpenId);
        // Each round expects exactly one text after its first box, so the texts of this round have
        // to go.
        shownTexts.clear();
    }
}

TEST_F(SceneDocumentTest, CheckTellsTheFirstFaultWithItsPath)
{
    makeView();
    tool(SceneView::CheckId);
    EXPECT_EQ(prompts->messageTexts().back(), "No error detected!");
    EXPECT_EQ(prompts->asked.back().style, wxOK);
    // An object fresh from the list does not pass the check as it is. Only the start of the
    // message is compared: the list it lies in, followed by the item's own part of the path.
    scene.getObjectsNewItem();
    tool(SceneView::CheckId);
    EXPECT_EQ(prompts->messageTexts().back().rfind("<objects>[", 0), 0u);
    EXPECT_EQ(prompts->asked.back().style, wxOK | wxICON_ERROR);
    // Check tells one fault at a time, so the faulty object is taken out before the next fault is
    // put in.
    scene.removeObjectsItem(0);
    scene.getHeight()->set("-1");
    tool(SceneView::CheckId);
    EXPECT_EQ(prompts->messageTexts().back(), "<height>::Negative or null value forbidden!");
}

// What a scene window's canvas shows now.
std::vector<unsigned char> screenshot(Tavik::SceneShow* window)
{
    Tavik::SceneGLCanvas* canvas = window->getCanvas();
    wxSize const size = canvas->GetClientSize();
    // Four bytes for each pixel, to match GL_RGBA with GL_UNSIGNED_BYTE in the read below; 600 by
    // 400 pixels would need 960000 bytes.
    std::vector<unsigned char> bytes(std::size_t(size.GetWidth()) * std::size_t(size.GetHeight()) * 4);
    // OpenGL calls go to the current context, and several scene windows can be open, so this one's
    // is chosen before anything is drawn or read.
    canvas->SetCurrent(*canvas->getContext());
    canvas->Render();
    // Waits until the drawing is complete, then reads the back buffer. A pack alignment of 1 means
    // rows without padding, so the pixels fill the vector exactly.
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.GetWidth(), size.GetHeight(), GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

TEST_F(SceneDocumentTest, RunOpensOneMorePlayingWindowEachTime)
{
    Tavik::loadSceneFile(bounce, scene);
    makeView();
    tool(SceneView::RunId);
    std::vector<Tavik::SceneShow*> shows = sceneWindows();
    ASSERT_EQ(shows.size(), 1u);
    Tavik::SceneShow* show = shows[0];
    EXPECT_EQ(show->GetTitle(), "Running scene...");
    EXPECT_EQ(show->GetSize(), wxSize(600, 500));
    EXPECT_EQ(show->GetParent(), view);
    // The canvas gets ready only while events are running, and the screenshots need its context.
    ASSERT_TRUE(runUntil([&] { return show->getCanvas()->isInitialized(); }));
    std::vector<unsigned char> const first = screenshot(show);
    // Lets some time pass, then takes pictures until one differs from the first. This tells a
    // playing scene from one that was drawn once and stands still.
    wxMilliSleep(500);
    ASSERT_TRUE(runUntil([&] { return screenshot(show) != first; }));

    // The window runs what the scene was: later edits do not reach it.
    scene.getFramesPerSecond()->set("0");
    // The rate of 0 fails the check, so no second window opens, and the first one keeps running on
    // the scene as it was when started.
    tool(SceneView::RunId);
    EXPECT_EQ(prompts->messageTexts().back(), "<framesPerSecond>::Negative or null value forbidden!");
    EXPECT_EQ(sceneWindows().size(), 1u);
    EXPECT_FALSE(show->getCanvas()->isStopped());

    scene.getFramesPerSecond()->set("25");
    tool(SceneView::RunId);
    EXPECT_EQ(sceneWindows().size(), 2u);
}

TEST_F(SceneDocumentTest, ASceneThatCannotRunShowsWhyAndOpensNothing)
{
    Tavik::loadSceneFile(bounce, scene);
    makeView();
    // Passes the check, but no timer can wait a million years between frames.
    scene.getFramesPerSecond()->set("0.00000000001");
    tool(SceneView::CheckId);
    EXPECT_EQ(prompts->messageTexts().back(), "No error detected!");
    tool(SceneView::RunId);
    EXPECT_EQ(prompts->asked.back().style, wxOK | wxICON_ERROR);
    EXPECT_TRUE(sceneWindows().empty());
    tool(SceneView::DebugId);
    EXPECT_EQ(prompts->asked.back().style, wxOK | wxICON_ERROR);
    EXPECT_TRUE(sceneWindows().empty());
}

TEST_F(SceneDocumentTest, DebugOpensTheDebugWindow)
{
    Tavik::loadSceneFile(bounce, scene);
    makeView();
    tool(SceneView::DebugId);
    std::vector<Tavik::SceneShow*> shows = sceneWindows();
    ASSERT_EQ(shows.size(), 1u);
    // The debug window is a kind of SceneShow, which is how sceneWindows() finds it; the cast
    // tells it from the plain window that Run opens, as both have the same title.
    EXPECT_NE(dynamic_cast<Tavik::SceneDebugShow*>(shows[0]), nullptr);
    EXPECT_EQ(shows[0]->GetTitle(), "Running scene...");
}

// The entries of a zip, in order, with the bytes of one of them.
Texts zipEntries(std::string const& zip, std::string const& wanted, std::string& content)
{
    // The memory stream reads from these bytes without copying them, so they have to outlive both
    // streams. `content` is left as it was if the zip has no entry of the wanted name.
    std::string const bytes = readFile(zip);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxZipInputStream entries(in);
    Texts names;
    // GetNextEntry hands over an entry that the caller must delete, and a null pointer after the
    // last one, which ends the loop.
    while (std::unique_ptr<wxZipEntry> entry{entries.GetNextEntry()}) {
        names.push_back(entry->GetName().utf8_string());
        if (names.back() == wanted) {
            std::vector<char> buffer(1 << 16);
            content.clear();
            // Reads pieces of up to 65536 bytes until one comes back empty. LastRead tells how
            // much of the buffer is valid, as the last piece is usually shorter.
            while (entries.Read(buffer.data(), buffer.size()).LastRead() > 0)
                content.append(buffer.data(), entries.LastRead());
        }
    }
    return names;
}

TEST_F(SceneDocumentTest, DistributeChecksAsksAndWritesTheZip)
{
    makeView();
    // An empty width fails the check, which has to come before the question for a file.
    scene.getWidth()->set("");
    tool(SceneView::DistributeId);
    EXPECT_EQ(prompts->messageTexts().back(), "<width>::Empty value forbidden!");
    EXPECT_EQ(prompts->asked.size(), 1u); // no file question after a failed check

    Tavik::loadSceneFile(bounce, scene);
    // Distributions take the player from "utils" beside the program.
    fs::path const beside = fs::path(Tavik::programFolder()) / "utils";
    std::error_code ignored;
    // Links the folder in only if it is not there yet. The error is ignored because the assertion
    // that follows covers both cases: the libraries must be reachable, however the folder came to
    // be there.
    if (!fs::exists(beside))
        fs::create_directory_symlink(TAVIK_UTILS_DIR, beside, ignored);
    ASSERT_TRUE(fs::exists(beside / "libraries"));

    // The name is given without extension; the file read back below is "game.zip", so the command
    // adds it.
    prompts->answerFile(path("game"));
    tool(SceneView::DistributeId);
    EXPECT_EQ(prompts->asked.back().text, "Save the distribution file as");
    EXPECT_EQ(prompts->asked.back().style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    std::string data;
    Texts const names = zipEntries(path("game.zip"), "data", data);
    // With a single entry the first and the last would be the same one, so at least two are needed
    // for the checks on "run" and "data" to make sense.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names.front(), "run");
    EXPECT_EQ(names.back(), "data");
    EXPECT_EQ(data, Tavik::writeSceneText(scene));
    EXPECT_EQ(prompts->asked.size(), 2u); // nothing shown on success

    // A failure names its cause.
    prompts->answerFile(path("gone/game.zip"));
    tool(SceneView::DistributeId);
    EXPECT_EQ(prompts->messageTexts().back(), "Failed to create the zip file!");
    EXPECT_EQ(prompts->asked.back().style, wxOK | wxICON_ERROR);
}

} // namespace
