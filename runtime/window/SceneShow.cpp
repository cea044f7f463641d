/*
 * Wraps the scene canvas in a frame that it fills, and on closing has the canvas clean up before
 * the frame is destroyed.
 */
#include "runtime/window/SceneShow.h"

#include "runtime/window/SceneGLCanvas.h"

#include <wx/sizer.h>

namespace Tavik {

wxBEGIN_EVENT_TABLE(SceneShow, wxFrame) EVT_CLOSE(SceneShow::OnClose) wxEND_EVENT_TABLE()

    SceneShow::SceneShow(wxWindow* parent, SceneRunner* sceneRunner, wxString const& title,
                         wxPoint const& pos, wxSize const& size)
    : SceneShow(parent, title, pos, size)
{
    setCanvas(
        new SceneGLCanvas(sceneRunner, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "SceneGLCanvas"));
}

SceneShow::SceneShow(wxWindow* parent, wxString const& title, wxPoint const& pos, wxSize const& size)
    : wxFrame(parent, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame"), canvas(nullptr)
{}

void SceneShow::setCanvas(SceneGLCanvas* newCanvas)
{
    canvas = newCanvas;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(canvas, 1, wxEXPAND | wxFIXED_MINSIZE, 0);
    SetSizer(sizer);
    Layout();
}

SceneShow::~SceneShow() {}

void SceneShow::OnClose(wxCloseEvent&)
{
    // Null when a derived window has not called setCanvas(). The cleanup precedes Destroy() so
    // that the timer is stopped and the textures are freed while the canvas still exists.
    if (canvas)
        canvas->cleanUp();
    Destroy();
}

} // namespace Tavik
