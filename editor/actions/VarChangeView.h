#ifndef TAVIK_VARCHANGEVIEW_H
#define TAVIK_VARCHANGEVIEW_H

// What the panels of the object and interaction variable-change actions
// share: a row with a caption and the choice of the variable (id 2; every
// choice one ChangeVarReferenceCommand), then the caption "value" above an
// embedded expression editor whose steps land on the panel's history.
// Instantiated in the .cpp of each of the two panels.

#include "editor/items/VarExprView.h"
#include "editor/kit/EditorPanel.h"
#include "editor/kit/MemberEditor.h"
#include "editor/list/ReferenceChoice.h"
#include "editor/list/ReferenceCommand.h"

#include "foundation/List.h"
#include "foundation/NumExpr.h"

class wxChoice;

namespace Tavik {

class VarChangeAction;
class VarChangeInteractionAction;

// The functions a value may call: none for an object, "colliding" for an interaction.
My::List<My::NumExpr::FuncDecl> valueFuncs(VarChangeAction const& action);
My::List<My::NumExpr::FuncDecl> valueFuncs(VarChangeInteractionAction const& action);

template <class Action, class Base> class VarChangeView : public EditorPanel<Action, Base>
{
public:
    struct Value : MemberOf<Action, VarExpr>
    {
        static constexpr char const* name = "value";
        static VarExpr* of(Action* action) { return action->getValue(); }
        static wxValidator* validator(Action& action, VarExpr& value)
        {
            return new VarExprViewValidator(&value, action.getValuePossibleVarNames(), valueFuncs(action));
        }
    };

    TAVIK_MODEL_REFERENCE(VarReference, Action, VarReference, "varReference");
    using ChangeVarReferenceCommand = ChangeReferenceCommand<VarReference>;

    void handleNotification(Linkable const* sender, Event event) override;

    wxChoice* getVarChoice() const { return varChoice ? varChoice->getChoice() : nullptr; }
    VarExprView* getValueEditor() const { return value.getEditor(); }

protected:
    VarChangeView(wxWindow* parent, Action* model, UndoManagerBase<Action>* undoManager, bool withToolbar,
                  wxString const& varCaption);

private:
    ReferenceChoice<VarReference>* varChoice = nullptr;
    MemberEditor<Value> value;
};

} // namespace Tavik

#endif
