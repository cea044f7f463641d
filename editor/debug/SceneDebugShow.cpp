#include "editor/debug/SceneDebugShow.h"

#include "editor/debug/SceneDebugControlView.h"
#include "editor/debug/SceneDebugGLCanvas.h"

#include <wx/display.h>

#include <algorithm>

namespace Tavik {

DebugWindowPlaces placeDebugWindows(wxRect const& area, wxSize const& controls, wxSize const& scene)
{
    DebugWindowPlaces places;
    places.controls = wxRect(area.GetTopLeft(), wxSize(std::min(controls.x, area.width),
                                                       std::min(controls.y, area.height)));
    // To the right of the controls; pushed back over them only as far as the
    // area's right edge asks, and never past its left one.
    int const right = area.x + area.width;
    int const x = std::max(area.x, std::min(places.controls.GetRight() + 1, right - scene.x));
    places.scene = wxPoint(x, area.y);
    return places;
}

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

bool SceneDebugShow::Show(bool show)
{
    wxWindow* controls =
        canvas && canvas->getControlView() ? canvas->getControlView()->GetParent() : nullptr;
    if (!show || !controls || IsShown())
        return SceneShow::Show(show);

    // Side by side on the display of the window it was opened from, the
    // controls at their own size (whatever their content asks).
    wxDisplay const display(GetParent() ? static_cast<wxWindow const*>(GetParent()) : this);
    DebugWindowPlaces const places = placeDebugWindows(display.GetClientArea(), controls->GetSize(), GetSize());
    controls->SetSize(places.controls);
    Move(places.scene);
    bool const shown = SceneShow::Show(true);
    // Without a window manager the window mapped last lies on top: the
    // controls, shown before this window, would be under it.
    controls->Raise();
    return shown;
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
