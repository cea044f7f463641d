/*
 * Turns the shared ConditionalView into the panel for an interaction's conditional action. The
 * base constructor makes the condition editor and both list sections; the constructor here then
 * registers which kinds of action each list can create.
 */
#include "editor/actions/ConditionalInteractionActionView.h"

#include "editor/actions/ActionEditors.h"
#include "editor/actions/ConditionalViewImpl.h"

namespace Tavik {

My::List<My::NumExpr::FuncDecl> conditionFuncs(ConditionalInteractionAction const& action)
{
    return action.getConditionPossibleFuncDecls();
}

// Emits the code that the header's extern template declaration promises, using the member
// definitions from ConditionalViewImpl.h.
template class ConditionalView<ConditionalInteractionAction, InteractionActionView>;

ConditionalInteractionActionView::ConditionalInteractionActionView(
    wxWindow* parent, ConditionalInteractionAction* model,
    UndoManagerBase<ConditionalInteractionAction>* undoManager, bool withToolbar)
    : ConditionalView(parent, model, undoManager, withToolbar)
{
    // Without a model the base constructor returns before making the sections, so both pointers
    // are still null here.
    if (!model)
        return;
    ifActions->setKindPrompt("InteractionAction type:");
    // A conditional item goes through a factory that checks the depth first; a variable change
    // nests nothing and needs no such check.
    ifActions->offerMade<CancelEditIfActionsConditionalInteractionActionItemCommand>(
        nested(&ConditionalInteractionAction::getIfActionsNewConditionalInteractionActionItem));
    ifActions->offer<CancelEditIfActionsVarChangeInteractionActionItemCommand>(
        &ConditionalInteractionAction::getIfActionsNewVarChangeInteractionActionItem);
    elseActions->setKindPrompt("InteractionAction type:");
    elseActions->offerMade<CancelEditElseActionsConditionalInteractionActionItemCommand>(
        nested(&ConditionalInteractionAction::getElseActionsNewConditionalInteractionActionItem));
    elseActions->offer<CancelEditElseActionsVarChangeInteractionActionItemCommand>(
        &ConditionalInteractionAction::getElseActionsNewVarChangeInteractionActionItem);
}

} // namespace Tavik
