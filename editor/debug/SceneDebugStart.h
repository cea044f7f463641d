#ifndef TAVIK_EDITOR_SCENEDEBUGSTART_H
#define TAVIK_EDITOR_SCENEDEBUGSTART_H

class wxWindow;

namespace Tavik {

class Scene;
class SceneDebugShow;
class SceneRunner;

// The Debug command: checks and compiles the scene as it is now and opens a
// debug window on it, shown, titled "Running scene..." and 600 by 500 pixels,
// with parent as its parent. Whatever fails (the check, the compilation, a
// frame rate or scene size that the window cannot run with) is shown with
// showError over parent, and the answer is null with no window opened.
SceneDebugShow* openDebugWindow(wxWindow* parent, Scene const& scene);

// The same for a scene already compiled; sceneRunner is adopted (and deleted
// when no window opens).
SceneDebugShow* openDebugWindow(wxWindow* parent, SceneRunner* sceneRunner);

// Shows the messages of running scene windows (a failed step) through the
// editor's prompts, unless a handler was chosen for them already.
void routeSceneMessagesToPrompts();

} // namespace Tavik

#endif
