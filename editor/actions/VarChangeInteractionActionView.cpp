/*
 * Supplies the interaction variant of VarChangeView, with the variable row captioned
 * "temporaryVar".
 */
#include "editor/actions/VarChangeInteractionActionView.h"

#include "editor/actions/VarChangeViewImpl.h"

namespace Tavik {

// Value::validator reaches this overload through the action's type; the action itself decides
// which functions its value may call.
My::List<My::NumExpr::FuncDecl> valueFuncs(VarChangeInteractionAction const& action)
{
    return action.getValuePossibleFuncDecls();
}

template class VarChangeView<VarChangeInteractionAction, InteractionActionView>;

VarChangeInteractionActionView::VarChangeInteractionActionView(
    wxWindow* parent, VarChangeInteractionAction* model,
    UndoManagerBase<VarChangeInteractionAction>* undoManager, bool withToolbar)
    : VarChangeView(parent, model, undoManager, withToolbar, "temporaryVar")
{}

} // namespace Tavik
