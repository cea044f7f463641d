/*
 * Declares the panel for a conditional action inside an interaction and ties the action type to
 * it. The condition, the lists and the event handling come from ConditionalView; this class adds
 * the commands for each kind of item and the constructor that offers them. EditorOf then maps the
 * action type to its panel and validator.
 */
#ifndef TAVIK_CONDITIONALINTERACTIONACTIONVIEW_H
#define TAVIK_CONDITIONALINTERACTIONACTIONVIEW_H

// The panel of an interaction's conditional action: its condition, which may
// call "colliding", and its two lists of interaction actions.

#include "editor/actions/ConditionalView.h"
#include "editor/items/InteractionActionView.h"
#include "editor/kit/CheckValidator.h"
#include "model/actions/ConditionalInteractionAction.h"
#include "model/actions/VarChangeInteractionAction.h"

namespace Tavik {

class ConditionalInteractionActionView
    : public ConditionalView<ConditionalInteractionAction, InteractionActionView>
{
public:
    // One command type for each pairing of list and item kind: 2 lists times 2 kinds gives 4. A
    // further kind needs a command for each list and an offer in the constructor.
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditIfActionsConditionalInteractionActionItemCommand, IfActions,
                              ConditionalInteractionAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditIfActionsVarChangeInteractionActionItemCommand, IfActions,
                              VarChangeInteractionAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditElseActionsConditionalInteractionActionItemCommand, ElseActions,
                              ConditionalInteractionAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditElseActionsVarChangeInteractionActionItemCommand, ElseActions,
                              VarChangeInteractionAction);

    ConditionalInteractionActionView(wxWindow* parent, ConditionalInteractionAction* model,
                                     UndoManagerBase<ConditionalInteractionAction>* undoManager,
                                     bool withToolbar);
};

using ConditionalInteractionActionViewValidator =
    CheckValidator<ConditionalInteractionAction, InteractionActionViewValidator>;

// Lets generic code that knows only the action's type find the panel to open and the validator to
// attach.
template <> struct EditorOf<ConditionalInteractionAction>
{
    using View = ConditionalInteractionActionView;
    static wxValidator* validator(ConditionalInteractionAction* action)
    {
        return new ConditionalInteractionActionViewValidator(action);
    }
};

// Keeps files that include this header from instantiating the template's members, whose bodies
// they do not see.
extern template class ConditionalView<ConditionalInteractionAction, InteractionActionView>;

} // namespace Tavik

#endif
