/*
 * Edits a flag and an expression side by side and lets the flag decide whether the expression's
 * field is enabled. Both member editors are offered the model's events first, then the field is
 * switched.
 */
#include "editor/items/GenericParamConfigView.h"

namespace Tavik {

GenericParamConfigView::GenericParamConfigView(wxWindow* parent, GenericParamConfig* model,
                                               UndoManagerBase<GenericParamConfig>* undoManager,
                                               bool withToolbar)
    : EditorPanel(parent, model, undoManager, withToolbar)
{
    if (!model)
        return;
    addMember(defaultUsed);
    addMember(value);
    // Sets the field's first enabled state; it needs the field that addMember(value) has just
    // built.
    handleNotification(model, Event("defaultUsed_changed", -1, -1));
    finishLayout();
}

void GenericParamConfigView::handleNotification(Linkable const* sender, Event event)
{
    if (sender != getModel())
        return;
    defaultUsed.follow(sender, event);
    value.follow(sender, event);
    // The flag is inverted: defaultUsed true disables the field, false enables it.
    if (event.name == "defaultUsed_changed")
        value.getField()->Enable(!getModel()->getDefaultUsed()->get());
}

} // namespace Tavik
