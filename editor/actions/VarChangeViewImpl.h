/*
 * Defines the constructor and event handling of VarChangeView: a variable choice above a value
 * editor, both working on the same action and undo history.
 */
#ifndef TAVIK_VARCHANGEVIEWIMPL_H
#define TAVIK_VARCHANGEVIEWIMPL_H

// For the .cpp files that instantiate VarChangeView.

#include "editor/actions/VarChangeView.h"

namespace Tavik {

template <class Action, class Base>
VarChangeView<Action, Base>::VarChangeView(wxWindow* parent, Action* model,
                                           UndoManagerBase<Action>* undoManager, bool withToolbar,
                                           wxString const& varCaption)
    : EditorPanel<Action, Base>(parent, model, undoManager, withToolbar)
{
    // Without a model varChoice stays null, which getVarChoice and the event handler both allow
    // for.
    if (!model)
        return;
    varChoice = new ReferenceChoice<VarReference>(this, varCaption, 2, model, this->getUndoManager());
    this->addRow(varChoice);
    this->addMember(value);
    this->finishLayout();
}

template <class Action, class Base>
void VarChangeView<Action, Base>::handleNotification(Linkable const* sender, Event event)
{
    if (!this->getModel() || sender != this->getModel())
        return;
    // The value editor gets each event first; the variable choice sees only what it declines.
    if (!value.follow(sender, event) && varChoice)
        varChoice->handleReferenceEvent(event);
}

} // namespace Tavik

#endif
