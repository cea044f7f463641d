#ifndef TAVIK_CONDITIONALVIEW_H
#define TAVIK_CONDITIONALVIEW_H

// What the panels of the object and interaction conditional actions share:
// the caption "condition" above an embedded expression editor whose steps
// land on the panel's history, then the "ifActions" and "elseActions" list
// sections (buttons New 2/8, Edit 3/9, Delete 4/10, Up 5/11, Down 6/12,
// Clone 7/13). The derived panel names its cancel-edit commands and offers
// its kinds. Instantiated in the .cpp of each of the two panels.

#include "editor/kit/EditorPanel.h"
#include "editor/kit/MemberEditor.h"
#include "editor/kit/VarExprView.h"
#include "editor/list/ListCommands.h"
#include "editor/list/ListSection.h"

#include "foundation/List.h"
#include "foundation/NumExpr.h"

namespace Tavik {

class ConditionalAction;
class ConditionalInteractionAction;

// The functions a condition may call: none for an object, "colliding" for an interaction.
My::List<My::NumExpr::FuncDecl> conditionFuncs(ConditionalAction const& action);
My::List<My::NumExpr::FuncDecl> conditionFuncs(ConditionalInteractionAction const& action);

template <class Action, class Base> class ConditionalView : public EditorPanel<Action, Base>
{
public:
    struct Condition : MemberOf<Action, VarExpr>
    {
        static constexpr char const* name = "condition";
        static VarExpr* of(Action* action) { return action->getCondition(); }
        static wxValidator* validator(Action& action, VarExpr& condition)
        {
            return new VarExprViewValidator(&condition, action.getConditionPossibleVarNames(),
                                            conditionFuncs(action));
        }
    };
    using EditConditionCommand = MemberEditCommand<Condition>;
    using ConditionUndoManager = MemberUndoManager<Condition>;

    TAVIK_MODEL_LIST(IfActions, Action, IfActions, "ifActions");
    TAVIK_MODEL_LIST(ElseActions, Action, ElseActions, "elseActions");
    using InsertIfActionsItemCommand = InsertItemCommand<IfActions>;
    using CutIfActionsItemCommand = CutItemCommand<IfActions>;
    using MoveIfActionsItemCommand = MoveItemCommand<IfActions>;
    using InsertElseActionsItemCommand = InsertItemCommand<ElseActions>;
    using CutElseActionsItemCommand = CutItemCommand<ElseActions>;
    using MoveElseActionsItemCommand = MoveItemCommand<ElseActions>;

    void handleNotification(Linkable const* sender, Event event) override;

    VarExprView* getConditionEditor() const { return condition.getEditor(); }
    ListSection<IfActions>* getIfActionsSection() const { return ifActions; }
    ListSection<ElseActions>* getElseActionsSection() const { return elseActions; }

protected:
    ConditionalView(wxWindow* parent, Action* model, UndoManagerBase<Action>* undoManager, bool withToolbar);

    ListSection<IfActions>* ifActions = nullptr;
    ListSection<ElseActions>* elseActions = nullptr;

private:
    MemberEditor<Condition> condition;
};

} // namespace Tavik

#endif
