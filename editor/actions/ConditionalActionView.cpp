/*
 * Fills the two action lists of a conditional action's panel with the kinds of action a user can
 * add. Each kind pairs a cancel command with the model method that makes the new item. The shared
 * panel code comes from ConditionalView, which is instantiated here for all users of the header.
 */
#include "editor/actions/ConditionalActionView.h"

#include "editor/actions/ActionEditors.h"
#include "editor/actions/ConditionalViewImpl.h"

namespace Tavik {

// The argument only selects the overload; the empty list means that an object's condition gets no
// extra functions.
My::List<My::NumExpr::FuncDecl> conditionFuncs(ConditionalAction const&) { return {}; }

template class ConditionalView<ConditionalAction, ActionView>;

ConditionalActionView::ConditionalActionView(wxWindow* parent, ConditionalAction* model,
                                             UndoManagerBase<ConditionalAction>* undoManager,
                                             bool withToolbar)
    : ConditionalView(parent, model, undoManager, withToolbar)
{
    // Without a model there is nothing to add actions to, so the lists are left alone.
    if (!model)
        return;
    ifActions->setKindPrompt("Action type:");
    // A conditional action can hold further ones, so this kind goes through nested, unlike the
    // other three.
    ifActions->offerMade<CancelEditIfActionsConditionalActionItemCommand>(
        nested(&ConditionalAction::getIfActionsNewConditionalActionItem));
    ifActions->offer<CancelEditIfActionsVarChangeActionItemCommand>(
        &ConditionalAction::getIfActionsNewVarChangeActionItem);
    ifActions->offer<CancelEditIfActionsNextAnimationChangeActionItemCommand>(
        &ConditionalAction::getIfActionsNewNextAnimationChangeActionItem);
    ifActions->offer<CancelEditIfActionsDestroyActionItemCommand>(
        &ConditionalAction::getIfActionsNewDestroyActionItem);
    elseActions->setKindPrompt("Action type:");
    elseActions->offerMade<CancelEditElseActionsConditionalActionItemCommand>(
        nested(&ConditionalAction::getElseActionsNewConditionalActionItem));
    elseActions->offer<CancelEditElseActionsVarChangeActionItemCommand>(
        &ConditionalAction::getElseActionsNewVarChangeActionItem);
    elseActions->offer<CancelEditElseActionsNextAnimationChangeActionItemCommand>(
        &ConditionalAction::getElseActionsNewNextAnimationChangeActionItem);
    elseActions->offer<CancelEditElseActionsDestroyActionItemCommand>(
        &ConditionalAction::getElseActionsNewDestroyActionItem);
}

} // namespace Tavik
