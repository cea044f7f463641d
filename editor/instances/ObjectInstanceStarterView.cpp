/*
 * Builds the rows of a starter's panel from top to bottom, with one undo history for the choice,
 * the mapping and the seven expressions. A model event is offered to the children in turn, and the
 * first that accepts it ends the search.
 */
#include "editor/instances/ObjectInstanceStarterView.h"

namespace Tavik {

ObjectInstanceStarterView::ObjectInstanceStarterView(wxWindow* parent, ObjectInstanceStarter* model,
                                                     UndoManagerBase<ObjectInstanceStarter>* undoManager,
                                                     bool withToolbar)
    : EditorPanel(parent, model, undoManager, withToolbar)
{
    if (!model)
        return;
    UndoManagerBase<ObjectInstanceStarter>* history = getUndoManager();
    objectChoice = new ReferenceChoice<ObjectReference>(this, "object", 2, model, history);
    addRow(objectChoice);
    addMember(name);
    mapping = new GenericParamConfigMappingEditor(this, "genericParamConfigMapping", 3, model, history);
    addRow(mapping, 1);
    // This order is both the order of the rows on the panel and the one that getShapeRows()
    // promises its callers.
    shapes = {new ExpressionRow<ShapeX>(this, 4, model, history),
              new ExpressionRow<ShapeY>(this, 5, model, history),
              new ExpressionRow<ShapeXScale>(this, 6, model, history),
              new ExpressionRow<ShapeYScale>(this, 7, model, history),
              new ExpressionRow<ShapeRotation>(this, 8, model, history),
              new ExpressionRow<ShapeOpacity>(this, 9, model, history),
              new ExpressionRow<ShapeSoundVolume>(this, 10, model, history)};
    for (ExpressionRowBase* row : shapes)
        addRow(row);
    finishLayout();
    // Set last, so that an event arriving during construction never reaches a null child.
    built = true;
}

void ObjectInstanceStarterView::handleNotification(Linkable const* sender, Event event)
{
    if (!built || sender != getModel())
        return;
    if (name.follow(sender, event) || objectChoice->handleReferenceEvent(event) ||
        mapping->handleMappingEvent(event))
        return;
    // An event that no row claims either is dropped without effect.
    for (ExpressionRowBase* row : shapes)
        if (row->follow(event))
            return;
}

} // namespace Tavik
