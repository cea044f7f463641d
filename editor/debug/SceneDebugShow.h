#ifndef TAVIK_EDITOR_SCENEDEBUGSHOW_H
#define TAVIK_EDITOR_SCENEDEBUGSHOW_H

#include "runtime/window/SceneShow.h"

#include <wx/gdicmn.h>

namespace Tavik {

class SceneDebugGLCanvas;

// Where a debug window's two windows go in a display's client area: the
// controls at its top left, the scene window to their right, where both fit.
struct DebugWindowPlaces
{
    wxRect controls;
    wxPoint scene;
};
DebugWindowPlaces placeDebugWindows(wxRect const& area, wxSize const& controls, wxSize const& scene);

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

    // Shown the first time: the controls and this window are placed side by
    // side (placeDebugWindows), and the controls are raised above it.
    bool Show(bool show = true) override;

    // Never vetoed: the control dialog goes, then the scene window closes.
    void OnClose(wxCloseEvent& event);

    SceneDebugGLCanvas* getCanvas() const { return canvas; }

private:
    SceneDebugGLCanvas* canvas;

    wxDECLARE_EVENT_TABLE();
};

} // namespace Tavik

#endif
