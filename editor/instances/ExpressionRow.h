#ifndef TAVIK_EXPRESSIONROW_H
#define TAVIK_EXPRESSIONROW_H

// A row that shows one expression member of a panel's model (a starter's
// shapeX...) as a caption, a sunken text and an "Edit" button. The button
// opens the modal dialog "Edit <member>": the expression's editor with its own
// Undo and Redo on a private history, above "Ok" and "Cancel". Ok after
// recorded steps records one CancelEdit step owning that history; anything
// else takes the steps back. How a panel declares one:
//
//   TAVIK_EXPRESSION_MEMBER(ShapeX, ObjectInstanceStarter, ShapeX, "shapeX");
//   using CancelEditShapeXCommand = CancelEditMemberCommand<ShapeX>;
//
//   shapeX = new ExpressionRow<ShapeX>(this, 4, model, undoManager);
//
// and passes its model's events on from handleNotification:
//
//   if (sender == model) shapeX->follow(event); // "shapeX_changed"
//
// The dialog (MemberDialog.h) checks the expression with the scope that the
// member's description gives (MemberOf::validator: no names and no functions
// unless the description hides it).

#include "editor/UndoManager.h"
#include "editor/instances/MemberDialog.h"
#include "editor/kit/MemberForwarding.h"
#include "editor/kit/VarExprView.h"
#include "model/Event.h"
#include "model/VarExpr.h"

#include <wx/panel.h>
#include <wx/string.h>

#include <string>

class wxStaticText;

namespace Tavik {

#define TAVIK_EXPRESSION_MEMBER(Name, ItemType, Stem, memberName)                                            \
    struct Name : ::Tavik::MemberOf<ItemType, ::Tavik::VarExpr>                                              \
    {                                                                                                        \
        static constexpr char const* name = memberName;                                                      \
        static ::Tavik::VarExpr* of(ItemType* item) { return item->get##Stem(); }                            \
    }

class ExpressionRowBase : public wxPanel
{
public:
    ExpressionRowBase(wxWindow* parent, char const* member, int buttonId);

    wxStaticText* getText() const { return text; }
    // Follows "<member>_changed"; answers whether the event was it.
    bool follow(Event const& event);

protected:
    // Called by the derived constructor, once the model is known.
    void show();

    virtual std::string expressionText() const = 0;
    virtual void edit() = 0;

private:
    std::string member;
    wxStaticText* text = nullptr;
};

template <class M> class ExpressionRow : public ExpressionRowBase
{
public:
    using Item = typename M::Item;

    ExpressionRow(wxWindow* parent, int buttonId, Item* model, UndoManagerBase<Item>* undoManager)
        : ExpressionRowBase(parent, M::name, buttonId), model(model), undoManager(undoManager)
    {
        show();
    }

protected:
    std::string expressionText() const override { return M::of(model)->represent(); }
    void edit() override { editMemberInDialog<M>(GetParent(), model, undoManager); }

private:
    Item* model;
    UndoManagerBase<Item>* undoManager;
};

} // namespace Tavik

#endif
