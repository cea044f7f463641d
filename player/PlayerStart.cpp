#include "player/PlayerStart.h"

#include "foundation/Exception.h"
#include "model/scene/Scene.h"
#include "model/scene/SceneFile.h"
#include "runtime/SceneRunner.h"
#include "runtime/window/SceneGLCanvas.h"
#include "runtime/window/SceneMessage.h"
#include "runtime/window/SceneShow.h"

#include <exception>

namespace Tavik {

namespace {

// Marks a failure of the reading step, so that it gets the load message
// whatever the reader threw.
struct PlayerLoadError
{
    std::string detail;
};

std::string describeCurrentException()
{
    try {
        throw;
    } catch (My::Exception const& e) {
        return e.what();
    } catch (std::exception const& e) {
        return e.what();
    } catch (...) {
        return "Unknown error!";
    }
}

} // namespace

SceneRunner* loadSceneRunner(std::string const& text, Scene& scene)
{
    try {
        // The model's reader bounds every length by the text and refuses
        // damaged class numbers.
        readSceneText(text, scene);
    } catch (...) {
        // Damaged files also fail with length_error or bad_alloc from sizes read.
        throw PlayerLoadError{describeCurrentException()};
    }
    scene.check();
    std::unique_ptr<SceneRunner> runner(scene.compile());
    if (!runner)
        throw My::Exception("The scene could not be compiled!");
    // What the window needs of the compiled scene is tried before it opens.
    checkSceneWindowValues(*runner);
    return runner.release();
}

SceneShow* startPlayer(std::string const& dataPath, std::unique_ptr<Scene>& keptScene)
{
    // Only a regular file, and no more of it than its size: a FIFO or a link
    // to a device would wait or read for ever before any window. A file past
    // the size any scene has is refused before it is read.
    std::string text;
    try {
        text = readModelFile(dataPath);
    } catch (My::Exception const&) {
        showMessage("Failed to read 'data' file!");
        return nullptr;
    } catch (std::exception const& e) {
        showMessage(std::string("Failed to load the data file!\nDetail: ") + e.what());
        return nullptr;
    }
    std::unique_ptr<SceneRunner> runner;
    try {
        std::unique_ptr<Scene> scene(new Scene);
        runner.reset(loadSceneRunner(text, *scene));
        keptScene = std::move(scene);
    } catch (PlayerLoadError const& e) {
        showMessage("Failed to load the data file!\nDetail: " + e.detail);
        return nullptr;
    } catch (...) {
        showMessage(describeCurrentException());
        return nullptr;
    }
    auto* window =
        new SceneShow(nullptr, runner.release(), wxEmptyString, wxDefaultPosition, wxSize(600, 500));
    window->Show(true);
    return window;
}

PlayerExit::PlayerExit() : messagesAtStart(shownMessageCount()) {}

int PlayerExit::status(int loopStatus) const
{
    return shownMessageCount() != messagesAtStart ? 1 : loopStatus;
}

} // namespace Tavik
