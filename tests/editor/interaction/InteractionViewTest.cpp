// The interaction panel in a window: its tools, tabs and button ids, rows
// that follow the interaction's lists, the item and action dialogs as single
// steps of its history, the name row, Check, and interaction files.

#include "editor/interaction/InteractionView.h"
#include "editor/actions/ConditionalInteractionActionView.h"
#include "editor/actions/VarChangeInteractionActionView.h"
#include "editor/interaction/InteractionFile.h"
#include "editor/items/NameStringView.h"
#include "editor/items/VarExprView.h"
#include "model/actions/ConditionalInteractionAction.h"
#include "model/actions/VarChangeInteractionAction.h"
#include "model/archive/ActionNesting.h"
#include "model/interaction/CollisionLayerPort.h"
#include "model/interaction/GenericParam.h"
#include "model/interaction/Influence.h"
#include "model/interaction/Interaction.h"
#include "model/interaction/PropertyPort.h"
#include "model/interaction/TemporaryVar.h"
#include "model/scene/SceneFile.h"
#include "tests/editor/support/EditorTest.h"
#include "tests/editor/support/ListPanelTest.h"
#include "tests/foundation/FullFileSystem.h"
#include "tests/model/DeepActions.h"

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace EditorTest;
using namespace Tavik;

namespace {

// Exercises the interaction panel over one shared interaction: a test fills the model or acts on
// the panel's controls, then compares the rows, the model and the undo history. These member names
// are the keys of the fixture's helpers, which reach a list through section(). Modal dialogs are
// scripted with expectDialog and prompts are answered in advance, both before the click that opens
// them. Tables of lambdas put several lists through the same checks, and the file tests compare
// whole interactions by their written text.
Strings const listMembers = {"genericParams", "temporaryVars", "collisionLayerPorts",
                             "influences",    "propertyPorts", "interactionActions"};

class InteractionViewTest : public ListPanelTest<Interaction, InteractionView>
{
protected:
    InteractionViewTest() : ListPanelTest(listMembers) {}

    // Gives the base fixture the list box and buttons that belong to a member name, so its helpers
    // can work on a list by name alone. It reads view, so a panel must have been opened first.
    ListSectionBase* section(std::string const& member) const override
    {
        if (member == "genericParams")
            return view->getGenericParamsSection();
        if (member == "temporaryVars")
            return view->getTemporaryVarsSection();
        if (member == "collisionLayerPorts")
            return view->getCollisionLayerPortsSection();
        if (member == "influences")
            return view->getInfluencesSection();
        if (member == "propertyPorts")
            return view->getPropertyPortsSection();
        // Reached by elimination: a name not matched above ends here, so a further list needs a
        // branch of its own.
        return view->getInteractionActionsSection();
    }

    // Another name for the base fixture's model, not a second object; a change made through it is
    // a change to what the open panel shows.
    Interaction& interaction = model;
};

// ---------------------------------------------------------------- the panel

TEST_F(InteractionViewTest, ToolsTabsAndButtonsStandAsTheyShould)
{
    open();
    wxToolBar* tools = view->getToolbar();
    ASSERT_NE(tools, nullptr);
    ASSERT_EQ(tools->GetToolsCount(), 5u);
    Strings helps;
    // The ids run from 0 to 4 in the order of the tools. Other tests click by these numbers: 2 is
    // Load, 3 Export and 4 Check.
    for (int id = 0; id < 5; ++id) {
        helps.push_back(shown(tools->GetToolShortHelp(id)));
        EXPECT_EQ(tools->GetToolShortHelp(id), tools->GetToolLongHelp(id));
    }
    EXPECT_EQ(helps, (Strings{"Undo", "Redo", "Load", "Export", "Check"}));

    NameStringView* name = view->getNameEditor();
    ASSERT_NE(name, nullptr);
    // The name editor has no Undo or Redo of its own, since renames are steps of the panel's
    // history.
    EXPECT_EQ(name->getToolbar(), nullptr);
    EXPECT_EQ(shown(findOf<wxStaticText>(name->GetParent())->GetLabel()), "name");

    wxAuiNotebook* notebook = view->getNotebook();
    Strings tabs;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
        tabs.push_back(shown(notebook->GetPageText(i)));
    // The tabs have an order of their own: PropertyPorts comes third here but fifth in
    // listMembers, so an index into one must not be used for the other.
    EXPECT_EQ(tabs, (Strings{"GenericParams", "TemporaryVars", "PropertyPorts", "CollisionLayerPorts",
                             "Influences"}));
    EXPECT_EQ(notebook->GetPage(0), view->getGenericParamsSection());
    EXPECT_EQ(notebook->GetPage(1), view->getTemporaryVarsSection());
    EXPECT_EQ(notebook->GetPage(2), view->getPropertyPortsSection());
    EXPECT_EQ(notebook->GetPage(3), view->getCollisionLayerPortsSection());
    EXPECT_EQ(notebook->GetPage(4), view->getInfluencesSection());

    // The action box stands on the panel itself, below the notebook.
    ListSectionBase* actions = view->getInteractionActionsSection();
    EXPECT_EQ(actions->GetParent(), view);
    // Collects the sizer's windows from top to bottom. The name editor and the notebook sit inside
    // parent windows, so those parents are compared. A spacer or a nested sizer would give a null
    // window and fail the comparison as well.
    std::vector<wxWindow*> rowsOfPanel;
    for (wxSizerItem* item : view->GetSizer()->GetChildren())
        rowsOfPanel.push_back(item->GetWindow());
    EXPECT_EQ(rowsOfPanel,
              (std::vector<wxWindow*>{tools, name->GetParent(), notebook->GetParent(), actions}));

    expectSectionsTitledWithTheirButtons();
}

TEST_F(InteractionViewTest, ANullInteractionGivesAnEmptyPanelAndNoToolbarMeansNoTools)
{
    // A toolbar is asked for, yet without a model the panel makes no child window, no tools and no
    // history.
    auto* empty = new InteractionView(frame, nullptr, nullptr, true);
    EXPECT_EQ(empty->getModel(), nullptr);
    EXPECT_EQ(empty->GetChildren().GetCount(), 0u);
    EXPECT_EQ(empty->getToolbar(), nullptr);
    EXPECT_EQ(empty->getUndoManager(), nullptr);
    interaction.getName()->set("ignored"); // reaches nothing of the empty panel
    interaction.getGenericParamsNewItem(0);
    // With no toolbar to click, the command event is sent to the panel itself; the handler has to
    // cope with a null interaction.
    sendMenu(empty, 4); // a stray Check does nothing
    delete empty;

    open(nullptr, false);
    EXPECT_EQ(view->getToolbar(), nullptr);
    EXPECT_EQ(findOf<wxToolBar>(view), nullptr);
    // This parameter was added before the panel was opened, so the row comes from the first fill
    // and not from a notification.
    EXPECT_EQ(rows("genericParams"), Strings{"<unnamed> (default: 0)"});
    for (int id : {2, 3, 4})
        sendMenu(view, id); // no tool, no prompt
    EXPECT_TRUE(prompts->asked.empty());
}

// Down on row 0 of every list moves only that list: each button reaches its own handler.
TEST_F(InteractionViewTest, EachSectionsButtonsReachTheirOwnList)
{
    for (int i = 0; i < 2; ++i) {
        // Builds a one-letter string, "a" for 0 and "b" for 1. The six lists get the same two
        // labels, so only the list whose order changed can differ.
        std::string const label(1, static_cast<char>('a' + i));
        interaction.getGenericParamsNewItem(i)->getName()->set(label);
        interaction.getTemporaryVarsNewItem(i)->getName()->set(label);
        interaction.getCollisionLayerPortsNewItem(i)->getName()->set(label);
        interaction.getInfluencesNewItem(i)->getName()->set(label);
        interaction.getPropertyPortsNewItem(i)->getName()->set(label);
        interaction.getInteractionActionsNewConditionalInteractionActionItem(i)->getCondition()->set(label);
    }
    open();
    expectDownMovesOnlyItsOwnList();
    // One Down was recorded for each list, so as many undos bring them back to a, b. The two
    // checks below sample the actions and the generic parameters.
    for (std::size_t k = 0; k < listMembers.size(); ++k)
        undo();
    EXPECT_EQ(interaction.getInteractionActionsItem(0)->represent(), "if(a) ...");
    EXPECT_EQ(interaction.getGenericParamsItem(0u)->getName()->get(), "a");
}

// ---------------------------------------------------------------- the rows

// How one list is changed from the model's side.
using ListCase = ListCaseOf<Interaction>;

// Builds the row of the table for a list whose items have a name. Stem is pasted into the method
// names, so GenericParams yields getGenericParamsNewItem, getGenericParamsItem,
// removeGenericParamsItem and moveGenericParamsItem. The values are positional: member, add,
// change, remove, move, format. A format lambda passed here must have no comma outside
// parentheses, or the preprocessor would split it into two arguments.
#define NAMED_LIST(member, Stem, format)                                                                     \
    ListCase                                                                                                 \
    {                                                                                                        \
        member,                                                                                              \
            [](Interaction& o, unsigned int i, std::string const& l) {                                       \
                o.get##Stem##NewItem(i)->getName()->set(l);                                                  \
            },                                                                                               \
            [](Interaction& o, unsigned int i, std::string const& l) {                                       \
                o.get##Stem##Item(i)->getName()->set(l);                                                     \
            },                                                                                               \
            [](Interaction& o, unsigned int i) { o.remove##Stem##Item(i); },                                 \
            [](Interaction& o, unsigned int a, unsigned int b) { o.move##Stem##Item(a, b); }, format         \
    }

// The row format of lists that show the bare name, with no default or start value after it.
std::string itself(std::string const& label) { return label; }

// Gives null when the action at that index is of another kind. The caller below dereferences the
// result at once, which holds because its list is filled with conditionals only.
ConditionalInteractionAction* conditionalAt(Interaction& o, unsigned int i)
{
    return dynamic_cast<ConditionalInteractionAction*>(o.getInteractionActionsItem(i));
}

TEST_F(InteractionViewTest, RowsShowTheItemsInModelOrderThroughEveryChange)
{
    std::vector<ListCase> const cases = {
        NAMED_LIST("genericParams", GenericParams, [](std::string const& l) { return l + " (default: 0)"; }),
        NAMED_LIST("temporaryVars", TemporaryVars, [](std::string const& l) { return l + " (start: 0)"; }),
        NAMED_LIST("collisionLayerPorts", CollisionLayerPorts, itself),
        NAMED_LIST("influences", Influences, itself),
        NAMED_LIST("propertyPorts", PropertyPorts, itself),
        ListCase{"interactionActions",
                 [](Interaction& o, unsigned int i, std::string const& l) {
                     o.getInteractionActionsNewConditionalInteractionActionItem(i)->getCondition()->set(l);
                 },
                 [](Interaction& o, unsigned int i, std::string const& l) {
                     conditionalAt(o, i)->getCondition()->set(l);
                 },
                 [](Interaction& o, unsigned int i) { o.removeInteractionActionsItem(i); },
                 [](Interaction& o, unsigned int a, unsigned int b) { o.moveInteractionActionsItem(a, b); },
                 [](std::string const& l) { return "if(" + l + ") ..."; }},
    };
    // Added before open(), so that the panel's first fill is checked apart from the notifications
    // that the table below relies on.
    interaction.getGenericParamsNewItem(0)->getName()->set("x");
    interaction.getGenericParamsNewItem(1)->getName()->set("y");
    interaction.getGenericParamsNewItem(2)->getName()->set("z");
    open();
    // Filled in order, the last row selected.
    EXPECT_EQ(rows("genericParams"), (Strings{"x (default: 0)", "y (default: 0)", "z (default: 0)"}));
    EXPECT_EQ(selection("genericParams"), 2);
    EXPECT_EQ(selection("temporaryVars"), wxNOT_FOUND);
    // Counts down so that each index still exists when its turn comes. The table needs the list
    // empty, since it inserts at 0 and expects nothing but its own rows.
    for (int i = 2; i >= 0; --i)
        interaction.removeGenericParamsItem(static_cast<unsigned int>(i));

    for (ListCase const& c : cases) {
        auto expect = [&](Strings const& labels, int selected, std::string const& step) {
            expectRows(c, labels, selected, step);
        };
        c.add(interaction, 0, "A");
        c.add(interaction, 1, "B");
        c.add(interaction, 2, "C");
        expect({"A", "B", "C"}, 2, "three insertions");
        // Inserting at 1 pushes B and C down, and the selection goes to the new row, not to the
        // last one.
        c.add(interaction, 1, "D");
        expect({"A", "D", "B", "C"}, 1, "an insertion in the middle");
        // The removed row was the selected one; no neighbour takes the selection over.
        c.remove(interaction, 1);
        expect({"A", "B", "C"}, wxNOT_FOUND, "a removal");
        // The target is the index the item has afterwards: A leaves 0, B and C close up, and A
        // ends at 2. The selection follows the moved item.
        c.move(interaction, 0, 2);
        expect({"B", "C", "A"}, 2, "a move from 0 to 2");
        c.move(interaction, 2, 0);
        expect({"A", "B", "C"}, 0, "a move from 2 to 0");
        // Selects a row other than the one about to change, to show that a new text at row 1
        // leaves the selection at 2.
        select(c.member, 2);
        c.change(interaction, 1, "Z");
        expect({"A", "Z", "C"}, 2, "a change");
        for (int i = 2; i >= 0; --i)
            c.remove(interaction, static_cast<unsigned int>(i));
        expect({}, wxNOT_FOUND, "removing all");
    }

    // Events of other senders are not the interaction's.
    interaction.getGenericParamsNewItem(0)->getName()->set("p");
    GenericParam* param = interaction.getGenericParamsItem(0u);
    // Both event names would alter the list if the interaction had sent them. The sender is a
    // parameter, so the row must neither vanish nor be doubled.
    view->handleNotification(param, Event("genericParams_removedItem", 0, -1));
    view->handleNotification(param, Event("genericParams_newItem", 0, -1));
    EXPECT_EQ(rows("genericParams"), Strings{"p (default: 0)"});

    // Row texts follow the items they name.
    TemporaryVar* t = interaction.getTemporaryVarsNewItem(0);
    t->getName()->set("t");
    VarChangeInteractionAction* change =
        interaction.getInteractionActionsNewVarChangeInteractionActionItem(0);
    // An action without a variable is still listed, with <None> in place of the name and the
    // default value 0.
    EXPECT_EQ(rows("interactionActions"), Strings{"<None> = 0"});
    change->setVarReference(t);
    change->getValue()->set("colliding(1, 2)");
    EXPECT_EQ(rows("interactionActions"), Strings{"t = colliding(1, 2)"});
    // The action itself has not changed here, only the variable it refers to, and its row still
    // has to be written anew.
    t->getName()->set("u");
    EXPECT_EQ(rows("interactionActions"), Strings{"u = colliding(1, 2)"});
    // Removing the variable clears the action's reference to it. The action stays in its list and
    // keeps its value expression.
    interaction.removeTemporaryVarsItem(0);
    EXPECT_EQ(rows("interactionActions"), Strings{"<None> = colliding(1, 2)"});
}

// ---------------------------------------------------------------- definition lists

struct DefinitionCase
{
    std::string member;
    std::string kind; // in the New dialog's title
    std::function<unsigned int(Interaction&)> count;
    std::function<std::string(Interaction&, unsigned int)> name;
    // Returned as a bare address, because it serves only to tell whether undo brings back the same
    // object or a copy.
    std::function<void const*(Interaction&, unsigned int)> item;
    std::function<std::string(Interaction&, unsigned int)> text;
    std::function<void(Interaction&, unsigned int)> remove;
};

// Fills a DefinitionCase in the order of its fields. The kind is the singular type name, as in
// "New <Influence> item", whereas the member is the plural list name used in the Edit title.
#define DEFINITION(member, kind, Stem)                                                                       \
    DefinitionCase                                                                                           \
    {                                                                                                        \
        member, kind, [](Interaction& o) { return o.get##Stem##Count(); },                                   \
            [](Interaction& o, unsigned int i) { return o.get##Stem##Item(i)->getName()->get(); },           \
            [](Interaction& o, unsigned int i) -> void const* { return o.get##Stem##Item(i); },              \
            [](Interaction& o, unsigned int i) { return o.get##Stem##Item(i)->represent(); },                \
            [](Interaction& o, unsigned int i) { o.remove##Stem##Item(i); }                                  \
    }

// Types into the name editor of an item dialog. A failed ASSERT leaves only this helper, not the
// script that called it, so the script goes on to press its buttons.
void typeName(wxDialog& dialog, std::string const& text)
{
    NameStringView* name = findOf<NameStringView>(&dialog);
    ASSERT_NE(name, nullptr);
    typeText(name->getTextCtrl(), text);
}

// New, Edit, Clone, Delete, Up and Down of each definition list, one step
// each, undone and redone.
TEST_F(InteractionViewTest, EachDefinitionListRecordsOneStepPerAction)
{
    std::vector<DefinitionCase> const cases = {
        DEFINITION("genericParams", "GenericParam", GenericParams),
        DEFINITION("temporaryVars", "TemporaryVar", TemporaryVars),
        DEFINITION("collisionLayerPorts", "CollisionLayerPort", CollisionLayerPorts),
        DEFINITION("influences", "Influence", Influences),
        DEFINITION("propertyPorts", "PropertyPort", PropertyPorts),
    };
    open();
    for (DefinitionCase const& c : cases) {
        SCOPED_TRACE(c.member);
        // Reads the names from the model, not from the list box, so the steps are checked apart
        // from the display; rowsFollow then compares the display with the model.
        auto names = [&] {
            Strings texts;
            for (unsigned int i = 0; i < c.count(interaction); ++i)
                texts.push_back(c.name(interaction, i));
            return texts;
        };
        auto rowsFollow = [&] {
            Strings texts;
            for (unsigned int i = 0; i < c.count(interaction); ++i)
                texts.push_back(c.text(interaction, i));
            EXPECT_EQ(rows(c.member), texts);
        };
        // The step counts below start from zero for each list.
        history().clearUndoCommands();

        // New cancelled: nothing, though the row was shown meanwhile.
        expectDialog([&](wxDialog& d) {
            // The item is inserted before the dialog opens, so its row is already there while the
            // name is typed. Cancel has to take it out again.
            EXPECT_EQ(rows(c.member).size(), 1u);
            typeName(d, "speed");
            pressCancel(d);
        });
        press(c.member, newButton);
        EXPECT_EQ(dialogTitles().back(), "New <" + c.kind + "> item");
        EXPECT_EQ(c.count(interaction), 0u);
        EXPECT_TRUE(rows(c.member).empty());

        // New confirmed: refused with the default name, then one step.
        expectDialog([&](wxDialog& d) {
            pressOk(d);
            // Still modal, so the refused Ok neither closed the dialog nor ended the New; the same
            // dialog is then confirmed with a proper name.
            EXPECT_TRUE(d.IsModal());
            typeName(d, "speed");
            pressOk(d);
        });
        press(c.member, newButton);
        EXPECT_EQ(prompts->messageTexts().back(), "<name>::Invalid value '<unnamed>'!");
        EXPECT_EQ(names(), Strings{"speed"});
        EXPECT_EQ(undoSteps(), 1u);
        // Kept to compare addresses after the undo at the end of the round.
        void const* speed = c.item(interaction, 0);

        // Clone twice from "speed": "speed_2", then "speed_3" after it.
        press(c.member, cloneButton);
        EXPECT_EQ(names(), (Strings{"speed", "speed_2"}));
        EXPECT_EQ(selection(c.member), 1);
        // Clones the first row again. "speed_2" is taken, so the copy becomes "speed_3", and it
        // goes directly below its source, ahead of "speed_2".
        select(c.member, 0);
        press(c.member, cloneButton);
        EXPECT_EQ(names(), (Strings{"speed", "speed_3", "speed_2"}));
        EXPECT_EQ(selection(c.member), 1);
        EXPECT_EQ(undoSteps(), 3u);

        // Edit with two changes: one step.
        select(c.member, 2);
        // The dialog records both renames, but the panel gets them as one step, the fourth after
        // New and two Clones.
        expectDialog([&](wxDialog& d) {
            typeName(d, "x");
            typeName(d, "slow");
            pressOk(d);
        });
        press(c.member, editButton);
        EXPECT_EQ(dialogTitles().back(), "Edit <" + c.member + "> item");
        EXPECT_EQ(names(), (Strings{"speed", "speed_3", "slow"}));
        EXPECT_EQ(undoSteps(), 4u);

        // Edit confirmed without change, and Edit cancelled: nothing.
        expectDialog([&](wxDialog& d) { pressOk(d); });
        press(c.member, editButton);
        expectDialog([&](wxDialog& d) {
            typeName(d, "other");
            pressCancel(d);
        });
        press(c.member, editButton);
        EXPECT_EQ(names(), (Strings{"speed", "speed_3", "slow"}));
        EXPECT_EQ(undoSteps(), 4u);

        // Up, Down, and the ends that do nothing.
        press(c.member, upButton);
        EXPECT_EQ(names(), (Strings{"speed", "slow", "speed_3"}));
        EXPECT_EQ(selection(c.member), 1);
        // The first Down brings "slow" back to the last row and is the sixth step. The second Down
        // finds it there already, and Up on row 0 has nowhere to go either, so the count stays at
        // six.
        press(c.member, downButton);
        press(c.member, downButton);
        select(c.member, 0);
        press(c.member, upButton);
        EXPECT_EQ(names(), (Strings{"speed", "speed_3", "slow"}));
        EXPECT_EQ(undoSteps(), 6u);

        // Delete: No does nothing, Yes is one step.
        prompts->answerMessage(wxNO);
        press(c.member, deleteButton);
        // Row 0, "speed", is still selected from the Up attempt, so that is the item deleted by
        // the seventh step.
        prompts->answerMessage(wxYES);
        press(c.member, deleteButton);
        EXPECT_EQ(prompts->asked.back().text, "Really delete?");
        EXPECT_EQ(prompts->asked.back().style, wxYES_NO | wxICON_QUESTION);
        EXPECT_EQ(names(), (Strings{"speed_3", "slow"}));
        EXPECT_EQ(undoSteps(), 7u);
        rowsFollow();

        // Every step back, then forth: the same items in the same places.
        for (int i = 0; i < 7; ++i)
            undo();
        EXPECT_TRUE(names().empty());
        for (int i = 0; i < 7; ++i)
            redo();
        EXPECT_EQ(names(), (Strings{"speed_3", "slow"}));
        rowsFollow();
        undo(); // the deleted one is back, the very same item
        // The address proves that the steps hand the item itself back and forth: it has been
        // through the undo and redo of New and through Delete, and is no copy.
        EXPECT_EQ(c.item(interaction, 0), speed);
        rowsFollow();
        if (c.member == "propertyPorts")
            break; // its steps are read below
        // The names of one list are in the scope of the next ones.
        history().clearUndoCommands();
        while (c.count(interaction) != 0)
            c.remove(interaction, 0);
    }
    // The steps carry the names of their lists.
    redo();
    ASSERT_EQ(undoSteps(), 7u);
    // Index 0 is the oldest step and 6 the latest. A step is stored as the command that takes it
    // back: Delete (6) as an insertion, Down (5) as a move, Edit (3) as a cancelled edit, and New
    // (0) as a cut.
    EXPECT_NE(dynamic_cast<InteractionView::InsertPropertyPortsItemCommand*>(history().getUndoCommand(6)),
              nullptr);
    EXPECT_NE(dynamic_cast<InteractionView::MovePropertyPortsItemCommand*>(history().getUndoCommand(5)),
              nullptr);
    EXPECT_NE(dynamic_cast<InteractionView::CancelEditPropertyPortsItemCommand*>(history().getUndoCommand(3)),
              nullptr);
    EXPECT_NE(dynamic_cast<InteractionView::CutPropertyPortsItemCommand*>(history().getUndoCommand(0)),
              nullptr);
}

TEST_F(InteractionViewTest, ItemDialogsOfferTheInteractionsNamesAndInsertAfterTheSelection)
{
    interaction.getGenericParamsNewItem(0)->getName()->set("g");
    interaction.getTemporaryVarsNewItem(0)->getName()->set("a");
    interaction.getTemporaryVarsNewItem(1)->getName()->set("b");
    interaction.getTemporaryVarsNewItem(2)->getName()->set("c");
    interaction.getPropertyPortsNewItem(0)->getName()->set("mass");
    open();
    // With row 1 selected, New inserts at 2, between b and c, and not at the end.
    select("temporaryVars", 1);
    expectDialog([&](wxDialog& d) {
        auto* editor = findOf<VarExprView>(&d);
        ASSERT_NE(editor, nullptr);
        wxArrayString const ids = editor->idEntries();
        EXPECT_NE(ids.Index("g"), wxNOT_FOUND);
        EXPECT_NE(ids.Index("each.mass"), wxNOT_FOUND);
        EXPECT_EQ(ids.Index("a"), wxNOT_FOUND); // start values read no temporary variable
        typeName(d, "t");
        typeText(editor->getTextCtrl(), "g + 1");
        pressOk(d);
    });
    press("temporaryVars", newButton);
    EXPECT_EQ(rows("temporaryVars"),
              (Strings{"a (start: 0)", "b (start: 0)", "t (start: g + 1)", "c (start: 0)"}));
    EXPECT_EQ(selection("temporaryVars"), 2);
    TemporaryVar* t = interaction.getTemporaryVarsItem(2u);
    undo();
    EXPECT_EQ(interaction.getTemporaryVarsCount(), 3u);
    redo();
    // Redo puts back the very item made in the dialog, so the name and the start value typed there
    // return with it.
    EXPECT_EQ(interaction.getTemporaryVarsItem(2u), t);
    EXPECT_EQ(t->getStartValue()->get(), "g + 1");
}

// ---------------------------------------------------------------- actions

VarChangeInteractionActionView* varViewIn(wxDialog& d) { return findOf<VarChangeInteractionActionView>(&d); }

TEST_F(InteractionViewTest, NewAsksForTheKindAndOpensItsEditor)
{
    TemporaryVar* t = interaction.getTemporaryVarsNewItem(0);
    t->getName()->set("t");
    open();

    prompts->answerChoice(-1); // cancelled: nothing at all
    press("interactionActions", newButton);
    ASSERT_EQ(prompts->asked.size(), 1u);
    EXPECT_EQ(prompts->asked[0].text, "InteractionAction type:");
    EXPECT_EQ(prompts->asked[0].caption, "Message");
    // The answers given below are indexes into these choices: 0 makes a variable change, 1 a
    // conditional, and -1 stands for Cancel.
    EXPECT_EQ(prompts->asked[0].choices,
              (Strings{"VarChangeInteractionAction", "ConditionalInteractionAction"}));
    EXPECT_EQ(interaction.getInteractionActionsCount(), 0u);
    EXPECT_TRUE(dialogTitles().empty());

    // A variable change, its variable chosen in the dialog.
    prompts->answerChoice(0);
    expectDialog([&](wxDialog& d) {
        VarChangeInteractionActionView* v = varViewIn(d);
        ASSERT_NE(v, nullptr);
        // A new variable change has no variable, so this Ok is refused. A conditional is valid as
        // made, and its dialog further down closes at the first Ok.
        pressOk(d); // no variable yet
        EXPECT_TRUE(d.IsModal());
        // Entry 0 stands for no variable, so the variables start at 1.
        selectChoice(v->getVarChoice(), 1);
        typeText(v->getValueEditor()->getTextCtrl(), "colliding(1, 2)");
        pressOk(d);
    });
    press("interactionActions", newButton);
    EXPECT_EQ(dialogTitles().back(), "New <VarChangeInteractionAction> item");
    EXPECT_EQ(prompts->messageTexts().back(), "<varReference>::Undefined value is not allowed!");
    EXPECT_EQ(rows("interactionActions"), Strings{"t = colliding(1, 2)"});
    EXPECT_EQ(undoSteps(), 1u);

    // A conditional with nothing selected goes to the end.
    list("interactionActions")->SetSelection(wxNOT_FOUND);
    prompts->answerChoice(1);
    expectDialog([&](wxDialog& d) {
        EXPECT_NE(findOf<ConditionalInteractionActionView>(&d), nullptr);
        pressOk(d);
    });
    press("interactionActions", newButton);
    EXPECT_EQ(dialogTitles().back(), "New <ConditionalInteractionAction> item");
    EXPECT_EQ(rows("interactionActions"), (Strings{"t = colliding(1, 2)", "if(0) ..."}));
    EXPECT_EQ(selection("interactionActions"), 1);
    InteractionAction* conditional = interaction.getInteractionActionsItem(1);
    undo();
    EXPECT_EQ(interaction.getInteractionActionsCount(), 1u);
    redo();
    EXPECT_EQ(interaction.getInteractionActionsItem(1), conditional);

    // Cancelled New leaves the history as it was.
    undo();
    prompts->answerChoice(1);
    expectDialog([&](wxDialog& d) { pressCancel(d); });
    press("interactionActions", newButton);
    EXPECT_EQ(interaction.getInteractionActionsCount(), 1u);
    EXPECT_EQ(undoSteps(), 1u);
    EXPECT_EQ(redoSteps(), 1u);
}

TEST_F(InteractionViewTest, EditOpensTheEditorOfTheActionsKindAndIsOneStep)
{
    TemporaryVar* t = interaction.getTemporaryVarsNewItem(0);
    t->getName()->set("t");
    TemporaryVar* u = interaction.getTemporaryVarsNewItem(1);
    u->getName()->set("u");
    VarChangeInteractionAction* change =
        interaction.getInteractionActionsNewVarChangeInteractionActionItem(0);
    change->setVarReference(t);
    ConditionalInteractionAction* conditional =
        interaction.getInteractionActionsNewConditionalInteractionActionItem(1);
    conditional->getIfActionsNewVarChangeInteractionActionItem(0)->setVarReference(u);
    open();

    // The variable choice alone is a step of the dialog, so of the panel.
    select("interactionActions", 0);
    expectDialog([&](wxDialog& d) {
        VarChangeInteractionActionView* v = varViewIn(d);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(findOf<ConditionalInteractionActionView>(&d), nullptr);
        // The entries are no variable, t and u, so 2 picks u.
        selectChoice(v->getVarChoice(), 2);
        pressOk(d);
    });
    press("interactionActions", editButton);
    EXPECT_EQ(dialogTitles().back(), "Edit <interactionActions> item");
    EXPECT_EQ(change->getVarReference(), u);
    ASSERT_EQ(undoSteps(), 1u);
    // The panel has an edit command for each kind of action; the one recorded has to match the
    // kind that was edited.
    EXPECT_NE(
        dynamic_cast<InteractionView::CancelEditInteractionActionsVarChangeInteractionActionItemCommand*>(
            history().getUndoCommand(0)),
        nullptr);
    undo();
    EXPECT_EQ(change->getVarReference(), t);
    EXPECT_EQ(rows("interactionActions")[0], "t = 0");
    redo();
    EXPECT_EQ(change->getVarReference(), u);

    // A choice then Cancel takes the choice back.
    expectDialog([&](wxDialog& d) {
        selectChoice(varViewIn(d)->getVarChoice(), 0);
        // The choice reaches the model while the dialog is still open, so Cancel has something to
        // take back: the reference goes from null to u again.
        EXPECT_EQ(change->getVarReference(), nullptr);
        pressCancel(d);
    });
    press("interactionActions", editButton);
    EXPECT_EQ(change->getVarReference(), u);
    EXPECT_EQ(undoSteps(), 1u);

    // Nested edits inside a conditional: one step of the panel.
    select("interactionActions", 1);
    // Three changes are made in this dialog: the condition, an edit in a nested dialog and a new
    // else action. Each nested dialog is scripted just before the button that opens it.
    expectDialog([&](wxDialog& d) {
        auto* inner = findOf<ConditionalInteractionActionView>(&d);
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(varViewIn(d), nullptr);
        typeText(inner->getConditionEditor()->getTextCtrl(), "t > 1");
        // A nested edit of the first if-action...
        selectListRow(inner->getIfActionsSection()->getList(), 0);
        expectDialog([&](wxDialog& nested) {
            EXPECT_EQ(shown(nested.GetTitle()), "Edit <ifActions> item");
            typeText(varViewIn(nested)->getValueEditor()->getTextCtrl(), "5");
            pressOk(nested);
        });
        clickButton(findByLabel(inner->getIfActionsSection(), "Edit"));
        // ...and a nested new one.
        prompts->answerChoice(0);
        expectDialog([&](wxDialog& nested) { pressOk(nested); });
        clickButton(findByLabel(inner->getElseActionsSection(), "New"));
        pressOk(d);
    });
    press("interactionActions", editButton);
    EXPECT_EQ(rows("interactionActions")[1], "if(t > 1) ...");
    EXPECT_EQ(conditional->getIfActionsItem(0)->represent(), "u = 5");
    EXPECT_EQ(conditional->getElseActionsCount(), 1u);
    ASSERT_EQ(undoSteps(), 2u);
    EXPECT_NE(
        dynamic_cast<InteractionView::CancelEditInteractionActionsConditionalInteractionActionItemCommand*>(
            history().getUndoCommand(1)),
        nullptr);
    // Takes back all three changes at once, including what the nested dialogs did, and the redo
    // below brings them all back.
    undo();
    EXPECT_EQ(conditional->getCondition()->get(), "0");
    EXPECT_EQ(conditional->getIfActionsItem(0)->represent(), "u = 0");
    EXPECT_EQ(conditional->getElseActionsCount(), 0u);
    redo();
    EXPECT_EQ(conditional->getCondition()->get(), "t > 1");
    EXPECT_EQ(conditional->getIfActionsItem(0)->represent(), "u = 5");
    EXPECT_EQ(conditional->getElseActionsCount(), 1u);

    // Clone copies the whole conditional right after it.
    press("interactionActions", cloneButton);
    ASSERT_EQ(interaction.getInteractionActionsCount(), 3u);
    EXPECT_EQ(selection("interactionActions"), 2);
    // The clone is another object with the same contents: its own if action and else action were
    // copied along with the condition.
    auto* copy = dynamic_cast<ConditionalInteractionAction*>(interaction.getInteractionActionsItem(2));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, conditional);
    EXPECT_EQ(copy->getIfActionsItem(0)->represent(), "u = 5");
    EXPECT_EQ(copy->getElseActionsCount(), 1u);
    undo();
    EXPECT_EQ(interaction.getInteractionActionsCount(), 2u);
    EXPECT_EQ(interaction.getInteractionActionsItem(1), conditional);
}

TEST_F(InteractionViewTest, ACancelEditOfTheWrongKindThrowsAndChangesNothing)
{
    interaction.getTemporaryVarsNewItem(0)->getName()->set("t");
    interaction.getInteractionActionsNewConditionalInteractionActionItem(0)->getCondition()->set("1");
    open();
    std::string const message =
        "Invalid type: 'CancelEditInteractionActionsVarChangeInteractionActionItemCommand' "
        "can only edit 'VarChangeInteractionAction' object!";
    // The action at index 0 is a conditional, while this command edits variable changes, so it
    // must refuse before touching anything.
    InteractionView::CancelEditInteractionActionsVarChangeInteractionActionItemCommand wrong(
        0, new UndoManager<VarChangeInteractionAction>(-1));
    try {
        // execute() returns a command that the caller has to delete. Here it should throw first,
        // so the delete is never reached.
        delete wrong.execute(&interaction);
        ADD_FAILURE() << "no exception";
    } catch (My::Exception const& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
    // The kind would fit this time, but the list holds a single action, so index 1 is past its
    // end. The message names the list and the index.
    InteractionView::CancelEditInteractionActionsConditionalInteractionActionItemCommand other(
        1, new UndoManager<ConditionalInteractionAction>(-1));
    try {
        delete other.execute(&interaction);
        ADD_FAILURE() << "no exception";
    } catch (My::Exception const& e) {
        EXPECT_EQ(std::string(e.what()), "<interactionActions>[1]::Index out of range!");
    }

    // Run by Undo: the message is shown and both histories stay.
    history().pushUndoCommand(
        new My::Poly<UMCommand<Interaction>,
                     InteractionView::CancelEditInteractionActionsVarChangeInteractionActionItemCommand>(
            new InteractionView::CancelEditInteractionActionsVarChangeInteractionActionItemCommand(
                0, new UndoManager<VarChangeInteractionAction>(-1))));
    undo();
    EXPECT_EQ(prompts->messageTexts(), Strings{message});
    // The failed command stays where it was and nothing moves to the redo side, so the history
    // still agrees with the unchanged action.
    EXPECT_EQ(undoSteps(), 1u);
    EXPECT_EQ(redoSteps(), 0u);
    EXPECT_EQ(rows("interactionActions"), Strings{"if(1) ..."});
}

// A dialog's steps replayed by Undo stop at the first that fails: the steps
// already taken back are redone, so the action is whole again.
TEST_F(InteractionViewTest, AFailedReplayLeavesTheActionAsItWas)
{
    ConditionalInteractionAction* conditional =
        interaction.getInteractionActionsNewConditionalInteractionActionItem(0);
    open();
    select("interactionActions", 0);
    // Records three steps inside the dialog: condition "1", a new if action, condition "2". The
    // panel keeps them together as one step.
    expectDialog([&](wxDialog& d) {
        auto* inner = findOf<ConditionalInteractionActionView>(&d);
        typeText(inner->getConditionEditor()->getTextCtrl(), "1");
        prompts->answerChoice(0); // a conditional, valid as made
        expectDialog([&](wxDialog& nested) { pressOk(nested); });
        clickButton(findByLabel(inner->getIfActionsSection(), "New"));
        typeText(inner->getConditionEditor()->getTextCtrl(), "2");
        pressOk(d);
    });
    press("interactionActions", editButton);
    ASSERT_EQ(undoSteps(), 1u);
    ASSERT_EQ(conditional->getIfActionsCount(), 1u);
    // The nested action goes behind the panel's back: the replay cannot take it out.
    delete conditional->cutIfActionsItem(0);
    conditional->getElseActionsNewConditionalInteractionActionItem(0);
    // Goes back from the last step: the condition turns from "2" to "1", then cutting if action 0
    // fails because the list is empty. The first part is redone, so the condition ends at "2" and
    // not halfway at "1".
    undo();
    ASSERT_EQ(prompts->messageTexts().size(), 1u);
    EXPECT_NE(prompts->messageTexts()[0].find("Index out of range!"), std::string::npos);
    EXPECT_EQ(conditional->getCondition()->get(), "2");
    EXPECT_EQ(conditional->getIfActionsCount(), 0u);
    EXPECT_EQ(undoSteps(), 1u);
    EXPECT_EQ(redoSteps(), 0u);
}

// ---------------------------------------------------------------- name, check, life

TEST_F(InteractionViewTest, RenamesAreStepsOfThePanelsHistoryInTheirOrder)
{
    interaction.getPropertyPortsNewItem(0)->getName()->set("p");
    open();
    NameStringView* name = view->getNameEditor();
    select("propertyPorts", 0);
    prompts->answerMessage(wxYES);
    press("propertyPorts", deleteButton);
    // Deleting and undoing leaves one step to redo, which the rename below must discard although
    // it belongs to another list.
    undo();
    ASSERT_EQ(redoSteps(), 1u);

    typeText(name->getTextCtrl(), "bounce");
    EXPECT_EQ(interaction.getName()->get(), "bounce");
    EXPECT_EQ(undoSteps(), 1u);
    EXPECT_EQ(redoSteps(), 0u); // a rename empties the whole redo history
    EXPECT_NE(dynamic_cast<InteractionView::EditNameCommand*>(history().getUndoCommand(0)), nullptr);
    // A second rename is a step of its own and is not merged with the first, so one undo gives
    // "bounce" and the next the default name.
    typeText(name->getTextCtrl(), "hit");
    undo();
    EXPECT_EQ(shown(name->getTextCtrl()->GetValue()), "bounce");
    undo();
    EXPECT_EQ(interaction.getName()->get(), "<unnamed>");
    redo();
    redo();
    EXPECT_EQ(shown(name->getTextCtrl()->GetValue()), "hit");
}

TEST_F(InteractionViewTest, CheckReportsTheFirstFaultOrNone)
{
    // The default name is itself a fault, so the interaction needs a proper one before Check can
    // pass.
    interaction.getName()->set("bounce");
    open();
    clickTool(view->getToolbar(), 4);
    ASSERT_EQ(prompts->asked.size(), 1u);
    EXPECT_EQ(prompts->asked[0].text, "No error detected!");
    EXPECT_EQ(prompts->asked[0].caption, "Message");
    EXPECT_EQ(prompts->asked[0].style, wxOK);

    interaction.getInfluencesNewItem(0)->getName()->set("push");
    interaction.getInfluencesNewItem(1)->getName()->set("push");
    clickTool(view->getToolbar(), 4);
    // The conflict is worded with both names, which are the same here because equal names are what
    // collides.
    EXPECT_EQ(prompts->asked[1].text, "Identification conflict in <influences>: 'push' and 'push'!");
    EXPECT_EQ(prompts->asked[1].style, wxOK | wxICON_ERROR);

    // The validator of a dialog that holds the panel.
    InteractionViewValidator validator(&interaction);
    EXPECT_FALSE(validator.Validate(frame));
    interaction.getInfluencesItem(1u)->getName()->set("pull");
    // wxWidgets clones a validator when it is set on a window, so the copy must look at the same
    // interaction as the original.
    std::unique_ptr<wxObject> copy(validator.Clone());
    EXPECT_TRUE(dynamic_cast<wxValidator&>(*copy).Validate(frame));
    // The Check without a fault, the Check with the conflict and the first Validate make three. A
    // Validate that passes says nothing, unlike the Check tool.
    EXPECT_EQ(prompts->asked.size(), 3u);
}

// As a list of interactions shows the panel: in an item dialog whose Ok
// checks the interaction first.
TEST_F(InteractionViewTest, InAnItemDialogOkChecksTheInteraction)
{
    expectDialog([&](wxDialog& d) {
        auto* panel = findOf<InteractionView>(&d);
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(panel->getToolbar(), nullptr);
        EXPECT_NE(dynamic_cast<InteractionViewValidator*>(panel->GetValidator()), nullptr);
        // Refused because the interaction still has its default name; the dialog stays open for
        // the script to correct it.
        pressOk(d);
        EXPECT_TRUE(d.IsModal());
        typeText(panel->getNameEditor()->getTextCtrl(), "bounce");
        pressOk(d);
    });
    ItemDialog<Interaction> dialog(frame, "Edit <interactions> item", &interaction);
    EXPECT_TRUE(dialog.run());
    EXPECT_EQ(prompts->messageTexts(), Strings{"<name>::Invalid value '<unnamed>'!"});
    EXPECT_EQ(interaction.getName()->get(), "bounce");
    // After run() the dialog still holds its steps, so the caller can keep them or take them back.
    // The refused Ok is not among them.
    EXPECT_EQ(dialog.getHistory()->getNbUndoCommands(), 1u);
    dialog.getHistory()->undoAll(&interaction);
    EXPECT_EQ(interaction.getName()->get(), "<unnamed>");
}

TEST_F(InteractionViewTest, AGivenHistoryOutlivesThePanelAndADestroyedPanelHearsNothing)
{
    UndoManager<Interaction> lent(-1);
    open(&lent);
    EXPECT_EQ(view->getUndoManager(), &lent);
    typeText(view->getNameEditor()->getTextCtrl(), "bounce");
    // Made directly in the model, so it is no step; the history gets the rename and the Delete,
    // two in all.
    interaction.getTemporaryVarsNewItem(0);
    select("temporaryVars", 0);
    prompts->answerMessage(wxYES);
    press("temporaryVars", deleteButton);
    EXPECT_EQ(lent.getNbUndoCommands(), 2u);
    delete view;
    // The panel is gone, so the fixture's pointer is cleared and cannot be used by mistake.
    view = nullptr;
    // Both changes send notifications that the deleted panel would have followed. If it were still
    // registered, they would reach freed memory.
    interaction.getName()->set("other");
    interaction.getGenericParamsNewItem(0);
    lent.undo(&interaction);
    EXPECT_EQ(interaction.getTemporaryVarsCount(), 1u);
    // The rename's undo sets the name recorded before it, "<unnamed>", whatever the name has
    // become since; "other" is simply overwritten.
    lent.undo(&interaction);
    EXPECT_EQ(interaction.getName()->get(), "<unnamed>");
}

// ---------------------------------------------------------------- files

class InteractionFilesTest : public InteractionViewTest
{
protected:
    TavikTest::ScratchFolder folder;
};

TEST_F(InteractionFilesTest, AnExportedInteractionLoadsIntoAnotherPanelAsOneStep)
{
    interaction.getGenericParamsNewItem(0)->getName()->set("g");
    interaction.getTemporaryVarsNewItem(0)->getName()->set("t");
    interaction.getCollisionLayerPortsNewItem(0)->getName()->set("body");
    interaction.getInfluencesNewItem(0)->getName()->set("push");
    interaction.getPropertyPortsNewItem(0)->getName()->set("mass");
    VarChangeInteractionAction* change =
        interaction.getInteractionActionsNewVarChangeInteractionActionItem(0);
    change->setVarReference(interaction.getTemporaryVarsItem(0u));
    change->getValue()->set("colliding(1, 2)");
    interaction.getInteractionActionsNewConditionalInteractionActionItem(1)->getCondition()->set("t > 1");
    open();
    typeText(view->getNameEditor()->getTextCtrl(), "bounce");

    std::string const path = folder.file("exported.tvi");
    prompts->answerFile(folder.file("exported")); // typed without its extension
    clickTool(view->getToolbar(), 3);
    EXPECT_EQ(prompts->asked.back().text, "Save interaction file as");
    EXPECT_EQ(prompts->asked.back().style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // The export is compared character by character with the text written from the model, so the
    // panel adds nothing of its own to the file.
    EXPECT_EQ(TavikTest::readFile(path), writeInteractionText(interaction));
    // The one step is the rename above; an export changes nothing in the interaction and is not
    // recorded.
    EXPECT_EQ(undoSteps(), 1u);
    // A single entry means that no helper file is left beside the export and that the name without
    // its extension was not used as well.
    EXPECT_EQ(TavikTest::folderEntries(folder.path).size(), 1u);
    EXPECT_EQ(interactionFileTexts().wildcard(), "Interaction files (*.tvi)|*.tvi|All files|*.*");

    Interaction other;
    other.getGenericParamsNewItem(0)->getName()->set("gone");
    auto* second = new InteractionView(frame, &other, nullptr, true);
    NameStringView* formerName = second->getNameEditor();
    // Typing "x", undoing it, typing "y" and undoing that leaves no step to undo and one to redo.
    // The load then has a redo step to discard, and the interaction is back at its default name.
    typeText(formerName->getTextCtrl(), "x");
    second->getUndoManager()->undo(&other);
    typeText(formerName->getTextCtrl(), "y");
    second->getUndoManager()->undo(&other);
    EXPECT_EQ(second->getUndoManager()->getNbRedoCommands(), 1u);
    // Kept as text, so that the state after the undo can be compared as a whole.
    std::string const former = writeInteractionText(other);
    prompts->answerFile(path);
    clickTool(second->getToolbar(), 2);
    EXPECT_EQ(prompts->asked.back().text, "Load interaction file");
    EXPECT_EQ(prompts->asked.back().style, wxFD_OPEN);
    EXPECT_EQ(writeInteractionText(other), writeInteractionText(interaction));
    EXPECT_EQ(second->getUndoManager()->getNbUndoCommands(), 1u); // the load, one step
    EXPECT_EQ(second->getUndoManager()->getNbRedoCommands(), 0u);

    // Rows equal, each list's last row selected, and the name editor new.
    std::vector<std::pair<ListSectionBase*, ListSectionBase*>> const pairs = {
        {view->getGenericParamsSection(), second->getGenericParamsSection()},
        {view->getTemporaryVarsSection(), second->getTemporaryVarsSection()},
        {view->getCollisionLayerPortsSection(), second->getCollisionLayerPortsSection()},
        {view->getInfluencesSection(), second->getInfluencesSection()},
        {view->getPropertyPortsSection(), second->getPropertyPortsSection()},
        {view->getInteractionActionsSection(), second->getInteractionActionsSection()}};
    for (auto const& pair : pairs) {
        EXPECT_EQ(pair.first->getList()->GetStrings(), pair.second->getList()->GetStrings())
            << pair.first->getMember();
        // For a list of n rows the last index is n - 1: 0 for the lists with one item, 1 for the
        // two actions.
        EXPECT_EQ(pair.second->getList()->GetSelection(),
                  static_cast<int>(pair.second->getList()->GetCount()) - 1)
            << pair.first->getMember();
    }
    // Shows that the loaded action refers to the loaded variable: a lost reference would read
    // <None>.
    EXPECT_EQ(shown(second->getInteractionActionsSection()->getList()->GetString(0)), "t = colliding(1, 2)");
    EXPECT_NE(second->getNameEditor(), nullptr);
    EXPECT_NE(second->getNameEditor(), formerName);
    // The old editor must be gone from the window tree too. Its pointer is only compared from here
    // on, never followed, since the load may have destroyed the window.
    EXPECT_EQ(findWindow(second, [&](wxWindow* w) { return w == formerName; }), nullptr);
    EXPECT_EQ(shown(second->getNameEditor()->getTextCtrl()->GetValue()), "bounce");

    // Undo gives back the whole former interaction, Redo loads again; the
    // new name editor records.
    clickTool(second->getToolbar(), 0);
    EXPECT_EQ(writeInteractionText(other), former);
    EXPECT_EQ(listRows(second->getGenericParamsSection()->getList()), Strings{"gone (default: 0)"});
    clickTool(second->getToolbar(), 1);
    EXPECT_EQ(writeInteractionText(other), writeInteractionText(interaction));
    EXPECT_EQ(other.getName()->get(), "bounce");
    // The new name editor has to be joined to the same history: the load is its first step and
    // this rename the second.
    typeText(second->getNameEditor()->getTextCtrl(), "bounce2");
    EXPECT_EQ(second->getUndoManager()->getNbUndoCommands(), 2u);
    clickTool(second->getToolbar(), 0);
    EXPECT_EQ(other.getName()->get(), "bounce");
    // The panel shows a local interaction that ends with this test, while its parent frame belongs
    // to the fixture, so the panel has to go first.
    delete second;
    EXPECT_TRUE(prompts->messageTexts().empty());
}

// Conditional actions nested to the limit load, show and check; one level
// more is refused with the reason and changes nothing.
TEST_F(InteractionFilesTest, ActionsNestedToTheLimitLoadOneLevelMoreIsRefused)
{
    for (unsigned int depth : {maxActionNesting, maxActionNesting + 1}) {
        Interaction deep;
        // A proper name is needed for the Check below to report no error.
        deep.getName()->set("deep");
        TavikTest::nestConditionalInteractionActions(deep, depth);
        // The extra argument lets the writer produce the file that is one level too deep, so that
        // the refusal comes from the loader.
        TavikTest::writeFile(folder.file("deep" + std::to_string(depth) + ".tvi"),
                             writeInteractionText(deep, TavikTest::pastEveryLimit));
    }
    open();
    prompts->answerFile(folder.file("deep" + std::to_string(maxActionNesting) + ".tvi"));
    clickTool(view->getToolbar(), 2);
    EXPECT_TRUE(prompts->messageTexts().empty());
    // The list shows the outermost action alone; the levels below it are opened through its
    // dialog.
    EXPECT_EQ(rows("interactionActions"), Strings{"if(1) ..."});
    clickTool(view->getToolbar(), 4);
    EXPECT_EQ(prompts->messageTexts(), Strings{"No error detected!"});
    // Taken after the successful load, so the refused file has to leave the deep interaction in
    // place and not the empty one from before.
    std::string const before = writeInteractionText(interaction);

    prompts->answerFile(folder.file("deep" + std::to_string(maxActionNesting + 1) + ".tvi"));
    clickTool(view->getToolbar(), 2);
    EXPECT_EQ(prompts->messageTexts().back(),
              "Failed to load the file!\nDetail: " + actionsNestedTooDeeply());
    EXPECT_EQ(writeInteractionText(interaction), before);
    EXPECT_EQ(rows("interactionActions"), Strings{"if(1) ..."});
}

TEST_F(InteractionFilesTest, FailedLoadsAndExportsSayWhyAndChangeNothing)
{
    interaction.getPropertyPortsNewItem(0)->getName()->set("p");
    interaction.getInteractionActionsNewConditionalInteractionActionItem(0);
    open();
    typeText(view->getNameEditor()->getTextCtrl(), "kept");
    // Serves twice: as the state each failed load must leave untouched, and as the valid text that
    // is cut short below.
    std::string const before = writeInteractionText(interaction);

    prompts->answerFile(""); // cancelled: nothing at all
    clickTool(view->getToolbar(), 2);
    prompts->answerFile("");
    clickTool(view->getToolbar(), 3);
    EXPECT_TRUE(prompts->messageTexts().empty());

    // A missing file and a folder fail at reading, before there is any text to parse, so their
    // message carries no detail.
    prompts->answerFile(folder.file("missing.tvi"));
    clickTool(view->getToolbar(), 2);
    prompts->answerFile(folder.path); // a folder is no file either
    clickTool(view->getToolbar(), 2);
    TavikTest::writeFile(folder.file("empty.tvi"), "");
    TavikTest::writeFile(folder.file("garbage.tvi"), "this is not an archive");
    // Keeps the first two thirds of a valid file, so parsing starts well and fails only on the
    // way, when a careless load might already have changed something.
    TavikTest::writeFile(folder.file("cut.tvi"), before.substr(0, before.size() * 2 / 3));
    for (char const* name : {"empty.tvi", "garbage.tvi", "cut.tvi"}) {
        prompts->answerFile(folder.file(name));
        clickTool(view->getToolbar(), 2);
    }
    // An object file in place of an interaction file; it has to be refused as a failed load, not
    // taken in part.
    prompts->answerFile(wxString(TAVIK_SOURCE_DIR) + "/tests/model/fixtures/small-object.tvo");
    clickTool(view->getToolbar(), 2);

    Strings const messages = prompts->messageTexts();
    // The missing file, the folder, the empty, garbage and cut files and the object file make six.
    // The two cancelled prompts added none.
    ASSERT_EQ(messages.size(), 6u);
    EXPECT_EQ(messages[0], "Failed to read the file!");
    EXPECT_EQ(messages[1], "Failed to read the file!");
    std::string const loadFailure = "Failed to load the file!\nDetail: ";
    for (std::size_t i = 2; i < messages.size(); ++i) {
        // rfind with position 0 can match only at the start, so this tests for the prefix. The
        // size check after it demands that a reason follows "Detail: ".
        EXPECT_EQ(messages[i].rfind(loadFailure, 0), 0u) << messages[i];
        EXPECT_GT(messages[i].size(), loadFailure.size()) << messages[i];
    }
    EXPECT_EQ(prompts->asked.back().style, wxOK | wxICON_ERROR);
    EXPECT_EQ(writeInteractionText(interaction), before);
    // Only the rename to "kept" is there, so no failed load left a step behind.
    EXPECT_EQ(undoSteps(), 1u);
    EXPECT_EQ(rows("propertyPorts"), Strings{"p"});
    EXPECT_EQ(rows("interactionActions"), Strings{"if(0) ..."});
    EXPECT_EQ(shown(view->getNameEditor()->getTextCtrl()->GetValue()), "kept");

    expectFailedExportsKeepFiles(folder, ".tvi");
}

// A file past the size of any scene is refused before it is read, with its
// size and the limit.
TEST_F(InteractionFilesTest, LoadRefusesAFileLargerThanAnySceneAtOnce)
{
    open();
    // The state is passed as a function and not as a text, so each call writes the interaction as
    // it is at that moment.
    expectLargeLoadsRefused(folder.file("large.tvi"), [this] { return writeInteractionText(interaction); });
}

// A FIFO would block the read, a device never end it: refused at once.
TEST_F(InteractionFilesTest, LoadRefusesAFifoOrADeviceAtOnce)
{
    open();
    std::string const before = writeInteractionText(interaction);
    // Nothing ever opens the other end of this pipe, so a load that opened it in the usual
    // blocking way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(folder.file("fifo.tvi").c_str(), 0644), 0);
    for (std::string const& path : {folder.file("fifo.tvi"), std::string("/dev/zero")}) {
        prompts->answerFile(path);
        clickTool(view->getToolbar(), 2);
    }
    // Two equal messages, one for each path, the same as for a missing file.
    EXPECT_EQ(prompts->messageTexts(), Strings(2, "Failed to read the file!"));
    EXPECT_EQ(writeInteractionText(interaction), before);
    EXPECT_EQ(undoSteps(), 0u);
}

} // namespace
