/*
 * Declares the step panel along with the small types that tell shared templates which part of a
 * step to work on. The two reference structs serve the choices, CollisionMasks serves the dialog,
 * and Actions serves the list section and its commands. The EditorOf specialization at the end
 * leads from the model type to its view and validator.
 */
#ifndef TAVIK_ANIMATIONSTEPVIEW_H
#define TAVIK_ANIMATIONSTEPVIEW_H

// The editor of one animation step: the image and the sound it shows and
// plays (each choice one undo step), its collision masks (edited in a
// dialog that is one undo step), and its list of actions.

#include "editor/actions/ActionEditors.h"
#include "editor/kit/CancelEditMemberCommand.h"
#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/list/ListCommands.h"
#include "editor/list/ListSection.h"
#include "editor/list/ReferenceChoice.h"
#include "editor/list/ReferenceCommand.h"
#include "editor/media/AnimationStepCollisionMasksWrapperView.h"
#include "model/media/AnimationStep.h"
#include "model/media/Image.h"
#include "model/media/Sound.h"

// Only pointers to these classes appear below, so their full headers are left to the source file.
class wxChoice;
class wxStaticText;

namespace Tavik {

class AnimationStepView : public EditorPanel<AnimationStep>
{
public:
    // The third argument is pasted into the accessor names: get() calls getImageReference(), and
    // possibleVals() calls getImageReferencePossibleVals().
    TAVIK_MODEL_REFERENCE(ImageReference, AnimationStep, ImageReference, "imageReference");
    TAVIK_MODEL_REFERENCE(SoundReference, AnimationStep, SoundReference, "soundReference");

    struct CollisionMasks : MemberOf<AnimationStep, AnimationStepCollisionMasksWrapper>
    {
        static constexpr char const* name = "collisionMasks";
        // Asks the step at each call and stores no pointer to the masks. The step must not be
        // null.
        static AnimationStepCollisionMasksWrapper* of(AnimationStep* step)
        {
            return step->getCollisionMasks();
        }
    };

    using Actions = ModelList<&AnimationStep::actions>;
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditActionsVarChangeActionItemCommand, Actions, VarChangeAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditActionsNextAnimationChangeActionItemCommand, Actions,
                              NextAnimationChangeAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditActionsConditionalActionItemCommand, Actions, ConditionalAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditActionsDestroyActionItemCommand, Actions, DestroyAction);

    AnimationStepView(wxWindow* parent, AnimationStep* step, UndoManagerBase<AnimationStep>* undoManager,
                      bool withToolbar);

    void handleNotification(Linkable const* sender, Event event) override;
    void onCollisionMasksEdit(wxCommandEvent& event);

    // Both return null when the panel was built without a step.
    wxChoice* getImageChoice() const;
    wxChoice* getSoundChoice() const;
    wxStaticText* getMasksText() const { return masksText; }
    ListSection<Actions>* getActionsSection() const { return actions; }

private:
    // Windows owned by wx through their parents, so they are not deleted here. They start as null
    // because events can be handled while the constructor is still creating them.
    ReferenceChoice<ImageReference>* imageChoice = nullptr;
    ReferenceChoice<SoundReference>* soundChoice = nullptr;
    wxStaticText* masksText = nullptr;
    ListSection<Actions>* actions = nullptr;
};

using AnimationStepViewValidator = CheckValidator<AnimationStep>;

template <> struct EditorOf<AnimationStep>
{
    using View = AnimationStepView;
    // Allocates a new validator at each call and keeps no pointer to it.
    static wxValidator* validator(AnimationStep* step) { return new AnimationStepViewValidator(step); }
};

} // namespace Tavik

#endif
