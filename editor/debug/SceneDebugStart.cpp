#include "editor/debug/SceneDebugStart.h"

#include "editor/debug/SceneDebugShow.h"
#include "editor/kit/ErrorMessages.h"
#include "editor/kit/Prompts.h"
#include "foundation/Exception.h"
#include "model/scene/Scene.h"
#include "runtime/SceneRunner.h"
#include "runtime/window/SceneGLCanvas.h"
#include "runtime/window/SceneMessage.h"

#include <memory>

namespace Tavik {

void routeSceneMessagesToPrompts()
{
    MessageHandler const chosen = setMessageHandler([](std::string const& text, wxWindow* parent) {
        // The scene window's texts are UTF-8, or Latin-1 from a model name.
        wxString shown = wxString::FromUTF8(text);
        if (shown.empty() && !text.empty())
            shown = wxString::From8BitData(text.data(), text.size());
        showError(shown, parent);
    });
    if (chosen)
        setMessageHandler(chosen);
}

SceneDebugShow* openDebugWindow(wxWindow* parent, Scene const& scene)
{
    std::unique_ptr<SceneRunner> runner;
    try {
        scene.check();
        runner.reset(scene.compile());
        if (!runner)
            throw My::Exception("The scene could not be compiled!");
    } catch (...) {
        showCurrentError(parent);
        return nullptr;
    }
    return openDebugWindow(parent, runner.release());
}

SceneDebugShow* openDebugWindow(wxWindow* parent, SceneRunner* sceneRunner)
{
    std::unique_ptr<SceneRunner> runner(sceneRunner);
    try {
        if (!runner)
            throw My::Exception("No scene to run!");
        // Refused here rather than in a window whose tools would do nothing.
        checkSceneWindowValues(*runner);
        routeSceneMessagesToPrompts();
        auto* window = new SceneDebugShow(parent, runner.release(), "Running scene...", wxDefaultPosition,
                                          wxSize(600, 500));
        window->Show(true);
        return window;
    } catch (...) {
        showCurrentError(parent);
        return nullptr;
    }
}

} // namespace Tavik
