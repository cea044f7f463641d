#ifndef TAVIK_NEXTANIMATIONCHANGEACTIONVIEW_H
#define TAVIK_NEXTANIMATIONCHANGEACTIONVIEW_H

// The panel of an object action that names the animation to play next: one
// row with the caption "animation" and the choice of the object's animations
// (id 2; every choice one ChangeAnimationReferenceCommand).

#include "editor/items/ActionView.h"
#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/list/ReferenceChoice.h"
#include "editor/list/ReferenceCommand.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/media/Animation.h"

class wxChoice;

namespace Tavik {

class NextAnimationChangeActionView : public EditorPanel<NextAnimationChangeAction, ActionView>
{
public:
    TAVIK_MODEL_REFERENCE(AnimationReference, NextAnimationChangeAction, AnimationReference,
                          "animationReference");
    using ChangeAnimationReferenceCommand = ChangeReferenceCommand<AnimationReference>;

    NextAnimationChangeActionView(wxWindow* parent, NextAnimationChangeAction* model,
                                  UndoManagerBase<NextAnimationChangeAction>* undoManager, bool withToolbar);

    void handleNotification(Linkable const* sender, Event event) override;

    wxChoice* getAnimationChoice() const { return animationChoice ? animationChoice->getChoice() : nullptr; }

private:
    ReferenceChoice<AnimationReference>* animationChoice = nullptr;
};

using NextAnimationChangeActionViewValidator = CheckValidator<NextAnimationChangeAction, ActionViewValidator>;

template <> struct EditorOf<NextAnimationChangeAction>
{
    using View = NextAnimationChangeActionView;
    static wxValidator* validator(NextAnimationChangeAction* action)
    {
        return new NextAnimationChangeActionViewValidator(action);
    }
};

} // namespace Tavik

#endif
