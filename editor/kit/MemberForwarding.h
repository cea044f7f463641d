#ifndef TAVIK_EDITOR_MEMBERFORWARDING_H
#define TAVIK_EDITOR_MEMBERFORWARDING_H

// How an editor embedded in a composite panel records its steps on the
// composite's history. The embedded editor edits a member of the composite's
// item and is given a MemberUndoManager: each command that the editor
// records is wrapped in a MemberEditCommand, which reaches the member through
// the item when it runs, and lands as one step of the item.
//
// A member is described once by a small struct:
//
//   struct StartValue : MemberOf<LocalVar, VarExpr> {
//       static constexpr char const* name = "startValue";      // caption, "<name>_reconstructed"
//       static VarExpr* of(LocalVar* item) { return item->getStartValue(); }
//   };
//   using EditStartValueCommand = MemberEditCommand<StartValue>;
//   using StartValueUndoManager = MemberUndoManager<StartValue>;
//
// A member reached through a position or a key keeps it in the struct (a
// data member that `of` uses); the undo manager hands its own copy to every
// command that it makes.

#include "editor/UndoManager.h"
#include "foundation/Exception.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"

#include <memory>

class wxValidator;

namespace Tavik {

// Which panel edits a member of class T, and its validator: specialised by
// each value panel's header (NameStringView.h for NameString, ...).
template <class T> struct EditorOf;

// Marks the undo managers that hand out no command of their own: nothing may
// undo or redo through them, and no panel shows a toolbar on one.
class ForwardingUndoManager
{
public:
    virtual ~ForwardingUndoManager() = default;
};

template <class Manager> bool isForwarding(Manager* manager)
{
    return dynamic_cast<ForwardingUndoManager*>(manager) != nullptr;
}

// The base of member descriptions: the item's class and the member's class,
// and the validator that a member editor gets (a description may hide it,
// as an expression member does to give its scope).
template <class ItemClass, class MemberClass> struct MemberOf
{
    using Item = ItemClass;
    using Type = MemberClass;

    static wxValidator* validator(Item&, Type& member) { return EditorOf<Type>::validator(&member); }
};

template <class M> class MemberEditCommand : public UMCommand<typename M::Item>
{
public:
    using Item = typename M::Item;
    using Type = typename M::Type;
    using MemberCommand = My::IPoly<UMCommand<Type>>;

    // Adopts `command`.
    explicit MemberEditCommand(MemberCommand* command, M reach = M()) : reach(reach) { wrapped.set(command); }
    MemberEditCommand(MemberEditCommand const& other) = default; // the wrapped command is copied deeply

    My::IPoly<UMCommand<Item>>* execute(Item* item) override
    {
        Type* member = reach.of(item);
        if (!member)
            throw My::Exception("The edited member no longer exists!");
        std::unique_ptr<MemberCommand> inverse(wrapped.get()->get()->execute(member));
        auto* command = new MemberEditCommand(inverse.get(), reach);
        inverse.release();
        return new My::Poly<UMCommand<Item>, MemberEditCommand>(command);
    }

    M const& getReach() const { return reach; }
    UMCommand<Type>* getMemberCommand() { return wrapped.get() ? wrapped.get()->get() : nullptr; }

private:
    M reach;
    My::Owner<MemberCommand> wrapped;
};

template <class M>
class MemberUndoManager : public UndoManagerBase<typename M::Type>, public ForwardingUndoManager
{
public:
    using Item = typename M::Item;
    using Type = typename M::Type;
    using typename UndoManagerBase<Type>::Command;
    using typename UndoManagerBase<Type>::CommandHandle;
    using typename UndoManagerBase<Type>::Listener;
    using EditCommand = MemberEditCommand<M>;

    // `itemManager` is borrowed: any history of the item, a forwarding one too.
    explicit MemberUndoManager(UndoManagerBase<Item>* itemManager, M reach = M())
        : itemManager(itemManager), reach(reach)
    {}

    void addChangeListener(Listener*) override {}
    void removeChangeListener(Listener*) override {}
    bool hasChangeListener(Listener*) override { return false; }
    void notifyChange() override { itemManager->notifyChange(); }
    void pushUndoCommand(CommandHandle* command) override { itemManager->pushUndoCommand(wrap(command)); }
    void pushRedoCommand(CommandHandle* command) override { itemManager->pushRedoCommand(wrap(command)); }
    unsigned int getNbUndoCommands() override { return itemManager->getNbUndoCommands(); }
    unsigned int getNbRedoCommands() override { return itemManager->getNbRedoCommands(); }
    Command* getUndoCommand(unsigned int) override { return nullptr; }
    Command* getRedoCommand(unsigned int) override { return nullptr; }
    void popUndoCommand() override { itemManager->popUndoCommand(); }
    void popRedoCommand() override { itemManager->popRedoCommand(); }

    UndoManagerBase<Item>* getItemManager() const { return itemManager; }
    // How the member is reached: an item that moves in its list is reached
    // at its new position from then on.
    M const& getReach() const { return reach; }
    void setReach(M newReach) { reach = newReach; }

private:
    typename UndoManagerBase<Item>::CommandHandle* wrap(CommandHandle* command)
    {
        std::unique_ptr<CommandHandle> owned(command);
        auto* edit = new EditCommand(owned.get(), reach);
        owned.release();
        return new My::Poly<UMCommand<Item>, EditCommand>(edit);
    }

    UndoManagerBase<Item>* itemManager;
    M reach;
};

} // namespace Tavik

#endif
