#ifndef TAVIK_EDITOR_OBJECTFILE_H
#define TAVIK_EDITOR_OBJECTFILE_H

// Object files (".tvo"): a text archive whose one item is the object itself.

#include "editor/UndoManager.h"
#include "editor/kit/ModelFile.h"
#include "model/scene/SceneFile.h"

#include <string>

class wxWindow;

namespace Tavik {

class Object;
class Scene;

// "Load object file", "Save object file as", "Object files", ".tvo".
ModelFileTexts const& objectFileTexts();

// Their texts are read and written by the model (model/scene/SceneFile.h).

// The Load and Export tools of the object panel (see ModelFile.h): true once
// the object is loaded or written. A load is one step of `history` (see
// LoadCommand.h); `scene`, when it lists the object, gets back with its undo
// the values that the load reset.
bool loadObjectFile(Object& object, UndoManagerBase<Object>& history, Scene* scene, wxWindow* parent);
bool exportObjectFile(Object const& object, wxWindow* parent);

} // namespace Tavik

#endif
