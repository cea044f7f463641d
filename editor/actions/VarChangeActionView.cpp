/*
 * Supplies the object variant of VarChangeView: a value that may call no functions, and a variable
 * row captioned "localVar".
 */
#include "editor/actions/VarChangeActionView.h"

#include "editor/actions/VarChangeViewImpl.h"

namespace Tavik {

My::List<My::NumExpr::FuncDecl> valueFuncs(VarChangeAction const&) { return {}; }

// Provides the instantiation that the header declares extern.
template class VarChangeView<VarChangeAction, ActionView>;

VarChangeActionView::VarChangeActionView(wxWindow* parent, VarChangeAction* model,
                                         UndoManagerBase<VarChangeAction>* undoManager, bool withToolbar)
    : VarChangeView(parent, model, undoManager, withToolbar, "localVar")
{}

} // namespace Tavik
