#ifndef TAVIK_VARCHANGEACTIONVIEW_H
#define TAVIK_VARCHANGEACTIONVIEW_H

// The panel of an object action that gives one of its object's local
// variables the value of an expression.

#include "editor/actions/VarChangeView.h"
#include "editor/items/ActionView.h"
#include "editor/kit/CheckValidator.h"
#include "model/actions/VarChangeAction.h"
#include "model/object/LocalVar.h"

namespace Tavik {

class VarChangeActionView : public VarChangeView<VarChangeAction, ActionView>
{
public:
    VarChangeActionView(wxWindow* parent, VarChangeAction* model,
                        UndoManagerBase<VarChangeAction>* undoManager, bool withToolbar);
};

using VarChangeActionViewValidator = CheckValidator<VarChangeAction, ActionViewValidator>;

template <> struct EditorOf<VarChangeAction>
{
    using View = VarChangeActionView;
    static wxValidator* validator(VarChangeAction* action)
    {
        return new VarChangeActionViewValidator(action);
    }
};

extern template class VarChangeView<VarChangeAction, ActionView>;

} // namespace Tavik

#endif
