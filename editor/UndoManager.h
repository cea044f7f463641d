#ifndef TAVIK_UNDOMANAGER_H
#define TAVIK_UNDOMANAGER_H

#include "foundation/Linkable.h"
#include "foundation/List.h"
#include "foundation/Poly.h"

namespace Tavik {

// An undoable change of one model object of type T. Executing it returns the
// inverse; undoing is executing the inverse.
template <class T> class UMCommand
{
public:
    UMCommand() = default;
    UMCommand(UMCommand const&) = default;
    virtual My::IPoly<UMCommand<T>>* execute(T* object) = 0;
    virtual ~UMCommand() = default;
};

// The notice a manager sends when its histories change.
template <class T> class UndoManagerChange
{
};

template <class T> class UndoManagerChangeListener : public My::Linkable<UndoManagerChange<T>>
{
};

// The do/undo/redo algorithms, written once over the storage operations.
template <class T> class UndoManagerBase
{
public:
    using Command = UMCommand<T>;
    using CommandHandle = My::IPoly<Command>;
    using Listener = UndoManagerChangeListener<T>;

    UndoManagerBase() = default;
    UndoManagerBase(UndoManagerBase const&) = default;
    virtual ~UndoManagerBase() = default;

    virtual void addChangeListener(Listener* listener) = 0;
    virtual void removeChangeListener(Listener* listener) = 0;
    virtual bool hasChangeListener(Listener* listener) = 0;
    virtual void notifyChange() = 0;
    virtual void pushUndoCommand(CommandHandle* command) = 0;
    virtual void pushRedoCommand(CommandHandle* command) = 0;
    virtual unsigned int getNbUndoCommands() = 0;
    virtual unsigned int getNbRedoCommands() = 0;
    virtual Command* getUndoCommand(unsigned int index) = 0;
    virtual Command* getRedoCommand(unsigned int index) = 0;
    virtual void popUndoCommand() = 0;
    virtual void popRedoCommand() = 0;

    // The command is borrowed: it is executed, never stored.
    void doCommand(T* object, Command* command)
    {
        // Executed before the redo history goes, so a command that fails
        // leaves both histories as they were.
        recordDone(command->execute(object));
    }

    // A change already made: its undo step (adopted) goes on the history
    // unexecuted, and the redo history goes.
    void recordDone(CommandHandle* inverse)
    {
        clearRedoCommands();
        pushUndoCommand(inverse);
        notifyChange();
    }

    void undo(T* object)
    {
        if (!canUndo())
            return;
        // The command stays on its stack while it runs, and is popped only
        // once it has succeeded.
        Command* command = getUndoCommand(getNbUndoCommands() - 1);
        if (!command)
            return; // a forwarding history hands out no command
        pushRedoCommand(command->execute(object));
        popUndoCommand();
        notifyChange();
    }

    void redo(T* object)
    {
        if (!canRedo())
            return;
        Command* command = getRedoCommand(getNbRedoCommands() - 1);
        if (!command)
            return;
        pushUndoCommand(command->execute(object));
        popRedoCommand();
        notifyChange();
    }

    void undo(T* object, unsigned int count)
    {
        for (unsigned int i = 0; i < count && canUndo(); ++i)
            undo(object);
    }

    void undoAll(T* object) { undo(object, getNbUndoCommands()); }

    bool canUndo() { return getNbUndoCommands() != 0; }
    bool canRedo() { return getNbRedoCommands() != 0; }

    void clearUndoCommands()
    {
        while (getNbUndoCommands() != 0)
            popUndoCommand();
    }

    void clearRedoCommands()
    {
        while (getNbRedoCommands() != 0)
            popRedoCommand();
    }

    // Both histories go, as after a load: no step before it applies.
    void clearAll()
    {
        clearRedoCommands();
        clearUndoCommands();
        notifyChange();
    }
};

// The standard manager: two unbounded owning stacks, newest last.
template <class T> class UndoManager : public UndoManagerBase<T>, public My::Linkable<UndoManagerChange<T>>
{
public:
    using typename UndoManagerBase<T>::Command;
    using typename UndoManagerBase<T>::CommandHandle;
    using typename UndoManagerBase<T>::Listener;
    using Links = My::Linkable<UndoManagerChange<T>>;

    // The int limits nothing and is read by nothing: every caller passes -1.
    explicit UndoManager(int tag) : tag(tag) {}

    // A copy shares the listeners and holds its own copies of every command.
    UndoManager(UndoManager const& other)
        : UndoManagerBase<T>(other), Links(other), undoCommands(other.undoCommands),
          redoCommands(other.redoCommands), tag(other.tag)
    {}

    ~UndoManager() override
    {
        redoCommands.clear();
        undoCommands.clear();
    }

    void addChangeListener(Listener* listener) override { Links::linkTo(listener); }
    void removeChangeListener(Listener* listener) override { Links::breakLink(listener); }
    bool hasChangeListener(Listener* listener) override { return Links::isLinkedTo(listener); }
    void notifyChange() override { Links::notify(UndoManagerChange<T>()); }

    void pushUndoCommand(CommandHandle* command) override { undoCommands.addOwn(command); }
    void pushRedoCommand(CommandHandle* command) override { redoCommands.addOwn(command); }
    unsigned int getNbUndoCommands() override { return undoCommands.getSize(); }
    unsigned int getNbRedoCommands() override { return redoCommands.getSize(); }
    Command* getUndoCommand(unsigned int index) override { return undoCommands[index].get(); }
    Command* getRedoCommand(unsigned int index) override { return redoCommands[index].get(); }
    void popUndoCommand() override { undoCommands.remove(undoCommands.getSize() - 1); }
    void popRedoCommand() override { redoCommands.remove(redoCommands.getSize() - 1); }

private:
    My::List<CommandHandle> undoCommands;
    My::List<CommandHandle> redoCommands;
    int tag;
};

} // namespace Tavik

#endif
