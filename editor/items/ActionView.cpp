/*
 * Gives the object-action panels a base that passes on the parent window and drops its other
 * arguments, and a validator that runs the action's check() through passes().
 */
#include "editor/items/ActionView.h"

namespace Tavik {

ActionView::ActionView(wxWindow* parent, Action*, UndoManagerBase<Action>*, bool) : PanelBase(parent) {}

ActionView::ActionView(wxWindow* parent) : PanelBase(parent) {}

// Nothing to update: the base shows no model data.
void ActionView::handleNotification(Linkable const*, Event) {}

bool ActionViewValidator::Validate(wxWindow* parent)
{
    return passes([this] { action->check(); }, parent);
}

} // namespace Tavik
