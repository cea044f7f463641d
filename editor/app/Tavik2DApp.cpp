#include "editor/app/Tavik2DApp.h"

#include "editor/app/SceneFrame.h"
#include "editor/kit/Guard.h"
#include "editor/kit/TavikImages.h"
#include "editor/media/PictureFile.h"
#include "editor/scene/SceneView.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/splash.h>
#include <wx/toplevel.h>

Tavik2DApp::Tavik2DApp() { Bind(wxEVT_TIMER, &Tavik2DApp::onSplashOver, this); }

bool Tavik2DApp::OnInit()
{
    // Only the decoders of the pictures the editor imports: others in the
    // toolkit fall over on hostile files.
    Tavik::registerPictureHandlers();
    Tavik::TavikImages::build();
    for (int i = 1; i < argc; ++i)
        arguments.push_back(Tavik::filePath(argv[i]));
    // Closes and deletes itself after 6 s, a second after the frame appears.
    new wxSplashScreen(wxBitmap(Tavik::TavikImages::splashImage, -1),
                       wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 6000, nullptr, wxID_ANY,
                       wxDefaultPosition, wxDefaultSize, wxSIMPLE_BORDER | wxSTAY_ON_TOP);
    // A splash clicked away before the frame comes must not end the program.
    SetExitOnFrameDelete(false);
    splashTimer = std::make_unique<wxTimer>(this);
    splashTimer->StartOnce(5000);
    return true;
}

void Tavik2DApp::onSplashOver(wxTimerEvent&)
{
    // A frame that fails is told; the program then ends with its last window.
    SetExitOnFrameDelete(true);
    if (!Tavik::guarded(nullptr, [this] { openMainFrame(arguments); }) && wxTopLevelWindows.IsEmpty())
        ExitMainLoop();
}

SceneFrame* Tavik2DApp::openMainFrame(std::vector<std::string> const& arguments)
{
    auto* frame = new SceneFrame(arguments.empty() ? std::string() : arguments.front());
    frame->Centre(wxBOTH);
    frame->Show(true);
    frame->showStartFailure();
    return frame;
}

int Tavik2DApp::OnExit()
{
    splashTimer.reset();
    Tavik::TavikImages::release();
    return wxApp::OnExit();
}
