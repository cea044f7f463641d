#include "editor/scene/SceneRun.h"

#include "editor/debug/SceneDebugStart.h"
#include "editor/kit/ErrorMessages.h"
#include "foundation/Exception.h"
#include "model/scene/Scene.h"
#include "runtime/SceneRunner.h"
#include "runtime/window/SceneGLCanvas.h"
#include "runtime/window/SceneShow.h"

#include <memory>

namespace Tavik {

SceneShow* openSceneWindow(wxWindow* parent, Scene const& scene)
{
    try {
        scene.check();
        std::unique_ptr<SceneRunner> runner(scene.compile());
        if (!runner)
            throw My::Exception("The scene could not be compiled!");
        // Refused here rather than by a window that would close at once.
        checkSceneWindowValues(*runner);
        routeSceneMessagesToPrompts();
        auto* window =
            new SceneShow(parent, runner.release(), "Running scene...", wxDefaultPosition, wxSize(600, 500));
        window->Show(true);
        return window;
    } catch (...) {
        showCurrentError(parent);
        return nullptr;
    }
}

} // namespace Tavik
