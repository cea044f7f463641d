#ifndef TAVIK_LISTSECTION_H
#define TAVIK_LISTSECTION_H

// The editor of one list member of a panel's model: a group box captioned
// with the member's name, the buttons "New", "Edit", "Clone", "Delete", "Up"
// and "Down", and a single-selection list box whose rows show the items'
// represent() texts. How a panel declares one (see ListCommands.h for the
// names):
//
//   ifActions = new ListSection<IfActions>(this, model, undoManager);
//   ifActions->setKindPrompt("Action type:");
//   ifActions->offer<CancelEditIfActionsConditionalActionItemCommand>(
//       &ConditionalAction::getIfActionsNewConditionalActionItem);
//   ...                                   // one offer per kind, in the order New offers them
//   ifActions->fill();
//   addRow(ifActions, 1);                 // a row of the panel (EditorPanel)
//
// Each kind's panel and validator come from EditorOf<Kind> (ItemDialog.h);
// the action kinds are all declared by editor/actions/ActionEditors.h. The
// panel passes its model's events on from handleNotification:
//
//   if (sender == model) ifActions->handleListEvent(event);
//
// New asks for the kind (when more than one is offered), lets the model make
// the item at the selection + 1 (or the end) and opens the item dialog
// (ItemDialog.h) of its kind, titled "New <Kind> item": Ok records one Cut
// step, Cancel removes the item. Edit opens "Edit <member> item" on the
// selected item: Ok after recorded steps records one CancelEdit step owning
// them, anything else takes them back. Delete asks "Really delete?" and runs
// a Cut; Up and Down run a Move; Clone duplicates and records a Cut. Every
// handler shows a failure in the "Message" box. The section binds its own
// buttons, whose ids are the toolkit's; a list whose New or Edit works
// otherwise derives from ListSection<L> and overrides newItem or editItem.

#include "editor/UndoManager.h"
#include "editor/kit/OneStepEdit.h"
#include "editor/list/ItemDialog.h"
#include "editor/list/ListCommands.h"
#include "model/core/Event.h"

#include "foundation/Poly.h"

#include <wx/panel.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

class wxListBox;
class wxCommandEvent;

namespace Tavik {

// The toolkit side, compiled once: controls, rows, button handlers.
class ListSectionBase : public wxPanel
{
public:
    ListSectionBase(wxWindow* parent, std::string member);

    wxListBox* getList() const { return list; }
    std::string const& getMember() const { return member; }
    // The question New asks when more than one kind is offered.
    void setKindPrompt(wxString const& text) { kindPrompt = text; }

    // One row per item, each insertion selecting its row: the last row ends selected.
    void fill();
    // Follows "<member>_newItem", "_removedItem", "_movedItem" and
    // "_changedItem"; answers whether the event was one of them.
    bool handleListEvent(Event const& event);

    // After an insertion or a removal every row is compared with its item.
    // While held, that comparison waits for the last release: a list read
    // in whole, item by item, is compared once, not once a row. Holds nest.
    void holdRows() { ++held; }
    void releaseRows();

    // What the buttons do.
    void onNew();
    void onEdit();
    void onClone();
    void onDelete();
    void onUp();
    void onDown();

protected:
    virtual unsigned int itemCount() const = 0;
    virtual std::string itemText(unsigned int index) const = 0;
    virtual void newItem(std::size_t kind, int index) = 0;
    virtual void editItem(int index) = 0;
    virtual void deleteItem(int index) = 0;
    virtual void moveItem(int from, int to) = 0;
    virtual void cloneItem(int index) = 0;

    std::vector<wxString> kindLabels; // in the order New offers them

private:
    void rowsChanged();
    void refreshRows();

    std::string member;
    // Each row's item text as last shown: rows are compared with the items
    // here, without reading the list box back.
    std::vector<std::string> rowTexts;
    wxString kindPrompt;
    wxListBox* list = nullptr;
    unsigned int held = 0;
    bool rowsPending = false; // an insertion or removal came while held
};

// Runs `change` with the rows of `sections` held: each is compared once at
// the end, also when `change` throws.
template <class Sections, class Change> void withRowsHeld(Sections const& sections, Change&& change)
{
    for (ListSectionBase* section : sections)
        section->holdRows();
    try {
        change();
    } catch (...) {
        for (ListSectionBase* section : sections)
            section->releaseRows();
        throw;
    }
    for (ListSectionBase* section : sections)
        section->releaseRows();
}

template <class L> class ListSection : public ListSectionBase
{
public:
    using Model = typename L::Model;

    ListSection(wxWindow* parent, Model* model, UndoManagerBase<Model>* undoManager)
        : ListSectionBase(parent, captionOf(model)), model(model), undoManager(undoManager)
    {}

    // Offers the kind of a cancel-edit class (TAVIK_CANCEL_EDIT_COMMAND),
    // made by the model's factory of that kind; its panel comes from
    // EditorOf<Kind>. The label shown in the prompt and the New title
    // defaults to the kind's class name.
    template <class CancelEdit>
    void offer(typename CancelEdit::Kind* (Model::*make)(unsigned int), wxString const& label = wxString())
    {
        offerMade<CancelEdit>([make](Model& m, unsigned int i) { return (m.*make)(i); }, label);
    }

    template <class CancelEdit>
    void offerMade(std::function<typename CancelEdit::Kind*(Model&, unsigned int)> make,
                   wxString const& label = wxString());

    Model* getModel() const { return model; }

protected:
    unsigned int itemCount() const override { return L::count(*model); }
    std::string itemText(unsigned int index) const override { return L::item(*model, index)->represent(); }
    void newItem(std::size_t kind, int index) override { kinds[kind].create(index); }
    void editItem(int index) override;
    void deleteItem(int index) override
    {
        CutItemCommand<L> cut(index);
        undoManager->doCommand(model, &cut);
    }
    void moveItem(int from, int to) override
    {
        MoveItemCommand<L> move(from, to);
        undoManager->doCommand(model, &move);
    }
    void cloneItem(int index) override
    {
        L::duplicate(*model, static_cast<unsigned int>(index));
        recordDone(new CutItemCommand<L>(index + 1));
    }

private:
    // The group box shows the member's name.
    static std::string captionOf(Model const* model) { return model ? L::member(*model) : std::string(); }

    struct Kind
    {
        std::function<void(int index)> create;
        std::function<bool(int index)> edit; // false: the item is of another kind
    };

    // A change already made: its undo step goes on the history unexecuted.
    template <class C> void recordDone(C* inverse)
    {
        undoManager->recordDone(new My::Poly<UMCommand<Model>, C>(inverse));
    }

    Model* model;
    UndoManagerBase<Model>* undoManager;
    std::vector<Kind> kinds;
};

template <class L>
template <class CancelEdit>
void ListSection<L>::offerMade(std::function<typename CancelEdit::Kind*(Model&, unsigned int)> make,
                               wxString const& label)
{
    using K = typename CancelEdit::Kind;
    wxString const name = label.empty() ? wxString(CancelEdit::kindName()) : label;
    kindLabels.push_back(name);
    Kind kind;
    kind.create = [this, make, name](int index) {
        K* item = make(*model, static_cast<unsigned int>(index));
        bool ok = false;
        try {
            ItemDialog<K> dialog(this, "New <" + name + "> item", item);
            ok = dialog.run();
        } catch (...) {
            L::remove(*model, static_cast<unsigned int>(index));
            throw;
        }
        if (ok)
            recordDone(new CutItemCommand<L>(index));
        else
            L::remove(*model, static_cast<unsigned int>(index));
    };
    kind.edit = [this](int index) {
        K* item = dynamic_cast<K*>(L::item(*model, static_cast<unsigned int>(index)));
        if (!item)
            return false;
        editAsOneStep(
            item,
            [&](UndoManagerBase<K>* steps) {
                return ItemDialog<K>(this, wxString("Edit <") + wxString(L::member(*model)) + "> item", item,
                                     steps)
                    .run();
            },
            [&](UndoManager<K>* steps) { recordDone(new CancelEdit(index, steps)); });
        return true;
    };
    kinds.push_back(kind);
}

template <class L> void ListSection<L>::editItem(int index)
{
    for (Kind const& kind : kinds)
        if (kind.edit(index))
            return;
}

} // namespace Tavik

#endif
