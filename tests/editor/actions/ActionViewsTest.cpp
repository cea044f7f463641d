// The action panel bases and the destroy action's panel.

#include "editor/actions/DestroyActionView.h"
#include "tests/editor/support/EditorTest.h"

#include <wx/sizer.h>
#include <wx/toolbar.h>

#include <memory>

using namespace EditorTest;
using namespace Tavik;

namespace {

// Builds action panels straight on the test frame and checks what they hold with and without an
// action, an undo manager and a toolbar. A panel borrows its action and is a child of the frame,
// so either can go first; the first test lets the action go before the panel.
class ActionViewsTest : public GuiTest
{
};

TEST_F(ActionViewsTest, TheDestroyPanelShowsTheToolbarAloneAndAlwaysValidates)
{
    auto action = std::make_unique<DestroyAction>();
    auto* view = new DestroyActionView(frame, action.get(), nullptr, true);
    ASSERT_NE(view->getToolbar(), nullptr);
    EXPECT_EQ(view->getToolbar()->GetToolsCount(), 2u);
    EXPECT_EQ(view->GetChildren().size(), 1u);
    EXPECT_TRUE(action->isLinkedTo(view));
    clickTool(view->getToolbar(), 0);
    clickTool(view->getToolbar(), 1);

    DestroyActionViewValidator validator(action.get());
    // Clone() hands over a new object, so the unique_ptr must own it. wxWidgets gives a window a
    // clone of its validator, so the clone has to carry the action too.
    std::unique_ptr<wxObject> clone(validator.Clone());
    EXPECT_TRUE(static_cast<ActionViewValidator*>(clone.get())->Validate(frame));
    EXPECT_EQ(static_cast<ActionViewValidator*>(clone.get())->getAction(), action.get());

    // Its action may go first: the "deleting" notices change nothing.
    action.reset();
    view->Destroy();
    EXPECT_TRUE(prompts->asked.empty());
}

TEST_F(ActionViewsTest, WithoutToolbarOrActionThePanelHoldsNothing)
{
    DestroyAction action;
    UndoManager<DestroyAction> given(-1);
    auto* bare = new DestroyActionView(frame, &action, &given, false);
    EXPECT_EQ(bare->getToolbar(), nullptr);
    EXPECT_EQ(bare->getUndoManager(), &given);
    ASSERT_NE(bare->GetSizer(), nullptr);
    EXPECT_EQ(bare->GetSizer()->GetItemCount(), 0u);

    // Without an action the toolbar flag has no effect: there is no child and no sizer, whereas
    // the panel above still has an empty sizer.
    auto* empty = new DestroyActionView(frame, nullptr, nullptr, true);
    EXPECT_EQ(empty->getModel(), nullptr);
    EXPECT_TRUE(empty->GetChildren().empty());
    EXPECT_EQ(empty->GetSizer(), nullptr);

    // The base alone links nothing and shows nothing.
    auto* base = new ActionView(frame, &action, nullptr, true);
    EXPECT_FALSE(action.isLinkedTo(base));
    EXPECT_TRUE(base->GetChildren().empty());
}

} // namespace
