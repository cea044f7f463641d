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
// The dialog checks the expression with the scope that the member's
// description gives (MemberOf::validator: no names and no functions unless
// the description hides it).

#include "editor/UndoManager.h"
#include "editor/kit/MemberForwarding.h"
#include "editor/kit/VarExprView.h"
#include "editor/list/ListCommands.h"
#include "model/Event.h"
#include "model/VarExpr.h"

#include "foundation/Owner.h"
#include "foundation/Poly.h"

#include <wx/panel.h>
#include <wx/string.h>

#include <memory>
#include <string>

class wxDialog;
class wxStaticText;
class wxValidator;

namespace Tavik {

#define TAVIK_EXPRESSION_MEMBER(Name, ItemType, Stem, memberName)                                            \
    struct Name : ::Tavik::MemberOf<ItemType, ::Tavik::VarExpr>                                              \
    {                                                                                                        \
        static constexpr char const* name = memberName;                                                      \
        static ::Tavik::VarExpr* of(ItemType* item) { return item->get##Stem(); }                            \
    }

// A member seen as a list of one item, so that a member's dialog history is
// replayed (and rolled back on failure) as a list item's is.
template <class M> struct MemberAsList
{
    using Model = typename M::Item;
    using Item = typename M::Type;
    static char const* member() { return M::name; }
    static unsigned int count(Model const&) { return 1; }
    static Item* item(Model const& model, unsigned int) { return M::of(const_cast<Model*>(&model)); }
};

// Owns the history of one confirmed member dialog: executing it replays that
// history on the member, newest step first, and returns the command that
// replays the inverses.
template <class M>
class CancelEditMemberCommand
    : public CancelEditItemCommand<MemberAsList<M>, typename M::Type, CancelEditMemberCommand<M>>
{
    using Base = CancelEditItemCommand<MemberAsList<M>, typename M::Type, CancelEditMemberCommand<M>>;

public:
    // Adopts `history`.
    explicit CancelEditMemberCommand(UndoManager<typename M::Type>* history) : Base(0, history) {}
    CancelEditMemberCommand(int, UndoManager<typename M::Type>* history) : Base(0, history) {}

    static char const* className() { return "CancelEditMemberCommand"; }
    static char const* kindName() { return M::name; }
};

// Records a change already made: its undo step goes on the history unexecuted.
template <class X, class C> void recordDone(UndoManagerBase<X>* undoManager, std::unique_ptr<C> inverse)
{
    std::unique_ptr<My::IPoly<UMCommand<X>>> step(new My::Poly<UMCommand<X>, C>(inverse.get()));
    inverse.release();
    undoManager->clearRedoCommands();
    undoManager->pushUndoCommand(step.get());
    step.release();
    undoManager->notifyChange();
}

// The modal dialog of one value with a validator of the caller's: the
// value's editor (EditorOf) with its own toolbar on a private history. run()
// destroys the dialog before it returns.
class ValueDialogBase
{
public:
    ValueDialogBase(ValueDialogBase const&) = delete;
    ValueDialogBase& operator=(ValueDialogBase const&) = delete;

protected:
    ValueDialogBase(wxWindow* parent, wxString const& title);
    ~ValueDialogBase() { close(); }

    bool runWith(wxWindow* panel);
    void close();

    wxWindow* dialogWindow() const;

private:
    wxDialog* dialog;
};

template <class K> class ValueDialog : public ValueDialogBase
{
public:
    using View = typename EditorOf<K>::View;

    // Adopts `validator`.
    ValueDialog(wxWindow* parent, wxString const& title, K* value, wxValidator* validator)
        : ValueDialogBase(parent, title), history(new UndoManager<K>(-1))
    {
        std::unique_ptr<wxValidator> owned(validator);
        panel = new View(dialogWindow(), value, history.get(), true);
        panel->SetValidator(*owned); // the window keeps a clone
    }
    ~ValueDialog() { close(); } // the panel goes before the history it borrows

    // Shows the dialog modally and destroys it; true when "Ok" ended it.
    bool run()
    {
        bool const ok = runWith(panel);
        panel = nullptr;
        close();
        return ok;
    }

    View* getPanel() const { return panel; }
    UndoManager<K>* getHistory() { return history.get(); }
    UndoManager<K>* releaseHistory() { return history.let(); }

private:
    My::Owner<UndoManager<K>> history;
    View* panel = nullptr;
};

// Runs the dialog "Edit <member>" on member M of `model` and records its
// outcome on `undoManager`.
template <class M>
void editMemberInDialog(wxWindow* parent, typename M::Item* model,
                        UndoManagerBase<typename M::Item>* undoManager)
{
    using Type = typename M::Type;
    Type* member = M::of(model);
    ValueDialog<Type> dialog(parent, wxString("Edit <") + M::name + ">", member,
                             M::validator(*model, *member));
    if (dialog.run() && dialog.getHistory()->getNbUndoCommands() != 0) {
        std::unique_ptr<UndoManager<Type>> history(dialog.releaseHistory());
        auto command = std::make_unique<CancelEditMemberCommand<M>>(history.get());
        history.release();
        recordDone(undoManager, std::move(command));
    } else {
        dialog.getHistory()->undoAll(member);
    }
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
