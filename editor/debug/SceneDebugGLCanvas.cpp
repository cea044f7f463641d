#include "editor/debug/SceneDebugGLCanvas.h"

#include "editor/debug/SceneDebugControlView.h"
#include "runtime/window/SceneTiming.h"

#include <wx/dialog.h>
#include <wx/sizer.h>

namespace Tavik {

SceneDebugGLCanvas::SceneDebugGLCanvas(SceneRunner* runner, wxWindow* parent, int id, wxPoint const& pos,
                                       wxSize const& size, long style, wxString const& name)
    : SceneGLCanvas(runner, parent, id, pos, size, style, name), controlView(nullptr)
{
    // No close box: the dialog lives exactly as long as the debug window.
    auto* dialog =
        new wxDialog(parent, wxID_ANY, "SceneDebugControlView", wxPoint(0, -1), wxDefaultSize,
                     wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER, "dialog");
    // Escape in the tree would otherwise close the controls alone.
    dialog->SetEscapeId(wxID_NONE);
    dialog->Bind(wxEVT_CLOSE_WINDOW, &SceneDebugGLCanvas::onControlDialogClose, this);
    controlView = new SceneDebugControlView(dialog, this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(controlView, 1, wxEXPAND | wxFIXED_MINSIZE, 0);
    dialog->SetSizerAndFit(sizer);
    dialog->Show();
}

SceneDebugGLCanvas::~SceneDebugGLCanvas() { closeControlView(); }

void SceneDebugGLCanvas::init()
{
    SceneGLCanvas::init();
    timer.Stop();
    if (controlView)
        controlView->updateTreeCtrl();
}

void SceneDebugGLCanvas::advance()
{
    SceneGLCanvas::advance();
    // After a failed step the window is closing: nothing more to show.
    if (!stopped && controlView)
        controlView->updateTreeCtrl();
}

bool SceneDebugGLCanvas::canBeDriven() const { return initialized && !stopped && !isCleanedUp(); }

void SceneDebugGLCanvas::go()
{
    if (canBeDriven())
        timer.Start(timerPeriodOf(timerInterval), wxTIMER_CONTINUOUS);
}

void SceneDebugGLCanvas::pause() { timer.Stop(); }

void SceneDebugGLCanvas::step()
{
    // Restarting a pending one-shot timer keeps several quick clicks to one step.
    if (canBeDriven())
        timer.StartOnce(timerPeriodOf(timerInterval));
}

void SceneDebugGLCanvas::closeControlView()
{
    if (!controlView)
        return;
    SceneDebugControlView* view = controlView;
    controlView = nullptr;
    view->detach();
    wxWindow* dialog = view->GetParent();
    dialog->Unbind(wxEVT_CLOSE_WINDOW, &SceneDebugGLCanvas::onControlDialogClose, this);
    // Deferred, as this may run inside one of the dialog's own handlers; a
    // parent deleted meanwhile deletes it first.
    dialog->Destroy();
}

void SceneDebugGLCanvas::forgetControlView(SceneDebugControlView* view)
{
    if (controlView == view)
        controlView = nullptr;
}

void SceneDebugGLCanvas::onControlDialogClose(wxCloseEvent&)
{
    closeControlView();
    if (GetParent())
        GetParent()->Close();
}

} // namespace Tavik
