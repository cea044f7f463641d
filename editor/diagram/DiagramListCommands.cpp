/*
 * Implements undoable commands once, as templates, for three lists of the model. The list classes
 * translate get, cut and insert into the calls of the owner, a Scene or an
 * InteractionInstanceStarter, and the templates work through them alone. Each execute changes the
 * owner and returns the command that reverses the change: cut and insert answer with each other,
 * cancelling an edit with another cancel.
 */
#include "editor/diagram/DiagramListCommands.h"

#include "model/InteractionInstanceStarter.h"
#include "model/ObjectInInteractionRegistration.h"
#include "model/ObjectInstanceStarter.h"
#include "model/Scene.h"

#include <memory>

namespace Tavik {
namespace DiagramCommands {

ObjectInstanceStarter* ObjectInstanceStartersList::get(Scene& scene, unsigned int index)
{
    return scene.getObjectInstanceStartersItem(index);
}

ObjectInstanceStarter* ObjectInstanceStartersList::cut(Scene& scene, unsigned int index)
{
    return scene.cutObjectInstanceStartersItem(index);
}

void ObjectInstanceStartersList::insert(Scene& scene, unsigned int index, ObjectInstanceStarter* item)
{
    scene.insertObjectInstanceStartersItem(index, item);
}

InteractionInstanceStarter* InteractionInstanceStartersList::get(Scene& scene, unsigned int index)
{
    return scene.getInteractionInstanceStartersItem(index);
}

InteractionInstanceStarter* InteractionInstanceStartersList::cut(Scene& scene, unsigned int index)
{
    return scene.cutInteractionInstanceStartersItem(index);
}

void InteractionInstanceStartersList::insert(Scene& scene, unsigned int index,
                                             InteractionInstanceStarter* item)
{
    scene.insertInteractionInstanceStartersItem(index, item);
}

// The owner here is a starter, so the commands of this list execute on an
// InteractionInstanceStarter and not on the scene.
ObjectInInteractionRegistration*
ObjectInInteractionRegistrationsList::get(InteractionInstanceStarter& starter, unsigned int index)
{
    return starter.getObjectInInteractionRegistrationsItem(index);
}

ObjectInInteractionRegistration*
ObjectInInteractionRegistrationsList::cut(InteractionInstanceStarter& starter, unsigned int index)
{
    return starter.cutObjectInInteractionRegistrationsItem(index);
}

void ObjectInInteractionRegistrationsList::insert(InteractionInstanceStarter& starter, unsigned int index,
                                                  ObjectInInteractionRegistration* item)
{
    starter.insertObjectInInteractionRegistrationsItem(index, item);
}

template <class List>
My::IPoly<UMCommand<typename List::Owner>>* CutItemCommand<List>::execute(typename List::Owner* owner)
{
    using Insert = InsertItemCommand<List>;
    // The item moves from the list into the inverse command, which keeps it while it is out of the
    // model. Cutting index 2 returns an insert at 2, so undoing restores the old position,
    // provided later changes to the list were undone first.
    typename List::Item* item = List::cut(*owner, static_cast<unsigned int>(index));
    return new My::Poly<UMCommand<typename List::Owner>, Insert>(new Insert(index, item));
}

template <class List>
InsertItemCommand<List>::InsertItemCommand(int index, typename List::Item* item) : index(index), item(item)
{}

template <class List> InsertItemCommand<List>::InsertItemCommand(InsertItemCommand const& other) = default;

template <class List> InsertItemCommand<List>::~InsertItemCommand() = default;

template <class List>
My::IPoly<UMCommand<typename List::Owner>>* InsertItemCommand<List>::execute(typename List::Owner* owner)
{
    using Cut = CutItemCommand<List>;
    // Made before the list is touched: if this allocation throws, the list is unchanged and the
    // command still has its item.
    auto* inverse = new My::Poly<UMCommand<typename List::Owner>, Cut>(new Cut(index));
    List::insert(*owner, static_cast<unsigned int>(index), item.let());
    return inverse;
}

template <class List>
CancelEditItemCommand<List>::CancelEditItemCommand(int index, UndoManager<typename List::Item>* subManager)
    : index(index), subManager(subManager)
{}

template <class List>
CancelEditItemCommand<List>::CancelEditItemCommand(CancelEditItemCommand const& other) = default;

template <class List> CancelEditItemCommand<List>::~CancelEditItemCommand() = default;

// Runs the held undo commands on the item from the highest index down to 0, through a fresh
// manager that collects their inverses. With three commands the order is 2, 1, 0. The returned
// command holds that manager and walks it backwards in turn, so it reapplies the edit in its first
// order.
template <class List>
My::IPoly<UMCommand<typename List::Owner>>* CancelEditItemCommand<List>::execute(typename List::Owner* owner)
{
    using Item = typename List::Item;
    auto replay = std::make_unique<UndoManager<Item>>(-1);
    // Looked up by index at each execution, so the list must again have the edited item at that
    // place.
    Item* target = List::get(*owner, static_cast<unsigned int>(index));
    UndoManager<Item>* held = subManager.get();
    // The test comes before the decrement, so the unsigned counter stops after 0, and an empty
    // manager skips the loop.
    for (unsigned int i = held->getNbUndoCommands(); i-- > 0;)
        replay->doCommand(target, held->getUndoCommand(i));
    return new My::Poly<UMCommand<typename List::Owner>, CancelEditItemCommand>(
        new CancelEditItemCommand(index, replay.release()));
}

// The template bodies exist only in this source file, so each list needs its three instantiations
// here; without them, code using the commands for a further list would not link.
template class CutItemCommand<ObjectInstanceStartersList>;
template class InsertItemCommand<ObjectInstanceStartersList>;
template class CancelEditItemCommand<ObjectInstanceStartersList>;
template class CutItemCommand<InteractionInstanceStartersList>;
template class InsertItemCommand<InteractionInstanceStartersList>;
template class CancelEditItemCommand<InteractionInstanceStartersList>;
template class CutItemCommand<ObjectInInteractionRegistrationsList>;
template class InsertItemCommand<ObjectInInteractionRegistrationsList>;
template class CancelEditItemCommand<ObjectInInteractionRegistrationsList>;

} // namespace DiagramCommands
} // namespace Tavik
