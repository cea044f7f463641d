#ifndef TAVIK_SCENESHOW_H
#define TAVIK_SCENESHOW_H

#include <wx/frame.h>

namespace Tavik {

class SceneGLCanvas;
class SceneRunner;

// The window of a running scene: a frame whose only child is the scene canvas.
class SceneShow : public wxFrame
{
public:
    // The canvas adopts sceneRunner. The frame is not shown yet.
    SceneShow(wxWindow* parent, SceneRunner* sceneRunner, wxString const& title,
              wxPoint const& pos = wxDefaultPosition, wxSize const& size = wxSize(600, 500));
    ~SceneShow() override;

    // Never vetoed: stops and frees the canvas's work, then destroys the frame.
    void OnClose(wxCloseEvent& event);

    SceneGLCanvas* getCanvas() const { return canvas; }

protected:
    // Lets a derived window install a derived canvas; used by that
    // constructor instead of the one above.
    SceneShow(wxWindow* parent, wxString const& title, wxPoint const& pos, wxSize const& size);
    void setCanvas(SceneGLCanvas* newCanvas);

private:
    SceneGLCanvas* canvas;

    wxDECLARE_EVENT_TABLE();
};

} // namespace Tavik

#endif
