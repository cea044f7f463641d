/*
 * Declares the panel for a conditional action and ties it to its model type. List sections find
 * the panel and its validator through the EditorOf specialization, so code that handles action
 * kinds need not name them. The panel's base is a template whose code is compiled in one source
 * file only.
 */
#ifndef TAVIK_CONDITIONALACTIONVIEW_H
#define TAVIK_CONDITIONALACTIONVIEW_H

// The panel of an object's conditional action: its condition and its two
// lists of object actions, whose items open in nested item dialogs.

#include "editor/actions/ConditionalView.h"
#include "editor/items/ActionView.h"
#include "editor/kit/CheckValidator.h"
#include "model/actions/ConditionalAction.h"
#include "model/actions/DestroyAction.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/actions/VarChangeAction.h"

namespace Tavik {

class ConditionalActionView : public ConditionalView<ConditionalAction, ActionView>
{
public:
    // One cancel command for each pairing of the two lists with the four action kinds. The
    // constructor passes each as the template argument when it offers that kind, so a new kind
    // needs a command for both lists.
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditIfActionsConditionalActionItemCommand, IfActions, ConditionalAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditIfActionsVarChangeActionItemCommand, IfActions, VarChangeAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditIfActionsNextAnimationChangeActionItemCommand, IfActions,
                              NextAnimationChangeAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditIfActionsDestroyActionItemCommand, IfActions, DestroyAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditElseActionsConditionalActionItemCommand, ElseActions,
                              ConditionalAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditElseActionsVarChangeActionItemCommand, ElseActions, VarChangeAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditElseActionsNextAnimationChangeActionItemCommand, ElseActions,
                              NextAnimationChangeAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditElseActionsDestroyActionItemCommand, ElseActions, DestroyAction);

    ConditionalActionView(wxWindow* parent, ConditionalAction* model,
                          UndoManagerBase<ConditionalAction>* undoManager, bool withToolbar);
};

using ConditionalActionViewValidator = CheckValidator<ConditionalAction, ActionViewValidator>;

template <> struct EditorOf<ConditionalAction>
{
    using View = ConditionalActionView;
    // Returns a new validator on each call, bound to the given action.
    static wxValidator* validator(ConditionalAction* action)
    {
        return new ConditionalActionViewValidator(action);
    }
};

// Keeps files that include this header from instantiating the base themselves; the matching
// definition is in ConditionalActionView.cpp, and without it linking would fail.
extern template class ConditionalView<ConditionalAction, ActionView>;

} // namespace Tavik

#endif
