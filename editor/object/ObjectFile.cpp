/*
 * Connects object files to the shared load and export routines, giving them the dialog texts and a
 * callback that turns text into an object or an object into text.
 */
#include "editor/object/ObjectFile.h"

#include "editor/kit/LoadCommand.h"

#include "model/object/Object.h"
#include "model/scene/SceneFile.h"

namespace Tavik {

ModelFileTexts const& objectFileTexts()
{
    static ModelFileTexts const texts{"Load object file", "Save object file as", "Object files", ".tvo"};
    return texts;
}

bool loadObjectFile(Object& object, UndoManagerBase<Object>& history, Scene* scene, wxWindow* parent)
{
    return loadModelFile(
        objectFileTexts(),
        [&](std::string const& text) {
            // Going through doCommand, not reading into the object directly, is what puts the load
            // on the history.
            LoadCommand<Object> load(&readObjectText, &writeObjectText, text, scene);
            history.doCommand(&object, &load);
        },
        parent);
}

bool exportObjectFile(Object const& object, wxWindow* parent)
{
    return exportModelFile(
        objectFileTexts(), [&object] { return writeObjectText(object); }, parent);
}

} // namespace Tavik
