#ifndef TAVIK_EDITOR_DISTRIBUTION_H
#define TAVIK_EDITOR_DISTRIBUTION_H

#include <string>

namespace Tavik {

class Scene;

// The folder of the running program, without a trailing separator: "utils"
// (the player and its libraries) and "docs" (the help page) sit in it.
std::string programFolder();

// Writes a zip from which the scene plays without the editor: the player as
// "run" (executable), the libraries listed in "utils/libraries", then the
// scene as "data", the same text a scene file holds. Throws My::Exception
// with the message to show; on failure an older file at `target` is left as
// it was and no partial zip remains.
void writeDistribution(Scene const& scene, std::string const& target, std::string const& editorFolder);

} // namespace Tavik

#endif
