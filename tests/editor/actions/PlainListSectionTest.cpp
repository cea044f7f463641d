// The list section over a list of one kind of plain items: no kind prompt,
// rows and steps as for the action lists.

#include "editor/items/LocalVarView.h"
#include "editor/list/ListSection.h"
#include "model/object/LocalVar.h"
#include "model/object/Object.h"
#include "tests/editor/support/EditorTest.h"

#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <memory>

using namespace EditorTest;

using namespace Tavik;

namespace {

using LocalVars = ModelList<&Object::localVars>;
TAVIK_CANCEL_EDIT_COMMAND(CancelEditLocalVarsItemCommand, LocalVars, LocalVar);

// What a panel's handleNotification does for its section.
struct Forward : Linkable
{
    void handleNotification(Linkable const* sender, Event event) override
    {
        if (sender == object)
            section->handleListEvent(event);
    }
    Object* object = nullptr;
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
    section->offer<CancelEditLocalVarsItemCommand>(&Object::getLocalVarsNewItem);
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
    EXPECT_EQ(history.getNbUndoCommands(), 1u);

    LocalVar* b = object.getLocalVarsItem(1u);
    history.undo(&object);
    EXPECT_EQ(section->getList()->GetCount(), 1u);
    history.redo(&object);
    EXPECT_EQ(object.getLocalVarsItem(1u), b);
    EXPECT_EQ(section->getList()->GetSelection(), 1);
    object.breakLink(&forward);
}

} // namespace
