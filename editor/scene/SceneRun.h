#ifndef TAVIK_EDITOR_SCENERUN_H
#define TAVIK_EDITOR_SCENERUN_H

class wxWindow;

namespace Tavik {

class Scene;
class SceneShow;

// The Run command: checks and compiles the scene as it is now and opens a
// window that plays it, shown, titled "Running scene..." and 600 by 500
// pixels, with `parent` as its parent. The window runs its own compiled copy:
// later edits do not reach it. Whatever fails (the check, the compilation, a
// frame rate or scene size that the window cannot run with) is shown with
// showError over `parent`, and the answer is null with no window opened.
SceneShow* openSceneWindow(wxWindow* parent, Scene const& scene);

} // namespace Tavik

#endif
