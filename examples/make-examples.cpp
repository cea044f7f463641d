// Writes every example scene into its folder: "data" for the player and
// <name>.tva for the editor, the same text through the one scene writer; and
// the picture files that the help page's first game loads into docs/dodge/.
//
//   make-examples [examples folder [docs folder]]
//
// Every scene is checked first; nothing is written for a scene that fails.

#include "examples/ExampleScenes.h"

#include "model/scene/SceneFile.h"

#include "foundation/Exception.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/stat.h>

#ifndef TAVIK_EXAMPLES_DIR
#define TAVIK_EXAMPLES_DIR "."
#endif
#ifndef TAVIK_DOCS_DIR
#define TAVIK_DOCS_DIR "docs"
#endif

int main(int argc, char** argv)
{
    if (argc > 3) {
        std::cerr << "usage: make-examples [examples folder [docs folder]]\n";
        return 2;
    }
    std::string const root = argc >= 2 ? argv[1] : TAVIK_EXAMPLES_DIR;
    std::string const docs = argc == 3 ? argv[2] : TAVIK_DOCS_DIR;
    ::mkdir(root.c_str(), 0777);
    int failures = 0;
    for (TavikExamples::Example const& example : TavikExamples::examples()) {
        std::string const folder = root + "/" + example.name;
        try {
            Tavik::Scene scene;
            example.build(scene);
            scene.check();
            ::mkdir(folder.c_str(), 0777); // an existing folder is fine
            Tavik::saveSceneFile(folder + "/data", scene);
            Tavik::saveSceneFile(folder + "/" + example.name + ".tva", scene);
            std::cout << folder << "/data\n";
        } catch (My::Exception const& e) {
            std::cerr << example.name << ": " << e.what() << "\n";
            ++failures;
        } catch (std::exception const& e) {
            std::cerr << example.name << ": " << e.what() << "\n";
            ++failures;
        }
    }
    std::string const pictures = docs + "/dodge";
    ::mkdir(pictures.c_str(), 0777);
    for (auto const& file : TavikExamples::dodgePictureFiles()) {
        std::string const path = pictures + "/" + file.first;
        std::ofstream out(path, std::ios::out | std::ios::binary | std::ios::trunc);
        out.write(file.second.data(), static_cast<std::streamsize>(file.second.size()));
        if (!out.good()) {
            std::cerr << path << ": not written\n";
            ++failures;
        } else {
            std::cout << path << "\n";
        }
    }
    return failures == 0 ? 0 : 1;
}
