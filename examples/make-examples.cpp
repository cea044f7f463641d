// Writes every example scene into its folder: "data" for the player and
// <name>.tva for the editor, the same text through the one scene writer.
//
//   make-examples [examples folder]
//
// Every scene is checked first; nothing is written for a scene that fails.

#include "examples/ExampleScenes.h"

#include "model/SceneFile.h"

#include "foundation/Exception.h"

#include <exception>
#include <iostream>
#include <string>
#include <sys/stat.h>

#ifndef TAVIK_EXAMPLES_DIR
#define TAVIK_EXAMPLES_DIR "."
#endif

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::cerr << "usage: make-examples [examples folder]\n";
        return 2;
    }
    std::string const root = argc == 2 ? argv[1] : TAVIK_EXAMPLES_DIR;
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
    return failures == 0 ? 0 : 1;
}
