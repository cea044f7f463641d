#ifndef TAVIK_EDITOR_SCENELISTS_H
#define TAVIK_EDITOR_SCENELISTS_H

// The scene's four lists and the commands that edit them, for every editor
// of the scene: its panel, and the diagram, whose steps are the steps the
// lists would record.

#include "editor/list/ListCommands.h"
#include "model/interaction/Interaction.h"
#include "model/object/Object.h"
#include "model/scene/InteractionInstanceStarter.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/Scene.h"

namespace Tavik {

struct SceneLists
{
    using Objects = ModelList<&Scene::objects>;
    using Interactions = ModelList<&Scene::interactions>;
    using ObjectInstanceStarters = ModelList<&Scene::objectInstanceStarters>;
    using InteractionInstanceStarters = ModelList<&Scene::interactionInstanceStarters>;

    TAVIK_CANCEL_EDIT_COMMAND(CancelEditObjectsItemCommand, Objects, Object);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditInteractionsItemCommand, Interactions, Interaction);
    using CutObjectInstanceStartersItemCommand = CutItemCommand<ObjectInstanceStarters>;
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditObjectInstanceStartersItemCommand, ObjectInstanceStarters,
                              ObjectInstanceStarter);
    using CutInteractionInstanceStartersItemCommand = CutItemCommand<InteractionInstanceStarters>;
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditInteractionInstanceStartersItemCommand, InteractionInstanceStarters,
                              InteractionInstanceStarter);
};

} // namespace Tavik

#endif
