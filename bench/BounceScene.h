#ifndef TAVIK_BENCH_BOUNCESCENE_H
#define TAVIK_BENCH_BOUNCESCENE_H

// The bounce example grown to n starters, built item by item through the
// model as the editor builds it (one New after another): its wall and ball
// classes and its two interactions, then walls and balls alternating on a
// grid. Every starter is registered in "wallHits"; every ball also in
// "ballHits" and in the system (its five influence ports mapped there), and
// sets its two parameters.
#include "examples/ExampleScenes.h"
#include "model/scene/SceneFile.h"

#include <filesystem>
#include <string>

namespace TavikBench {

// The scene's size: 40 columns of 40 units, rows of 40 units.
inline unsigned int bounceWidth(unsigned int) { return 1600; }
inline unsigned int bounceHeight(unsigned int n) { return 40 * ((n + 39) / 40) + 40; }

inline void buildBounceClasses(Tavik::Scene& scene, unsigned int n)
{
    using namespace TavikExamples;
    scene.getFramesPerSecond()->set("30");
    scene.getWidth()->set(std::to_string(bounceWidth(n)));
    scene.getHeight()->set(std::to_string(bounceHeight(n)));
    addWallClass(scene, "hwall", true);
    addWallClass(scene, "vwall", false);
    addBallClass(scene, "redBall", Rgb{220, 50, 40}, 880, 330);
    addBallClass(scene, "greenBall", Rgb{60, 190, 70}, 660, 262);
    addBallClass(scene, "blueBall", Rgb{50, 100, 230}, 523, 220);

    Tavik::Interaction* wallBounce = addWallBounce(scene);
    Tavik::Interaction* ballHit = addBallHit(scene);

    Tavik::InteractionInstanceStarter* wallHits = scene.getInteractionInstanceStartersNewItem();
    wallHits->getName()->set("wallHits");
    wallHits->setInteractionReference(wallBounce);
    Tavik::InteractionInstanceStarter* ballHits = scene.getInteractionInstanceStartersNewItem();
    ballHits->getName()->set("ballHits");
    ballHits->setInteractionReference(ballHit);
}

// Starter i of the grown scene, with its registrations.
inline void addBounceStarter(Tavik::Scene& scene, unsigned int n, unsigned int i)
{
    using namespace TavikExamples;
    using Params = std::vector<std::pair<std::string, std::string>>;
    std::string const x = std::to_string(static_cast<int>(i % 40) * 40 - 780);
    std::string const y = std::to_string(static_cast<int>(bounceHeight(n)) / 2 - 40 - static_cast<int>(i / 40) * 40);
    Tavik::InteractionInstanceStarter* wallHits = scene.getInteractionInstanceStartersItem(0);
    Tavik::InteractionInstanceStarter* ballHits = scene.getInteractionInstanceStartersItem(1);
    if (i % 2 == 0) {
        Tavik::Object* wall = scene.getObjectsItem(i % 4 == 0 ? 0 : 1);
        Tavik::ObjectInstanceStarter* w = addStarter(scene, wall, "wall" + std::to_string(i), x, y,
                                                     Params{{"nx", "1"}, {"length", "32"}});
        enrol(wallHits, w, {{"nx", "normalX"}, {"ny", "normalY"}}, {}, wall->imageBoxCollisionLayer.get());
        return;
    }
    Tavik::Object* ball = scene.getObjectsItem(2 + i / 2 % 3);
    Tavik::ObjectInstanceStarter* b =
        addStarter(scene, ball, "ball" + std::to_string(i), x, y, Params{{"startVX", "2"}, {"startVY", "-1"}});
    enrol(wallHits, b, {{"vx", "pvx"}, {"vy", "pvy"}}, {{"wallX", "bounceX"}, {"wallY", "bounceY"}},
          ball->defaultCollisionLayer.get());
    enrol(ballHits, b, {{"px", "px"}, {"py", "py"}, {"vx", "pvx"}, {"vy", "pvy"}},
          {{"kickX", "kickX"}, {"kickY", "kickY"}, {"hit", "hit"}}, ball->defaultCollisionLayer.get());
    Tavik::ObjectInSystemRegistration* r = scene.getSystem()->getObjectInSystemRegistrationsNewItem();
    r->setObjectInstanceStarterReference(b);
}

inline void buildBounceScene(Tavik::Scene& scene, unsigned int n)
{
    buildBounceClasses(scene, n);
    for (unsigned int i = 0; i < n; ++i)
        addBounceStarter(scene, n, i);
}

// The file of the grown scene, built once and kept in the temporary folder:
// building 5,000 starters item by item is itself measured, and was slow.
inline std::string keptBounceScene(unsigned int n)
{
    std::filesystem::path const kept =
        std::filesystem::temp_directory_path() / ("tavik-scene-bench-bounce-" + std::to_string(n));
    if (!std::filesystem::exists(kept)) {
        Tavik::Scene scene;
        buildBounceScene(scene, n);
        Tavik::saveSceneFile(kept.string(), scene);
    }
    return kept.string();
}

} // namespace TavikBench

#endif
