#ifndef TAVIK_EDITOR_EXPRESSIONROW_H
#define TAVIK_EDITOR_EXPRESSIONROW_H

// A row that shows one expression member of a panel's model, read-only, with
// an "Edit" button that opens the expression in a modal dialog "Edit <member>"
// on a private history: Ok after at least one change records the whole dialog
// as one CancelEditMemberCommand step of the panel, anything else takes the
// changes back. How a panel declares one:
//
//   TAVIK_MODEL_EXPRESSION(DisplayX, Object, DisplayX, "displayX");
//   using CancelEditDisplayXCommand = CancelEditMemberCommand<DisplayX>;
//   displayX = new ExpressionRow<DisplayX>(page, 37, model, undoManager);
//
// The member is described through the model's getDisplayX (the expression)
// and getDisplayXPossibleVarNames (the names it may read, taken when the
// dialog opens). The panel routes the button's click to edit() and passes its
// model's events on to follow(), which rewrites the value on
// "<member>_changed" and "<member>_reconstructed".

#include "editor/UndoManager.h"
#include "editor/kit/MemberForwarding.h"
#include "editor/media/CancelEditMemberCommand.h"
#include "model/Event.h"
#include "model/VarExpr.h"

#include "foundation/List.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"

#include <wx/panel.h>

#include <string>

class wxButton;
class wxStaticText;

namespace Tavik {

#define TAVIK_MODEL_EXPRESSION(Name, ModelType, Stem, memberName)                                            \
    struct Name : ::Tavik::MemberOf<ModelType, ::Tavik::VarExpr>                                             \
    {                                                                                                        \
        static constexpr char const* name = memberName;                                                      \
        static ::Tavik::VarExpr* of(ModelType* model) { return model->get##Stem(); }                         \
        static ::My::List<std::string> scope(ModelType const& model)                                         \
        {                                                                                                    \
            return model.get##Stem##PossibleVarNames();                                                      \
        }                                                                                                    \
    }

// The toolkit side, compiled once.
class ExpressionRowBase : public wxPanel
{
public:
    // `editId` is the Edit button's id; the panel routes its click to edit().
    ExpressionRowBase(wxWindow* parent, int editId, std::string member);

    std::string const& getMember() const { return member; }
    wxStaticText* getValueField() const { return value; }
    wxButton* getEditButton() const { return editButton; }

    // Rewrites the value on "<member>_changed" and "<member>_reconstructed";
    // answers whether the event was one of them.
    bool follow(Event const& event);

    // Opens the dialog; may throw (the panel's handler shows it).
    virtual void edit() = 0;

protected:
    virtual VarExpr const* expression() const = 0;
    // Runs the modal dialog on `history`, destroys it and answers whether
    // "Ok" ended it.
    bool runDialog(VarExpr* edited, My::List<std::string> const& names, UndoManagerBase<VarExpr>* history);
    // Shows the member's current text.
    void show();

private:
    std::string member;
    wxStaticText* value = nullptr;
    wxButton* editButton = nullptr;
};

template <class M> class ExpressionRow : public ExpressionRowBase
{
public:
    using Model = typename M::Item;

    ExpressionRow(wxWindow* parent, int editId, Model* model, UndoManagerBase<Model>* undoManager)
        : ExpressionRowBase(parent, editId, M::name), model(model), undoManager(undoManager)
    {
        show();
    }

    void edit() override
    {
        My::Owner<UndoManager<VarExpr>> history;
        history.set(new UndoManager<VarExpr>(-1));
        bool const ok = runDialog(M::of(model), M::scope(*model), history.get());
        if (ok && history.get()->getNbUndoCommands() != 0) {
            auto* step = new My::Poly<UMCommand<Model>, CancelEditMemberCommand<M>>(
                new CancelEditMemberCommand<M>(history.let()));
            undoManager->clearRedoCommands();
            undoManager->pushUndoCommand(step);
            undoManager->notifyChange();
        } else {
            history.get()->undoAll(M::of(model));
        }
    }

protected:
    VarExpr const* expression() const override { return M::of(model); }

private:
    Model* model;
    UndoManagerBase<Model>* undoManager;
};

} // namespace Tavik

#endif
