/*
 * Defines the constructor and event handling of ConditionalView. The constructor stacks the
 * condition editor above the two lists, and events are offered to the parts in that same order
 * until one takes them.
 */
#ifndef TAVIK_CONDITIONALVIEWIMPL_H
#define TAVIK_CONDITIONALVIEWIMPL_H

// For the .cpp files that instantiate ConditionalView.

#include "editor/actions/ConditionalView.h"

namespace Tavik {

template <class Action, class Base>
ConditionalView<Action, Base>::ConditionalView(wxWindow* parent, Action* model,
                                               UndoManagerBase<Action>* undoManager, bool withToolbar)
    : EditorPanel<Action, Base>(parent, model, undoManager, withToolbar)
{
    if (!model)
        return;
    // Without a model nothing from here on is built, so the section pointers stay null.
    this->addMember(condition);
    ifActions = new ListSection<IfActions>(this, model, this->getUndoManager());
    ifActions->fill();
    this->addRow(ifActions, 1);
    elseActions = new ListSection<ElseActions>(this, model, this->getUndoManager());
    elseActions->fill();
    this->addRow(elseActions, 1);
    this->finishLayout();
}

template <class Action, class Base>
void ConditionalView<Action, Base>::handleNotification(Linkable const* sender, Event event)
{
    // Events from objects other than the edited action are dropped.
    if (!this->getModel() || sender != this->getModel())
        return;
    if (condition.follow(sender, event))
        return;
    // The "else" list sees an event only when the "if" list has declined it.
    if (ifActions && !ifActions->handleListEvent(event) && elseActions) // null while being built
        elseActions->handleListEvent(event);
}

} // namespace Tavik

#endif
