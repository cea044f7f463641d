#ifndef TAVIK_EDITOR_ACTIONVIEW_H
#define TAVIK_EDITOR_ACTIONVIEW_H

// The bases of the object-action panels and of their validators. A kind
// panel is an EditorPanel on its own action class over this base:
//
//   class DestroyActionView : public EditorPanel<DestroyAction, ActionView>
//   using DestroyActionViewValidator = CheckValidator<DestroyAction, ActionViewValidator>;
//
// The base holds no model, undo manager or toolbar of its own.

#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/UndoManager.h"
#include "model/core/Action.h"

namespace Tavik {

class ActionView : public PanelBase
{
public:
    // Only the window: the kind panel links, keeps a history and builds.
    ActionView(wxWindow* parent, Action* action, UndoManagerBase<Action>* undoManager, bool withToolbar);
    explicit ActionView(wxWindow* parent);

    void handleNotification(Linkable const* sender, Event event) override;
};

class ActionViewValidator : public CheckValidatorBase
{
public:
    explicit ActionViewValidator(Action* action) : action(action) {}

    wxObject* Clone() const override { return new ActionViewValidator(*this); }
    bool Validate(wxWindow* parent) override;

    Action* getAction() const { return action; }

private:
    Action* action;
};

} // namespace Tavik

#endif
