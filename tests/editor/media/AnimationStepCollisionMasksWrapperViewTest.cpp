// The collision masks of a step: one row and one mask editor per collision
// layer of the object, all edits on the panel's one history.

#include "editor/media/AnimationStepCollisionMasksWrapperView.h"
#include "editor/media/CollisionMaskView.h"
#include "model/media/Animation.h"
#include "model/media/AnimationStep.h"
#include "model/object/Object.h"
#include "tests/editor/media/MediaTestFiles.h"
#include "tests/editor/support/EditorTest.h"

#include <wx/listbox.h>
#include <wx/slider.h>
#include <wx/toolbar.h>

#include <vector>

using namespace EditorTest;
using MediaTest::scrollSlider;

namespace {

// Drives the masks panel through its list, sliders and toolbar, and checks the result in the
// model. The fixture builds an object with three collision layers and one animation step, whose
// masks wrapper the panel edits. A test calls open() first, then edits a row or changes the
// object's layers, and compares list rows, shown editor and mask values. Undo and redo go through
// the panel's toolbar, so they cross the one history that the row editors share.
class AnimationStepCollisionMasksWrapperViewTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        for (char const* name : {"hull", "feet", "head"})
            object.getCollisionLayersNewItem()->getName()->set(name);
        step = object.getAnimationsNewItem()->getAnimationStepsNewItem(0);
        wrapper = step->getCollisionMasks();
    }

    void open()
    {
        // The last argument asks for the toolbar that undo() clicks; with false getToolbar() is
        // null, as NoLayersOrNoModel shows.
        view = new Tavik::AnimationStepCollisionMasksWrapperView(frame, wrapper, nullptr, true);
        frame->Layout();
    }

    std::vector<std::string> rows() { return listRows(view->getList()); }
    // Looks the mask up by the layer's present index. After a move or an insertion the same number
    // can mean another layer: once "hull" has moved from 0 to 2, its mask is maskOf(2).
    Tavik::CollisionMask* maskOf(unsigned int layer)
    {
        return wrapper->getCollisionLayerCollisionMaskMappingValue(object.getCollisionLayersItem(layer));
    }
    // Moves the x precision slider of the editor of row `row`, selected first.
    void editRow(int row, int position)
    {
        // The selection has to come first, because the slider is taken from the shown editor,
        // which follows the selected row.
        selectListRow(view->getList(), row);
        // A failed assertion returns from this helper only; the calling test goes on.
        ASSERT_EQ(view->getShownEditor(), view->getRowEditor(unsigned(row)));
        // The slider counts in hundredths of the precision, so position 50 gives 0.5 and the
        // starting 0.1 stands at 10.
        scrollSlider(view->getShownEditor()->getXPrecisionSlider(), position);
    }
    void undo() { clickTool(view->getToolbar(), 0); }
    unsigned int steps() { return view->getUndoManager()->getNbUndoCommands(); }

    Tavik::Object object;
    // These point into `object` or, for the view, to a child of the frame, so the fixture deletes
    // none of them.
    Tavik::AnimationStep* step = nullptr;
    Tavik::AnimationStepCollisionMasksWrapper* wrapper = nullptr;
    Tavik::AnimationStepCollisionMasksWrapperView* view = nullptr;
};

TEST_F(AnimationStepCollisionMasksWrapperViewTest, RowsAreTheLayersInOrderWithTheFirstShown)
{
    open();
    EXPECT_EQ(rows(), (std::vector<std::string>{"hull", "feet", "head"}));
    EXPECT_EQ(view->getList()->GetSelection(), 0);
    ASSERT_NE(view->getShownEditor(), nullptr);
    EXPECT_EQ(view->getShownEditor(), view->getRowEditor(0));
    EXPECT_TRUE(view->getRowEditor(0)->IsShown());
    EXPECT_FALSE(view->getRowEditor(1)->IsShown());
    // Row and mask agree by index, here for the last of the three layers.
    EXPECT_EQ(view->getRowEditor(2)->getModel(), maskOf(2));
    // A row editor has no toolbar of its own, as undo belongs to the whole panel.
    EXPECT_EQ(view->getRowEditor(1)->getToolbar(), nullptr);
}

TEST_F(AnimationStepCollisionMasksWrapperViewTest, EditsOfEveryLayerShareOneHistoryAndUndoFindsTheirLayer)
{
    open();
    editRow(0, 50);
    editRow(2, 70);
    EXPECT_DOUBLE_EQ(maskOf(0)->get().getXPrecision(), 0.5);
    EXPECT_DOUBLE_EQ(maskOf(2)->get().getXPrecision(), 0.7);
    EXPECT_EQ(steps(), 2u);

    selectListRow(view->getList(), 1); // whatever row is selected
    undo();
    // The latest edit, on layer 2, goes back from 0.7 to 0.1 although row 1 is selected; the edit
    // of layer 0 stays.
    EXPECT_DOUBLE_EQ(maskOf(2)->get().getXPrecision(), 0.1);
    EXPECT_DOUBLE_EQ(maskOf(0)->get().getXPrecision(), 0.5);
    // The slider of an editor that is not shown follows the model too.
    EXPECT_EQ(view->getRowEditor(2)->getXPrecisionSlider()->GetValue(), 10);
    undo();
    EXPECT_DOUBLE_EQ(maskOf(0)->get().getXPrecision(), 0.1);
    // Tool 1 is redo. It repeats the edit of layer 0, which leaves that step as the one to undo
    // after the move below.
    clickTool(view->getToolbar(), 1);
    EXPECT_DOUBLE_EQ(maskOf(0)->get().getXPrecision(), 0.5);

    // A moved layer keeps its editor, whose steps still find that layer.
    object.moveCollisionLayersItem(0, 2);
    EXPECT_EQ(rows(), (std::vector<std::string>{"feet", "head", "hull"}));
    // "hull" went from index 0 to 2, so this compares its editor with its own mask under the new
    // index.
    EXPECT_EQ(view->getRowEditor(2)->getModel(), maskOf(2));
    // The step was recorded while "hull" was layer 0. It must now change the mask at index 2, so
    // it cannot go by the old row number.
    undo();
    EXPECT_DOUBLE_EQ(maskOf(2)->get().getXPrecision(), 0.1);
}

TEST_F(AnimationStepCollisionMasksWrapperViewTest, RowsFollowTheObjectsLayers)
{
    open();
    object.getCollisionLayersItem(1)->getName()->set("paws");
    EXPECT_EQ(rows(), (std::vector<std::string>{"hull", "paws", "head"}));

    // Inserted at index 1, the new layer pushes "paws" and "head" down one row.
    object.getCollisionLayersNewItem(1)->getName()->set("tail");
    EXPECT_EQ(rows(), (std::vector<std::string>{"hull", "tail", "paws", "head"}));
    // The new layer has a mask and an editor at once, without reopening the panel.
    EXPECT_EQ(view->getRowEditor(1)->getModel(), maskOf(1));

    // Removing another layer keeps the selection and the shown editor.
    Tavik::CollisionMaskView* shownBefore = view->getShownEditor();
    // Index 3 is "head", a row below the selected one, so the selected index stays 0.
    object.removeCollisionLayersItem(3);
    EXPECT_EQ(rows(), (std::vector<std::string>{"hull", "tail", "paws"}));
    EXPECT_EQ(view->getList()->GetSelection(), 0);
    EXPECT_EQ(view->getShownEditor(), shownBefore);

    // Removing the selected one leaves none selected and no editor shown.
    object.removeCollisionLayersItem(0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"tail", "paws"}));
    // The selection does not pass on to the neighbour that takes over row 0.
    EXPECT_EQ(view->getList()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(view->getShownEditor(), nullptr);
}

TEST_F(AnimationStepCollisionMasksWrapperViewTest, AStepWhoseLayerHasGoneIsShownNotThrown)
{
    open();
    editRow(1, 40);
    // Cutting takes the layer out but keeps it alive, and the caller now owns it. The recorded
    // edit then names a layer that is no longer a key of the mapping.
    Tavik::CollisionLayer* feet = object.cutCollisionLayersItem(1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"hull", "head"}));
    undo();
    EXPECT_EQ(prompts->messageTexts(),
              std::vector<std::string>{"Invalid 'collisionLayerCollisionMaskMapping' key!"});
    // The refused undo leaves its step on the history, which is why the second undo below meets
    // the same refusal again.
    EXPECT_EQ(steps(), 1u);
    delete feet; // the step's layer is now gone for good
    undo();
    EXPECT_EQ(prompts->messageTexts().size(), 2u);
    EXPECT_EQ(prompts->messageTexts().back(), "Invalid 'collisionLayerCollisionMaskMapping' key!");
}

TEST_F(AnimationStepCollisionMasksWrapperViewTest, NoLayersOrNoModel)
{
    Tavik::Object bare;
    // The object has no collision layers, so the wrapper exists but gives no rows.
    Tavik::AnimationStep* lone = bare.getAnimationsNewItem()->getAnimationStepsNewItem(0);
    auto* empty =
        new Tavik::AnimationStepCollisionMasksWrapperView(frame, lone->getCollisionMasks(), nullptr, false);
    EXPECT_EQ(empty->getList()->GetCount(), 0u);
    EXPECT_EQ(empty->getShownEditor(), nullptr);
    EXPECT_EQ(empty->getToolbar(), nullptr);
    delete empty; // before the object it borrows

    auto* none = new Tavik::AnimationStepCollisionMasksWrapperView(frame, nullptr, nullptr, true);
    // Without a model there are no children at all, not even the toolbar that was asked for. This
    // differs from the case above, where the list exists with no rows.
    EXPECT_TRUE(none->GetChildren().empty());
    EXPECT_EQ(none->getList(), nullptr);
}

} // namespace
