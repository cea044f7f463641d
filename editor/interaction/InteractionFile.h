#ifndef TAVIK_INTERACTIONFILE_H
#define TAVIK_INTERACTIONFILE_H

// Interaction files (".tvi"): a text archive whose one item is the
// interaction itself, so that an interaction can be reused in other scenes.

#include "editor/object/ModelFile.h"
#include "model/SceneFile.h"

#include <string>

class wxWindow;

namespace Tavik {

class Interaction;

// "Load interaction file", "Save interaction file as", "Interaction files", ".tvi".
ModelFileTexts const& interactionFileTexts();

// Their texts are read and written by the model (model/SceneFile.h).

// The Load and Export tools of the interaction panel (see ModelFile.h): true
// once the interaction is loaded or written.
bool loadInteractionFile(Interaction& interaction, wxWindow* parent);
bool exportInteractionFile(Interaction const& interaction, wxWindow* parent);

} // namespace Tavik

#endif
