/*
 * Lays out a starter choice above three mapping editors that share one model and one undo history,
 * then routes each model notification to the first of them that accepts it. The influence and
 * property mappings depend on each other: a change in the key source of one makes the other
 * rescope its values.
 */
#include "editor/instances/ObjectInInteractionRegistrationView.h"

namespace Tavik {

ObjectInInteractionRegistrationView::ObjectInInteractionRegistrationView(
    wxWindow* parent, ObjectInInteractionRegistration* model,
    UndoManagerBase<ObjectInInteractionRegistration>* undoManager, bool withToolbar)
    : EditorPanel(parent, model, undoManager, withToolbar)
{
    if (!model)
        return;
    UndoManagerBase<ObjectInInteractionRegistration>* history = getUndoManager();
    starterChoice =
        new ReferenceChoice<ObjectInstanceStarterReference>(this, "objectInstanceStarter", 2, model, history);
    addRow(starterChoice);
    influences = new MappingEditor<ObjectInfluencePortValueMapping>(
        this, "Object influence port <- Interaction influence", 3, model, history);
    addRow(influences, 1);
    properties = new MappingEditor<InteractionPropertyPortValueMapping>(
        this, "Interaction property port <- Object property", 4, model, history);
    addRow(properties, 1);
    layers = new MappingEditor<CollisionLayerPortAssignationMapping>(
        this, "Interaction collision layer port <- Object collision layer", 5, model, history);
    addRow(layers, 1);
    finishLayout();
    // Raised only once the four children exist, since the handler dereferences them without null
    // checks.
    built = true;
}

void ObjectInInteractionRegistrationView::handleNotification(Linkable const* sender, Event event)
{
    if (!built || sender != getModel())
        return;
    // Neither of these two has a follow-up in a sibling, so an event that one of them accepts ends
    // here.
    if (starterChoice->handleReferenceEvent(event) || layers->handleMappingEvent(event))
        return;
    if (properties->handleMappingEvent(event)) {
        // Another interaction: the influence values may use its influences.
        if (event.name == "interactionPropertyPortValueMappingKeys_sourceChanged")
            influences->rescope();
        return;
    }
    if (influences->handleMappingEvent(event)) {
        // Another registered object: the property values may use its properties.
        if (event.name == "objectInfluencePortValueMappingKeys_sourceChanged")
            properties->rescope();
        return;
    }
}

} // namespace Tavik
