/*
 * Builds the starter's panel row by row on one shared history, then offers each event of its model
 * to the rows in turn until one takes it. The built flag is set last, so events that arrive while
 * the rows are still being made are ignored. Apart from the panel, a static helper appends a
 * registration to a starter and keeps it only when its dialog ends with Ok.
 */
#include "editor/instances/InteractionInstanceStarterView.h"

#include "editor/list/ItemDialog.h"

namespace Tavik {

InteractionInstanceStarterView::InteractionInstanceStarterView(
    wxWindow* parent, InteractionInstanceStarter* model,
    UndoManagerBase<InteractionInstanceStarter>* undoManager, bool withToolbar)
    : EditorPanel(parent, model, undoManager, withToolbar)
{
    // Without a model the panel gets no rows and built stays false, which keeps handleNotification
    // from reaching the null row pointers.
    if (!model)
        return;
    UndoManagerBase<InteractionInstanceStarter>* history = getUndoManager();
    interactionChoice = new ReferenceChoice<InteractionReference>(this, "interaction", 2, model, history);
    addRow(interactionChoice);
    addMember(name);
    mapping = new GenericParamConfigMappingEditor(this, "genericParamConfigMapping", 3, model, history);
    addRow(mapping, 1);
    registrations = new ListSection<ObjectInInteractionRegistrations>(this, model, history);
    registrations->offer<CancelEditObjectInInteractionRegistrationsItemCommand>(
        &InteractionInstanceStarter::getObjectInInteractionRegistrationsNewItem);
    registrations->fill();
    addRow(registrations, 1);
    shapes = {new ExpressionRow<ShapeX>(this, 10, model, history),
              new ExpressionRow<ShapeY>(this, 11, model, history)};
    for (ExpressionRowBase* row : shapes)
        addRow(row);
    finishLayout();
    built = true;
}

void InteractionInstanceStarterView::handleNotification(Linkable const* sender, Event event)
{
    if (!built || sender != getModel())
        return;
    if (name.follow(sender, event) || interactionChoice->handleReferenceEvent(event) ||
        mapping->handleMappingEvent(event) || registrations->handleListEvent(event))
        return;
    for (ExpressionRowBase* row : shapes)
        if (row->follow(event))
            return;
}

int InteractionInstanceStarterView::newObjectInInteractionRegistration(wxWindow* parent,
                                                                       InteractionInstanceStarter* starter,
                                                                       ObjectInstanceStarter* object,
                                                                       RunDialog const& runDialog)
{
    wxString const title = "New <ObjectInInteractionRegistration> item";
    // Taken before the append, so the count is the new item's index: with 3 registrations present
    // it is 3, and the old ones keep 0 to 2.
    unsigned int const index = starter->getObjectInInteractionRegistrationsCount();
    ObjectInInteractionRegistration* registration =
        starter->getObjectInInteractionRegistrationsNewItem(index);
    bool ok = false;
    try {
        // Inside the try, so that a throw from here also takes the new registration out again.
        registration->setObjectInstanceStarterReference(object);
        // What the dialog did belongs to the new registration.
        if (runDialog) {
            // An empty runDialog, the default, leads to the ItemDialog branch instead.
            ok = runDialog(title, registration);
        } else {
            ItemDialog<ObjectInInteractionRegistration> dialog(parent, title, registration);
            ok = dialog.run();
        }
    } catch (...) {
        starter->removeObjectInInteractionRegistrationsItem(index);
        throw;
    }
    // Reached without an exception; -1 cannot be mistaken for an index, as those start at 0.
    if (!ok) {
        starter->removeObjectInInteractionRegistrationsItem(index);
        return -1;
    }
    return static_cast<int>(index);
}

} // namespace Tavik
