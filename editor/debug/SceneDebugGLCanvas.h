#ifndef TAVIK_EDITOR_SCENEDEBUGGLCANVAS_H
#define TAVIK_EDITOR_SCENEDEBUGGLCANVAS_H

#include "runtime/window/SceneGLCanvas.h"

class wxCloseEvent;

namespace Tavik {

class SceneDebugControlView;

// The scene canvas of a debug window: it starts paused on the first picture,
// runs, pauses or makes single steps on the controls' demand, and refreshes
// the watch tree after every step. It creates the control dialog and makes
// sure that the dialog never outlives it.
class SceneDebugGLCanvas : public SceneGLCanvas
{
public:
    // Adopts sceneRunner; the control dialog is shown at once, beside the
    // canvas's parent.
    SceneDebugGLCanvas(SceneRunner* sceneRunner, wxWindow* parent, int id = wxID_ANY,
                       wxPoint const& pos = wxDefaultPosition, wxSize const& size = wxDefaultSize,
                       long style = 0, wxString const& name = "SceneGLCanvas");
    ~SceneDebugGLCanvas() override;

    // The scene's start, then paused with the tree showing the start state.
    void init() override;
    // One step, then the tree.
    void advance() override;

    // Run on, stop, or one step after one interval. Before the first picture,
    // after a failed step and once the window closes they do nothing.
    void go();
    void pause();
    void step();

    // Null once the control dialog has gone.
    SceneDebugControlView* getControlView() const { return controlView; }
    // The dialog goes first (deferred), its panel no longer touches this canvas.
    void closeControlView();
    // Told by a panel that is being destroyed.
    void forgetControlView(SceneDebugControlView* view);

    // What the panel reads, under getRunnerMutex().
    SceneRunner const* getRunner() const { return sceneRunner.get(); }
    wxMutex& getRunnerMutex() { return runnerMutex; }

private:
    bool canBeDriven() const;
    // A close of the dialog by the window manager closes the whole window.
    void onControlDialogClose(wxCloseEvent& event);

    SceneDebugControlView* controlView;
};

} // namespace Tavik

#endif
