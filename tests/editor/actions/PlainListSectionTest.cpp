// The list section over a list of one kind of plain items: no kind prompt,
// rows and steps as for the action lists.

#include "editor/items/LocalVarView.h"
#include "editor/kit/ModelText.h"
#include "editor/list/ListSection.h"
#include "model/media/Animation.h"
#include "model/media/AnimationStep.h"
#include "model/object/LocalVar.h"
#include "model/object/Object.h"
#include "tests/editor/support/EditorTest.h"

#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <array>
#include <memory>

using namespace EditorTest;

using namespace Tavik;

namespace {

using LocalVars = ModelList<&Object::localVars>;
// Runs a list section without the panel that normally holds it, on lists whose items are of one
// plain kind. The tests link a small Forward to the owner of the list; it passes the owner's
// notices to the section, which updates its rows. Changes come from the section's buttons, from
// the history or from the model directly, and reach the rows by that same path.
TAVIK_CANCEL_EDIT_COMMAND(CancelEditLocalVarsItemCommand, LocalVars, LocalVar);

// What a panel's handleNotification does for its section.
struct Forward : Linkable
{
    void handleNotification(Linkable const* sender, Event event) override
    {
        // Notices from other senders are dropped. Once object is set, section must be set too
        // before linking, since a matching notice uses it unchecked.
        if (sender == object)
            section->handleListEvent(event);
    }
    Linkable const* object = nullptr;
    ListSectionBase* section = nullptr;
};

class PlainListSectionTest : public GuiTest
{
};

TEST_F(PlainListSectionTest, OneKindIsMadeWithoutAskingAndEditedInItsOwnPanel)
{
    Object object;
    object.getLocalVarsNewItem()->getName()->set("a");
    UndoManager<Object> history(-1);
    auto* section = new ListSection<LocalVars>(frame, &object, &history);
    // The cancel-edit command and the function that makes an item are offered as a pair. With a
    // single offer New has nothing to ask.
    section->offer<CancelEditLocalVarsItemCommand>(&Object::getLocalVarsNewItem);
    // Shows the item that was there before the link; later changes arrive through forward.
    section->fill();
    Forward forward;
    forward.object = &object;
    forward.section = section;
    object.linkTo(&forward);
    EXPECT_EQ(shown(section->getList()->GetString(0)), "a (start: 0)");

    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(shown(dialog.GetTitle()), "New <LocalVar> item");
        auto* view = findOf<LocalVarView>(&dialog);
        ASSERT_NE(view, nullptr);
        typeText(view->getNameEditor()->getTextCtrl(), "b");
        typeText(view->getValueEditor()->getTextCtrl(), "shapeX + 1");
        pressOk(dialog);
    });
    clickButton(findByLabel(section, "New"));
    EXPECT_TRUE(prompts->asked.empty());
    ASSERT_EQ(section->getList()->GetCount(), 2u);
    EXPECT_EQ(shown(section->getList()->GetString(1)), "b (start: shapeX + 1)");
    // Making the item and typing its name and value count as one step, so the undo below removes b
    // altogether.
    EXPECT_EQ(history.getNbUndoCommands(), 1u);

    LocalVar* b = object.getLocalVarsItem(1u);
    history.undo(&object);
    EXPECT_EQ(section->getList()->GetCount(), 1u);
    history.redo(&object);
    EXPECT_EQ(object.getLocalVarsItem(1u), b);
    EXPECT_EQ(section->getList()->GetSelection(), 1);
    object.breakLink(&forward);
}

// Rows held through changes are compared once at the release: a step's row
// names its place, which each insertion before it moves.
TEST_F(PlainListSectionTest, RowsHeldThroughInsertionsShowTheirPlacesOnceReleased)
{
    Animation animation;
    animation.getAnimationStepsNewItem();
    UndoManager<Animation> history(-1);
    auto* section = new ListSection<ModelList<&Animation::animationSteps>>(frame, &animation, &history);
    section->fill();
    Forward forward;
    forward.object = &animation;
    forward.section = section;
    animation.linkTo(&forward);
    // Worked out from the model at each call, because an insertion at 0 changes the place, and so
    // the text, of all the steps after it.
    auto places = [&] {
        Strings texts;
        for (unsigned int i = 0; i < animation.getAnimationStepsCount(); ++i)
            texts.push_back(shown(shownText(animation.getAnimationStepsItem(i)->represent())));
        return texts;
    };
    withRowsHeld(std::array<ListSectionBase*, 1>{section}, [&] {
        for (int i = 0; i < 3; ++i)
            animation.getAnimationStepsNewItem(0);
        // Rows are added even while held, 1 + 3 = 4; what waits for the release is the comparison
        // of their texts. The first step has moved from place 0 to 3 by then.
        EXPECT_EQ(section->getList()->GetCount(), 4u);
    });
    EXPECT_EQ(listRows(section->getList()), places());
    EXPECT_EQ(section->getList()->GetSelection(), 0); // the last insertion's row

    // Released, each insertion compares the rows again.
    animation.getAnimationStepsNewItem(0);
    EXPECT_EQ(listRows(section->getList()), places());
}

} // namespace
