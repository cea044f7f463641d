/*
 * Loads and exports an interaction as text by giving the shared model file helpers the dialog
 * texts and a callback that does the conversion. A load reaches the interaction through a command
 * on the caller's history.
 */
#include "editor/interaction/InteractionFile.h"

#include "editor/kit/LoadCommand.h"

#include "model/interaction/Interaction.h"
#include "model/scene/SceneFile.h"

namespace Tavik {

ModelFileTexts const& interactionFileTexts()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static ModelFileTexts const texts{"Load interaction file", "Save interaction file as",
                                      "Interaction files", ".tvi"};
    return texts;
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
