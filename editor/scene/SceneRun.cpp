/*
 * Opens the play window by handing openRunningWindow a callback that builds a SceneShow around the
 * runner it receives.
 */
#include "editor/scene/SceneRun.h"

#include "editor/debug/SceneDebugStart.h"
#include "runtime/window/SceneShow.h"

namespace Tavik {

SceneShow* openSceneWindow(wxWindow* parent, Scene const& scene)
{
    return openRunningWindow(parent, scene, [](wxWindow* owner, SceneRunner* runner) {
        return new SceneShow(owner, runner, "Running scene...", wxDefaultPosition, wxSize(600, 500));
    });
}

} // namespace Tavik
