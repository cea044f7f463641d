/*
 * Shows a starter choice above one influence mapping, both on the same model and undo history, and
 * offers the model's events to them in that order.
 */
#include "editor/instances/ObjectInSystemRegistrationView.h"

namespace Tavik {

ObjectInSystemRegistrationView::ObjectInSystemRegistrationView(
    wxWindow* parent, ObjectInSystemRegistration* model,
    UndoManagerBase<ObjectInSystemRegistration>* undoManager, bool withToolbar)
    : EditorPanel(parent, model, undoManager, withToolbar)
{
    if (!model)
        return;
    UndoManagerBase<ObjectInSystemRegistration>* history = getUndoManager();
    starterChoice =
        new ReferenceChoice<ObjectInstanceStarterReference>(this, "objectInstanceStarter", 2, model, history);
    addRow(starterChoice);
    influences =
        new MappingEditor<ObjectInfluencePortValueMapping>(this, "Object <- System", 3, model, history);
    addRow(influences, 1);
    finishLayout();
    built = true;
}

void ObjectInSystemRegistrationView::handleNotification(Linkable const* sender, Event event)
{
    // built guards both pointers, which are null without a model or early in construction. The
    // mapping sees only events that the choice refused.
    if (built && sender == getModel() && !starterChoice->handleReferenceEvent(event))
        influences->handleMappingEvent(event);
}

} // namespace Tavik
