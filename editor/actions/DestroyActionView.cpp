/*
 * Finishes the base panel without adding a row; without a model even the layout is skipped.
 */
#include "editor/actions/DestroyActionView.h"

namespace Tavik {

DestroyActionView::DestroyActionView(wxWindow* parent, DestroyAction* action,
                                     UndoManagerBase<DestroyAction>* undoManager, bool withToolbar)
    : EditorPanel(parent, action, undoManager, withToolbar)
{
    if (!action)
        return;
    finishLayout();
}

void DestroyActionView::handleNotification(Linkable const*, Event) {}

} // namespace Tavik
