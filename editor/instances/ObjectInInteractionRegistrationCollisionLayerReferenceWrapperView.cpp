/*
 * Builds a panel with a single row, a choice over one collision layer reference, and passes the
 * model's notifications on to that choice.
 */
#include "editor/instances/ObjectInInteractionRegistrationCollisionLayerReferenceWrapperView.h"

namespace Tavik {

ObjectInInteractionRegistrationCollisionLayerReferenceWrapperView::
    ObjectInInteractionRegistrationCollisionLayerReferenceWrapperView(wxWindow* parent, Wrapper* model,
                                                                      UndoManagerBase<Wrapper>* undoManager,
                                                                      bool withToolbar)
    : EditorPanel(parent, model, undoManager, withToolbar)
{
    if (!model)
        return;
    layerChoice =
        new ReferenceChoice<CollisionLayerReference>(this, "collisionLayer", 2, model, getUndoManager());
    addRow(layerChoice);
    finishLayout();
}

void ObjectInInteractionRegistrationCollisionLayerReferenceWrapperView::handleNotification(
    Linkable const* sender, Event event)
{
    // layerChoice stays null when the panel has no model and until the constructor has made the
    // choice, so events in either state are ignored.
    if (layerChoice && sender == getModel())
        layerChoice->handleReferenceEvent(event);
}

} // namespace Tavik
