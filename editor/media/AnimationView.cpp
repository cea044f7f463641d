/*
 * Edits one animation: its name, its steps with an editor for the selected one, two action lists
 * and the loop step. The step buttons change the model and leave an undo step; the model's events
 * come back to handleNotification, which offers them to the parts and leaves the rest to
 * handleStepsEvent. That method changes stepRows and stepsList at the same index, so a list
 * selection is also an index into stepRows. A row's undo manager holds the step's position, so
 * insertions, removals and moves end with renumber.
 */
#include "editor/media/AnimationView.h"

#include "editor/kit/ControlSize.h"
#include "editor/kit/ModelText.h"
#include "editor/kit/Prompts.h"
#include "editor/media/ListRows.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statbox.h>

#include <memory>
#include <string>

namespace Tavik {

namespace {

// The prefix handleStepsEvent cuts off: "animationSteps_movedItem" leaves "_movedItem".
std::string const stepsMember = "animationSteps";

// Offers the four action kinds, in the order New offers them.
template <class L, class VarChange, class NextAnimation, class Conditional, class Destroy>
void offerActionKinds(ListSection<L>* section, VarChangeAction* (Animation::*varChange)(unsigned int),
                      NextAnimationChangeAction* (Animation::*nextAnimation)(unsigned int),
                      ConditionalAction* (Animation::*conditional)(unsigned int),
                      DestroyAction* (Animation::*destroy)(unsigned int))
{
    // The four factories differ in return type, so passing two of them in the wrong order does not
    // compile.
    section->setKindPrompt("Action type:");
    section->template offer<VarChange>(varChange);
    section->template offer<NextAnimation>(nextAnimation);
    section->template offer<Conditional>(conditional);
    section->template offer<Destroy>(destroy);
    section->fill();
}

} // namespace

AnimationView::AnimationView(wxWindow* parent, Animation* model, UndoManagerBase<Animation>* undoManager,
                             bool withToolbar)
    : EditorPanel(parent, model, undoManager, withToolbar)
{
    // Without a model no controls are built, and handleNotification returns at once for the same
    // reason.
    if (!model)
        return;
    wxPanel* nameField = nameEditor.build(this, *this, model, getUndoManager());

    beforeEachStepActions = new ListSection<BeforeEachStepActions>(this, model, getUndoManager());
    offerActionKinds<BeforeEachStepActions, CancelEditBeforeEachStepActionsVarChangeActionItemCommand,
                     CancelEditBeforeEachStepActionsNextAnimationChangeActionItemCommand,
                     CancelEditBeforeEachStepActionsConditionalActionItemCommand,
                     CancelEditBeforeEachStepActionsDestroyActionItemCommand>(
        beforeEachStepActions, &Animation::getBeforeEachStepActionsNewVarChangeActionItem,
        &Animation::getBeforeEachStepActionsNewNextAnimationChangeActionItem,
        &Animation::getBeforeEachStepActionsNewConditionalActionItem,
        &Animation::getBeforeEachStepActionsNewDestroyActionItem);

    // Creates the list, the editor panel and its sizer, which the loop below needs.
    wxPanel* stepsPanel = buildStepsPanel();
    // Replays the existing steps as insertions. Going upwards, each index equals the number of
    // rows so far and so passes the range check. An insertion selects its step, so the last step
    // is the one shown at the end.
    for (unsigned int i = 0; i < model->getAnimationStepsCount(); ++i)
        handleStepsEvent(Event(stepsMember + "_newItem", static_cast<int>(i), -1));

    afterEachStepActions = new ListSection<AfterEachStepActions>(this, model, getUndoManager());
    offerActionKinds<AfterEachStepActions, CancelEditAfterEachStepActionsVarChangeActionItemCommand,
                     CancelEditAfterEachStepActionsNextAnimationChangeActionItemCommand,
                     CancelEditAfterEachStepActionsConditionalActionItemCommand,
                     CancelEditAfterEachStepActionsDestroyActionItemCommand>(
        afterEachStepActions, &Animation::getAfterEachStepActionsNewVarChangeActionItem,
        &Animation::getAfterEachStepActionsNewNextAnimationChangeActionItem,
        &Animation::getAfterEachStepActionsNewConditionalActionItem,
        &Animation::getAfterEachStepActionsNewDestroyActionItem);

    loopStepChoice =
        new ReferenceChoice<LoopStepReference>(this, "animationStep", 20, model, getUndoManager());

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(nameField, 0, wxFIXED_MINSIZE, 0);
    // The height left by the fixed rows is shared 2 to 1 between the steps and the action lists,
    // as far as their minimum sizes allow: of 300 pixels, about 200 and 100.
    column->Add(stepsPanel, 2, wxEXPAND | wxFIXED_MINSIZE, 0);
    column->Add(loopStepChoice, 0, wxFIXED_MINSIZE | wxALL, 3);
    auto* actionsRow = new wxBoxSizer(wxHORIZONTAL);
    actionsRow->Add(beforeEachStepActions, 1, wxEXPAND | wxFIXED_MINSIZE, 0);
    actionsRow->Add(afterEachStepActions, 1, wxEXPAND | wxFIXED_MINSIZE, 0);
    column->Add(actionsRow, 1, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    addRow(column, 1);
    finishLayout();
}

wxPanel* AnimationView::buildStepsPanel()
{
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(500, 300),
                              wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    auto* box = new wxStaticBox(panel, wxID_ANY, "animationSteps", wxDefaultPosition, wxSize(300, 300), 0,
                                "groupBox");
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    // Pairs a label with its handler. The order of the entries below is the order of the buttons
    // from top to bottom.
    struct Button
    {
        char const* label;
        void (AnimationView::*handler)(wxCommandEvent&);
    };
    for (Button const& b : {Button{"New", &AnimationView::onAnimationStepsNew},
                            Button{"Clone", &AnimationView::onAnimationStepsDuplicate},
                            Button{"Delete", &AnimationView::onAnimationStepsDelete},
                            Button{"Up", &AnimationView::onAnimationStepsUp},
                            Button{"Down", &AnimationView::onAnimationStepsDown}}) {
        auto* button = wholeText(new wxButton(panel, wxID_ANY, b.label, wxDefaultPosition, wxSize(40, 20), 0,
                                              wxDefaultValidator, "button"));
        buttons->Add(button, 0, wxFIXED_MINSIZE, 0);
        // Bound on the button itself: the step editors inside reuse small ids.
        button->Bind(wxEVT_BUTTON, b.handler, this);
    }
    // Takes up the height under the last button, which keeps the buttons together at the top.
    buttons->AddStretchSpacer(1);

    auto* splitter = new wxSplitterWindow(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxSP_3D | wxSP_BORDER, "splitter");
    stepsList = new wxListBox(splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                              wxLB_SINGLE | wxLB_NEEDED_SB | wxLB_HSCROLL, wxDefaultValidator, "listBox");
    stepEditorPanel =
        new wxPanel(splitter, wxID_ANY, wxDefaultPosition, wxSize(200, 200), wxBORDER_SUNKEN, "panel");
    // Both panes were created as children of the splitter, as SplitVertically requires.
    splitter->SplitVertically(stepsList, stepEditorPanel);
    // Each pane takes half of a change in width. The minimum of 150 also stops the user from
    // dragging the sash to the edge and closing a pane.
    splitter->SetSashGravity(0.5);
    splitter->SetMinimumPaneSize(150);
    // Holds at most one step editor at a time. selectStep adds it and hideShownStep takes it out.
    stepEditorSizer = new wxBoxSizer(wxVERTICAL);
    stepEditorPanel->SetSizer(stepEditorSizer);
    stepsList->Bind(wxEVT_LISTBOX, &AnimationView::onAnimationStepsSelect, this);

    auto* boxSizer = new wxStaticBoxSizer(box, wxHORIZONTAL);
    boxSizer->Add(buttons, 0, wxEXPAND | wxFIXED_MINSIZE, 0);
    boxSizer->Add(splitter, 1, wxEXPAND | wxFIXED_MINSIZE, 0);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(boxSizer, 1, wxEXPAND | wxFIXED_MINSIZE, 0);
    outer->Layout();
    panel->SetSizer(outer);
    return panel;
}

AnimationView::~AnimationView()
{
    // The rows are emptied here because members die before the base class destroys the child
    // windows. The step editors would otherwise outlive the undo managers they point to.
    shownStepEditor = nullptr;
    for (StepRow& row : stepRows)
        discard(row);
    stepRows.clear();
}

AnimationStepView* AnimationView::getStepEditor(unsigned int row) const
{
    // A row past the end gives null, not an out-of-range read.
    return row < stepRows.size() ? stepRows[row].editor : nullptr;
}

AnimationView::AnimationStepsItemUndoManager* AnimationView::getStepUndoManager(unsigned int row) const
{
    return row < stepRows.size() ? stepRows[row].undoManager.get() : nullptr;
}

// Releases what one row holds. The window goes first, since it was built with a raw pointer to the
// row's undo manager.
void AnimationView::discard(StepRow& row)
{
    if (row.editor)
        row.editor->Destroy(); // a child window: gone now, not at idle time
    row.editor = nullptr;
    row.undoManager.reset();
}

void AnimationView::handleNotification(Linkable const* sender, Event event)
{
    Animation* model = getModel();
    if (!model)
        return;
    // Steps are senders too, because handleStepsEvent links this panel to each step it adds a row
    // for.
    if (sender != model) {
        // A step that changed (an edit, or its undo) is selected and shown.
        if (event.name != "changed")
            return;
        // The step is found by address, as its position is not taken from the event. The cast puts
        // both pointers on the same base type before they are compared.
        for (unsigned int k = 0; k < stepRows.size() && k < model->getAnimationStepsCount(); ++k)
            if (static_cast<Linkable const*>(model->getAnimationStepsItem(k)) == sender) {
                stepsList->SetString(k, shownText(model->getAnimationStepsItem(k)->represent()));
                stepsList->SetSelection(static_cast<int>(k));
                // SetSelection sends no select event, so the editor has to be switched by this
                // call.
                selectStep();
                return;
            }
        return;
    }
    // From here on the first part that takes the event ends the search.
    if (nameEditor.follow(sender, event))
        return;
    // Null while the panel is being built.
    if (beforeEachStepActions && beforeEachStepActions->handleListEvent(event))
        return;
    if (afterEachStepActions && afterEachStepActions->handleListEvent(event))
        return;
    if (loopStepChoice && loopStepChoice->handleReferenceEvent(event)) {
        // Comes after the choice has handled the event, so the comparison sees its updated
        // entries.
        relabelLoopSteps();
        return;
    }
    // Null until buildStepsPanel has run, and for events that come before that there is no row to
    // change.
    if (stepsList)
        handleStepsEvent(event);
}

void AnimationView::handleStepsEvent(Event const& event)
{
    Animation* model = getModel();
    std::string const& name = event.name;
    if (name.compare(0, stepsMember.size(), stepsMember) != 0)
        return;
    std::string const suffix = name.substr(stepsMember.size());
    // On an insertion rows still has the old number and count the new one: adding to 3 steps gives
    // rows 3 and count 4, and i may be 0 through 3.
    int const rows = static_cast<int>(stepRows.size());
    int const count = static_cast<int>(model->getAnimationStepsCount());
    int const i = event.index;
    if (suffix == "_newItem") {
        if (i < 0 || i > rows || i >= count)
            return;
        AnimationStep* step = model->getAnimationStepsItem(static_cast<unsigned int>(i));
        // From now on the step's own "changed" events reach handleNotification, which selects the
        // step.
        linkTo(step);
        StepRow row;
        // Made before the editor, which is handed its raw pointer. Held on the heap, it keeps its
        // address when the vector shifts its rows.
        row.undoManager.reset(new AnimationStepsItemUndoManager(getUndoManager(), i));
        row.editor = new AnimationStepView(stepEditorPanel, step, row.undoManager.get(), false);
        row.editor->SetValidator(AnimationStepViewValidator(step));
        row.editor->Hide();
        // The row goes in before the list entry is selected, because selectStep looks the editor
        // up in stepRows.
        stepRows.insert(stepRows.begin() + i, std::move(row));
        stepsList->Insert(shownText(step->represent()), static_cast<unsigned int>(i));
        stepsList->SetSelection(i);
        selectStep();
        // The rows behind the new one have moved: after an insertion at 1 into three steps, the
        // old rows 1 and 2 are 2 and 3. Without new numbers their undo managers would point at a
        // neighbouring step.
        renumber();
        relabelSteps();
    } else if (suffix == "_removedItem") {
        if (i < 0 || i >= rows)
            return;
        // Kept in a local so that the editor still exists while it is compared with the shown one
        // and taken out of the sizer.
        StepRow removed = std::move(stepRows[std::size_t(i)]);
        stepRows.erase(stepRows.begin() + i);
        deleteRow(stepsList, static_cast<unsigned int>(i));
        if (shownStepEditor == removed.editor)
            hideShownStep();
        selectStep();
        // Last use of the row: by now neither the sizer nor shownStepEditor refers to its editor.
        discard(removed);
        renumber();
        relabelSteps();
    } else if (suffix == "_movedItem") {
        // The target index counts after the row is taken out: moving 2 to 0 in A B C leaves A B,
        // then gives C A B.
        int const j = event.toIndex;
        if (i < 0 || i >= rows || j < 0 || j >= rows || j >= count)
            return;
        StepRow moved = std::move(stepRows[std::size_t(i)]);
        stepRows.erase(stepRows.begin() + i);
        stepRows.insert(stepRows.begin() + j, std::move(moved));
        moveRow(stepsList, static_cast<unsigned int>(i), static_cast<unsigned int>(j),
                shownText(model->getAnimationStepsItem(static_cast<unsigned int>(j))->represent()));
        stepsList->SetSelection(j);
        renumber();
        relabelSteps();
    }
}

void AnimationView::renumber()
{
    // Sets all the positions anew, so it gives the right result after an insertion, a removal or a
    // move alike.
    for (std::size_t r = 0; r < stepRows.size(); ++r)
        stepRows[r].undoManager->setIndex(static_cast<int>(r));
}

void AnimationView::relabelSteps()
{
    Animation* model = getModel();
    // Bounded by the shorter of list and model. Comparing first avoids rewriting entries whose
    // text is already right.
    for (unsigned int r = 0; r < stepsList->GetCount() && r < model->getAnimationStepsCount(); ++r) {
        wxString const text = shownText(model->getAnimationStepsItem(r)->represent());
        if (stepsList->GetString(r) != text)
            stepsList->SetString(r, text);
    }
}

// A step's text names its position: entries after an inserted, removed or
// moved step are rewritten, as the steps list's rows are.
void AnimationView::relabelLoopSteps()
{
    wxChoice* choice = loopStepChoice->getChoice();
    My::List<AnimationStep*> const possible = getModel()->getLoopStepReferencePossibleVals();
    // Entry 0 of the choice comes before the steps, so possible step k is entry k + 1, and 3 steps
    // make 4 entries. With another count the entries cannot be matched to the steps, and they are
    // left alone.
    if (choice->GetCount() != possible.getSize() + 1)
        return;
    for (unsigned int k = 0; k < possible.getSize(); ++k)
        if (choice->GetString(k + 1) != shownText(possible[k]->represent()))
            loopStepChoice->handleReferenceEvent(
                Event("loopStepReference_sourceChangedItem", static_cast<int>(k), -1));
}

void AnimationView::onAnimationStepsSelect(wxCommandEvent&) { selectStep(); }

void AnimationView::hideShownStep()
{
    if (!shownStepEditor)
        return;
    // Takes the editor out of the layout without destroying it. Its row keeps it for the next
    // selection.
    stepEditorSizer->Detach(shownStepEditor);
    shownStepEditor->Hide();
    shownStepEditor = nullptr;
}

void AnimationView::selectStep()
{
    int const selection = stepsList->GetSelection();
    // No selection is -1. That, or an index without a row, leaves the editor panel empty.
    if (selection < 0 || static_cast<std::size_t>(selection) >= stepRows.size()) {
        hideShownStep();
        return;
    }
    hideShownStep();
    shownStepEditor = stepRows[std::size_t(selection)].editor;
    shownStepEditor->Show();
    stepEditorSizer->Add(shownStepEditor, 1, wxEXPAND | wxALL | wxFIXED_MINSIZE, 3);
    // A window added to a sizer gets its size and place only when the sizer is laid out again.
    stepEditorSizer->Layout();
}

// Runs a button's work inside guarded and passes it the selected row. A missing or out-of-range
// selection becomes -1, so handlers need only test for small or negative numbers.
template <class Work> void AnimationView::stepsCommand(Work&& work)
{
    guarded(this, [&] {
        int const selection = stepsList->GetSelection();
        work(selection >= 0 && static_cast<std::size_t>(selection) < stepRows.size() ? selection : -1);
    });
}

void AnimationView::onAnimationStepsNew(wxCommandEvent&)
{
    stepsCommand([this](int selection) {
        // After the selected step, or at the end when none is selected: with 3 steps, row 1
        // selected gives 2 and no selection gives 3.
        int const at = selection < 0 ? static_cast<int>(stepRows.size()) : selection + 1;
        getModel()->getAnimationStepsNewItem(static_cast<unsigned int>(at));
        // The model has already been changed by the call above, so the history is given just the
        // way back: a cut at the index where the step was put.
        getUndoManager()->recordDone(new My::Poly<UMCommand<Animation>, CutAnimationStepsItemCommand>(
            new CutAnimationStepsItemCommand(at)));
    });
}

void AnimationView::onAnimationStepsDuplicate(wxCommandEvent&)
{
    stepsCommand([this](int selection) {
        if (selection < 0)
            return;
        getModel()->duplicateAnimationStepsItem(static_cast<unsigned int>(selection));
        // The copy stands right behind its source: cloning row 2 makes row 3, and that is the one
        // undo has to cut.
        getUndoManager()->recordDone(new My::Poly<UMCommand<Animation>, CutAnimationStepsItemCommand>(
            new CutAnimationStepsItemCommand(selection + 1)));
    });
}

void AnimationView::onAnimationStepsDelete(wxCommandEvent&)
{
    stepsCommand([this](int selection) {
        // The selection is tested first, so without one the question is not asked.
        if (selection < 0 ||
            showMessage("Really delete?", "Message", wxYES_NO | wxICON_QUESTION, this) != wxYES)
            return;
        // Here the change is made by running the command, unlike New and Clone, which change the
        // model first and then record.
        CutAnimationStepsItemCommand cut(selection);
        getUndoManager()->doCommand(getModel(), &cut);
    });
}

void AnimationView::onAnimationStepsUp(wxCommandEvent&)
{
    stepsCommand([this](int selection) {
        // Turns away both no selection (-1) and row 0, which has no place above it.
        if (selection <= 0)
            return;
        MoveAnimationStepsItemCommand move(selection, selection - 1);
        getUndoManager()->doCommand(getModel(), &move);
    });
}

void AnimationView::onAnimationStepsDown(wxCommandEvent&)
{
    stepsCommand([this](int selection) {
        // The last row has no place below it: with 4 rows, index 3 is turned away. The size is
        // cast to int before 1 is taken off, so an empty list gives -1 and not a huge unsigned
        // number.
        if (selection < 0 || selection >= static_cast<int>(stepRows.size()) - 1)
            return;
        MoveAnimationStepsItemCommand move(selection, selection + 1);
        getUndoManager()->doCommand(getModel(), &move);
    });
}

} // namespace Tavik
