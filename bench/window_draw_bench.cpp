// Drawing cost of a frame and the player's time to its first frame. Needs a
// display (run under xvfb-run); without one it says so and measures nothing.
#include "model/Animation.h"
#include "model/AnimationStep.h"
#include "model/Image.h"
#include "model/Object.h"
#include "model/ObjectInstanceStarter.h"
#include "model/Scene.h"
#include "model/SceneFile.h"
#include "model/VarExpr.h"
#include "player/PlayerStart.h"
#include "runtime/ImageRunner.h"
#include "runtime/ObjectInstance.h"
#include "runtime/ObjectRunner.h"
#include "runtime/SceneRunner.h"
#include "runtime/VarExprRunner.h"
#include "runtime/window/SceneGLCanvas.h"
#include "runtime/window/SceneMessage.h"
#include "runtime/window/SceneShow.h"
#include "tests/runtime/window/RunUntil.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

using WindowTest::runUntil;

void closeAndWait(Tavik::SceneShow* frame)
{
    wxWeakRef<Tavik::SceneShow> ref(frame);
    frame->Close(true);
    runUntil([&]() { return !ref; }, 2000);
}

Tavik::VarExprRunner* constant(char const* text)
{
    auto* expression = new Tavik::VarExprRunner;
    expression->numExpr.defineExpr(text);
    return expression;
}

// A runner that never changes: every frame draws the same quads.
class StillRunner : public Tavik::SceneRunner
{
public:
    explicit StillRunner(int quads)
    {
        framesPerSecond.set(constant("1"));
        width.set(constant("1000"));
        height.set(constant("1000"));
        x.set(constant("0"));
        y.set(constant("0"));
        auto* object = new Tavik::ObjectRunner;
        for (int t = 0; t < 8; ++t) {
            auto* image = new Tavik::ImageRunner;
            image->width = 32;
            image->height = 32;
            std::vector<unsigned char> pixels(32 * 32 * 4, static_cast<unsigned char>(40 + 25 * t));
            image->pixels.read(pixels.data(), pixels.size());
            object->images.addOwn(image);
        }
        objects.addOwn(object);
        for (int i = 0; i < quads; ++i) {
            auto* instance = new Tavik::ObjectInstance;
            instance->objectRunner = object;
            instance->currentImage = i % 8;
            instance->displayX = (i * 37) % 1000 - 500;
            instance->displayY = (i * 91) % 1000 - 500;
            instance->displayXScale = 1;
            instance->displayYScale = 1;
            instance->displayRotation = i * 0.01;
            instance->displayOpacity = 0.8;
            objectInstances.addOwn(instance);
        }
    }
    void work(Tavik::SceneInput*) override {}
};

void BM_DrawFrame(benchmark::State& state)
{
    auto* frame = new Tavik::SceneShow(nullptr, new StillRunner(int(state.range(0))), "", wxDefaultPosition,
                                       wxSize(600, 500));
    frame->Show(true);
    Tavik::SceneGLCanvas* canvas = frame->getCanvas();
    if (!runUntil([&]() { return canvas->isInitialized(); })) {
        state.SkipWithError("the window was never painted");
        closeAndWait(frame);
        return;
    }
    canvas->SetCurrent(*canvas->getContext());
    canvas->Render(); // the driver compiles its shaders on the first frames
    canvas->Render();
    glFinish();
    for (auto _ : state) {
        canvas->Render();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    closeAndWait(frame);
}
BENCHMARK(BM_DrawFrame)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// A generated scene of many pictured instances, for when no example exists.
std::string generatedScene(std::string const& dir)
{
    Tavik::Scene scene;
    Tavik::Object* box = scene.getObjectsNewItem();
    box->getName()->set("box");
    Tavik::Image* image = box->getImagesNewItem();
    image->getName()->set("tile");
    std::vector<unsigned char> pixels(64 * 64 * 3, 200);
    image->readRGBdata(pixels.data(), 64, 64);
    Tavik::Animation* still = box->getAnimationsNewItem();
    still->getName()->set("still");
    still->getAnimationStepsNewItem()->setImageReference(image);
    for (int i = 0; i < 200; ++i) {
        Tavik::ObjectInstanceStarter* starter = scene.getObjectInstanceStartersNewItem();
        starter->getName()->set("box" + std::to_string(i));
        starter->setObjectReference(box);
        starter->getShapeX()->set(std::to_string((i * 37) % 1000 - 500));
    }
    std::string const path = dir + "/data";
    Tavik::saveSceneFile(path, scene);
    return path;
}

// From reading "data" to the end of the first paint.
void BM_PlayerFirstFrame(benchmark::State& state, std::string const& dataPath)
{
    for (auto _ : state) {
        std::unique_ptr<Tavik::Scene> scene;
        Tavik::SceneShow* frame = Tavik::startPlayer(dataPath, scene);
        if (!frame) {
            state.SkipWithError("the player did not start");
            return;
        }
        Tavik::SceneGLCanvas* canvas = frame->getCanvas();
        runUntil([&]() { return canvas->isInitialized(); });
        state.PauseTiming();
        closeAndWait(frame);
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv)) {
        std::printf("window_draw_bench: no display, nothing measured (run it under xvfb-run)\n");
        return 0;
    }
    wxTheApp->CallOnInit();
    wxTheApp->SetExitOnFrameDelete(false);
    Tavik::setMessageHandler(
        [](std::string const& text, wxWindow*) { std::fprintf(stderr, "%s\n", text.c_str()); });

    std::filesystem::path const scratch = std::filesystem::temp_directory_path() / "tavik-window-bench";
    std::filesystem::create_directories(scratch);
    std::string const generated = generatedScene(scratch.string());
    benchmark::RegisterBenchmark("BM_PlayerFirstFrame/generated", BM_PlayerFirstFrame, generated)
        ->Unit(benchmark::kMillisecond);
    std::filesystem::path const examples = std::filesystem::path(TAVIK_SOURCE_DIR) / "examples";
    std::error_code ignored;
    for (auto const& entry : std::filesystem::directory_iterator(examples, ignored))
        if (std::filesystem::exists(entry.path() / "data"))
            benchmark::RegisterBenchmark(("BM_PlayerFirstFrame/" + entry.path().filename().string()).c_str(),
                                         BM_PlayerFirstFrame, (entry.path() / "data").string())
                ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(scratch, ignored);
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
