// The boolean and colour editors: one step per click or confirmed choice, and
// rewrites from the model that record nothing.

#include "editor/items/BooleanView.h"
#include "editor/items/ColorView.h"
#include "tests/editor/support/EditorTest.h"

#include <wx/checkbox.h>
#include <wx/stattext.h>

using namespace EditorTest;
using namespace Tavik;

namespace {

// Clicks the boolean's check box and the colour's chooser button and compares widget, model and
// history after each change. The colour chooser is answered in advance by the test's prompts, so
// the answer has to be set before the button is clicked. Undo and Redo go through the toolbar, as
// tools 0 and 1.
class ValueViewsTest : public GuiTest
{
};

TEST_F(ValueViewsTest, EachClickOfTheBooleanIsOneStep)
{
    Boolean flag;
    auto* view = new BooleanView(frame, &flag, nullptr, true);
    wxCheckBox* box = view->getCheckBox();
    EXPECT_TRUE(box->GetValue());
    EXPECT_EQ(box->GetLabel(), "Click to toggle (True/False)");

    setChecked(box, false);
    EXPECT_FALSE(flag.get());
    setChecked(box, true);
    EXPECT_TRUE(flag.get());
    EXPECT_EQ(view->getUndoManager()->getNbUndoCommands(), 2u);

    clickTool(view->getToolbar(), 0);
    EXPECT_FALSE(flag.get());
    EXPECT_FALSE(box->GetValue());
    clickTool(view->getToolbar(), 0);
    EXPECT_TRUE(box->GetValue());
    clickTool(view->getToolbar(), 1);
    EXPECT_FALSE(box->GetValue());
    // The count went from 2 to 0 with the two Undos and back to 1 with the Redo.
    EXPECT_EQ(view->getUndoManager()->getNbUndoCommands(), 1u);

    flag.set(true); // from elsewhere
    EXPECT_TRUE(box->GetValue());
    EXPECT_EQ(view->getUndoManager()->getNbUndoCommands(), 1u);
    EXPECT_TRUE(BooleanViewValidator(&flag).Validate(frame));
}

TEST_F(ValueViewsTest, AConfirmedColourIsOneStepWithAlphaZeroAndACancelledOneNone)
{
    Color colour;
    auto* view = new ColorView(frame, &colour, nullptr, true);
    wxWindow* button = findByLabel(view, "...");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(view->getSwatch()->GetBackgroundColour(), wxColour(0, 0, 0));

    // wxRED is opaque, yet the colour is stored with alpha 0: only the red, green and blue parts
    // are taken over.
    prompts->answerColour(*wxRED);
    clickButton(button);
    EXPECT_EQ(prompts->asked.back().caption, ""); // the chooser keeps its own title
    My::Color const red = colour.get();
    EXPECT_EQ(red.getR(), 255);
    EXPECT_EQ(red.getG(), 0);
    EXPECT_EQ(red.getB(), 0);
    EXPECT_EQ(red.getA(), 0);
    EXPECT_EQ(view->getSwatch()->GetBackgroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(view->getUndoManager()->getNbUndoCommands(), 1u);

    // An invalid colour stands for a cancelled chooser, so model and history stay as they were.
    prompts->answerColour(wxNullColour);
    clickButton(button);
    EXPECT_EQ(view->getUndoManager()->getNbUndoCommands(), 1u);
    EXPECT_EQ(colour.get().getR(), 255);

    // The same colour again is still a step.
    prompts->answerColour(*wxRED);
    clickButton(button);
    EXPECT_EQ(view->getUndoManager()->getNbUndoCommands(), 2u);

    clickTool(view->getToolbar(), 0);
    // The first Undo only goes from red to red; it takes this second one to reach black.
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(colour.get().getR(), 0);
    EXPECT_EQ(view->getSwatch()->GetBackgroundColour(), wxColour(0, 0, 0));
    // Three button clicks asked three times; the Undos open no chooser.
    EXPECT_EQ(prompts->asked.size(), 3u);
}

} // namespace
