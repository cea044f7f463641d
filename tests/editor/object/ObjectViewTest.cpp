// The object panel in a window: its controls and their ids, its rows that
// follow the object's lists, the item, value and action dialogs as single
// steps of its history, the icon choices, and object files.

#include "editor/object/ObjectView.h"
#include "editor/actions/VarChangeActionView.h"
#include "editor/items/GenericParamView.h"
#include "editor/items/NameStringView.h"
#include "editor/items/VarExprView.h"
#include "editor/media/AnimationView.h"
#include "editor/object/ObjectFile.h"
#include "model/actions/ConditionalAction.h"
#include "model/actions/DestroyAction.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/archive/ActionNesting.h"
#include "model/core/NameString.h"
#include "model/core/VarExpr.h"
#include "model/interaction/GenericParam.h"
#include "model/interaction/InfluencePort.h"
#include "model/media/Animation.h"
#include "model/media/CollisionLayer.h"
#include "model/media/Image.h"
#include "model/media/Sound.h"
#include "model/object/LocalVar.h"
#include "model/object/Property.h"
#include "model/scene/SceneFile.h"
#include "tests/editor/support/EditorTest.h"
#include "tests/editor/support/ListPanelTest.h"
#include "tests/foundation/FullFileSystem.h"
#include "tests/model/DeepActions.h"

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace EditorTest;
using namespace Tavik;

namespace {

// Every list of the panel.
Strings const listMembers = {
    "genericParams",         "localVars",  "influencePorts",       "collisionLayers", "properties",
    "beforeEachStepActions", "animations", "afterEachStepActions", "images",          "sounds"};

// Runs the shared list checks on an object panel. The base class is given the member names of the
// ten lists and reaches each list through section(), so a new list of the panel needs its name in
// listMembers and an answer from getSection().
class ObjectViewTest : public ListPanelTest<Object, ObjectView>
{
protected:
    ObjectViewTest() : ListPanelTest(listMembers) {}

    ListSectionBase* section(std::string const& member) const override { return view->getSection(member); }

    // Another name for the base's model, the object that the panel shows. Changes made through it
    // bypass the panel's history, which the step counts below rely on.
    Object& object = model;
};

// ---------------------------------------------------------------- the panel

TEST_F(ObjectViewTest, ToolsChoicesTabsAndButtonsStandAsTheyShould)
{
    open();
    wxToolBar* tools = view->getToolbar();
    ASSERT_NE(tools, nullptr);
    // The tools' ids are 0 to 4 in the order of the help texts below, and the other tests click
    // them by these numbers: 2 loads, 3 exports, 4 checks.
    ASSERT_EQ(tools->GetToolsCount(), 5u);
    Strings helps;
    for (int id = 0; id < 5; ++id)
        helps.push_back(shown(tools->GetToolShortHelp(id)));
    EXPECT_EQ(helps, (Strings{"Undo", "Redo", "Load", "Export", "Check"}));

    ReferenceChoiceBase* image = view->getIconImageChoice();
    ReferenceChoiceBase* sound = view->getIconSoundChoice();
    // The two icon choices take the ids that follow the five tools.
    EXPECT_EQ(image->getChoice()->GetId(), 5);
    EXPECT_EQ(sound->getChoice()->GetId(), 6);
    EXPECT_EQ(shown(findOf<wxStaticText>(image)->GetLabel()), "image");
    EXPECT_EQ(shown(findOf<wxStaticText>(sound)->GetLabel()), "sound");
    // Entry 0 is the blank one and stands for no icon, so image i of the list is entry i + 1. A
    // new object has no images and shows the blank entry alone.
    EXPECT_EQ(choiceEntries(image->getChoice()), Strings{""});
    EXPECT_EQ(image->getChoice()->GetSelection(), 0);

    wxAuiNotebook* notebook = view->getNotebook();
    Strings tabs;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
        tabs.push_back(shown(notebook->GetPageText(i)));
    EXPECT_EQ(tabs, (Strings{"GenericParams", "Vars", "Properties", "DisplayVars", "InfluencePorts",
                             "CollisionLayers", "Images", "Sounds"}));
    // The pages are the sections themselves, not windows around them. Page 3, "DisplayVars", is
    // the exception: it holds the value rows, whose parent is checked below.
    EXPECT_EQ(notebook->GetPage(0), view->getSection("genericParams"));
    EXPECT_EQ(notebook->GetPage(2), view->getSection("properties"));
    EXPECT_EQ(notebook->GetPage(4), view->getSection("influencePorts"));
    // The animations have no tab: their section stands directly on the panel.
    EXPECT_EQ(view->getSection("animations")->GetParent(), view);

    expectSectionsTitledWithTheirButtons();

    Strings const values = {"displayX",        "displayY",       "displayXScale", "displayYScale",
                            "displayRotation", "displayOpacity", "soundVolume"};
    for (int i = 0; i < 7; ++i) {
        ExpressionRowBase* row = view->getValueRow(values[i]);
        ASSERT_NE(row, nullptr);
        // The ids run on from 37 in the order of values: displayX has 37, displayYScale 40,
        // soundVolume 43. The dialog tests find the buttons by these ids.
        EXPECT_EQ(row->getEditButton()->GetId(), 37 + i);
        EXPECT_EQ(shown(row->getEditButton()->GetLabel()), "Edit");
        EXPECT_EQ(shown(findOf<wxStaticText>(row)->GetLabel()), values[i]);
        EXPECT_EQ(row->GetParent(), notebook->GetPage(3));
    }

    // The icon choices and the value rows' Edit buttons keep their ids.
    expectOneWindowPerId({5, 6, 37, 38, 39, 40, 41, 42, 43});
}

TEST_F(ObjectViewTest, ANullObjectGivesAnEmptyPanelAndNoToolbarMeansNoTools)
{
    // The toolbar is asked for here, yet without an object the panel builds neither tools nor any
    // other child.
    auto* empty = new ObjectView(frame, nullptr, nullptr, true);
    EXPECT_EQ(empty->getModel(), nullptr);
    EXPECT_EQ(empty->GetChildren().GetCount(), 0u);
    EXPECT_EQ(empty->getToolbar(), nullptr);
    object.getName()->set("ignored"); // reaches nothing of the empty panel
    delete empty;

    // No history is lent and no toolbar is wanted. The search through the window tree then also
    // finds a toolbar that the getter would not report.
    open(nullptr, false);
    EXPECT_EQ(view->getToolbar(), nullptr);
    EXPECT_EQ(findOf<wxToolBar>(view), nullptr);
}

// Down on row 0 of every list moves only that list: each button reaches its own handler.
TEST_F(ObjectViewTest, EachSectionsButtonsReachTheirOwnList)
{
    // Each list gets the two items "a" and "b", so that a Down on row 0 has a visible effect.
    // Conditional actions are told apart by their condition, which takes the label in place of a
    // name.
    for (int i = 0; i < 2; ++i) {
        std::string const label(1, static_cast<char>('a' + i));
        object.getGenericParamsNewItem(i)->getName()->set(label);
        object.getLocalVarsNewItem(i)->getName()->set(label);
        object.getInfluencePortsNewItem(i)->getName()->set(label);
        object.getCollisionLayersNewItem(i)->getName()->set(label);
        object.getPropertiesNewItem(i)->getName()->set(label);
        object.getBeforeEachStepActionsNewConditionalActionItem(i)->getCondition()->set(label);
        object.getAnimationsNewItem(i)->getName()->set(label);
        object.getAfterEachStepActionsNewConditionalActionItem(i)->getCondition()->set(label);
        object.getImagesNewItem(i)->getName()->set(label);
        object.getSoundsNewItem(i)->getName()->set(label);
    }
    open();
    expectDownMovesOnlyItsOwnList();

    // "Clone" and "Delete" of the sounds act on the sounds alone, each one
    // step of the panel's history.
    select("sounds", 0);
    // The Down before has turned the sounds into "b", "a", so row 0 is "b" and its copy, placed
    // right after it, is "b_2".
    press("sounds", cloneButton);
    EXPECT_EQ(object.getSoundsCount(), 3u);
    EXPECT_EQ(object.getSoundsItem(1u)->getName()->get(), "b_2");
    EXPECT_EQ(object.getImagesCount(), 2u);
    // The answer is given before the press, because the question is asked and answered within it.
    // A "no" must leave the three sounds alone.
    prompts->answerMessage(wxNO);
    press("sounds", deleteButton);
    EXPECT_EQ(prompts->asked.back().text, "Really delete?");
    EXPECT_EQ(object.getSoundsCount(), 3u);
    prompts->answerMessage(wxYES);
    press("sounds", deleteButton);
    EXPECT_EQ(object.getSoundsCount(), 2u);
    // Ten Downs, one for each list, then the Clone and the confirmed Delete: 12 steps. The refused
    // Delete adds none.
    EXPECT_EQ(undoSteps(), listMembers.size() + 2);
    undo();
    EXPECT_EQ(object.getSoundsCount(), 3u);
}

// ---------------------------------------------------------------- the rows

// How one list is changed from the model's side, and the text each row shows.
using ListCase = ListCaseOf<Object>;

std::string lower(std::string text)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Puts a label into whatever part of an item its row shows. This template serves items whose row
// is their name; the overloads below win over it for types whose row shows more or has no name.
template <class Item> void named(Item* item, std::string const& label) { item->getName()->set(label); }
void named(GenericParam* item, std::string const& label)
{
    item->getName()->set(label);
    // Two lines on purpose: the rows of a list keep the line break, as the expected text for the
    // generic parameters shows, while the display value rows turn it into a space.
    item->getDefaultValue()->set(lower(label) + "\n+1");
}
void named(LocalVar* item, std::string const& label)
{
    item->getName()->set(label);
    item->getStartValue()->set(lower(label));
}
void named(Property* item, std::string const& label)
{
    item->getName()->set(label);
    item->getValue()->set(lower(label));
}
void named(ConditionalAction* action, std::string const& label) { action->getCondition()->set(label); }
// The list's getter gives the base class, so the label is passed on after a cast. The action must
// be a conditional one: for another kind the cast gives null, which the overload above would
// dereference.
void named(Action* action, std::string const& label)
{
    named(dynamic_cast<ConditionalAction*>(action), label);
}

// Builds the functions to add, rename, remove and move an item by pasting the stem into the
// accessors' names: GenericParams gives getGenericParamsNewItem, removeGenericParamsItem and so
// on. The format turns a label into the expected row. It is a macro argument, so a comma in it
// outside parentheses would split it in two; braces do not protect it.
#define NAMED_LIST(member, Stem, format)                                                                     \
    ListCase                                                                                                 \
    {                                                                                                        \
        member, [](Object& o, unsigned int i, std::string const& l) { named(o.get##Stem##NewItem(i), l); },  \
            [](Object& o, unsigned int i, std::string const& l) { named(o.get##Stem##Item(i), l); },         \
            [](Object& o, unsigned int i) { o.remove##Stem##Item(i); },                                      \
            [](Object& o, unsigned int a, unsigned int b) { o.move##Stem##Item(a, b); }, format              \
    }
// Differs from NAMED_LIST in how an item is added, since an action list needs the kind in the
// accessor's name. For the label "A" the expected row is "if(A) ...".
#define ACTION_LIST(member, Stem)                                                                            \
    ListCase                                                                                                 \
    {                                                                                                        \
        member,                                                                                              \
            [](Object& o, unsigned int i, std::string const& l) {                                            \
                named(o.get##Stem##NewConditionalActionItem(i), l);                                          \
            },                                                                                               \
            [](Object& o, unsigned int i, std::string const& l) { named(o.get##Stem##Item(i), l); },         \
            [](Object& o, unsigned int i) { o.remove##Stem##Item(i); },                                      \
            [](Object& o, unsigned int a, unsigned int b) { o.move##Stem##Item(a, b); },                     \
            [](std::string const& l) { return "if(" + l + ") ..."; }                                         \
    }

std::string itself(std::string const& label) { return label; }

TEST_F(ObjectViewTest, RowsShowTheItemsInModelOrderThroughEveryChange)
{
    std::vector<ListCase> const cases = {
        NAMED_LIST("genericParams", GenericParams,
                   [](std::string const& l) { return l + " (default: " + lower(l) + "\n+1)"; }),
        NAMED_LIST("localVars", LocalVars,
                   [](std::string const& l) { return l + " (start: " + lower(l) + ")"; }),
        NAMED_LIST("influencePorts", InfluencePorts, itself),
        NAMED_LIST("collisionLayers", CollisionLayers, itself),
        NAMED_LIST("properties", Properties, [](std::string const& l) { return l + " = " + lower(l); }),
        ACTION_LIST("beforeEachStepActions", BeforeEachStepActions),
        NAMED_LIST("animations", Animations, itself),
        ACTION_LIST("afterEachStepActions", AfterEachStepActions),
        NAMED_LIST("images", Images, itself),
        NAMED_LIST("sounds", Sounds, itself),
    };
    // An item that is there before the panel opens must be shown from the start. It is removed
    // again so that each case below starts on an empty list.
    object.getGenericParamsNewItem(0)->getName()->set("Before");
    open();
    ASSERT_EQ(rows("genericParams"), Strings{"Before (default: 0)"});
    object.removeGenericParamsItem(0);

    for (ListCase const& c : cases) {
        // Binds the list at hand, so that each step below states its labels, the row selected
        // after it and a text that names the step when the check fails.
        auto expect = [&](Strings const& labels, int selected, std::string const& step) {
            expectRows(c, labels, selected, step);
        };
        c.add(object, 0, "A");
        c.add(object, 1, "B");
        c.add(object, 2, "C");
        // An added item becomes the selected row, so after the third insertion row 2 is selected.
        expect({"A", "B", "C"}, 2, "three insertions");
        c.add(object, 1, "D");
        // Inserting at 1 pushes "B" and "C" down and selects the new row.
        expect({"A", "D", "B", "C"}, 1, "an insertion in the middle");
        c.remove(object, 1);
        // The removed row was the selected one, and no neighbour takes the selection over.
        expect({"A", "B", "C"}, wxNOT_FOUND, "a removal");
        c.move(object, 2, 0);
        // The last item goes to the front and the others move down by one; the selection goes with
        // the moved item.
        expect({"C", "A", "B"}, 0, "a move from 2 to 0");
        c.move(object, 0, 2);
        // The target is the index that the item has after the move: "C" leaves row 0 and ends at
        // row 2, which restores the former order.
        expect({"A", "B", "C"}, 2, "a move from 0 to 2");
        c.change(object, 1, "Z");
        // A change of row 1 redraws that row and leaves the selection where the move has put it.
        expect({"A", "Z", "C"}, 2, "a change");
        // Removed from the last to the first, so that the indexes still to come stay valid.
        for (int i = 2; i >= 0; --i)
            c.remove(object, static_cast<unsigned int>(i));
        expect({}, wxNOT_FOUND, "removing all");
    }

    // The kinds of action each show their own text.
    LocalVar* speed = object.getLocalVarsNewItem(0);
    speed->getName()->set("speed");
    Animation* walk = object.getAnimationsNewItem(0);
    walk->getName()->set("walk");
    object.getBeforeEachStepActionsNewDestroyActionItem(0);
    VarChangeAction* change = object.getBeforeEachStepActionsNewVarChangeActionItem(1);
    NextAnimationChangeAction* next = object.getBeforeEachStepActionsNewNextAnimationChangeActionItem(2);
    // Fresh actions have no target yet and show "<None>"; a fresh variable change has the value 0.
    EXPECT_EQ(rows("beforeEachStepActions"), (Strings{"Destroy();", "<None> = 0", "startAnimation(<None>)"}));
    // Setting a target or a value on the action is enough for its row to change; the list itself
    // is not touched.
    change->setVarReference(speed);
    change->getValue()->set("2");
    next->setAnimationReference(walk);
    EXPECT_EQ(rows("beforeEachStepActions"), (Strings{"Destroy();", "speed = 2", "startAnimation(walk)"}));
    // The rows follow a renamed or removed target too.
    walk->getName()->set("run");
    speed->getName()->set("pace");
    EXPECT_EQ(rows("beforeEachStepActions"), (Strings{"Destroy();", "pace = 2", "startAnimation(run)"}));
    // Removing the variable and the animation clears the targets in the rows, while the value 2 of
    // the variable change stays.
    object.removeLocalVarsItem(0);
    object.removeAnimationsItem(0);
    EXPECT_EQ(rows("beforeEachStepActions"), (Strings{"Destroy();", "<None> = 2", "startAnimation(<None>)"}));
}

TEST_F(ObjectViewTest, TheDisplayValuesShowTheirExpressionsOnOneLine)
{
    // One value is set before the panel opens and another after, so both the first display and the
    // later updates are covered.
    object.getDisplayY()->set("a\nb\nc");
    open();
    ExpressionRowBase* y = view->getValueRow("displayY");
    // Each line break becomes one space, in the label and in its tooltip alike.
    EXPECT_EQ(shown(y->getValueField()->GetLabel()), "a b c");
    EXPECT_EQ(shown(y->getValueField()->GetToolTipText()), "a b c");
    object.getDisplayOpacity()->set("x && y");
    // In a wx label a single & marks a shortcut key and && stands for one &. GetLabelText gives
    // the text without the marks, so this compares what the user sees: both characters must
    // survive.
    EXPECT_EQ(shown(view->getValueRow("displayOpacity")->getValueField()->GetLabelText()), "x && y");
    EXPECT_EQ(shown(view->getValueRow("displayX")->getValueField()->GetLabel()), object.getDisplayX()->get());
}

// ---------------------------------------------------------------- item dialogs

GenericParamView* paramViewIn(wxDialog& dialog) { return findOf<GenericParamView>(&dialog); }

void typeName(wxDialog& dialog, std::string const& text)
{
    // Replaces the name in the dialog's own editor, so the change goes through the dialog's
    // handling and not straight into the model.
    typeText(paramViewIn(dialog)->getNameEditor()->getTextCtrl(), text);
}

TEST_F(ObjectViewTest, NewAndEditDialogsAreOneStepOrNone)
{
    object.getGenericParamsNewItem(0)->getName()->set("a");
    object.getGenericParamsNewItem(1)->getName()->set("b");
    open();
    // The selected row decides where New inserts: the new item goes right after it, here at index
    // 1.
    select("genericParams", 0);

    // New, then Cancel: nothing, though the row was shown meanwhile.
    expectDialog([&](wxDialog& d) {
        // The script is registered first and runs while the press below has the dialog open. The
        // new item is in the model by then, so its row stands between "a" and "b" under its
        // default name.
        EXPECT_EQ(rows("genericParams"),
                  (Strings{"a (default: 0)", "<unnamed> (default: 0)", "b (default: 0)"}));
        typeName(d, "speed");
        pressCancel(d);
    });
    // Returns after the dialog has closed, so the checks that follow see the final state.
    press("genericParams", newButton);
    EXPECT_EQ(dialogTitles().back(), "New <GenericParam> item");
    EXPECT_EQ(rows("genericParams"), (Strings{"a (default: 0)", "b (default: 0)"}));
    // Neither the insertion nor the typing within the dialog has left a trace in the panel's
    // history.
    EXPECT_EQ(undoSteps(), 0u);

    // New, then Ok: refused while the name is the default one, then one step.
    expectDialog([&](wxDialog& d) {
        // The name is still "<unnamed>", which the validator refuses: the message comes up and the
        // dialog stays open, as IsModal shows.
        pressOk(d);
        EXPECT_TRUE(d.IsModal());
        typeName(d, "speed");
        typeText(paramViewIn(d)->getValueEditor()->getTextCtrl(), "3");
        pressOk(d);
    });
    // With row 1 selected the new item goes to index 2, the end of the list.
    select("genericParams", 1);
    press("genericParams", newButton);
    EXPECT_EQ(prompts->messageTexts(), Strings{"<name>::Invalid value '<unnamed>'!"});
    EXPECT_EQ(rows("genericParams"), (Strings{"a (default: 0)", "b (default: 0)", "speed (default: 3)"}));
    // The insertion, the name and the value are one step together, so a single Undo takes the
    // whole item away.
    EXPECT_EQ(undoSteps(), 1u);
    undo();
    EXPECT_EQ(object.getGenericParamsCount(), 2u);
    redo();
    EXPECT_EQ(rows("genericParams").back(), "speed (default: 3)");

    // Edit, then Ok without a change: no step, and the redo history stays.
    undo();
    select("genericParams", 0);
    // Ok without a change must record nothing: a recorded step would drop the New that has just
    // been undone and still waits for Redo.
    expectDialog([&](wxDialog& d) { pressOk(d); });
    press("genericParams", editButton);
    EXPECT_EQ(dialogTitles().back(), "Edit <genericParams> item");
    EXPECT_EQ(undoSteps(), 0u);
    EXPECT_EQ(redoSteps(), 1u);

    // Edit, changes, Cancel: the item as before, no step.
    expectDialog([&](wxDialog& d) {
        // Two edits in a row, so that Cancel has more than the last one to take back.
        typeName(d, "x");
        typeName(d, "y");
        pressCancel(d);
    });
    press("genericParams", editButton);
    EXPECT_EQ(object.getGenericParamsItem(0u)->getName()->get(), "a");
    EXPECT_EQ(redoSteps(), 1u);

    // Edit, changes, Ok: one step both ways.
    expectDialog([&](wxDialog& d) {
        typeName(d, "x");
        typeName(d, "y");
        typeText(paramViewIn(d)->getValueEditor()->getTextCtrl(), "7");
        pressOk(d);
    });
    press("genericParams", editButton);
    // The undone New is gone from the history for good, because a new step clears the redo side.
    // The one step left is the edit, with both names and the value in it.
    EXPECT_EQ(undoSteps(), 1u);
    EXPECT_EQ(redoSteps(), 0u);
    EXPECT_EQ(rows("genericParams")[0], "y (default: 7)");
    // Undo skips the intermediate name "x" and goes straight back to the item as it was before the
    // dialog.
    undo();
    EXPECT_EQ(rows("genericParams")[0], "a (default: 0)");
    redo();
    EXPECT_EQ(rows("genericParams")[0], "y (default: 7)");
}

TEST_F(ObjectViewTest, DeleteAsksUpAndDownStopAtTheEndsAndCloneNamesTheCopy)
{
    // "speed" and "speed_2" are both taken, so a copy of "speed" has to move on to "speed_3".
    object.getGenericParamsNewItem(0)->getName()->set("a");
    object.getGenericParamsNewItem(1)->getName()->set("speed");
    object.getGenericParamsNewItem(2)->getName()->set("speed_2");
    open();
    // Kept to show below that Undo puts the very same item back, not a copy of it.
    GenericParam* speed = object.getGenericParamsItem(1u);

    // Nothing selected: only New would act.
    list("genericParams")->SetSelection(wxNOT_FOUND);
    // No dialog script and no answer is waiting here, and none of the five buttons may need one
    // without a selected row.
    for (char const* button : {editButton, deleteButton, upButton, downButton, cloneButton})
        press("genericParams", button);
    // Up on the first row and Down on the last have nowhere to go. They must not leave empty steps
    // in the history, which the count below covers together with the presses without a selection.
    select("genericParams", 0);
    press("genericParams", upButton);
    select("genericParams", 2);
    press("genericParams", downButton);
    EXPECT_EQ(undoSteps(), 0u);

    select("genericParams", 1);
    // Refusing leaves the item and the history as they were.
    prompts->answerMessage(wxNO);
    press("genericParams", deleteButton);
    EXPECT_EQ(prompts->asked.back().caption, "Message");
    EXPECT_EQ(prompts->asked.back().style, wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(object.getGenericParamsCount(), 3u);
    EXPECT_EQ(undoSteps(), 0u);

    prompts->answerMessage(wxYES);
    press("genericParams", deleteButton);
    EXPECT_EQ(rows("genericParams"), (Strings{"a (default: 0)", "speed_2 (default: 0)"}));
    // After a Delete no row is selected, so a second press by mistake would do nothing.
    EXPECT_EQ(selection("genericParams"), wxNOT_FOUND);
    undo();
    // The same object is back at its old index. Whatever refers to it by address stays right.
    EXPECT_EQ(object.getGenericParamsItem(1u), speed);
    EXPECT_EQ(selection("genericParams"), 1);

    // Undo has selected the restored row again, so Clone acts on "speed" without a new choice. The
    // copy goes right after it and becomes the selected row.
    press("genericParams", cloneButton);
    EXPECT_EQ(rows("genericParams"), (Strings{"a (default: 0)", "speed (default: 0)", "speed_3 (default: 0)",
                                              "speed_2 (default: 0)"}));
    EXPECT_EQ(selection("genericParams"), 2);
    // The undone Delete was dropped from the history by the Clone, which leaves one step.
    EXPECT_EQ(undoSteps(), 1u);
    undo();
    EXPECT_EQ(object.getGenericParamsCount(), 3u);

    select("genericParams", 2);
    // The selection moves with the item, so the second Up takes the same item on from row 1 to row
    // 0. Each press is a step of its own.
    press("genericParams", upButton);
    press("genericParams", upButton);
    EXPECT_EQ(rows("genericParams")[0], "speed_2 (default: 0)");
    EXPECT_EQ(selection("genericParams"), 0);
    EXPECT_EQ(undoSteps(), 2u);
}

TEST_F(ObjectViewTest, ANewFirstImageIsTheIconUntilItsDialogIsCancelled)
{
    open();
    expectDialog([&](wxDialog& d) {
        // The new image is in the list while its dialog is open, and as the first image it has
        // become the icon: entry 1, after the blank one.
        EXPECT_NE(object.getIconImageReference(), nullptr);
        EXPECT_EQ(view->getIconImageChoice()->getChoice()->GetSelection(), 1);
        pressCancel(d);
    });
    press("images", newButton);
    EXPECT_EQ(dialogTitles().back(), "New <Image> item");
    // Cancel takes back the image and the icon reference that came with it; a reference left
    // behind would point to an image outside the list.
    EXPECT_EQ(object.getImagesCount(), 0u);
    EXPECT_EQ(object.getIconImageReference(), nullptr);
    EXPECT_EQ(choiceEntries(view->getIconImageChoice()->getChoice()), Strings{""});

    // The same round for a sound, which has its own icon reference.
    expectDialog([&](wxDialog& d) { pressCancel(d); });
    press("sounds", newButton);
    EXPECT_EQ(dialogTitles().back(), "New <Sound> item");
    EXPECT_EQ(object.getIconSoundReference(), nullptr);
    EXPECT_EQ(undoSteps(), 0u);
}

// ---------------------------------------------------------------- step actions

TEST_F(ObjectViewTest, StepActionsAreMadeOfAChosenKindAndEditedInOneStep)
{
    object.getLocalVarsNewItem(0)->getName()->set("speed");
    // Three actions of one kind that looks the same in each row, so the place of the new action
    // stands out.
    for (unsigned int i = 0; i < 3; ++i)
        object.getBeforeEachStepActionsNewDestroyActionItem(i);
    open();
    std::string const before = "beforeEachStepActions";
    // Row 1 is selected, so a new action goes to index 2, between the second and the third.
    select(before, 1);

    prompts->answerChoice(-1); // the kind prompt cancelled: nothing
    press(before, newButton);
    // The checks below index into the recorded prompts, so the count has to hold first.
    ASSERT_EQ(prompts->asked.size(), 1u);
    EXPECT_EQ(prompts->asked[0].text, "Action type:");
    EXPECT_EQ(prompts->asked[0].caption, "Message");
    // The prompt's answers are indexes into this list: 0 makes a variable change and 3 a destroy
    // action.
    EXPECT_EQ(prompts->asked[0].choices, (Strings{"VarChangeAction", "NextAnimationChangeAction",
                                                  "ConditionalAction", "DestroyAction"}));
    EXPECT_EQ(object.getBeforeEachStepActionsCount(), 3u);

    // A variable change after the second action: refused without its variable, then one step.
    prompts->answerChoice(0);
    expectDialog([&](wxDialog& d) {
        auto* panel = findOf<VarChangeActionView>(&d);
        ASSERT_NE(panel, nullptr);
        // The action has no variable yet, so Ok is refused and the dialog stays open for the
        // script to go on.
        pressOk(d);
        EXPECT_TRUE(d.IsModal());
        // Entry 1 of the choice is the object's single variable, "speed".
        selectChoice(panel->getVarChoice(), 1);
        typeText(panel->getValueEditor()->getTextCtrl(), "speed + 1");
        pressOk(d);
    });
    press(before, newButton);
    EXPECT_EQ(dialogTitles().back(), "New <VarChangeAction> item");
    Strings const made = {"Destroy();", "Destroy();", "speed = speed + 1", "Destroy();"};
    EXPECT_EQ(rows(before), made);
    // The new row is selected, not the one that was selected before New.
    EXPECT_EQ(selection(before), 2);
    // Choosing the kind, the variable and the value count as one step with the insertion.
    EXPECT_EQ(undoSteps(), 1u);
    undo();
    EXPECT_EQ(rows(before).size(), 3u);
    redo();
    EXPECT_EQ(rows(before), made);

    // New, then Cancel, after an Undo: nothing, and Redo still works.
    undo();
    // Another row is selected than before, so the cancelled action would show up at index 1 if it
    // stayed.
    select(before, 0);
    prompts->answerChoice(3);
    expectDialog([&](wxDialog& d) { pressCancel(d); });
    press(before, newButton);
    EXPECT_EQ(dialogTitles().back(), "New <DestroyAction> item");
    EXPECT_EQ(rows(before).size(), 3u);
    // The cancelled dialog has left the undone New on the redo side, and the Redo that follows
    // proves that it still works.
    EXPECT_EQ(redoSteps(), 1u);
    redo();
    EXPECT_EQ(rows(before), made);

    // Edit with changes, Ok: one step both ways, of the kind's own class.
    select(before, 2);
    expectDialog([&](wxDialog& d) {
        auto* panel = findOf<VarChangeActionView>(&d);
        // Two changes of the value, which must end up in one step; the Undo further down goes back
        // past the "0".
        typeText(panel->getValueEditor()->getTextCtrl(), "0");
        typeText(panel->getValueEditor()->getTextCtrl(), "2");
        pressOk(d);
    });
    press(before, editButton);
    EXPECT_EQ(dialogTitles().back(), "Edit <beforeEachStepActions> item");
    EXPECT_EQ(rows(before)[2], "speed = 2");
    ASSERT_EQ(undoSteps(), 2u);
    // The panel has a command class for each kind of action in each list. Step 1 is this edit,
    // after the New at index 0, and the cast tells whether the class for a variable change was
    // used.
    EXPECT_NE(dynamic_cast<ObjectView::CancelEditBeforeEachStepActionsVarChangeActionItemCommand*>(
                  history().getUndoCommand(1)),
              nullptr);
    undo();
    EXPECT_EQ(rows(before)[2], "speed = speed + 1");
    redo();
    EXPECT_EQ(rows(before)[2], "speed = 2");

    // The other list on its own: Edit without a change, Clone, Delete and back.
    std::string const after = "afterEachStepActions";
    // Added straight to the model, so the count of steps stays at 2 until the Clone.
    object.getAfterEachStepActionsNewConditionalActionItem(0)->getCondition()->set("speed > 1");
    select(after, 0);
    expectDialog([&](wxDialog& d) { pressOk(d); });
    press(after, editButton);
    EXPECT_EQ(dialogTitles().back(), "Edit <afterEachStepActions> item");
    EXPECT_EQ(undoSteps(), 2u);
    // Actions have no name to keep apart, so the copy shows the same text as its original.
    press(after, cloneButton);
    EXPECT_EQ(rows(after), (Strings{"if(speed > 1) ...", "if(speed > 1) ..."}));
    // Kept to check that Undo gives back the same action. The Clone has left its copy selected, so
    // row 0 has to be selected again before the Delete.
    Action* first = object.getAfterEachStepActionsItem(0);
    select(after, 0);
    prompts->answerMessage(wxYES);
    press(after, deleteButton);
    EXPECT_EQ(rows(after).size(), 1u);
    undo();
    EXPECT_EQ(object.getAfterEachStepActionsItem(0), first);
    // The first list has kept its rows through all the work on the second: the two share a history
    // but not their items.
    EXPECT_EQ(rows(before), (Strings{"Destroy();", "Destroy();", "speed = 2", "Destroy();"}));
}

TEST_F(ObjectViewTest, AnimationsAreMadeAndEditedInTheirDialogs)
{
    // A valid object with one animation, "still".
    readObjectText(
        TavikTest::readFile(std::string(TAVIK_SOURCE_DIR) + "/tests/model/fixtures/small-object.tvo"),
        object);
    open();
    // Ok fails for lack of a step, so the script has to leave by Cancel. Without that the dialog
    // would stay open and the press below would not return.
    expectDialog([&](wxDialog& d) {
        auto* panel = findOf<AnimationView>(&d);
        ASSERT_NE(panel, nullptr);
        typeText(panel->getNameEditor().getEditor()->getTextCtrl(), "walk");
        pressOk(d); // an animation without steps is refused
        EXPECT_TRUE(d.IsModal());
        pressCancel(d);
    });
    press("animations", newButton);
    EXPECT_EQ(dialogTitles().back(), "New <Animation> item");
    EXPECT_EQ(prompts->messageTexts(), Strings{"Animation must have at least one step!"});
    // The half-made animation is gone again, and the one from the loaded object is untouched.
    EXPECT_EQ(rows("animations"), Strings{"still"});
    EXPECT_EQ(undoSteps(), 0u);

    select("animations", 0);
    expectDialog([&](wxDialog& d) {
        typeText(findOf<AnimationView>(&d)->getNameEditor().getEditor()->getTextCtrl(), "run");
        pressOk(d);
    });
    press("animations", editButton);
    EXPECT_EQ(dialogTitles().back(), "Edit <animations> item");
    EXPECT_EQ(rows("animations"), Strings{"run"});
    ASSERT_EQ(undoSteps(), 1u);
    // Animations have one command class for edits, unlike the actions with a class for each kind.
    EXPECT_NE(dynamic_cast<ObjectView::CancelEditAnimationsItemCommand*>(history().getUndoCommand(0)),
              nullptr);
    undo();
    EXPECT_EQ(rows("animations"), Strings{"still"});
    redo();
    EXPECT_EQ(object.getAnimationsItem(0u)->getName()->get(), "run");

    // The row is still selected after the Redo, so the copy is made from the edited name: "run"
    // gives "run_2".
    press("animations", cloneButton);
    EXPECT_EQ(rows("animations"), (Strings{"run", "run_2"}));
}

// ---------------------------------------------------------------- display values

TEST_F(ObjectViewTest, EachDisplayValueOpensItsOwnDialogWithTheObjectsNames)
{
    // One name of each kind that an expression may use: a generic parameter, a local variable and
    // an influence port.
    object.getGenericParamsNewItem(0)->getName()->set("g");
    object.getLocalVarsNewItem(0)->getName()->set("v");
    object.getInfluencePortsNewItem(0)->getName()->set("p");
    open();
    Strings const members = {"displayX",        "displayY",       "displayXScale", "displayYScale",
                             "displayRotation", "displayOpacity", "soundVolume"};
    // The names a display value may use, in the order in which the validator holds them: the seven
    // shape values first, then the object's parameters, variables and ports. The comparison
    // depends on this order.
    Strings const scope = {"shapeX",       "shapeY",           "shapeXScale", "shapeYScale", "shapeRotation",
                           "shapeOpacity", "shapeSoundVolume", "g",           "v",           "p"};
    for (int i = 0; i < 7; ++i) {
        expectDialog([&](wxDialog& d) {
            auto* editor = findOf<VarExprView>(&d);
            ASSERT_NE(editor, nullptr);
            // The window holds its validator by the base class, so the cast also proves that the
            // editor was given the kind that knows names.
            auto* validator = dynamic_cast<VarExprViewValidator*>(editor->GetValidator());
            ASSERT_NE(validator, nullptr);
            Strings names;
            for (unsigned int k = 0; k < validator->getNames().getSize(); ++k)
                names.push_back(validator->getNames()[k]);
            EXPECT_EQ(names, scope);
            // Names are offered to these expressions, functions are not.
            EXPECT_EQ(validator->getFuncs().getSize(), 0u);
            // The number differs in each round, so a button wired to another value would show up
            // in the wrong row. The text uses "g", which has to be in scope for Ok to accept it.
            typeText(editor->getTextCtrl(), "g + " + std::to_string(i));
            pressOk(d);
        });
        clickButton(findById(view, 37 + i));
        EXPECT_EQ(dialogTitles().back(), "Edit <" + members[i] + ">");
        EXPECT_EQ(shown(view->getValueRow(members[i])->getValueField()->GetLabel()),
                  "g + " + std::to_string(i));
    }
    EXPECT_EQ(object.getSoundVolume()->get(), "g + 6");
    EXPECT_EQ(object.getDisplayXScale()->get(), "g + 2");
    // One step for each dialog, in the order of the rows: index 1 is displayY and index 6
    // soundVolume.
    ASSERT_EQ(undoSteps(), 7u);
    EXPECT_NE(dynamic_cast<ObjectView::CancelEditSoundVolumeCommand*>(history().getUndoCommand(6)), nullptr);
    EXPECT_NE(dynamic_cast<ObjectView::CancelEditDisplayYCommand*>(history().getUndoCommand(1)), nullptr);
}

TEST_F(ObjectViewTest, ADisplayValueDialogRefusesABlankValueAndIsOneStep)
{
    open();
    std::string const before = object.getDisplayX()->get();
    // Registers a script for the next dialog and opens it with the Edit button of displayX. The
    // script gets the dialog, its text field and the editor's own toolbar, whose tool 0 undoes
    // within the dialog. The steps are copied into the registered function, so it does not depend
    // on this call's argument.
    auto script = [&](std::function<void(wxDialog&, wxTextCtrl*, wxToolBar*)> steps) {
        expectDialog([steps](wxDialog& d) {
            auto* editor = findOf<VarExprView>(&d);
            steps(d, editor->getTextCtrl(), editor->getToolbar());
        });
        clickButton(findById(view, 37));
    };

    script([&](wxDialog& d, wxTextCtrl* text, wxToolBar*) {
        // Two refusals in one dialog: blanks count as an empty value, and "1 +" is an unfinished
        // expression. Each brings its message and leaves the dialog open.
        typeText(text, "  ");
        pressOk(d);
        EXPECT_TRUE(d.IsModal());
        typeText(text, "1 +");
        pressOk(d);
        EXPECT_TRUE(d.IsModal());
        pressCancel(d);
    });
    ASSERT_EQ(prompts->messageTexts().size(), 2u);
    EXPECT_EQ(prompts->messageTexts()[0], "Empty value forbidden!");
    // Cancel restores the value that the dialog began with, whatever was typed in between.
    EXPECT_EQ(object.getDisplayX()->get(), before);
    EXPECT_EQ(undoSteps(), 0u);

    // Three changes, one of them undone in the dialog, then Ok: one step.
    script([&](wxDialog& d, wxTextCtrl* text, wxToolBar* tools) {
        typeText(text, "1");
        typeText(text, "12");
        typeText(text, "123");
        // Undoes the last of the three changes within the dialog: "123" falls back to "12". The
        // panel's row follows at once, before Ok.
        clickTool(tools, 0);
        EXPECT_EQ(shown(view->getValueRow("displayX")->getValueField()->GetLabel()), "12");
        pressOk(d);
    });
    EXPECT_EQ(object.getDisplayX()->get(), "12");
    // The dialog's own steps do not reach the panel's history one by one; it gets the way from the
    // old value to "12" as a whole.
    ASSERT_EQ(undoSteps(), 1u);
    undo();
    EXPECT_EQ(object.getDisplayX()->get(), before);
    EXPECT_EQ(shown(view->getValueRow("displayX")->getValueField()->GetLabel()), before);
    redo();
    EXPECT_EQ(object.getDisplayX()->get(), "12");
    // A second round, since the step must be able to go both ways more than once.
    undo();
    redo();
    EXPECT_EQ(object.getDisplayX()->get(), "12");

    // Ok without a change keeps the redo history.
    undo();
    script([&](wxDialog& d, wxTextCtrl* text, wxToolBar* tools) {
        typeText(text, "5");
        // The undo within the dialog brings back the value it was opened with. Ok then has nothing
        // to record, and the step waiting for Redo is kept.
        clickTool(tools, 0);
        pressOk(d);
    });
    EXPECT_EQ(undoSteps(), 0u);
    EXPECT_EQ(redoSteps(), 1u);
}

// ---------------------------------------------------------------- name

TEST_F(ObjectViewTest, RenamesAreStepsOfThePanelsHistoryInTheirOrder)
{
    open();
    NameStringView* nameEditor = view->getNameEditor();
    ASSERT_NE(nameEditor, nullptr);
    // The name editor has no tools of its own: its changes are undone with the panel's.
    EXPECT_EQ(nameEditor->getToolbar(), nullptr);
    EXPECT_EQ(shown(findOf<wxStaticText>(nameEditor->GetParent())->GetLabel()), "name");

    // The Delete and its Undo leave a step on the redo side, which the rename below has to clear
    // like any other new step.
    object.getLocalVarsNewItem(0);
    select("localVars", 0);
    prompts->answerMessage(wxYES);
    press("localVars", deleteButton);
    undo();
    ASSERT_EQ(redoSteps(), 1u);

    typeText(nameEditor->getTextCtrl(), "ball");
    EXPECT_EQ(object.getName()->get(), "ball");
    EXPECT_EQ(undoSteps(), 1u);
    EXPECT_EQ(redoSteps(), 0u);
    // Asked through the name editor, the history counts the rename too: the editor records on the
    // panel's history.
    EXPECT_EQ(view->getNameEditor()->getUndoManager()->getNbUndoCommands(), 1u);

    select("localVars", 0);
    prompts->answerMessage(wxYES);
    press("localVars", deleteButton);
    // Steps go back in the reverse of their order: first the variable returns and the name stays,
    // then the next Undo takes back the rename.
    undo();
    EXPECT_EQ(object.getLocalVarsCount(), 1u);
    EXPECT_EQ(object.getName()->get(), "ball");
    undo();
    EXPECT_EQ(object.getName()->get(), "<unnamed>");
    // The text field follows the model when the name is changed by Undo and not by typing.
    EXPECT_EQ(shown(nameEditor->getTextCtrl()->GetValue()), "<unnamed>");
    EXPECT_EQ(undoSteps(), 0u);
    redo();
    EXPECT_EQ(shown(nameEditor->getTextCtrl()->GetValue()), "ball");
    // One Redo brings back the rename alone; the Delete after it stays undone.
    EXPECT_EQ(undoSteps(), 1u);
}

// ---------------------------------------------------------------- icons

TEST_F(ObjectViewTest, IconChoicesAreStepsAndFollowTheImagesList)
{
    // The index is the present count, so each image is added at the end and the order is a, b, c.
    for (char const* name : {"a", "b", "c"})
        object.getImagesNewItem(object.getImagesCount())->getName()->set(name);
    object.getSoundsNewItem(0)->getName()->set("bang");
    open();
    wxChoice* choice = view->getIconImageChoice()->getChoice();
    EXPECT_EQ(choiceEntries(choice), (Strings{"", "a", "b", "c"}));
    EXPECT_EQ(choice->GetSelection(), 1); // the first image became the icon
    EXPECT_EQ(choiceEntries(view->getIconSoundChoice()->getChoice()), (Strings{"", "bang"}));

    // Entry 3 is image 2, "c", because the blank entry comes first.
    selectChoice(choice, 3);
    EXPECT_EQ(object.getIconImageReference(), object.getImagesItem(2u));
    EXPECT_EQ(undoSteps(), 1u);
    EXPECT_NE(dynamic_cast<ObjectView::ChangeIconImageReferenceCommand*>(history().getUndoCommand(0)),
              nullptr);
    selectChoice(choice, 0);
    EXPECT_EQ(object.getIconImageReference(), nullptr);
    // Takes back the choice of no icon, so "c" is chosen again. The change of the sound icon then
    // takes the place of the undone step, at index 1 of the history.
    undo();
    EXPECT_EQ(choice->GetSelection(), 3);
    selectChoice(view->getIconSoundChoice()->getChoice(), 0);
    EXPECT_EQ(object.getIconSoundReference(), nullptr);
    EXPECT_NE(dynamic_cast<ObjectView::ChangeIconSoundReferenceCommand*>(history().getUndoCommand(1)),
              nullptr);

    // The icon "c" moved up twice, then "a" renamed.
    select("images", 2);
    press("images", upButton);
    press("images", upButton);
    // The entries follow the order of the list, and the choice follows the image, not its
    // position: "c" was entry 3 and is now entry 1.
    EXPECT_EQ(choiceEntries(choice), (Strings{"", "c", "a", "b"}));
    EXPECT_EQ(choice->GetSelection(), 1);
    // Renaming an image that is not the icon changes its entry and leaves the choice alone.
    object.getImagesItem(1u)->getName()->set("z");
    EXPECT_EQ(choiceEntries(choice), (Strings{"", "c", "z", "b"}));
    EXPECT_EQ(choice->GetSelection(), 1);

    // Cut out of its list, the icon is shown as none; back, it is shown again.
    select("images", 0);
    prompts->answerMessage(wxYES);
    press("images", deleteButton);
    EXPECT_EQ(choiceEntries(choice), (Strings{"", "z", "b"}));
    EXPECT_EQ(choice->GetSelection(), 0);
    undo();
    EXPECT_EQ(choiceEntries(choice), (Strings{"", "c", "z", "b"}));
    EXPECT_EQ(choice->GetSelection(), 1);

    // Removed for good, the icon is none.
    object.removeImagesItem(0);
    EXPECT_EQ(object.getIconImageReference(), nullptr);
    EXPECT_EQ(choice->GetSelection(), 0);
    // The new image takes the first place, but the list still held "z" and "b", so unlike the
    // first image of an empty list it does not become the icon.
    object.getImagesNewItem(0)->getName()->set("new");
    EXPECT_EQ(choiceEntries(choice), (Strings{"", "new", "z", "b"}));
    EXPECT_EQ(choice->GetSelection(), 0);
}

// ---------------------------------------------------------------- files and check

class ObjectFilesTest : public ObjectViewTest
{
protected:
    TavikTest::ScratchFolder folder;
};

TEST_F(ObjectFilesTest, AnExportedObjectLoadsIntoAnotherPanelAsOneStep)
{
    // The prompt's answer waits until the Load tool asks for a file.
    prompts->answerFile(wxString(TAVIK_SOURCE_DIR) + "/tests/model/fixtures/small-object.tvo");
    open();
    clickTool(view->getToolbar(), 2);
    ASSERT_EQ(object.getName()->get(), "ball");
    EXPECT_EQ(shown(view->getNameEditor()->getTextCtrl()->GetValue()), "ball");
    EXPECT_EQ(rows("images"), Strings{"pic"});
    EXPECT_EQ(rows("animations"), Strings{"still"});
    EXPECT_EQ(choiceEntries(view->getIconImageChoice()->getChoice()), (Strings{"", "pic"}));
    // The loaded object brings its icon reference along: entry 1 is "pic".
    EXPECT_EQ(view->getIconImageChoice()->getChoice()->GetSelection(), 1);
    EXPECT_EQ(prompts->asked.back().text, "Load object file");
    EXPECT_EQ(prompts->asked.back().style, wxFD_OPEN);

    typeText(view->getNameEditor()->getTextCtrl(), "ball2");
    // Set on the model, so it is in the exported file but not in the history, as the count of 2
    // below shows.
    object.getDisplayX()->set("shapeX + 1");
    std::string const path = folder.file("exported.tvo");
    prompts->answerFile(folder.file("exported")); // typed without its extension
    clickTool(view->getToolbar(), 3);
    EXPECT_EQ(prompts->asked.back().text, "Save object file as");
    EXPECT_EQ(prompts->asked.back().style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(undoSteps(), 2u); // the load and the rename
    // The missing extension was added to the name, and the file holds exactly the text that the
    // writer gives for the object.
    EXPECT_EQ(TavikTest::readFile(path), writeObjectText(object));

    // Declared in the test, so it dies before the fixture's frame does. Its panel is therefore
    // deleted by hand at the end of the test, while the object still exists.
    Object other;
    other.getGenericParamsNewItem(0)->getName()->set("gone");
    auto* second = new ObjectView(frame, &other, nullptr, true);
    // Leaves one step on the redo side, so that the load can be seen to clear it.
    typeText(second->getNameEditor()->getTextCtrl(), "x");
    second->getUndoManager()->undo(&other);
    EXPECT_EQ(second->getUndoManager()->getNbRedoCommands(), 1u);
    // The written text stands for the whole object, so comparing two texts compares everything
    // that is saved.
    std::string const former = writeObjectText(other);
    prompts->answerFile(path);
    clickTool(second->getToolbar(), 2);
    EXPECT_EQ(writeObjectText(other), writeObjectText(object));
    EXPECT_EQ(second->getUndoManager()->getNbUndoCommands(), 1u); // the load, one step
    EXPECT_EQ(second->getUndoManager()->getNbRedoCommands(), 0u);
    EXPECT_EQ(shown(second->getNameEditor()->getTextCtrl()->GetValue()), "ball2");
    EXPECT_EQ(shown(second->getValueRow("displayX")->getValueField()->GetLabel()), "shapeX + 1");
    // The load replaces the object and does not add to it: the parameter "gone" has no counterpart
    // in the file.
    EXPECT_TRUE(second->getSection("genericParams")->getList()->IsEmpty());

    // Undo gives back the whole former object; Redo loads again.
    clickTool(second->getToolbar(), 0);
    // Undo of the load restores what the load replaced, including the parameter that the file does
    // not have; the panel's rows and its name field follow.
    EXPECT_EQ(writeObjectText(other), former);
    EXPECT_EQ(listRows(second->getSection("genericParams")->getList()), Strings{"gone (default: 0)"});
    EXPECT_EQ(shown(second->getNameEditor()->getTextCtrl()->GetValue()), "<unnamed>");
    clickTool(second->getToolbar(), 1);
    EXPECT_EQ(writeObjectText(other), writeObjectText(object));
    EXPECT_TRUE(second->getSection("genericParams")->getList()->IsEmpty());

    prompts->answerFile(path); // loaded again: still one name editor
    clickTool(second->getToolbar(), 2);
    // A load rebuilds the name editor, and after three loads, one of them by Redo, the old ones
    // must not be left in the window.
    EXPECT_EQ(allOf<NameStringView>(second).size(), 1u);

    // The rebuilt name editor records on the panel's history.
    typeText(second->getNameEditor()->getTextCtrl(), "ball3");
    // The two loads and this rename. The first load was undone and redone, so it counts once.
    EXPECT_EQ(second->getUndoManager()->getNbUndoCommands(), 3u);
    clickTool(second->getToolbar(), 0);
    EXPECT_EQ(other.getName()->get(), "ball2");
    delete second;
}

// Conditional actions nested to the limit load, show and check; one level
// more is refused with the reason and changes nothing.
TEST_F(ObjectFilesTest, ActionsNestedToTheLimitLoadOneLevelMoreIsRefused)
{
    // One file at the limit and one a level past it, both made from an object with the same shape,
    // so that the depth alone decides.
    for (unsigned int depth : {maxActionNesting, maxActionNesting + 1}) {
        Object deep;
        deep.getName()->set("deep");
        TavikTest::nestConditionalActions(deep, depth);
        // The writer is given limits wide enough for both depths, because the refusal to be tested
        // is the reader's.
        TavikTest::writeFile(folder.file("deep" + std::to_string(depth) + ".tvo"),
                             writeObjectText(deep, TavikTest::pastEveryLimit));
    }
    open();
    prompts->answerFile(folder.file("deep" + std::to_string(maxActionNesting) + ".tvo"));
    clickTool(view->getToolbar(), 2);
    EXPECT_TRUE(prompts->messageTexts().empty());
    EXPECT_EQ(rows("beforeEachStepActions"), Strings{"if(1) ..."});
    // Loading is not the whole of it: the check also has to get through the deepest nesting
    // allowed.
    clickTool(view->getToolbar(), 4);
    EXPECT_EQ(prompts->messageTexts(), Strings{"No error detected!"});
    std::string const before = writeObjectText(object);

    prompts->answerFile(folder.file("deep" + std::to_string(maxActionNesting + 1) + ".tvo"));
    clickTool(view->getToolbar(), 2);
    // The message carries the reason after "Detail:", and the object loaded before stays as it
    // was, both in its text and in its rows.
    EXPECT_EQ(prompts->messageTexts().back(),
              "Failed to load the file!\nDetail: " + actionsNestedTooDeeply());
    EXPECT_EQ(writeObjectText(object), before);
    EXPECT_EQ(rows("beforeEachStepActions"), Strings{"if(1) ..."});
}

TEST_F(ObjectFilesTest, FailedLoadsAndExportsSayWhyAndChangeNothing)
{
    object.getPropertiesNewItem(0)->getName()->set("p");
    open();
    // The one step of the history; nothing that fails below may add to it or take it away.
    typeText(view->getNameEditor()->getTextCtrl(), "kept");
    std::string const before = writeObjectText(object);

    prompts->answerFile(""); // cancelled: nothing at all
    clickTool(view->getToolbar(), 2);
    prompts->answerFile("");
    clickTool(view->getToolbar(), 3);

    prompts->answerFile(folder.file("missing.tvo"));
    clickTool(view->getToolbar(), 2);
    prompts->answerFile(folder.path); // a folder is no file either
    clickTool(view->getToolbar(), 2);
    TavikTest::writeFile(folder.file("garbage.tvo"), "this is not an archive");
    prompts->answerFile(folder.file("garbage.tvo"));
    clickTool(view->getToolbar(), 2);
    // The first half of a valid text: it begins as it should and ends too early.
    std::string const cut = before.substr(0, before.size() / 2);
    TavikTest::writeFile(folder.file("cut.tvo"), cut);
    prompts->answerFile(folder.file("cut.tvo"));
    clickTool(view->getToolbar(), 2);

    Strings const messages = prompts->messageTexts();
    // Two cancelled prompts give no message and the four bad files give one each. The count must
    // hold before the list is indexed.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0], "Failed to read the file!");
    EXPECT_EQ(messages[1], "Failed to read the file!");
    // A match of rfind at position 0 means that the message starts with this text. The size
    // checked next shows that a reason follows it; its wording is left open.
    EXPECT_EQ(messages[2].rfind("Failed to load the file!\nDetail: ", 0), 0u) << messages[2];
    EXPECT_GT(messages[2].size(), std::string("Failed to load the file!\nDetail: ").size());
    EXPECT_EQ(messages[3].rfind("Failed to load the file!\nDetail: ", 0), 0u) << messages[3];
    EXPECT_EQ(prompts->asked.back().style, wxOK | wxICON_ERROR);
    EXPECT_EQ(writeObjectText(object), before);
    EXPECT_EQ(undoSteps(), 1u);
    EXPECT_EQ(rows("properties"), Strings{"p = 0"});

    expectFailedExportsKeepFiles(folder, ".tvo");
    // Failed exports must not leave half-written files or temporary ones behind, so the entries
    // are counted.
    EXPECT_EQ(TavikTest::folderEntries(folder.path).size(), 3u); // garbage, cut and old only
}

// A file past the size of any scene is refused before it is read, with its
// size and the limit.
TEST_F(ObjectFilesTest, LoadRefusesAFileLargerThanAnySceneAtOnce)
{
    open();
    // The helper gets a function, not a text, so it can read the object's state at the moment it
    // needs it.
    expectLargeLoadsRefused(folder.file("large.tvo"), [this] { return writeObjectText(object); });
}

// A FIFO would block the read, a device never end it: refused at once.
TEST_F(ObjectFilesTest, LoadRefusesAFifoOrADeviceAtOnce)
{
    open();
    std::string const before = writeObjectText(object);
    // Must succeed for the test to mean anything: a missing file gives the same message as a
    // refused FIFO.
    ASSERT_EQ(::mkfifo(folder.file("fifo.tvo").c_str(), 0644), 0);
    for (std::string const& path : {folder.file("fifo.tvo"), std::string("/dev/zero")}) {
        prompts->answerFile(path);
        clickTool(view->getToolbar(), 2);
    }
    // The message is the one for files that cannot be read, not the one for content that cannot be
    // understood.
    EXPECT_EQ(prompts->messageTexts(), Strings(2, "Failed to read the file!"));
    EXPECT_EQ(writeObjectText(object), before);
    EXPECT_EQ(undoSteps(), 0u);
}

TEST_F(ObjectFilesTest, AnyFailureOfAReaderOrWriterIsShownNotThrown)
{
    // The texts of a made-up file kind: with ".x" the dialog's filter gets "*.x" as its first
    // pattern and all files as its second.
    ModelFileTexts const texts{"Load x", "Save x", "X files", ".x"};
    EXPECT_EQ(texts.wildcard(), "X files (*.x)|*.x|All files|*.*");
    EXPECT_EQ(objectFileTexts().wildcard(), "Object files (*.tvo)|*.tvo|All files|*.*");
    // The file has to exist and be readable, or the load would end before it calls the reader. The
    // export is then pointed at the same file.
    TavikTest::writeFile(folder.file("a.x"), "text");
    // A standard exception, the program's own exception and a plain int. The int has no text to
    // show, so its message falls back to "unknown error".
    std::vector<std::function<void()>> const failures = {
        [] { throw std::runtime_error("odd"); },
        [] { throw My::Exception("mine"); },
        [] { throw 7; },
    };
    for (auto const& failure : failures) {
        prompts->answerFile(folder.file("a.x"));
        EXPECT_FALSE(loadModelFile(
            texts, [&](std::string const&) { failure(); }, frame));
        prompts->answerFile(folder.file("a.x"));
        EXPECT_FALSE(exportModelFile(
            texts,
            [&]() -> std::string {
                // Throws each time, so the return below is not reached.
                failure();
                return "";
            },
            frame));
    }
    EXPECT_EQ(prompts->messageTexts(),
              (Strings{"Failed to load the file!\nDetail: odd", "Failed to save the file!\nDetail: odd",
                       "Failed to load the file!\nDetail: mine", "Failed to save the file!\nDetail: mine",
                       "Failed to load the file!\nDetail: unknown error",
                       "Failed to save the file!\nDetail: unknown error"}));
    // The writer fails before the file is touched, so three failed exports over it leave the old
    // content in place.
    EXPECT_EQ(TavikTest::readFile(folder.file("a.x")), "text");
}

TEST_F(ObjectViewTest, CheckReportsTheFirstFaultOrNone)
{
    object.getName()->set("ball");
    open();
    clickTool(view->getToolbar(), 4);
    ASSERT_EQ(prompts->asked.size(), 1u);
    EXPECT_EQ(prompts->asked[0].text, "No error detected!");
    EXPECT_EQ(prompts->asked[0].style, wxOK);

    // A new variable has the default name, which the check does not accept.
    object.getLocalVarsNewItem(0);
    std::string const before = writeObjectText(object);
    // The fault is taken from the object's own check, so the test compares the tool's message with
    // it and does not repeat its wording.
    std::string fault;
    try {
        object.check();
    } catch (My::Exception const& e) {
        fault = e.what();
    }
    // The text starts with the list that holds the faulty item.
    EXPECT_EQ(fault.rfind("<localVars>[", 0), 0u) << fault;
    clickTool(view->getToolbar(), 4);
    EXPECT_EQ(prompts->asked[1].text, fault);
    EXPECT_EQ(prompts->asked[1].style, wxOK | wxICON_ERROR);
    // Checking reports and does not repair: the object reads the same afterwards.
    EXPECT_EQ(writeObjectText(object), before);

    // Made while the object is faulty and asked again after the name is set: it looks at the
    // object each time and keeps no result.
    ObjectViewValidator validator(&object);
    EXPECT_FALSE(validator.Validate(frame));
    object.getLocalVarsItem(0u)->getName()->set("v");
    // Clone gives a new object that the caller owns, here as the wxObject base, hence the cast
    // back. wx clones a validator when it is set on a window, so the copy has to work like the
    // original.
    std::unique_ptr<wxObject> copy(validator.Clone());
    EXPECT_TRUE(dynamic_cast<wxValidator&>(*copy).Validate(frame));
    EXPECT_TRUE(validator.Validate(frame));
    // Two messages from the Check tool and one from the validator's refusal; the two validations
    // that pass show nothing.
    EXPECT_EQ(prompts->asked.size(), 3u);
}

// ---------------------------------------------------------------- life

TEST_F(ObjectViewTest, AGivenHistoryOutlivesThePanelAndADestroyedPanelHearsNothing)
{
    // Declared in the test and lent to the panel, so it lives on after the panel is deleted.
    UndoManager<Object> lent(-1);
    open(&lent);
    typeText(view->getNameEditor()->getTextCtrl(), "ball");
    // Added on the model, so it is no step; the rename and the Delete are the two that are
    // counted.
    object.getImagesNewItem(0);
    select("images", 0);
    prompts->answerMessage(wxYES);
    press("images", deleteButton);
    EXPECT_EQ(lent.getNbUndoCommands(), 2u);
    delete view;
    // The fixture keeps this pointer, and open() sets it again below; until then it must not point
    // to the deleted panel.
    view = nullptr;
    // Both changes would have been shown by the panel, so a connection that outlived it would be
    // called here.
    object.getName()->set("other");
    object.getGenericParamsNewItem(0);
    // The steps work on the object they are handed and need no panel, so the history can still be
    // undone.
    lent.undo(&object); // the image comes back
    EXPECT_EQ(object.getImagesCount(), 1u);
    lent.undo(&object);
    // Undo sets the name from before the rename and so passes over "other", which was set without
    // a step.
    EXPECT_EQ(object.getName()->get(), "<unnamed>");

    // A panel of its own history, destroyed with steps in it.
    open();
    typeText(view->getNameEditor()->getTextCtrl(), "x");
    // The image that the lent history brought back is at index 0 again and is deleted a second
    // time, now on the panel's own history.
    select("images", 0);
    prompts->answerMessage(wxYES);
    press("images", deleteButton);
    // The panel's history goes with it while it still holds the rename and the Delete. The change
    // of name after that must again reach no one.
    delete view;
    view = nullptr;
    object.getName()->set("y");
}

} // namespace
