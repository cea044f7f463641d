#ifndef TAVIK_EDITOR_SCENEDEBUGSHOW_H
#define TAVIK_EDITOR_SCENEDEBUGSHOW_H

#include "runtime/window/SceneShow.h"

namespace Tavik {

class SceneDebugGLCanvas;

// The debug window: the scene window with a debug canvas, which shows its
// control dialog beside it. The dialog goes before the canvas, whichever way
// the window ends.
class SceneDebugShow : public SceneShow
{
public:
    // The canvas adopts sceneRunner. The frame is not shown yet; the control
    // dialog already is.
    SceneDebugShow(wxWindow* parent, SceneRunner* sceneRunner, wxString const& title,
                   wxPoint const& pos = wxDefaultPosition, wxSize const& size = wxSize(600, 500));
    ~SceneDebugShow() override;

    // Never vetoed: the control dialog goes, then the scene window closes.
    void OnClose(wxCloseEvent& event);

    SceneDebugGLCanvas* getCanvas() const { return canvas; }

private:
    SceneDebugGLCanvas* canvas;

    wxDECLARE_EVENT_TABLE();
};

} // namespace Tavik

#endif
