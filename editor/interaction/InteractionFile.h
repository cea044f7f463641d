#ifndef TAVIK_INTERACTIONFILE_H
#define TAVIK_INTERACTIONFILE_H

// Interaction files (".tvi"): a text archive whose one item is the
// interaction itself, so that an interaction can be reused in other scenes.

#include "editor/UndoManager.h"
#include "editor/kit/ModelFile.h"
#include "model/scene/SceneFile.h"

#include <string>

class wxWindow;

namespace Tavik {

class Interaction;
class Scene;

// "Load interaction file", "Save interaction file as", "Interaction files", ".tvi".
ModelFileTexts const& interactionFileTexts();

// Their texts are read and written by the model (model/scene/SceneFile.h).

// The Load and Export tools of the interaction panel (see ModelFile.h): true
// once the interaction is loaded or written.
// A load is one step of `history`, taken back as the object panel's is
// (see ObjectFile.h).
bool loadInteractionFile(Interaction& interaction, UndoManagerBase<Interaction>& history, Scene* scene,
                         wxWindow* parent);
bool exportInteractionFile(Interaction const& interaction, wxWindow* parent);

} // namespace Tavik

#endif
