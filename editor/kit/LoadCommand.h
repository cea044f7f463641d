#ifndef TAVIK_EDITOR_LOADCOMMAND_H
#define TAVIK_EDITOR_LOADCOMMAND_H

// A load of an object or interaction file in place: one step of the item
// panel's history. Its undo reads back the item's whole former content and
// gives the scene's instance starters and registrations the values that the
// load reset (see InstanceValues.h); its redo loads again, values and all.
// An item dialog's Cancel, and the scene's Undo of that dialog, take a load
// back like any other step.

#include "editor/UndoManager.h"
#include "editor/kit/EditorPanel.h"
#include "editor/kit/InstanceValues.h"
#include "foundation/Poly.h"
#include "model/scene/SceneFile.h"

#include <wx/window.h>

#include <string>
#include <utility>

namespace Tavik {

class Scene;

template <class K> class LoadCommand : public UMCommand<K>
{
public:
    using Read = void (*)(std::string const& text, K& item, unsigned int nesting);
    using Write = std::string (*)(K const& item, WriteLimits const& limits);

    // `scene` is the scene whose list holds the item, or null: its instance
    // values are taken before the content changes and `values` put back after.
    LoadCommand(Read read, Write write, std::string content, Scene* scene,
                InstanceValues values = InstanceValues())
        : read(read), write(write), content(std::move(content)), scene(scene), values(std::move(values))
    {}

    My::IPoly<UMCommand<K>>* execute(K* item) override
    {
        Scene* const holder = scene && sceneHolds(*scene, item) ? scene : nullptr;
        InstanceValues before = holder ? InstanceValues(*holder) : InstanceValues();
        std::string previous = write(*item, WriteLimits()); // refuses, unchanged, what it could not read back
        read(content, *item, maxItemNesting);               // a text that fails leaves the item as it was
        if (holder)
            values.restore(*holder);
        return new My::Poly<UMCommand<K>, LoadCommand>(
            new LoadCommand(read, write, std::move(previous), scene, std::move(before)));
    }

private:
    Read read;
    Write write;
    std::string content;
    Scene* scene;
    InstanceValues values;
};

// The model of the nearest panel of kind M around a window (the scene panel
// that runs an item's dialog), or null.
template <class M> M* enclosingModel(wxWindow* window)
{
    for (wxWindow* around = window ? window->GetParent() : nullptr; around; around = around->GetParent())
        if (auto* panel = dynamic_cast<EditorPanel<M>*>(around))
            return panel->getModel();
    return nullptr;
}

} // namespace Tavik

#endif
