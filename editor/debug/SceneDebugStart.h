#ifndef TAVIK_EDITOR_SCENEDEBUGSTART_H
#define TAVIK_EDITOR_SCENEDEBUGSTART_H

#include <functional>

class wxWindow;

namespace Tavik {

class Scene;
class SceneDebugShow;
class SceneRunner;
class SceneShow;

// Makes a scene window on parent around runner, which it adopts; titled
// "Running scene..." and 600 by 500 pixels.
using SceneWindowMaker = std::function<SceneShow*(wxWindow* parent, SceneRunner* runner)>;

// What Run and Debug share: checks and compiles the scene as it is now and
// opens the window that make builds on it, shown. Whatever fails (the check,
// the compilation, a frame rate or scene size that the window cannot run
// with) is shown with showError over parent, and the answer is null with no
// window opened.
SceneShow* openRunningWindow(wxWindow* parent, Scene const& scene, SceneWindowMaker const& make);

// The same for a scene already compiled; sceneRunner is adopted (and deleted
// when no window opens).
SceneShow* openRunningWindow(wxWindow* parent, SceneRunner* sceneRunner, SceneWindowMaker const& make);

// The Debug command: openRunningWindow with a debug window, with parent as
// its parent.
SceneDebugShow* openDebugWindow(wxWindow* parent, Scene const& scene);
SceneDebugShow* openDebugWindow(wxWindow* parent, SceneRunner* sceneRunner);

} // namespace Tavik

#endif
