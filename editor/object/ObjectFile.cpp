#include "editor/object/ObjectFile.h"

#include "model/Object.h"
#include "model/SceneFile.h"

namespace Tavik {

ModelFileTexts const& objectFileTexts()
{
    static ModelFileTexts const texts{"Load object file", "Save object file as", "Object files", ".tvo"};
    return texts;
}

bool loadObjectFile(Object& object, wxWindow* parent)
{
    return loadModelFile(
        objectFileTexts(), [&object](std::string const& text) { readObjectText(text, object); }, parent);
}

bool exportObjectFile(Object const& object, wxWindow* parent)
{
    return exportModelFile(
        objectFileTexts(), [&object] { return writeObjectText(object); }, parent);
}

} // namespace Tavik
