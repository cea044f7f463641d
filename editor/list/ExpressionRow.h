#ifndef TAVIK_EDITOR_EXPRESSIONROW_H
#define TAVIK_EDITOR_EXPRESSIONROW_H

// A row that shows one member of a panel's model (an expression, or any
// member that represents itself as text, as the scene's system does),
// read-only, with an "Edit" button that opens the member in the modal dialog
// "Edit <member>" on a private history (MemberDialog.h): Ok after at least one
// change records the whole dialog as one CancelEditMemberCommand step of the
// panel, anything else takes the changes back. How a panel declares one:
//
//   TAVIK_MODEL_EXPRESSION(ShapeX, ObjectInstanceStarter, ShapeX, "shapeX");
//   TAVIK_MODEL_EXPRESSION_IN_SCOPE(DisplayX, Object, DisplayX, "displayX");
//   using CancelEditDisplayXCommand = CancelEditMemberCommand<DisplayX>;
//   displayX = new ExpressionRow<DisplayX>(page, 37, model, undoManager);
//
// An expression "in scope" may read the names that the model's
// get<Stem>PossibleVarNames gives when the dialog opens; the others read no
// name. The panel passes its model's events on to follow(), which rewrites
// the value on "<member>_changed" and "<member>_reconstructed".

#include "editor/UndoManager.h"
#include "editor/items/VarExprView.h"
#include "editor/kit/MemberForwarding.h"
#include "editor/list/MemberDialog.h"
#include "model/core/Event.h"
#include "model/core/VarExpr.h"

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
    }

#define TAVIK_MODEL_EXPRESSION_IN_SCOPE(Name, ModelType, Stem, memberName)                                   \
    struct Name : ::Tavik::MemberOf<ModelType, ::Tavik::VarExpr>                                             \
    {                                                                                                        \
        static constexpr char const* name = memberName;                                                      \
        static ::Tavik::VarExpr* of(ModelType* model) { return model->get##Stem(); }                         \
        static wxValidator* validator(ModelType& model, ::Tavik::VarExpr& expression)                        \
        {                                                                                                    \
            return new ::Tavik::VarExprViewValidator(&expression, model.get##Stem##PossibleVarNames(), {});  \
        }                                                                                                    \
    }

// The toolkit side, compiled once.
class ExpressionRowBase : public wxPanel
{
public:
    // `editId` is the Edit button's id; its click runs edit(), errors shown.
    // The caption is the member's name unless one is given.
    ExpressionRowBase(wxWindow* parent, int editId, std::string member, std::string const& caption = "");

    std::string const& getMember() const { return member; }
    wxStaticText* getValueField() const { return value; }
    wxButton* getEditButton() const { return editButton; }

    // Rewrites the value on "<member>_changed" and "<member>_reconstructed";
    // answers whether the event was one of them.
    bool follow(Event const& event);

    // Opens the dialog; may throw.
    virtual void edit() = 0;

protected:
    virtual std::string memberText() const = 0;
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

    ExpressionRow(wxWindow* parent, int editId, Model* model, UndoManagerBase<Model>* undoManager,
                  std::string const& caption = "")
        : ExpressionRowBase(parent, editId, M::name, caption), model(model), undoManager(undoManager)
    {
        show();
    }

    void edit() override { editMemberInDialog<M>(this, model, undoManager); }

protected:
    std::string memberText() const override
    {
        auto const* member = M::of(model);
        return member ? member->represent() : std::string();
    }

private:
    Model* model;
    UndoManagerBase<Model>* undoManager;
};

} // namespace Tavik

#endif
