#include "editor/debug/SceneDebugShow.h"

#include "editor/debug/SceneDebugGLCanvas.h"

namespace Tavik {

SceneDebugShow::SceneDebugShow(wxWindow* parent, SceneRunner* sceneRunner, wxString const& title,
                               wxPoint const& pos, wxSize const& size)
    : SceneShow(parent, title, pos, size), canvas(nullptr)
{
    canvas = new SceneDebugGLCanvas(sceneRunner, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                    "SceneGLCanvas");
    setCanvas(canvas);
}

SceneDebugShow::~SceneDebugShow()
{
    // Deleted without a close (with its parent): the dialog still goes first.
    if (canvas)
        canvas->closeControlView();
}

void SceneDebugShow::OnClose(wxCloseEvent& event)
{
    if (canvas)
        canvas->closeControlView();
    SceneShow::OnClose(event);
}

// clang-format off
wxBEGIN_EVENT_TABLE(SceneDebugShow, SceneShow)
    EVT_CLOSE(SceneDebugShow::OnClose)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace Tavik
