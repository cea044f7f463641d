/*
 * Adds the animation choice to the base panel and passes the edited action's events on to it.
 */
#include "editor/actions/NextAnimationChangeActionView.h"

namespace Tavik {

NextAnimationChangeActionView::NextAnimationChangeActionView(
    wxWindow* parent, NextAnimationChangeAction* model,
    UndoManagerBase<NextAnimationChangeAction>* undoManager, bool withToolbar)
    : EditorPanel(parent, model, undoManager, withToolbar)
{
    if (!model)
        return;
    animationChoice = new ReferenceChoice<AnimationReference>(this, "animation", 2, model, getUndoManager());
    addRow(animationChoice);
    finishLayout();
}

void NextAnimationChangeActionView::handleNotification(Linkable const* sender, Event event)
{
    // The choice is null without a model and until its own construction returns; events arriving
    // then are dropped.
    if (animationChoice && sender == getModel())
        animationChoice->handleReferenceEvent(event);
}

} // namespace Tavik
