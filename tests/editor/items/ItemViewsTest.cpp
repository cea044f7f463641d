// The item panels: their embedded editors record on the item's one history,
// their validators report the item's check inside the item dialog, and a
// rebuilt member gets a new editor while the older steps still work.

#include "editor/items/CollisionLayerPortView.h"
#include "editor/items/CollisionLayerView.h"
#include "editor/items/GenericParamView.h"
#include "editor/items/InfluencePortView.h"
#include "editor/items/InfluenceView.h"
#include "editor/items/LocalVarView.h"
#include "editor/items/PropertyPortView.h"
#include "editor/items/PropertyView.h"
#include "editor/items/TemporaryVarView.h"
#include "model/interaction/Interaction.h"
#include "model/object/Object.h"
#include "tests/editor/support/EditorTest.h"
#include "tests/model/ModelTestSupport.h"

#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <sstream>

using namespace EditorTest;
using namespace Tavik;

namespace {

// Puts the panels of ports, layers, properties, influences, parameters and variables into a frame
// or a modal dialog and edits them through their embedded editors. An edit travels from the text
// field to the item's member and is recorded on the history of the whole item, either one passed
// in or the panel's own. The tests then replay that history by toolbar or directly and compare
// members with fields. Model events go the other way: the item announces a rebuilt member and the
// panel replaces its editor, so editor pointers have to be fetched again.
class ItemViewsTest : public GuiTest
{
protected:
    // Runs `script` in a modal item dialog holding `panel` with `validator`;
    // the dialog goes before the test's item and history do.
    template <class Panel, class Item, class Validator>
    void inDialog(Item* item, UndoManagerBase<Item>* history, Validator validator,
                  std::function<void(wxDialog&, Panel*)> script)
    {
        wxDialog dialog(frame, wxID_ANY, "Edit item");
        // The panel is a child of the dialog and is destroyed with it, so nothing here deletes it.
        auto* panel = new Panel(&dialog, item, history, true);
        panel->SetValidator(validator);
        // The script has to be registered first, because ShowModal() returns only once the dialog
        // is closed, and it is the script that closes it.
        expectDialog([&](wxDialog& shown) { script(shown, panel); });
        dialog.ShowModal();
    }
};

TEST_F(ItemViewsTest, NameAndValueEditsAreTwoStepsOfTheItemUndoneInReverse)
{
    Object object;
    LocalVar& item = *object.getLocalVarsNewItem();
    auto* view = new LocalVarView(frame, &item, nullptr, true);
    UndoManagerBase<LocalVar>* history = view->getUndoManager();
    typeText(view->getNameEditor()->getTextCtrl(), "s");
    typeText(view->getValueEditor()->getTextCtrl(), "01");
    EXPECT_EQ(history->getNbUndoCommands(), 2u);
    // The embedded editors carry no toolbar of their own; Undo and Redo sit on the panel, where
    // they act on the steps of the whole item.
    EXPECT_EQ(view->getNameEditor()->getToolbar(), nullptr);
    EXPECT_EQ(view->getValueEditor()->getToolbar(), nullptr);

    // The value was typed last, so it is undone first and the name stays "s" until the second
    // click.
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(item.getStartValue()->get(), "0");
    EXPECT_EQ(view->getValueEditor()->getTextCtrl()->GetValue(), "0");
    EXPECT_EQ(item.getName()->get(), "s");
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(item.getName()->get(), "<unnamed>");
    EXPECT_EQ(view->getNameEditor()->getTextCtrl()->GetValue(), "<unnamed>");

    // Redo replays in the order of typing: the name returns first while the value is still "0".
    clickTool(view->getToolbar(), 1);
    EXPECT_EQ(item.getName()->get(), "s");
    EXPECT_EQ(item.getStartValue()->get(), "0");
    clickTool(view->getToolbar(), 1);
    EXPECT_EQ(item.getStartValue()->get(), "01");

    clickTool(view->getToolbar(), 0);
    // After the Undo one step is left on each side. The new name drops the redo step and brings
    // the undo count from 1 back to 2.
    typeText(view->getNameEditor()->getTextCtrl(), "t");
    EXPECT_EQ(history->getNbRedoCommands(), 0u);
    EXPECT_EQ(history->getNbUndoCommands(), 2u);
}

TEST_F(ItemViewsTest, TheItemDialogShowsTheItemsCheckAndStaysOpenUntilItPasses)
{
    Object object;
    LocalVar& item = *object.getLocalVarsNewItem();
    UndoManager<LocalVar> history(-1);
    inDialog<LocalVarView>(&item, &history, LocalVarViewValidator(&item),
                           [](wxDialog& dialog, LocalVarView* view) {
                               typeText(view->getNameEditor()->getTextCtrl(), "2x");
                               typeText(view->getValueEditor()->getTextCtrl(), " ");
                               // Both texts are bad here, but only the name is reported: the check
                               // stops at its first failure, and the blank value shows up at the
                               // next OK.
                               pressOk(dialog);
                               typeText(view->getNameEditor()->getTextCtrl(), "x");
                               pressOk(dialog);
                               EXPECT_TRUE(dialog.IsModal());
                               // Nothing in this test declares shapeX, so the item's check has to
                               // know that name by itself.
                               typeText(view->getValueEditor()->getTextCtrl(), "shapeX + 1");
                               pressOk(dialog);
                           });
    EXPECT_EQ(prompts->messageTexts(),
              (Strings{"<name>::Invalid value '2x'!", "<startValue>::Empty value forbidden!"}));
    EXPECT_EQ(prompts->asked[0].caption, "Message");
    EXPECT_EQ(prompts->asked[0].style, wxOK | wxICON_ERROR);
    // The four texts typed are four steps; a refused OK neither removes nor adds one.
    EXPECT_EQ(history.getNbUndoCommands(), 4u);

    CollisionLayerPort port;
    UndoManager<CollisionLayerPort> portHistory(-1);
    inDialog<CollisionLayerPortView>(&port, &portHistory, CollisionLayerPortViewValidator(&port),
                                     [](wxDialog& dialog, CollisionLayerPortView* view) {
                                         // The starting name "<unnamed>" does not pass the check
                                         // either, so a new item cannot be confirmed before it is
                                         // named.
                                         pressOk(dialog);
                                         typeText(view->getNameEditor()->getTextCtrl(), "hull");
                                         pressOk(dialog);
                                     });
    EXPECT_EQ(prompts->messageTexts().back(), "<name>::Invalid value '<unnamed>'!");
    EXPECT_EQ(port.getName()->get(), "hull");
}

TEST_F(ItemViewsTest, AReconstructedMemberGetsANewEditorAndOlderStepsStillWork)
{
    GenericParam item;
    auto* view = new GenericParamView(frame, &item, nullptr, true);
    UndoManagerBase<GenericParam>* history = view->getUndoManager();
    typeText(view->getNameEditor()->getTextCtrl(), "speed");
    typeText(view->getValueEditor()->getTextCtrl(), "2");

    // Only the announced member's editor is rebuilt.
    NameStringView* const nameEditor = view->getNameEditor();
    VarExprView* const valueEditor = view->getValueEditor();
    // The event is sent by hand while the member object stays the same, so the new editor has to
    // show the same text "2".
    item.notify(Event("defaultValue_reconstructed", -1, -1));
    EXPECT_EQ(view->getNameEditor(), nameEditor);
    EXPECT_NE(view->getValueEditor(), valueEditor);
    EXPECT_EQ(view->getValueEditor()->getTextCtrl()->GetValue(), "2");

    // Announced by another sender, it changes nothing.
    VarExprView* const rebuilt = view->getValueEditor();
    item.getDefaultValue()->notify(Event("defaultValue_reconstructed", -1, -1));
    item.getName()->notify(Event("name_reconstructed", -1, -1));
    EXPECT_EQ(view->getValueEditor(), rebuilt);
    EXPECT_EQ(view->getNameEditor(), nameEditor);

    // Loading replaces both member objects.
    GenericParam other;
    other.getName()->set("height");
    other.getDefaultValue()->set("7");
    std::string const text = TavikTest::saveTextByRef(other);
    {
        // The archive reads into the existing item, with the panel still open on it.
        std::istringstream in(text);
        boost::archive::text_iarchive ar(in);
        ar >> item;
    }
    EXPECT_EQ(view->getNameEditor()->getTextCtrl()->GetValue(), "height");
    EXPECT_EQ(view->getValueEditor()->getTextCtrl()->GetValue(), "7");
    // The editor must be bound to the name the item holds now, not to the one it had before
    // loading.
    EXPECT_EQ(view->getNameEditor()->getModel(), item.getName());
    // The step on top is the change from "0" to "2", recorded before loading. Undoing it writes
    // "0" into the new member, so the step finds its member through the item at the time it runs.
    // It also keeps the text it replaces, "7", which is why the Redo below gives "7" and not "2".
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(item.getDefaultValue()->get(), "0");
    EXPECT_EQ(view->getValueEditor()->getTextCtrl()->GetValue(), "0");
    clickTool(view->getToolbar(), 1); // back to the loaded text
    EXPECT_EQ(view->getValueEditor()->getTextCtrl()->GetValue(), "7");

    // Assigning keeps the member objects and still rebuilds both editors.
    other.getName()->set("width");
    other.getDefaultValue()->set("9");
    item = other;
    EXPECT_EQ(view->getNameEditor()->getTextCtrl()->GetValue(), "width");
    EXPECT_EQ(view->getValueEditor()->getTextCtrl()->GetValue(), "9");
    typeText(view->getValueEditor()->getTextCtrl(), "8");
    // Two steps date from before the loading, and the Undo and Redo pair left that count at 2.
    // Loading and assigning added none, so typing "8" makes it 3.
    EXPECT_EQ(history->getNbUndoCommands(), 3u);
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(item.getDefaultValue()->get(), "9");
}

TEST_F(ItemViewsTest, TheExpressionEditorOffersTheItemsScope)
{
    Interaction interaction;
    interaction.getGenericParamsNewItem()->getName()->set("g");
    TemporaryVar* temporary = interaction.getTemporaryVarsNewItem();
    auto* tempView = new TemporaryVarView(frame, temporary, nullptr, false);
    // The answer -1 cancels the choice, so the offered list can be read without changing the
    // expression.
    prompts->answerChoice(-1);
    sendMenu(tempView->getValueEditor(), 4);
    // The scope's names come first and its functions last. The temporary variable itself is not
    // offered for its own value.
    EXPECT_EQ(prompts->asked.back().choices, (Strings{"shapeX", "shapeY", "g", "colliding( , )"}));

    GenericParam param;
    auto* paramView = new GenericParamView(frame, &param, nullptr, false);
    // An empty scope offers nothing: no choice is asked.
    std::size_t const askedBefore = prompts->asked.size();
    // This parameter belongs to no object or interaction, which leaves its scope without entries.
    sendMenu(paramView->getValueEditor(), 4);
    EXPECT_EQ(prompts->asked.size(), askedBefore);

    Object object;
    object.getGenericParamsNewItem()->getName()->set("size");
    LocalVar* local = object.getLocalVarsNewItem();
    // The editor takes its scope when it is built, at a moment when "size" is the only parameter.
    auto* localView = new LocalVarView(frame, local, nullptr, false);
    // A parameter added while the panel is open reaches the editor at its next rebuild.
    object.getGenericParamsNewItem()->getName()->set("late");
    prompts->answerChoice(-1);
    sendMenu(localView->getValueEditor(), 4);
    EXPECT_EQ(prompts->asked.back().choices.back(), "size");
    // The rebuilt editor gets the scope as it is now, so "late" follows "size".
    local->notify(Event("startValue_reconstructed", -1, -1));
    prompts->answerChoice(-1);
    sendMenu(localView->getValueEditor(), 4);
    EXPECT_EQ(prompts->asked.back().choices.back(), "late");
}

TEST_F(ItemViewsTest, EveryItemPanelRecordsItsNameOnTheItemsHistory)
{
    Object object;
    Interaction interaction;
    CollisionLayerPort& clPort = *interaction.getCollisionLayerPortsNewItem();
    PropertyPort& pPort = *interaction.getPropertyPortsNewItem();
    InfluencePort& iPort = *object.getInfluencePortsNewItem();
    CollisionLayer& layer = *object.getCollisionLayersNewItem();
    Property& property = *object.getPropertiesNewItem();
    Influence& influence = *interaction.getInfluencesNewItem();
    GenericParam& param = *object.getGenericParamsNewItem();
    UndoManager<PropertyPort> given(-1);
    new CollisionLayerPortView(frame, &clPort, nullptr, true);
    // This panel gets a history from outside and no toolbar, unlike the other six, so both ways of
    // supplying a history are covered.
    new PropertyPortView(frame, &pPort, &given, false);
    new InfluencePortView(frame, &iPort, nullptr, true);
    new CollisionLayerView(frame, &layer, nullptr, true);
    new PropertyView(frame, &property, nullptr, true);
    new InfluenceView(frame, &influence, nullptr, true);
    new GenericParamView(frame, &param, nullptr, true);
    // Collects the name editors from all panels in the frame, so one loop types into the seven
    // names.
    for (NameStringView* editor : allOf<NameStringView>(frame))
        typeText(editor->getTextCtrl(), "n");
    for (NameString* name : {clPort.getName(), pPort.getName(), iPort.getName(), layer.getName(),
                             property.getName(), influence.getName(), param.getName()})
        EXPECT_EQ(name->get(), "n");
    EXPECT_EQ(given.getNbUndoCommands(), 1u);
    // The history is told which item to act on, so it can undo without the panel or a toolbar.
    given.undo(&pPort);
    EXPECT_EQ(pPort.getName()->get(), "<unnamed>");
}

TEST_F(ItemViewsTest, ANullItemGivesAnEmptyPanel)
{
    auto* named = new CollisionLayerView(frame, nullptr, nullptr, true);
    auto* valued = new PropertyView(frame, nullptr, nullptr, true);
    for (wxWindow* panel : {static_cast<wxWindow*>(named), static_cast<wxWindow*>(valued)})
        EXPECT_TRUE(panel->GetChildren().empty());
    EXPECT_EQ(named->getModel(), nullptr);
    // Without an item the panel makes no history, even though none was passed in.
    EXPECT_EQ(valued->getUndoManager(), nullptr);
    EXPECT_EQ(valued->getNameEditor(), nullptr);
}

TEST_F(ItemViewsTest, StepsOutliveThePanelOnABorrowedHistory)
{
    Interaction interaction;
    Influence& influence = *interaction.getInfluencesNewItem();
    UndoManager<Influence> history(-1);
    {
        auto* view = new InfluenceView(frame, &influence, &history, true);
        typeText(view->getValueEditor()->getTextCtrl(), "other.x");
        typeText(view->getNameEditor()->getTextCtrl(), "push");
        // Destroy() deletes a child window at once, so `view` must not be used after this call.
        view->Destroy();
    }
    ASSERT_EQ(history.getNbUndoCommands(), 2u);
    // Both steps have to run without the panel that recorded them, so they may depend on the item
    // only.
    history.undoAll(&influence);
    EXPECT_EQ(influence.getName()->get(), "<unnamed>");
    EXPECT_EQ(influence.getOtherReceivedValue()->get(), "0");
    // The value was typed first, so the first Redo restores "other.x" and it takes the second to
    // bring back "push".
    history.redo(&influence);
    history.redo(&influence);
    EXPECT_EQ(influence.getName()->get(), "push");
}

} // namespace
