// Undo and Redo of a confirmed dialog's step in the editor on the bounce
// example grown to 5,000 starters: a starter's dialog that moved it (its x
// set anew) left one step in the scene's history; each round clicks Undo and
// waits for the diagram's paint, then Redo and the paint again. Beside it the
// same two changes made straight on the model, with the same wait for the
// same diagram: what the history and its replay add; and a whole paint of
// the diagram, which a change no longer needs. Needs a display (run under
// xvfb-run).
#include "bench/BounceScene.h"
#include "bench/WindowBench.h"
#include "editor/app/SceneFrame.h"
#include "editor/app/Tavik2DApp.h"
#include "editor/diagram/SceneDiagramView.h"
#include "editor/kit/TavikImages.h"
#include "editor/media/PictureFile.h"
#include "editor/scene/SceneLists.h"
#include "editor/scene/SceneView.h"
#include "model/core/VarExpr.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/Scene.h"

#include "foundation/Poly.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/toolbar.h>

#include <string>
#include <utility>

namespace {

using Tavik::ObjectInstanceStarter;
using TavikBench::runUntil;

// A step of a starter dialog's own history: its x set, as typing in the
// dialog's row does.
class SetShapeX : public Tavik::UMCommand<ObjectInstanceStarter>
{
public:
    explicit SetShapeX(std::string value) : value(std::move(value)) {}
    My::IPoly<Tavik::UMCommand<ObjectInstanceStarter>>* execute(ObjectInstanceStarter* starter) override
    {
        std::string const old = starter->getShapeX()->get();
        starter->getShapeX()->set(value);
        return new My::Poly<Tavik::UMCommand<ObjectInstanceStarter>, SetShapeX>(new SetShapeX(old));
    }

private:
    std::string value;
};

// The editor opened on the scene, its last starter moved through a dialog's
// one step, and a flag raised by each paint of the diagram.
class Opened
{
public:
    explicit Opened(std::string const& path) : frame(Tavik2DApp::openMainFrame({path}))
    {
        view = frame->getSceneView();
        diagram = view->getDiagramView();
        diagram->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            painted = true;
            event.Skip();
        });
        runUntil([this] { return painted; });
        Tavik::Scene* scene = view->getModel();
        index = static_cast<int>(scene->getObjectInstanceStartersCount()) - 1;
        starter = scene->getObjectInstanceStartersItem(static_cast<unsigned int>(index));
        before = starter->getShapeX()->get();
        moved = before + "+40";

        // What the dialog's Ok records: its history, made on the starter, as one step.
        auto* history = new Tavik::UndoManager<ObjectInstanceStarter>(-1);
        SetShapeX move(moved);
        history->doCommand(starter, &move);
        using Step = Tavik::SceneLists::CancelEditObjectInstanceStartersItemCommand;
        view->getUndoManager()->pushUndoCommand(
            new My::Poly<Tavik::UMCommand<Tavik::Scene>, Step>(new Step(index, history)));
        settle();
    }
    ~Opened() { TavikBench::destroyAndWait(frame); }

    // Draws the whole diagram again and waits for it.
    void settle()
    {
        painted = false;
        diagram->Redraw();
        runUntil([this] { return painted; });
    }

    void click(int tool)
    {
        painted = false;
        view->getToolbar()->OnLeftClick(tool, false);
        runUntil([this] { return painted; });
    }

    void set(std::string const& value)
    {
        painted = false;
        starter->getShapeX()->set(value);
        runUntil([this] { return painted; });
    }

    SceneFrame* frame;
    Tavik::SceneView* view = nullptr;
    Tavik::SceneDiagramView* diagram = nullptr;
    ObjectInstanceStarter* starter = nullptr;
    int index = 0;
    std::string before, moved;
    bool painted = false;
};

void BM_EditorUndoDialogStep(benchmark::State& state, std::string const& path)
{
    Opened opened(path);
    for (auto _ : state) {
        opened.click(Tavik::SceneView::UndoId);
        opened.click(Tavik::SceneView::RedoId);
    }
    if (opened.starter->getShapeX()->get() != opened.moved)
        state.SkipWithError("the step did not come back");
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_PlainModelChange(benchmark::State& state, std::string const& path)
{
    Opened opened(path);
    for (auto _ : state) {
        opened.set(opened.before);
        opened.set(opened.moved);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_DiagramRepaint(benchmark::State& state, std::string const& path)
{
    Opened opened(path);
    for (auto _ : state)
        opened.settle();
}

} // namespace

int main(int argc, char** argv)
{
    if (!TavikBench::startToolkit(argv[0], "editor_undo_bench"))
        return 0;
    Tavik::registerPictureHandlers();
    Tavik::TavikImages::build();

    // 1,000 beside 5,000 shows how the step grows with the scene.
    for (unsigned int n : {1000u, 5000u}) {
        std::string const path = TavikBench::keptBounceScene(n);
        std::string const name = "/bounce" + std::to_string(n);
        benchmark::RegisterBenchmark(("BM_EditorUndoDialogStep" + name).c_str(), BM_EditorUndoDialogStep,
                                     path)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_PlainModelChange" + name).c_str(), BM_PlainModelChange, path)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DiagramRepaint" + name).c_str(), BM_DiagramRepaint, path)
            ->Unit(benchmark::kMillisecond);
    }
    TavikBench::runBenchmarksAndEnd(argc, argv, [] { Tavik::TavikImages::release(); });
    return 0;
}
