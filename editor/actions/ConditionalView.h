#ifndef TAVIK_CONDITIONALVIEW_H
#define TAVIK_CONDITIONALVIEW_H

// What the panels of the object and interaction conditional actions share:
// the caption "condition" above an embedded expression editor whose steps
// land on the panel's history, then the "ifActions" and "elseActions" list
// sections. The derived panel names its cancel-edit commands and offers
// its kinds, the conditional kind through `nested`, which refuses an action
// deeper than the model allows. Instantiated in the .cpp of each of the two
// panels.

#include "editor/items/VarExprView.h"
#include "editor/kit/EditorPanel.h"
#include "editor/kit/MemberEditor.h"
#include "editor/list/ListCommands.h"
#include "editor/list/ListSection.h"

#include "foundation/List.h"
#include "foundation/NumExpr.h"

#include <functional>

class wxWindow;

namespace Tavik {

// Marks the panels of conditional actions: the panels that enclose a window,
// through the item dialogs opened one from another, tell how deep the action
// it edits sits.
class ConditionalPanel
{
public:
    virtual ~ConditionalPanel() = default;
};

// Throws the model's "nested too deeply" failure when a conditional action
// made in a list of `panel` would sit deeper than the model allows.
void refuseDeeperNesting(wxWindow const* panel);

class ConditionalAction;
class ConditionalInteractionAction;

// The functions a condition may call: none for an object, "colliding" for an interaction.
My::List<My::NumExpr::FuncDecl> conditionFuncs(ConditionalAction const& action);
My::List<My::NumExpr::FuncDecl> conditionFuncs(ConditionalInteractionAction const& action);

template <class Action, class Base>
class ConditionalView : public EditorPanel<Action, Base>, public ConditionalPanel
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

    using IfActions = ModelList<&Action::ifActions, Action>;
    using ElseActions = ModelList<&Action::elseActions, Action>;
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

    // The factory of a nested conditional action, for offerMade: refuses
    // before the model makes anything.
    template <class Kind>
    std::function<Kind*(Action&, unsigned int)> nested(Kind* (Action::*make)(unsigned int))
    {
        return [this, make](Action& action, unsigned int index) {
            refuseDeeperNesting(this);
            return (action.*make)(index);
        };
    }

    ListSection<IfActions>* ifActions = nullptr;
    ListSection<ElseActions>* elseActions = nullptr;

private:
    MemberEditor<Condition> condition;
};

} // namespace Tavik

#endif
