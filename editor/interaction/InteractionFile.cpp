#include "editor/interaction/InteractionFile.h"

#include "model/Interaction.h"
#include "model/SceneFile.h"

namespace Tavik {

ModelFileTexts const& interactionFileTexts()
{
    static ModelFileTexts const texts{"Load interaction file", "Save interaction file as",
                                      "Interaction files", ".tvi"};
    return texts;
}

bool loadInteractionFile(Interaction& interaction, wxWindow* parent)
{
    return loadModelFile(
        interactionFileTexts(),
        [&interaction](std::string const& text) { readInteractionText(text, interaction); }, parent);
}

bool exportInteractionFile(Interaction const& interaction, wxWindow* parent)
{
    return exportModelFile(
        interactionFileTexts(), [&interaction] { return writeInteractionText(interaction); }, parent);
}

} // namespace Tavik
