#ifndef TAVIK_EDITOR_DESTROYACTIONVIEW_H
#define TAVIK_EDITOR_DESTROYACTIONVIEW_H

// The panel of the action without fields: the Undo/Redo toolbar alone.

#include "editor/items/ActionView.h"
#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "model/actions/DestroyAction.h"

namespace Tavik {

class DestroyActionView : public EditorPanel<DestroyAction, ActionView>
{
public:
    DestroyActionView(wxWindow* parent, DestroyAction* action, UndoManagerBase<DestroyAction>* undoManager,
                      bool withToolbar);

    // Nothing to show, "deleting" included.
    void handleNotification(Linkable const* sender, Event event) override;
};

using DestroyActionViewValidator = CheckValidator<DestroyAction, ActionViewValidator>;

} // namespace Tavik

#endif
