#ifndef TAVIK_LISTCOMMANDS_H
#define TAVIK_LISTCOMMANDS_H

// The undo commands of a list member of a model class, written once for every
// list of every panel. How a panel names them:
//
//   class ConditionalActionView ... {
//       using IfActions = ModelList<&ConditionalAction::ifActions, ConditionalAction>;
//       using InsertIfActionsItemCommand = InsertItemCommand<IfActions>;
//       using CutIfActionsItemCommand = CutItemCommand<IfActions>;
//       using MoveIfActionsItemCommand = MoveItemCommand<IfActions>;
//       TAVIK_CANCEL_EDIT_COMMAND(CancelEditIfActionsDestroyActionItemCommand, IfActions, DestroyAction);
//   };
//
// ModelList describes the list through the model's list member (ItemList,
// ActionItemList, InteractionActionItemList), which does what the model's
// operations named after the member do (cutIfActionsItem ...); the held type
// is what cut returns (an item, or a polymorphic handle of one). Cut returns
// an Insert holding the same object, Insert a Cut, Move(a, b) a Move(b, a). A
// CancelEdit command owns the history of one Edit dialog: executing it
// replays that history on the item, newest step first, and returns the
// command that replays the inverses. Indices are checked: a command never
// reads outside its list.
//
// CancelEdit...Command (here and CancelEditMemberCommand) cancels nothing: it
// is the one step a confirmed dialog leaves, and undoing it replays the
// dialog's history backwards. The names are the ones the panels' command
// families have always carried, and stay.

#include "editor/kit/HistoryReplay.h"
#include "editor/UndoManager.h"
#include "model/core/Event.h"

#include "foundation/Exception.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"
#include "foundation/String.h"

#include <string>
#include <type_traits>
#include <utility>

namespace Tavik {

namespace ListCommandDetail {

template <class P> struct MemberPointer;
template <class C, class L> struct MemberPointer<L C::*>
{
    using Class = C;
    using List = L;
};

} // namespace ListCommandDetail

// One list member of a model class, e.g. ModelList<&Object::images>. The
// model is the member's class, or one derived from it that a panel edits
// (ModelList<&Action::ifActions, Action> for the member of a shared base).
template <auto Member, class M = typename ListCommandDetail::MemberPointer<decltype(Member)>::Class>
struct ModelList
{
    using Model = M;
    using List = typename ListCommandDetail::MemberPointer<decltype(Member)>::List;
    using Item = std::remove_pointer_t<decltype(std::declval<List const&>().item(0u))>;
    using Held = std::remove_pointer_t<decltype(std::declval<List&>().cut(0u))>;

    static List const& of(Model const& m) { return m.*Member; }
    static List& of(Model& m) { return m.*Member; }
    static char const* member(Model const& m) { return of(m).member(); }
    static unsigned int count(Model const& m) { return of(m).count(); }
    static Item* item(Model const& m, unsigned int i) { return of(m).item(i); }
    static Held* cut(Model& m, unsigned int i) { return of(m).cut(i); }
    static void insert(Model& m, unsigned int i, Held* h) { of(m).insert(i, h); }
    static void move(Model& m, unsigned int a, unsigned int b) { of(m).move(a, b); }
    static void remove(Model& m, unsigned int i) { of(m).remove(i); }
    static Item* duplicate(Model& m, unsigned int i) { return of(m).duplicate(i); }
};

namespace ListCommandDetail {

// "<ifActions>[7]::Index out of range!": the path form of the model's checks.
inline My::Exception outOfRange(char const* member, int index)
{
    return My::Exception("<" + std::string(member) + ">[" + My::toString<int>(index) +
                         "]::Index out of range!");
}

template <class L> void checkIndex(typename L::Model const& model, int index, bool endAllowed)
{
    unsigned int const count = L::count(model);
    if (index < 0 || static_cast<unsigned int>(index) > count ||
        (!endAllowed && static_cast<unsigned int>(index) == count))
        throw outOfRange(L::member(model), index);
}

} // namespace ListCommandDetail

template <class L> class CutItemCommand;

// Puts its item back at its index; the item is the model's again afterwards.
template <class L> class InsertItemCommand : public UMCommand<typename L::Model>
{
public:
    using Model = typename L::Model;
    using Held = typename L::Held;

    InsertItemCommand(int index, Held* item) : index(index), item(item) {}

    My::IPoly<UMCommand<Model>>* execute(Model* model) override
    {
        ListCommandDetail::checkIndex<L>(*model, index, true);
        if (!item.get())
            throw My::Exception("<" + std::string(L::member(*model)) + ">::No item to insert!");
        L::insert(*model, static_cast<unsigned int>(index), item.let());
        return new My::Poly<UMCommand<Model>, CutItemCommand<L>>(new CutItemCommand<L>(index));
    }

    int getIndex() const { return index; }
    Held const* getItem() const { return item.get(); }

private:
    int index;
    My::Owner<Held> item; // copied deeply with the command
};

// Takes the item out without deleting it: the returned Insert keeps it alive.
template <class L> class CutItemCommand : public UMCommand<typename L::Model>
{
public:
    using Model = typename L::Model;

    explicit CutItemCommand(int index) : index(index) {}

    My::IPoly<UMCommand<Model>>* execute(Model* model) override
    {
        ListCommandDetail::checkIndex<L>(*model, index, false);
        typename L::Held* cut = L::cut(*model, static_cast<unsigned int>(index));
        return new My::Poly<UMCommand<Model>, InsertItemCommand<L>>(new InsertItemCommand<L>(index, cut));
    }

    int getIndex() const { return index; }

private:
    int index;
};

template <class L> class MoveItemCommand : public UMCommand<typename L::Model>
{
public:
    using Model = typename L::Model;

    MoveItemCommand(int from, int to) : from(from), to(to) {}

    My::IPoly<UMCommand<Model>>* execute(Model* model) override
    {
        ListCommandDetail::checkIndex<L>(*model, from, false);
        ListCommandDetail::checkIndex<L>(*model, to, false);
        L::move(*model, static_cast<unsigned int>(from), static_cast<unsigned int>(to));
        return new My::Poly<UMCommand<Model>, MoveItemCommand>(new MoveItemCommand(to, from));
    }

    int getFrom() const { return from; }
    int getTo() const { return to; }

private:
    int from;
    int to;
};

// Self is the named class (see TAVIK_CANCEL_EDIT_COMMAND): it gives the
// class and kind names of the type message and is what execute returns.
template <class L, class K, class Self> class CancelEditItemCommand : public UMCommand<typename L::Model>
{
public:
    using Model = typename L::Model;
    using Kind = K;

    CancelEditItemCommand(int index, UndoManager<K>* history) : index(index), history(history) {}

    My::IPoly<UMCommand<Model>>* execute(Model* model) override
    {
        itemOf(*model); // index and kind checked before any change
        UndoManager<K>* fresh = replayHistory(*history.get(), [&] { return itemOf(*model); });
        return new My::Poly<UMCommand<Model>, Self>(new Self(index, fresh));
    }

    int getIndex() const { return index; }
    UndoManager<K>* getHistory() { return history.get(); }

private:
    K* itemOf(Model const& model) const
    {
        ListCommandDetail::checkIndex<L>(model, index, false);
        K* item = dynamic_cast<K*>(L::item(model, static_cast<unsigned int>(index)));
        if (!item)
            throw My::Exception(std::string("Invalid type: '") + Self::className() + "' can only edit '" +
                                Self::kindName() + "' object!");
        return item;
    }

    int index;
    My::Owner<UndoManager<K>> history; // copied deeply with the command
};

// Declares the named cancel-edit class of one list and kind, e.g.
// TAVIK_CANCEL_EDIT_COMMAND(CancelEditImagesItemCommand, Images, Image): the
// kind is written as its class name in namespace Tavik, unqualified, for it
// is also the name in the type message.
#define TAVIK_CANCEL_EDIT_COMMAND(Name, List, Kind)                                                          \
    class Name : public ::Tavik::CancelEditItemCommand<List, Kind, Name>                                     \
    {                                                                                                        \
    public:                                                                                                  \
        using ::Tavik::CancelEditItemCommand<List, Kind, Name>::CancelEditItemCommand;                       \
        static char const* className() { return #Name; }                                                     \
        static char const* kindName() { return #Kind; }                                                      \
    }

} // namespace Tavik

#endif
