/*
 * Fills a panel with one list section over the system's registrations and forwards the system's
 * events to that section.
 */
#include "editor/instances/SystemView.h"

namespace Tavik {

SystemView::SystemView(wxWindow* parent, System* model, UndoManagerBase<System>* undoManager,
                       bool withToolbar)
    : EditorPanel(parent, model, undoManager, withToolbar)
{
    if (!model)
        return;
    auto* section = new ListSection<ObjectInSystemRegistrations>(this, model, getUndoManager());
    section->offer<CancelEditObjectInSystemRegistrationsItemCommand>(
        &System::getObjectInSystemRegistrationsNewItem);
    section->fill();
    addRow(section, 1);
    finishLayout();
    // Assigned last: until then the handler ignores events, so none reaches a section that is
    // still being filled.
    registrations = section;
}

void SystemView::handleNotification(Linkable const* sender, Event event)
{
    if (registrations && sender == getModel())
        registrations->handleListEvent(event);
}

} // namespace Tavik
