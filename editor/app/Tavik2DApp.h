#ifndef TAVIK_EDITOR_TAVIK2DAPP_H
#define TAVIK_EDITOR_TAVIK2DAPP_H

// The editor program: a splash screen while it starts, then the main frame,
// on the scene file named by the first argument if there is one.

#include <wx/app.h>
#include <wx/timer.h>

#include <memory>
#include <string>
#include <vector>

class SceneFrame;

class Tavik2DApp : public wxApp
{
public:
    Tavik2DApp();

    bool OnInit() override;
    int OnExit() override;

    // The main frame, centred and shown, with the scene file of the first
    // argument loaded (further arguments are ignored).
    static SceneFrame* openMainFrame(std::vector<std::string> const& arguments);

private:
    void onSplashOver(wxTimerEvent& event);

    std::vector<std::string> arguments;
    // The splash is painted while the program waits: the frame comes from a
    // timer, the event loop runs meanwhile. Made once the toolkit runs.
    std::unique_ptr<wxTimer> splashTimer;
};

wxDECLARE_APP(Tavik2DApp);

#endif
