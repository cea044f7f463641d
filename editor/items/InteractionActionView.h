#ifndef TAVIK_EDITOR_INTERACTIONACTIONVIEW_H
#define TAVIK_EDITOR_INTERACTIONACTIONVIEW_H

// The bases of the interaction-action panels and of their validators. A kind
// panel is an EditorPanel on its own action class over this base:
//
//   class VarChangeInteractionActionView
//       : public EditorPanel<VarChangeInteractionAction, InteractionActionView>
//   using VarChangeInteractionActionViewValidator =
//       CheckValidator<VarChangeInteractionAction, InteractionActionViewValidator>;
//
// The base holds no model, undo manager or toolbar of its own.

#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/UndoManager.h"
#include "model/core/InteractionAction.h"

namespace Tavik {

class InteractionActionView : public PanelBase
{
public:
    // Only the window: the kind panel links, keeps a history and builds.
    InteractionActionView(wxWindow* parent, InteractionAction* action,
                          UndoManagerBase<InteractionAction>* undoManager, bool withToolbar);
    explicit InteractionActionView(wxWindow* parent);

    void handleNotification(Linkable const* sender, Event event) override;
};

class InteractionActionViewValidator : public CheckValidatorBase
{
public:
    explicit InteractionActionViewValidator(InteractionAction* action) : action(action) {}

    wxObject* Clone() const override { return new InteractionActionViewValidator(*this); }
    bool Validate(wxWindow* parent) override;

    InteractionAction* getAction() const { return action; }

private:
    InteractionAction* action;
};

} // namespace Tavik

#endif
