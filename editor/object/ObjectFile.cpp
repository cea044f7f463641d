#include "editor/object/ObjectFile.h"

#include "editor/object/LoadCommand.h"

#include "model/Archive.h"
#include "model/Object.h"
#include "model/SceneFile.h"
#include "model/TextInputArchive.h"

#include <boost/archive/text_oarchive.hpp>

#include <sstream>

namespace Tavik {

ModelFileTexts const& objectFileTexts()
{
    static ModelFileTexts const texts{"Load object file", "Save object file as", "Object files", ".tvo"};
    return texts;
}

std::string writeObjectText(Object const& object)
{
    std::ostringstream stream(std::ios::out | std::ios::binary);
    {
        boost::archive::text_oarchive archive(stream, 0);
        archive << object;
    }
    return stream.str();
}

void readObjectText(std::string const& text, Object& object)
{
    std::istringstream stream(text, std::ios::in | std::ios::binary);
    boundArchiveLengths(stream, text.size());
    TextInputArchive archive(stream, 0);
    archive >> object;
}

bool loadObjectFile(Object& object, UndoManagerBase<Object>& history, Scene* scene, wxWindow* parent)
{
    return loadModelFile(
        objectFileTexts(),
        [&](std::string const& text) {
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
