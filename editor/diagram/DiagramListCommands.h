#ifndef TAVIK_DIAGRAMLISTCOMMANDS_H
#define TAVIK_DIAGRAMLISTCOMMANDS_H

// The list commands that the scene diagram records on the scene's history:
// cutting an item out of a list (its inverse inserts the same item back) and
// replaying a dialog's private history on an item. Written once over the
// three lists the diagram changes; the scene panel's own list commands take
// their place when they exist.

#include "editor/UndoManager.h"

#include "foundation/Owner.h"

namespace Tavik {

class InteractionInstanceStarter;
class ObjectInInteractionRegistration;
class ObjectInstanceStarter;
class Scene;

namespace DiagramCommands {

// How a command reaches one list of its owner.
struct ObjectInstanceStartersList
{
    using Owner = Scene;
    using Item = ObjectInstanceStarter;
    static Item* get(Owner& owner, unsigned int index);
    static Item* cut(Owner& owner, unsigned int index);
    static void insert(Owner& owner, unsigned int index, Item* item);
};

struct InteractionInstanceStartersList
{
    using Owner = Scene;
    using Item = InteractionInstanceStarter;
    static Item* get(Owner& owner, unsigned int index);
    static Item* cut(Owner& owner, unsigned int index);
    static void insert(Owner& owner, unsigned int index, Item* item);
};

struct ObjectInInteractionRegistrationsList
{
    using Owner = InteractionInstanceStarter;
    using Item = ObjectInInteractionRegistration;
    static Item* get(Owner& owner, unsigned int index);
    static Item* cut(Owner& owner, unsigned int index);
    static void insert(Owner& owner, unsigned int index, Item* item);
};

// Takes the item at the index out of the list, without deleting it.
template <class List> class CutItemCommand : public UMCommand<typename List::Owner>
{
public:
    explicit CutItemCommand(int index) : index(index) {}
    My::IPoly<UMCommand<typename List::Owner>>* execute(typename List::Owner* owner) override;
    int getIndex() const { return index; }

private:
    int index;
};

// Puts the item it holds (adopted; copied with the command) back at the index.
template <class List> class InsertItemCommand : public UMCommand<typename List::Owner>
{
public:
    InsertItemCommand(int index, typename List::Item* item);
    InsertItemCommand(InsertItemCommand const& other);
    ~InsertItemCommand() override;
    My::IPoly<UMCommand<typename List::Owner>>* execute(typename List::Owner* owner) override;

private:
    int index;
    My::Owner<typename List::Item> item;
};

// Replays the held history (adopted) on the item at the index, newest first;
// the inverse holds the replay's own history, so undo and redo alternate.
template <class List> class CancelEditItemCommand : public UMCommand<typename List::Owner>
{
public:
    CancelEditItemCommand(int index, UndoManager<typename List::Item>* subManager);
    CancelEditItemCommand(CancelEditItemCommand const& other);
    ~CancelEditItemCommand() override;
    My::IPoly<UMCommand<typename List::Owner>>* execute(typename List::Owner* owner) override;
    int getIndex() const { return index; }
    UndoManager<typename List::Item>* getSubManager() { return subManager.get(); }

private:
    int index;
    My::Owner<UndoManager<typename List::Item>> subManager;
};

extern template class CutItemCommand<ObjectInstanceStartersList>;
extern template class InsertItemCommand<ObjectInstanceStartersList>;
extern template class CancelEditItemCommand<ObjectInstanceStartersList>;
extern template class CutItemCommand<InteractionInstanceStartersList>;
extern template class InsertItemCommand<InteractionInstanceStartersList>;
extern template class CancelEditItemCommand<InteractionInstanceStartersList>;
extern template class CutItemCommand<ObjectInInteractionRegistrationsList>;
extern template class InsertItemCommand<ObjectInInteractionRegistrationsList>;
extern template class CancelEditItemCommand<ObjectInInteractionRegistrationsList>;

using CutObjectInstanceStartersItemCommand = CutItemCommand<ObjectInstanceStartersList>;
using InsertObjectInstanceStartersItemCommand = InsertItemCommand<ObjectInstanceStartersList>;
using CancelEditObjectInstanceStartersItemCommand = CancelEditItemCommand<ObjectInstanceStartersList>;
using CutInteractionInstanceStartersItemCommand = CutItemCommand<InteractionInstanceStartersList>;
using InsertInteractionInstanceStartersItemCommand = InsertItemCommand<InteractionInstanceStartersList>;
using CancelEditInteractionInstanceStartersItemCommand =
    CancelEditItemCommand<InteractionInstanceStartersList>;
using CutObjectInInteractionRegistrationsItemCommand = CutItemCommand<ObjectInInteractionRegistrationsList>;
using InsertObjectInInteractionRegistrationsItemCommand =
    InsertItemCommand<ObjectInInteractionRegistrationsList>;
using CancelEditObjectInInteractionRegistrationsItemCommand =
    CancelEditItemCommand<ObjectInInteractionRegistrationsList>;

} // namespace DiagramCommands
} // namespace Tavik

#endif
