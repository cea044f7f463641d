/*
 * Implements the common base of the interaction-action panels, which ignores events and hands on
 * just the parent window, and a validator whose verdict comes from the action's check().
 */
#include "editor/items/InteractionActionView.h"

namespace Tavik {

InteractionActionView::InteractionActionView(wxWindow* parent, InteractionAction*,
                                             UndoManagerBase<InteractionAction>*, bool)
    : PanelBase(parent)
{}

InteractionActionView::InteractionActionView(wxWindow* parent) : PanelBase(parent) {}

void InteractionActionView::handleNotification(Linkable const*, Event) {}

bool InteractionActionViewValidator::Validate(wxWindow* parent)
{
    return passes([this] { action->check(); }, parent);
}

} // namespace Tavik
