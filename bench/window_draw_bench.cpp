// Drawing cost of a frame and the player's time to its first frame. Needs a
// display (run under xvfb-run); without one it says so and measures nothing.
// The player's start on the bounce example grown to 1,000 starters is shown
// beside a plain wx + OpenGL program that reads the same file and draws the
// same 1,000 pictures (BM_PlainFirstFrame; the /modelRead one also reads the
// text into the model). Peak memory: run either alone
// under /usr/bin/time -v with --benchmark_filter.
#include "bench/BounceScene.h"
#include "bench/WindowBench.h"
#include "foundation/ReadFile.h"
#include "model/core/VarExpr.h"
#include "model/media/Animation.h"
#include "model/media/AnimationStep.h"
#include "model/media/Image.h"
#include "model/object/Object.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/Scene.h"
#include "model/scene/SceneFile.h"
#include "player/PlayerStart.h"
#include "runtime/ImageRunner.h"
#include "runtime/ObjectInstance.h"
#include "runtime/ObjectRunner.h"
#include "runtime/SceneRunner.h"
#include "runtime/VarExprRunner.h"
#include "runtime/window/SceneGLCanvas.h"
#include "runtime/window/SceneMessage.h"
#include "runtime/window/SceneShow.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <GL/gl.h>
#include <GL/glu.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using TavikBench::runUntil;

// Forces the frame shut and runs the event loop until it is really gone, because wx destroys a
// top-level window later, from the loop, and not inside Close. The weak reference is taken before
// Close and turns null when the frame is deleted, so the wait never touches a dead pointer. After
// this call the caller must not use the frame.
void closeAndWait(Tavik::SceneShow* frame)
{
    wxWeakRef<Tavik::SceneShow> ref(frame);
    frame->Close(true);
    runUntil([&]() { return !ref; }, 2000);
}

// Returns a new runner on each call, which the caller must hand on to an owner; StillRunner gives
// one to each of its settings, so no two settings share an expression.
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
    // Builds one object with eight pictures and then the instances that all point at it. The
    // object goes into the scene's own list before any instance refers to it, and the instances
    // hold it by plain pointer only.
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
            // All four bytes of a pixel get the same value, so the alpha varies with the picture
            // too: 40 for t = 0 up to 40 + 25 * 7 = 215 for the last, which still fits a byte.
            // None of the pictures is fully opaque, so the quads need blending.
            std::vector<unsigned char> pixels(32 * 32 * 4, static_cast<unsigned char>(40 + 25 * t));
            image->pixels.read(pixels.data(), pixels.size());
            object->images.addOwn(image);
        }
        objects.addOwn(object);
        // The factors 37 and 91 scatter the quads over -500 to 499 without random numbers, so each
        // run draws the same scene. For i = 30, x is 1110 % 1000 - 500 = -390. Position and
        // picture repeat after 1,000 instances: i = 1003 lies on i = 3 and differs only in its
        // rotation, so with 5,000 quads five lie on each spot.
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
    // Left empty so that the scene stays as the constructor made it and each timed frame has the
    // same quads to draw.
    void work(Tavik::SceneInput*) override {}
};

// Times Render alone on a window that is already up. The benchmark argument is the number of
// quads, and the items per second are therefore quads per second.
void BM_DrawFrame(benchmark::State& state)
{
    auto* frame = new Tavik::SceneShow(nullptr, new StillRunner(int(state.range(0))), "", wxDefaultPosition,
                                       wxSize(600, 500));
    frame->Show(true);
    Tavik::SceneGLCanvas* canvas = frame->getCanvas();
    // The canvas gets initialized through its first paint, which needs the event loop to run. If
    // that does not happen, the benchmark is marked as failed and must return before the timing
    // loop, with the window closed as on the normal path.
    if (!runUntil([&]() { return canvas->isInitialized(); })) {
        state.SkipWithError("the window was never painted");
        closeAndWait(frame);
        return;
    }
    canvas->SetCurrent(*canvas->getContext());
    canvas->Render(); // the driver compiles its shaders on the first frames
    canvas->Render();
    // Waits for the warm-up frames to finish, so that none of their work is left over for the
    // first timed frame.
    glFinish();
    // OpenGL may only queue what Render asks for. The glFinish in each pass makes the time include
    // the drawing itself and keeps one pass from paying for the one before.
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
    // Writes a scene of one object with one picture and a one-step animation, started 200 times,
    // and returns the path of the file. The directory must exist already; main creates it before
    // the call.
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
    // The starters differ in name and x only: box0 stands at -500, box1 at -463, box28 at 1036 %
    // 1000 - 500 = -464. As 37 shares no factor with 1,000, no two of the 200 get the same x.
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
    // Each pass starts the player anew, so nothing loaded by one pass serves the next. The scene
    // pointer is declared before the frame and lives to the end of the pass, so the model outlasts
    // the window that closeAndWait destroys.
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

// The player's start in its steps, without a window: reading the text into
// the model, checking it, compiling it (which runs the first interaction
// phase), and for comparison one more interaction phase of the compiled
// scene, also with every pair run (the pairs apart left in). Each is timed
// alone; the steps before it are paused.
enum class StartStep { read, check, compile, interactions, interactionsEveryPair };

void BM_PlayerStartStep(benchmark::State& state, std::string const& dataPath, StartStep step)
{
    // Read once, before the loop, so that the read step measures the parsing of the text and not
    // the disk.
    std::string const text = My::readRegularFile(dataPath);
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Tavik::Scene>();
        // Brings the scene to the state just before the timed step. For check the text is only
        // read; for compile it is read and checked; for the two interaction steps it is compiled
        // as well. For read the scene stays empty.
        if (step != StartStep::read) {
            Tavik::readSceneText(text, *scene);
            if (step != StartStep::check)
                scene->check();
        }
        std::unique_ptr<Tavik::SceneRunner> runner;
        if (step == StartStep::interactions || step == StartStep::interactionsEveryPair) {
            runner.reset(scene->compile());
            // The only difference between the two interaction steps: true for interactions, false
            // for interactionsEveryPair. It is set after compile, so the first phase, which
            // compile runs, is not affected by it.
            runner->skipQuietPairs = step == StartStep::interactions;
        }
        state.ResumeTiming();
        // Only the branch of the chosen step is timed. The compile figure includes deleting the
        // runner it made, while the interaction steps keep theirs until the timer is paused again.
        if (step == StartStep::read)
            Tavik::readSceneText(text, *scene);
        else if (step == StartStep::check)
            scene->check();
        else if (step == StartStep::compile)
            delete scene->compile();
        else
            runner->doInteractions();
        // The runner is dropped before the scene it was compiled from, and both while the timer is
        // paused, so that their destruction does not count. Timing is resumed since the next pass
        // begins by pausing it.
        state.PauseTiming();
        runner.reset();
        scene.reset();
        state.ResumeTiming();
    }
}

// The plain program: a frame with an OpenGL canvas that, at its first paint,
// makes one texture per picture of the grown bounce scene and draws n quads.
class PlainCanvas : public wxGLCanvas
{
public:
    PlainCanvas(wxWindow* parent, unsigned int n) : wxGLCanvas(parent, wxID_ANY, nullptr), context(this), n(n)
    {
        Bind(wxEVT_PAINT, &PlainCanvas::onPaint, this);
    }
    // Textures can be deleted only with their context current, and the context member still exists
    // while this body runs. A canvas that was never painted has no textures and leaves the context
    // alone.
    ~PlainCanvas() override
    {
        if (!textures.empty()) {
            SetCurrent(context);
            glDeleteTextures(GLsizei(textures.size()), textures.data());
        }
    }
    bool painted = false;

private:
    void upload(TavikExamples::Picture const& picture)
    {
        std::vector<unsigned char> rgba(picture.width * picture.height * 4);
        for (unsigned int i = 0; i < picture.width * picture.height; ++i) {
            for (int c = 0; c < 3; ++c)
                rgba[4 * i + c] = picture.rgb[3 * i + c];
            // Black stands for transparent: a pixel of 0, 0, 0 gets alpha 0, and one of 0, 0, 1
            // gets 255.
            rgba[4 * i + 3] = picture.rgb[3 * i] || picture.rgb[3 * i + 1] || picture.rgb[3 * i + 2] ? 255 : 0;
        }
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, GLint(picture.width), GLint(picture.height), GL_RGBA,
                          GL_UNSIGNED_BYTE, rgba.data());
        // Texture and size are added together, so one index serves both lists.
        textures.push_back(name);
        sizes.emplace_back(float(picture.width), float(picture.height));
    }
    void onPaint(wxPaintEvent&)
    {
        // wx requires a paint handler to create this object even if it draws by other means;
        // without it the window can stay marked as needing a repaint.
        wxPaintDC dc(this);
        SetCurrent(context);
        // Runs at the first paint only, as the list is filled afterwards. The order matters to the
        // drawing loop below: 0 and 1 are the bars, 2 to 4 the balls.
        if (textures.empty()) {
            using namespace TavikExamples;
            upload(barPicture(64, 16, true, Rgb{90, 110, 150}));
            upload(barPicture(64, 16, false, Rgb{90, 110, 150}));
            upload(ballPicture(32, Rgb{220, 50, 40}));
            upload(ballPicture(32, Rgb{60, 190, 70}));
            upload(ballPicture(32, Rgb{50, 100, 230}));
        }
        wxSize const size = GetClientSize();
        glViewport(0, 0, size.x, size.y);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The origin lies in the middle of the scene and y points up. The whole scene is stretched
        // over the client area, whatever the window's proportions.
        float const w = float(TavikBench::bounceWidth(n)), h = float(TavikBench::bounceHeight(n));
        glOrtho(-w / 2, w / 2, -h / 2, h / 2, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        for (unsigned int i = 0; i < n; ++i) {
            // Even instances are bars and take textures 0 and 1 in turn; odd ones are balls and go
            // through 2, 3 and 4. So i = 0 to 5 gives 0, 2, 1, 3, 0, 4, and i = 7 is back at 2.
            unsigned int const t = i % 2 == 0 ? (i % 4 == 0 ? 0 : 1) : 2 + i / 2 % 3;
            // Forty to a row, 40 units apart, from x = -780 to 780, with the rows going down. The
            // integer division drops the column: i = 85 is column 5 of row 2, so x = 200 - 780 =
            // -580 and y = h / 2 - 40 - 80.
            float const x = float(int(i % 40) * 40 - 780), y = h / 2 - 40 - float(i / 40 * 40);
            float const qw = sizes[t].first / 2, qh = sizes[t].second / 2;
            glBindTexture(GL_TEXTURE_2D, textures[t]);
            glBegin(GL_QUADS);
            // The picture's first row has texture coordinate 0 and belongs at the top, hence 0
            // goes with y + qh.
            glTexCoord2f(0, 0);
            glVertex2f(x - qw, y + qh);
            glTexCoord2f(1, 0);
            glVertex2f(x + qw, y + qh);
            glTexCoord2f(1, 1);
            glVertex2f(x + qw, y - qh);
            glTexCoord2f(0, 1);
            glVertex2f(x - qw, y - qh);
            glEnd();
        }
        SwapBuffers();
        glFinish();
        // Set last, after glFinish, since the benchmark waits for this flag and its time must
        // cover the finished drawing.
        painted = true;
    }

    wxGLContext context;
    unsigned int n;
    std::vector<GLuint> textures;
    std::vector<std::pair<float, float>> sizes;
};

// From reading the file to the end of the first paint, as the player does.
// With `decoded`, the text is also read into the model, as the player reads
// it: the figure then leaves out only what the player does beyond reading.
void BM_PlainFirstFrame(benchmark::State& state, std::string const& dataPath, unsigned int n, bool decoded)
{
    for (auto _ : state) {
        std::ifstream file(dataPath, std::ios::binary);
        std::string const text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Keeps the compiler from dropping the read when the text is not decoded and so has no
        // other use.
        benchmark::DoNotOptimize(text.data());
        std::unique_ptr<Tavik::Scene> scene;
        if (decoded) {
            scene = std::make_unique<Tavik::Scene>();
            Tavik::readSceneText(text, *scene);
        }
        auto* frame = new wxFrame(nullptr, wxID_ANY, "plain", wxDefaultPosition, wxSize(600, 500));
        // The canvas is a child of the frame and is destroyed with it, so it is not deleted here.
        auto* canvas = new PlainCanvas(frame, n);
        frame->Show(true);
        runUntil([&]() { return canvas->painted; });
        state.PauseTiming();
        frame->Close(true);
        TavikBench::destroyAndWait(frame);
        scene.reset();
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Without a display the program ends with 0, so a run that measures nothing does not count as
    // a failure.
    if (!TavikBench::startToolkit(argv[0], "window_draw_bench"))
        return 0;
    // Messages are printed and the window argument is ignored, so that an unattended run does not
    // wait for anyone to answer.
    Tavik::setMessageHandler(
        [](std::string const& text, wxWindow*) { std::fprintf(stderr, "%s\n", text.c_str()); });

    std::filesystem::path const scratch = std::filesystem::temp_directory_path() / "tavik-window-bench";
    std::filesystem::create_directories(scratch);
    // The file must exist until the benchmarks have run, since registering them only stores the
    // path. Its directory is therefore removed by the callback at the end.
    std::string const generated = generatedScene(scratch.string());
    benchmark::RegisterBenchmark("BM_PlayerFirstFrame/generated", BM_PlayerFirstFrame, generated)
        ->Unit(benchmark::kMillisecond);
    std::string const bounce1000 = TavikBench::keptBounceScene(1000);
    benchmark::RegisterBenchmark("BM_PlayerFirstFrame/bounce1000", BM_PlayerFirstFrame, bounce1000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PlainFirstFrame/bounce1000", BM_PlainFirstFrame, bounce1000, 1000u, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PlainFirstFrame/bounce1000/modelRead", BM_PlainFirstFrame, bounce1000, 1000u,
                                 true)
        ->Unit(benchmark::kMillisecond);
    std::pair<char const*, StartStep> const steps[] = {
        {"read", StartStep::read},
        {"check", StartStep::check},
        {"compile", StartStep::compile},
        {"interactions", StartStep::interactions},
        {"interactions/everyPair", StartStep::interactionsEveryPair}};
    for (auto const& step : steps)
        benchmark::RegisterBenchmark((std::string("BM_PlayerStartStep/bounce1000/") + step.first).c_str(),
                                     BM_PlayerStartStep, bounce1000, step.second)
            ->Unit(benchmark::kMillisecond);
    std::filesystem::path const examples = std::filesystem::path(TAVIK_SOURCE_DIR) / "examples";
    // With an error code the iterator does not throw: if the examples directory cannot be opened,
    // the loop has no entries and the benchmarks registered above still run.
    std::error_code ignored;
    for (auto const& entry : std::filesystem::directory_iterator(examples, ignored))
        if (std::filesystem::exists(entry.path() / "data"))
            benchmark::RegisterBenchmark(("BM_PlayerFirstFrame/" + entry.path().filename().string()).c_str(),
                                         BM_PlayerFirstFrame, (entry.path() / "data").string())
                ->Unit(benchmark::kMillisecond);

    TavikBench::runBenchmarksAndEnd(argc, argv, [&] { std::filesystem::remove_all(scratch, ignored); });
    return 0;
}
