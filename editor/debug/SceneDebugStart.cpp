/*
 * Opens a window on a running scene in two stages: the first checks and compiles a Scene, the
 * second takes the compiled runner, validates it and has the given maker build the window. Debug
 * windows use the same path with makeDebugWindow as the maker. Each stage reports its own failures
 * and returns null.
 */
#include "editor/debug/SceneDebugStart.h"

#include "editor/debug/SceneDebugShow.h"
#include "editor/kit/ErrorMessages.h"
#include "foundation/Exception.h"
#include "model/scene/Scene.h"
#include "runtime/SceneRunner.h"
#include "runtime/window/SceneGLCanvas.h"

#include <memory>

namespace Tavik {

SceneShow* openRunningWindow(wxWindow* parent, Scene const& scene, SceneWindowMaker const& make)
{
    std::unique_ptr<SceneRunner> runner;
    try {
        scene.check();
        runner.reset(scene.compile());
        if (!runner)
            throw My::Exception("The scene could not be compiled!");
    } catch (...) {
        showCurrentError(parent);
        return nullptr;
    }
    // Outside the try block, as the other overload adopts the runner at once and reports its own
    // errors.
    return openRunningWindow(parent, runner.release(), make);
}

SceneShow* openRunningWindow(wxWindow* parent, SceneRunner* sceneRunner, SceneWindowMaker const& make)
{
    // Taken over before anything can throw, so a refused runner is deleted on the way out.
    std::unique_ptr<SceneRunner> runner(sceneRunner);
    try {
        if (!runner)
            throw My::Exception("No scene to run!");
        // Refused here rather than in a window whose tools would do nothing.
        checkSceneWindowValues(*runner);
        routeSceneMessagesToPrompts();
        SceneShow* window = make(parent, runner.release());
        window->Show(true);
        return window;
    } catch (...) {
        showCurrentError(parent);
        return nullptr;
    }
}

namespace {

SceneShow* makeDebugWindow(wxWindow* parent, SceneRunner* runner)
{
    return new SceneDebugShow(parent, runner, "Running scene...", wxDefaultPosition, wxSize(600, 500));
}

} // namespace

SceneDebugShow* openDebugWindow(wxWindow* parent, Scene const& scene)
{
    // The cast holds because makeDebugWindow creates nothing but SceneDebugShow; null stays null.
    return static_cast<SceneDebugShow*>(openRunningWindow(parent, scene, makeDebugWindow));
}

SceneDebugShow* openDebugWindow(wxWindow* parent, SceneRunner* sceneRunner)
{
    return static_cast<SceneDebugShow*>(openRunningWindow(parent, sceneRunner, makeDebugWindow));
}

} // namespace Tavik
