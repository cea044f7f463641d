#ifndef TAVIK_PLAYERSTART_H
#define TAVIK_PLAYERSTART_H

#include <memory>
#include <string>

class wxWindow;

namespace Tavik {

class Scene;
class SceneRunner;
class SceneShow;

// Reads a scene from the text of an archive into scene, checks it and compiles
// it. Throws what fails, tagged by PlayerLoadError when the reading itself failed.
SceneRunner* loadSceneRunner(std::string const& text, Scene& scene);

// The player's start: reads the scene file at dataPath, checks and compiles
// it and opens its window, shown. On failure shows the message and answers
// null, with no window left. The scene read stays in keptScene (the player
// keeps it as long as it runs).
SceneShow* startPlayer(std::string const& dataPath, std::unique_ptr<Scene>& keptScene);

// How the player ends: with the status of its main loop, or with 1 once any
// failure message has been shown since this was made (a scene that fails
// while running shows its message and closes its window).
class PlayerExit
{
public:
    PlayerExit();
    int status(int loopStatus) const;

private:
    unsigned long const messagesAtStart;
};

} // namespace Tavik

#endif
