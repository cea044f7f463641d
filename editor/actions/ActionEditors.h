#ifndef TAVIK_ACTIONEDITORS_H
#define TAVIK_ACTIONEDITORS_H

// Every action kind with its item panel, for a list section that offers
// actions: include this, then offer the kinds, e.g.
//
//   actions->setKindPrompt("Action type:");
//   actions->offer<CancelEditActionsVarChangeActionItemCommand>(&AnimationStep::getActionsNewVarChangeActionItem);

#include "editor/actions/ConditionalActionView.h"
#include "editor/actions/ConditionalInteractionActionView.h"
#include "editor/actions/DestroyActionView.h"
#include "editor/actions/NextAnimationChangeActionView.h"
#include "editor/actions/VarChangeActionView.h"
#include "editor/actions/VarChangeInteractionActionView.h"

namespace Tavik {

template <> struct EditorOf<DestroyAction>
{
    using View = DestroyActionView;
    static wxValidator* validator(DestroyAction* action) { return new DestroyActionViewValidator(action); }
};

} // namespace Tavik

#endif
