#include "model/scene/Scene.h"
#include "player/PlayerStart.h"

#include <wx/app.h>
#include <wx/image.h>

#include <memory>

// The player: runs the scene in the file "data" of the current directory.
class Tavik2DRunnerApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        // False ends the program at once, with a failure status.
        return Tavik::startPlayer("data", scene) != nullptr;
    }

    // Scripts and launchers learn of a scene that failed after it started.
    int OnRun() override { return ending.status(wxApp::OnRun()); }

private:
    Tavik::PlayerExit const ending;
    // Kept while the scene runs; freed when the program ends.
    std::unique_ptr<Tavik::Scene> scene;
};

wxIMPLEMENT_APP(Tavik2DRunnerApp);
