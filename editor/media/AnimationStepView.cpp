/*
 * Builds the panel of one animation step and passes the step's events on to its parts. The image
 * and sound choices and the action list are each given this panel's undo manager, while the masks
 * row shows a text and opens a dialog for editing. handleNotification deals with the masks text
 * itself, then offers other events to the image choice, the sound choice and the action list in
 * that order.
 */
#include "editor/media/AnimationStepView.h"

#include "editor/kit/ControlSize.h"
#include "editor/kit/ModelText.h"
#include "editor/list/MemberDialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Tavik {

AnimationStepView::AnimationStepView(wxWindow* parent, AnimationStep* step,
                                     UndoManagerBase<AnimationStep>* undoManager, bool withToolbar)
    : EditorPanel(parent, step, undoManager, withToolbar)
{
    // Without a step the panel gets no controls, and the member pointers keep the null they start
    // with.
    if (!step)
        return;
    imageChoice = new ReferenceChoice<ImageReference>(this, "image", 2, step, getUndoManager());
    addRow(imageChoice);
    soundChoice = new ReferenceChoice<SoundReference>(this, "sound", 3, step, getUndoManager());
    addRow(soundChoice);

    auto* masksRow = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(130, 20),
                                 wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    auto* caption = new wxStaticText(masksRow, wxID_ANY, "collisionMasks", wxDefaultPosition, wxDefaultSize,
                                     0, "staticText");
    // Without automatic resizing the label keeps its laid-out width when the text changes. A text
    // too long for it can still be read in the tooltip.
    masksText = new wxStaticText(masksRow, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxBORDER_SUNKEN | wxST_NO_AUTORESIZE, "staticText");
    auto* edit = wholeText(new wxButton(masksRow, 4, "Edit", wxDefaultPosition, wxSize(30, 20), 0,
                                        wxDefaultValidator, "button"));
    auto* masksSizer = new wxBoxSizer(wxHORIZONTAL);
    masksSizer->Add(caption, 2, wxEXPAND | wxFIXED_MINSIZE, 0);
    masksSizer->Add(masksText, 3, wxEXPAND | wxFIXED_MINSIZE, 0);
    masksSizer->Add(edit, 0, wxEXPAND | wxFIXED_MINSIZE, 0);
    masksSizer->Layout();
    masksRow->SetSizerAndFit(masksSizer);
    Bind(wxEVT_BUTTON, &AnimationStepView::onCollisionMasksEdit, this, 4);
    // Writes the first text by the route later changes take. masksText must exist by now; the
    // action list need not, because that branch returns before reaching it.
    handleNotification(step, Event("collisionMasks_changed", -1, -1));
    addRow(masksRow);

    actions = new ListSection<Actions>(this, step, getUndoManager());
    actions->setKindPrompt("Action type:");
    actions->offer<CancelEditActionsVarChangeActionItemCommand>(
        &AnimationStep::getActionsNewVarChangeActionItem);
    actions->offer<CancelEditActionsNextAnimationChangeActionItemCommand>(
        &AnimationStep::getActionsNewNextAnimationChangeActionItem);
    actions->offer<CancelEditActionsConditionalActionItemCommand>(
        &AnimationStep::getActionsNewConditionalActionItem);
    actions->offer<CancelEditActionsDestroyActionItemCommand>(&AnimationStep::getActionsNewDestroyActionItem);
    actions->fill();
    addRow(actions, 1);
    finishLayout();
}

wxChoice* AnimationStepView::getImageChoice() const
{
    // Null when the panel was built without a step.
    return imageChoice ? imageChoice->getChoice() : nullptr;
}

wxChoice* AnimationStepView::getSoundChoice() const
{
    return soundChoice ? soundChoice->getChoice() : nullptr;
}

void AnimationStepView::handleNotification(Linkable const* sender, Event event)
{
    AnimationStep* step = getModel();
    // Events from objects other than the step are ignored, as is everything on a panel without a
    // step.
    if (!step || sender != step)
        return;
    if (event.name == "collisionMasks_changed") {
        wxString const text = shownText(step->getCollisionMasks()->represent());
        masksText->SetLabel(text);
        masksText->SetToolTip(text);
        return;
    }
    // Null while the panel is being built.
    if (imageChoice && imageChoice->handleReferenceEvent(event))
        return;
    if (soundChoice && soundChoice->handleReferenceEvent(event))
        return;
    if (actions)
        actions->handleListEvent(event);
}

void AnimationStepView::onCollisionMasksEdit(wxCommandEvent&)
{
    // The CollisionMasks type tells the dialog which member to edit: its of() fetches the masks
    // from the step. The step and the undo manager are looked up at the click, not stored when the
    // button is bound.
    guarded(this, [this] { editMemberInDialog<CollisionMasks>(this, getModel(), getUndoManager()); });
}

} // namespace Tavik
