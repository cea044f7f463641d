#include "editor/interaction/InteractionFile.h"

#include "editor/object/LoadCommand.h"

#include "model/Interaction.h"
#include "model/SceneFile.h"
#include "model/TextInputArchive.h"

#include <boost/archive/text_oarchive.hpp>

#include <sstream>

namespace Tavik {

ModelFileTexts const& interactionFileTexts()
{
    static ModelFileTexts const texts{"Load interaction file", "Save interaction file as",
                                      "Interaction files", ".tvi"};
    return texts;
}

std::string writeInteractionText(Interaction const& interaction)
{
    std::ostringstream stream(std::ios::out | std::ios::binary);
    {
        // Ended before the text is taken: it writes its last line when it goes.
        boost::archive::text_oarchive archive(stream, 0);
        archive << interaction;
    }
    return stream.str();
}

void readInteractionText(std::string const& text, Interaction& interaction)
{
    std::istringstream stream(text, std::ios::in | std::ios::binary);
    boundArchiveLengths(stream, text.size());
    TextInputArchive archive(stream, 0);
    archive >> interaction;
}

bool loadInteractionFile(Interaction& interaction, UndoManagerBase<Interaction>& history, Scene* scene,
                         wxWindow* parent)
{
    return loadModelFile(
        interactionFileTexts(),
        [&](std::string const& text) {
            LoadCommand<Interaction> load(&readInteractionText, &writeInteractionText, text, scene);
            history.doCommand(&interaction, &load);
        },
        parent);
}

bool exportInteractionFile(Interaction const& interaction, wxWindow* parent)
{
    return exportModelFile(
        interactionFileTexts(), [&interaction] { return writeInteractionText(interaction); }, parent);
}

} // namespace Tavik
