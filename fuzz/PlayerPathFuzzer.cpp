// Feeds arbitrary bytes to the player's path without its window: the scene is
// read, checked and compiled as the player's start does, and what compiles
// takes a few steps with an empty input, each giving its frame. Every input
// ends in a failure the player shows, never a crash, a hang or a leak. Seeded
// from the scene corpus (the examples); the tests replay fuzz/scene-corpus and
// fuzz/player-corpus through it.
#include "model/scene/Scene.h"
#include "model/scene/SceneFile.h"
#include "runtime/SceneInput.h"
#include "runtime/SceneOutput.h"
#include "runtime/SceneRunner.h"

#include "foundation/Exception.h"

#include <boost/archive/archive_exception.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string const text(reinterpret_cast<char const*>(data), size);
    Tavik::Scene scene;
    try {
        Tavik::readSceneText(text, scene);
    } catch (boost::archive::archive_exception const&) {
        return 0;
    }
    std::unique_ptr<Tavik::SceneRunner> runner;
    try {
        scene.check();
        runner.reset(scene.compile());
    } catch (My::Exception const&) {
        return 0;
    }
    if (!runner)
        return 0;
    Tavik::SceneInput const none;
    try {
        for (int step = 0; step < 4; ++step) {
            Tavik::SceneInput input = none;
            runner->work(&input);
            runner->getCurrentOutput();
        }
    } catch (My::Exception const&) {
    }
    return 0;
}
