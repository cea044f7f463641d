#ifndef TAVIK_ANIMATIONVIEW_H
#define TAVIK_ANIMATIONVIEW_H

// The editor of one animation: its name, its steps with the editor of the
// selected step beside them, the step it loops back to, and its two action
// lists. Everything, the step editors' edits included, lands on one history.

#include "editor/actions/ActionEditors.h"
#include "editor/items/NameStringView.h"
#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/kit/MemberEditor.h"
#include "editor/list/ListCommands.h"
#include "editor/list/ListSection.h"
#include "editor/list/ReferenceChoice.h"
#include "editor/list/ReferenceCommand.h"
#include "editor/media/AnimationStepView.h"
#include "model/media/Animation.h"
#include "model/media/AnimationStep.h"

#include <memory>
#include <vector>

class wxBoxSizer;
class wxListBox;
class wxPanel;

namespace Tavik {

class AnimationView : public EditorPanel<Animation>
{
public:
    struct Name : MemberOf<Animation, NameString>
    {
        static constexpr char const* name = "name";
        static NameString* of(Animation* animation) { return animation->getName(); }
    };

    using BeforeEachStepActions = ModelList<&Animation::beforeEachStepActions>;
    using CutBeforeEachStepActionsItemCommand = CutItemCommand<BeforeEachStepActions>;
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditBeforeEachStepActionsVarChangeActionItemCommand,
                              BeforeEachStepActions, VarChangeAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditBeforeEachStepActionsNextAnimationChangeActionItemCommand,
                              BeforeEachStepActions, NextAnimationChangeAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditBeforeEachStepActionsConditionalActionItemCommand,
                              BeforeEachStepActions, ConditionalAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditBeforeEachStepActionsDestroyActionItemCommand, BeforeEachStepActions,
                              DestroyAction);

    using AfterEachStepActions = ModelList<&Animation::afterEachStepActions>;
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditAfterEachStepActionsVarChangeActionItemCommand, AfterEachStepActions,
                              VarChangeAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditAfterEachStepActionsNextAnimationChangeActionItemCommand,
                              AfterEachStepActions, NextAnimationChangeAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditAfterEachStepActionsConditionalActionItemCommand,
                              AfterEachStepActions, ConditionalAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditAfterEachStepActionsDestroyActionItemCommand, AfterEachStepActions,
                              DestroyAction);

    using AnimationSteps = ModelList<&Animation::animationSteps>;
    using CutAnimationStepsItemCommand = CutItemCommand<AnimationSteps>;
    using MoveAnimationStepsItemCommand = MoveItemCommand<AnimationSteps>;

    TAVIK_MODEL_REFERENCE(LoopStepReference, Animation, LoopStepReference, "loopStepReference");

    // The step at a position of the list, as an edit of it was recorded.
    struct StepAt : MemberOf<Animation, AnimationStep>
    {
        static constexpr char const* name = "animationSteps";

        explicit StepAt(int index = -1) : index(index) {}
        AnimationStep* of(Animation* animation) const
        {
            bool const inside =
                index >= 0 && static_cast<unsigned int>(index) < animation->getAnimationStepsCount();
            return inside ? animation->getAnimationStepsItem(static_cast<unsigned int>(index)) : nullptr;
        }

        int index;
    };

    // The history of one step editor: its steps become steps of the animation
    // for the position that the row has when they are recorded.
    class AnimationStepsItemUndoManager : public MemberUndoManager<StepAt>
    {
    public:
        AnimationStepsItemUndoManager(UndoManagerBase<Animation>* parent, int index)
            : MemberUndoManager(parent, StepAt(index))
        {}

        void setIndex(int newIndex) { setReach(StepAt(newIndex)); }
        int getIndex() const { return getReach().index; }
    };

    AnimationView(wxWindow* parent, Animation* model, UndoManagerBase<Animation>* undoManager,
                  bool withToolbar);
    ~AnimationView() override;

    void handleNotification(Linkable const* sender, Event event) override;

    void onAnimationStepsSelect(wxCommandEvent& event);
    void onAnimationStepsNew(wxCommandEvent& event);
    void onAnimationStepsDuplicate(wxCommandEvent& event);
    void onAnimationStepsDelete(wxCommandEvent& event);
    void onAnimationStepsUp(wxCommandEvent& event);
    void onAnimationStepsDown(wxCommandEvent& event);

    MemberEditor<Name> const& getNameEditor() const { return nameEditor; }
    wxListBox* getStepsList() const { return stepsList; }
    wxChoice* getLoopStepChoice() const { return loopStepChoice ? loopStepChoice->getChoice() : nullptr; }
    ListSection<BeforeEachStepActions>* getBeforeEachStepActionsSection() const
    {
        return beforeEachStepActions;
    }
    ListSection<AfterEachStepActions>* getAfterEachStepActionsSection() const { return afterEachStepActions; }
    // The editor of row r, and the one shown (null when none is).
    AnimationStepView* getStepEditor(unsigned int row) const;
    AnimationStepsItemUndoManager* getStepUndoManager(unsigned int row) const;
    AnimationStepView* getShownStepEditor() const { return shownStepEditor; }

private:
    struct StepRow
    {
        AnimationStepView* editor = nullptr;
        std::unique_ptr<AnimationStepsItemUndoManager> undoManager;
    };

    wxPanel* buildStepsPanel();
    void handleStepsEvent(Event const& event);
    void selectStep();
    void hideShownStep();
    void renumber();
    void relabelSteps();
    void relabelLoopSteps();
    // The editor window first, then the history that it borrowed.
    static void discard(StepRow& row);
    // Runs a steps-list handler; a failure is shown in the "Message" box.
    template <class Work> void stepsCommand(Work&& work);
    // A change already made: its undo step goes on the history unexecuted.

    MemberEditor<Name> nameEditor;
    ListSection<BeforeEachStepActions>* beforeEachStepActions = nullptr;
    ListSection<AfterEachStepActions>* afterEachStepActions = nullptr;
    wxListBox* stepsList = nullptr;
    wxPanel* stepEditorPanel = nullptr;
    wxBoxSizer* stepEditorSizer = nullptr;
    AnimationStepView* shownStepEditor = nullptr;
    std::vector<StepRow> stepRows;
    ReferenceChoice<LoopStepReference>* loopStepChoice = nullptr;
};

using AnimationViewValidator = CheckValidator<Animation>;

template <> struct EditorOf<Animation>
{
    using View = AnimationView;
    static wxValidator* validator(Animation* animation) { return new AnimationViewValidator(animation); }
};

} // namespace Tavik

#endif
