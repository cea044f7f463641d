// What a user waits for in the editor's main frame, open on a scene with its
// panels and diagram shown, each measured from the command until the editor
// has settled (every change the diagram was asked to draw painted, then the
// events that followed handled):
//   Open:  File > Open of the bounce example grown to 1,000 starters over the
//          example, of the example back over it, and of 5,000 starters over
//          1,000 (the file prompt answered with the path, "Save current
//          work?" with No);
//   Load:  the Load tool of an object's Edit dialog, opened from the scene's
//          object list on "redBall", reading an object file of 500 animations
//          (the ball class with 497 more) into it; the panel's Undo between
//          two loads is not counted;
//   Clone: the object list's Clone on "redBall";
//   Undo:  Edit > Undo of that clone.
// Load, Clone and Undo run on the example and on its 1,000-starter growth:
// a load takes and puts back the values of every starter and registration of
// the scene, and every list and the diagram hear of the change.
// Beside each (Editor/Plain/...), the same change made on the model alone,
// with no window: what the editor adds to the model's work.
// Every measure counts the CPU time of the whole process beside the wall
// time, so that work done on any thread shows. Needs a display (run under
// xvfb-run).
#include "bench/BounceScene.h"
#include "bench/ProcessTime.h"
#include "bench/WindowBench.h"
#include "editor/app/SceneFrame.h"
#include "editor/app/Tavik2DApp.h"
#include "editor/diagram/SceneDiagramView.h"
#include "editor/kit/Prompts.h"
#include "editor/kit/TavikImages.h"
#include "editor/list/ListSection.h"
#include "editor/media/PictureFile.h"
#include "editor/object/ObjectView.h"
#include "editor/scene/SceneView.h"
#include "examples/ExampleScenes.h"
#include "model/core/NameString.h"
#include "model/media/Animation.h"
#include "model/object/Object.h"
#include "model/scene/Scene.h"
#include "model/scene/SceneFile.h"

#include "foundation/ReplaceFile.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/listbox.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace {

using Tavik::ObjectView;
using Tavik::SceneView;

// The committed example, found from this file's own path.
std::string const bounceExample =
    (std::filesystem::path(__FILE__).parent_path().parent_path() / "examples" / "bounce" / "data").string();

char const* const loadedObject = "redBall";

// The place of the named object in the scene's list, or -1.
int indexOf(Tavik::Scene const& scene, char const* name)
{
    for (unsigned int i = 0; i < scene.getObjectsCount(); ++i)
        if (scene.getObjectsItem(i)->getName()->get() == name)
            return static_cast<int>(i);
    return -1;
}

// The ball class of the example with 497 more animations, each showing its
// picture with a sound and going back to its first: 500 in all, none deeper
// in the file than the next. Kept in the temporary folder as the grown scenes
// are, so that every build reads the same bytes.
std::string keptObjectFile()
{
    std::filesystem::path const kept =
        std::filesystem::temp_directory_path() / "tavik-editor-bench-object-500.tvo";
    if (!std::filesystem::exists(kept)) {
        using namespace TavikExamples;
        Tavik::Scene scene;
        Tavik::Object* ball = addBallClass(scene, loadedObject, Rgb{220, 50, 40}, 880, 330);
        Tavik::Animation* fly = ball->getAnimationsItem(0);
        for (unsigned int i = ball->getAnimationsCount(); i < 500; ++i)
            addFlash(ball, "flash" + std::to_string(i), ball->getImagesItem(0),
                     ball->getSoundsItem(i % ball->getSoundsCount()), fly);
        std::string const text = Tavik::writeObjectText(*ball);
        // whole or not at all: a later run reuses what is kept
        My::replaceFile(kept.string(), [&text](std::ostream& out) {
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        });
    }
    return kept.string();
}

// The prompts a user would answer: the file to open or load, and No to
// "Save current work?". Any other message is a failure of the measure.
struct Answers
{
    std::string file;
    wxString unexpected;
};

Answers answers;

void answerPrompts()
{
    Tavik::Prompts prompts;
    prompts.file = [](wxString const&, wxString const&, wxString const&, long, wxWindow*) {
        return wxString::FromUTF8(answers.file);
    };
    prompts.message = [](wxString const& text, wxString const&, long, wxWindow*) {
        if (text != "Save current work?")
            answers.unexpected = text;
        return wxNO;
    };
    Tavik::setPrompts(prompts);
}

// The main frame on a scene file, and what it takes to wait for it.
class Editor
{
public:
    explicit Editor(std::string const& path) : frame(Tavik2DApp::openMainFrame({path}))
    {
        view = frame->getSceneView();
        diagram = view->getDiagramView();
        // Bound after the class's own handler: runs first, then lets it paint.
        diagram->Bind(wxEVT_PAINT, &Editor::onPaint, this);
        wxTheApp->Bind(wxEVT_IDLE, &Editor::onIdle, this);
        answers.unexpected.clear();
        settle();
    }
    ~Editor()
    {
        wxTheApp->Unbind(wxEVT_IDLE, &Editor::onIdle, this);
        diagram->Unbind(wxEVT_PAINT, &Editor::onPaint, this);
        TavikBench::destroyAndWait(frame);
    }

    // Runs the events until the diagram has painted whatever it was asked to
    // draw whole and the toolkit has gone idle after it. The loop sleeps
    // while it waits for the paint: only work shows as CPU time.
    void settle()
    {
        wxGUIEventLoop loop;
        wxTimer giveUp;
        giveUp.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            stuck = true;
            loop.ScheduleExit();
        });
        giveUp.StartOnce(WindowTest::patienceMs);
        waiting = &loop;
        loop.Run();
        waiting = nullptr;
    }

    // Chooses a menu entry of the main frame, as a click on it does.
    void menu(int id)
    {
        frame->ProcessCommand(id);
        settle();
    }

    void open(std::string const& path)
    {
        answers.file = path;
        menu(SceneFrame::OpenId);
    }

    // The list row of the named object, selected as a click on it does.
    void selectObject(char const* name)
    {
        int const at = indexOf(*view->getModel(), name);
        if (at < 0)
            failure = std::string("no object ") + name;
        else
            view->getObjectsSection()->getList()->SetSelection(at);
    }

    // Clicks a button of the scene's object list.
    void clickObjects(wxString const& label)
    {
        click(view->getObjectsSection(), label);
        settle();
    }

    static void click(wxWindow* within, wxString const& label)
    {
        for (wxWindow* child : within->GetChildren())
            if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabel() == label) {
                wxCommandEvent event(wxEVT_BUTTON, button->GetId());
                event.SetEventObject(button);
                button->ProcessWindowEvent(event);
                return;
            }
    }

    // What went wrong, or empty.
    std::string trouble() const
    {
        if (!failure.empty())
            return failure;
        if (stuck)
            return "the editor did not settle";
        if (!answers.unexpected.empty())
            return std::string(answers.unexpected.utf8_str());
        return std::string();
    }

    SceneFrame* frame;
    SceneView* view = nullptr;
    Tavik::SceneDiagramView* diagram = nullptr;
    std::string failure;

private:
    void onPaint(wxPaintEvent& event)
    {
        event.Skip();
        // An idle event follows the paint, whatever the toolkit would do.
        wxWakeUpIdle();
    }

    void onIdle(wxIdleEvent& event)
    {
        event.Skip();
        if (waiting && !diagram->AllStale())
            waiting->ScheduleExit();
    }

    wxGUIEventLoop* waiting = nullptr;
    bool stuck = false;
};

void report(benchmark::State& state, Editor const& editor)
{
    std::string const trouble = editor.trouble();
    if (!trouble.empty())
        state.SkipWithError(trouble.c_str());
}

// Opens `measured` over `shown`, and `shown` again outside the timing.
void BM_EditorOpen(benchmark::State& state, std::string const& shown, std::string const& measured)
{
    Editor editor(shown);
    for (auto _ : state) {
        editor.open(measured);
        state.PauseTiming();
        editor.open(shown);
        state.ResumeTiming();
    }
    if (editor.view->getFileName() != shown)
        editor.failure = "the file was not opened";
    report(state, editor);
}

void BM_EditorClone(benchmark::State& state, std::string const& path)
{
    Editor editor(path);
    unsigned int const objects = editor.view->getModel()->getObjectsCount();
    editor.selectObject(loadedObject);
    for (auto _ : state) {
        editor.clickObjects("Clone");
        state.PauseTiming();
        if (editor.view->getModel()->getObjectsCount() != objects + 1)
            editor.failure = "no clone";
        editor.menu(SceneFrame::UndoId);
        editor.selectObject(loadedObject);
        state.ResumeTiming();
    }
    report(state, editor);
}

void BM_EditorUndoClone(benchmark::State& state, std::string const& path)
{
    Editor editor(path);
    unsigned int const objects = editor.view->getModel()->getObjectsCount();
    for (auto _ : state) {
        state.PauseTiming();
        editor.selectObject(loadedObject);
        editor.clickObjects("Clone");
        state.ResumeTiming();
        editor.menu(SceneFrame::UndoId);
    }
    if (editor.view->getModel()->getObjectsCount() != objects)
        editor.failure = "the clone was not undone";
    report(state, editor);
}

// Clicks the tool of the panel whose help is `help`.
void clickTool(wxToolBar* toolbar, wxString const& help)
{
    for (size_t i = 0; i < toolbar->GetToolsCount(); ++i) {
        wxToolBarToolBase const* tool = toolbar->GetToolByPos(static_cast<int>(i));
        if (tool->GetShortHelp() == help) {
            toolbar->OnLeftClick(tool->GetId(), false);
            return;
        }
    }
}

ObjectView* openObjectPanel()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            for (wxWindow* child : dialog->GetChildren())
                if (auto* panel = dynamic_cast<ObjectView*>(child))
                    return panel;
    return nullptr;
}

// The measure runs inside the dialog's modal loop, as the user's clicks do.
void BM_EditorLoadObject(benchmark::State& state, std::string const& path, std::string const& objectFile)
{
    Editor editor(path);
    editor.selectObject(loadedObject);
    wxTheApp->CallAfter([&] {
        editor.settle();
        ObjectView* panel = openObjectPanel();
        if (!panel) {
            editor.failure = "no object dialog";
            return;
        }
        answers.file = objectFile;
        for (auto _ : state) {
            clickTool(panel->getToolbar(), "Load");
            editor.settle();
            state.PauseTiming();
            if (panel->getModel()->getAnimationsCount() != 500)
                editor.failure = "the object was not loaded";
            clickTool(panel->getToolbar(), "Undo");
            editor.settle();
            state.ResumeTiming();
        }
        dynamic_cast<wxDialog*>(wxGetTopLevelParent(panel))->EndModal(wxID_CANCEL);
    });
    Editor::click(editor.view->getObjectsSection(), "Edit");
    editor.settle();
    report(state, editor);
}

// The model alone, as a plain program would use it.

// Reads the scene at path and finds the place of the object the measures
// work on; a measure without it fails.
bool loadWithObject(benchmark::State& state, std::string const& path, Tavik::Scene& scene, unsigned int& at)
{
    Tavik::loadSceneFile(path, scene);
    int const found = indexOf(scene, loadedObject);
    if (found < 0)
        state.SkipWithError("no object to measure");
    at = static_cast<unsigned int>(found);
    return found >= 0;
}

void BM_PlainOpen(benchmark::State& state, std::string const& shown, std::string const& measured)
{
    Tavik::Scene scene;
    Tavik::loadSceneFile(shown, scene);
    for (auto _ : state) {
        Tavik::loadSceneFile(measured, scene);
        state.PauseTiming();
        Tavik::loadSceneFile(shown, scene);
        state.ResumeTiming();
    }
}

void BM_PlainLoadObject(benchmark::State& state, std::string const& path, std::string const& objectFile)
{
    Tavik::Scene scene;
    unsigned int at = 0;
    if (!loadWithObject(state, path, scene, at))
        return;
    Tavik::Object* object = scene.getObjectsItem(at);
    std::string const before = Tavik::writeObjectText(*object);
    std::string const loaded = Tavik::readModelFile(objectFile);
    for (auto _ : state) {
        Tavik::readObjectText(loaded, *object);
        state.PauseTiming();
        Tavik::readObjectText(before, *object);
        state.ResumeTiming();
    }
}

void BM_PlainClone(benchmark::State& state, std::string const& path)
{
    Tavik::Scene scene;
    unsigned int at = 0;
    if (!loadWithObject(state, path, scene, at))
        return;
    for (auto _ : state) {
        scene.duplicateObjectsItem(at);
        state.PauseTiming();
        scene.removeObjectsItem(at + 1);
        state.ResumeTiming();
    }
}

// The clone is cut out and kept, as the editor's redo keeps it.
void BM_PlainUndoClone(benchmark::State& state, std::string const& path)
{
    Tavik::Scene scene;
    unsigned int at = 0;
    if (!loadWithObject(state, path, scene, at))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        scene.duplicateObjectsItem(at);
        state.ResumeTiming();
        std::unique_ptr<Tavik::Object> cut(scene.cutObjectsItem(at + 1));
        state.PauseTiming();
        cut.reset();
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!TavikBench::startToolkit(argv[0], "editor_open_bench"))
        return 0;
    Tavik::registerPictureHandlers();
    Tavik::TavikImages::build();
    answerPrompts();

    std::string const bounce1000 = TavikBench::keptBounceScene(1000);
    std::string const bounce5000 = TavikBench::keptBounceScene(5000);
    std::string const objectFile = keptObjectFile();
    auto const measure = [](std::string const& name, auto&&... args) {
        return TavikBench::measure(name, args...)->Unit(benchmark::kMillisecond);
    };
    struct Opening
    {
        char const* name;
        std::string shown, measured;
    };
    for (Opening const& opening : {Opening{"bounce1000/overBounce", bounceExample, bounce1000},
                                   Opening{"bounce/over1000", bounce1000, bounceExample},
                                   Opening{"bounce5000/over1000", bounce1000, bounce5000}}) {
        measure(std::string("Editor/Open/") + opening.name, BM_EditorOpen, opening.shown, opening.measured);
        measure(std::string("Editor/Plain/Open/") + opening.name, BM_PlainOpen, opening.shown,
                opening.measured);
    }
    for (auto const& [name, path] : {std::pair<std::string, std::string>{"bounce", bounceExample},
                                     std::pair<std::string, std::string>{"bounce1000", bounce1000}}) {
        measure("Editor/LoadObject500/" + name, BM_EditorLoadObject, path, objectFile);
        measure("Editor/Plain/LoadObject500/" + name, BM_PlainLoadObject, path, objectFile);
        measure("Editor/Clone/" + name, BM_EditorClone, path);
        measure("Editor/Plain/Clone/" + name, BM_PlainClone, path);
        measure("Editor/UndoClone/" + name, BM_EditorUndoClone, path);
        measure("Editor/Plain/UndoClone/" + name, BM_PlainUndoClone, path);
    }
    TavikBench::runBenchmarksAndEnd(argc, argv, [] { Tavik::TavikImages::release(); });
    return 0;
}
