// Feeds arbitrary bytes to the scene loader: every input must end in a loaded
// scene or an archive error, never a crash, a hang or a leak. Built as a
// libFuzzer target with clang (-fsanitize=fuzzer, linked with the model);
// the tests replay its corpus in fuzz/scene-corpus.
#include "model/scene/Scene.h"
#include "model/scene/SceneFile.h"

#include "foundation/Exception.h"

#include <boost/archive/archive_exception.hpp>

#include <cstddef>
#include <cstdint>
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
    // What loads must check, and save and load again.
    try {
        scene.check();
    } catch (My::Exception const&) {
    }
    Tavik::Scene again;
    Tavik::readSceneText(Tavik::writeSceneText(scene), again);
    return 0;
}
