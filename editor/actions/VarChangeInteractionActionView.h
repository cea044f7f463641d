#ifndef TAVIK_VARCHANGEINTERACTIONACTIONVIEW_H
#define TAVIK_VARCHANGEINTERACTIONACTIONVIEW_H

// The panel of an interaction action that gives one of its interaction's
// temporary variables the value of an expression, which may call "colliding".

#include "editor/actions/VarChangeView.h"
#include "editor/items/InteractionActionView.h"
#include "editor/kit/CheckValidator.h"
#include "model/actions/VarChangeInteractionAction.h"
#include "model/interaction/TemporaryVar.h"

namespace Tavik {

class VarChangeInteractionActionView : public VarChangeView<VarChangeInteractionAction, InteractionActionView>
{
public:
    VarChangeInteractionActionView(wxWindow* parent, VarChangeInteractionAction* model,
                                   UndoManagerBase<VarChangeInteractionAction>* undoManager,
                                   bool withToolbar);
};

using VarChangeInteractionActionViewValidator =
    CheckValidator<VarChangeInteractionAction, InteractionActionViewValidator>;

template <> struct EditorOf<VarChangeInteractionAction>
{
    using View = VarChangeInteractionActionView;
    static wxValidator* validator(VarChangeInteractionAction* action)
    {
        return new VarChangeInteractionActionViewValidator(action);
    }
};

extern template class VarChangeView<VarChangeInteractionAction, InteractionActionView>;

} // namespace Tavik

#endif
