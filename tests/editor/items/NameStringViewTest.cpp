// The name editor and the common panel shape: one undo step per change of the
// text, no step for rewrites from the model, the Undo/Redo toolbar, the
// validator's message, and the null-model rule.

#include "editor/items/NameStringView.h"
#include "tests/editor/support/EditorTest.h"

#include <gtest/gtest-spi.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <memory>

using namespace EditorTest;
using namespace Tavik;

namespace {

// A name edited through a forwarder onto a history of names.
struct Self : MemberOf<NameString, NameString>
{
    static constexpr char const* name = "self";
    // The item is its own member here, so a step forwarded to the history acts on the very name
    // being edited.
    static NameString* of(NameString* item) { return item; }
};

// A step that cannot run, as one whose member went away.
struct BrokenStep : UMCommand<NameString>
{
    // Throws before any command is handed back, so a caller gets no step to put on the opposite
    // history.
    My::IPoly<UMCommand<NameString>>* execute(NameString*) override { throw My::Exception("Broken step!"); }
};

// GoogleTest builds the fixture anew for each test, so `name` starts as "<unnamed>" every time.
class NameStringViewTest : public GuiTest
{
protected:
    NameString name;
};

TEST_F(NameStringViewTest, EachChangeIsOneStepAndUndoRedoRewriteTheFieldWithoutRecording)
{
    auto* view = new NameStringView(frame, &name, nullptr, true);
    wxTextCtrl* text = view->getTextCtrl();
    UndoManagerBase<NameString>* history = view->getUndoManager();
    EXPECT_EQ(text->GetValue(), "<unnamed>");

    typeText(text, "a");
    // typeText replaces the whole text, so this is one change from "a" to "ab" and not the typing
    // of a second letter.
    typeText(text, "ab");
    EXPECT_EQ(name.get(), "ab");
    EXPECT_EQ(history->getNbUndoCommands(), 2u);

    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(name.get(), "a");
    EXPECT_EQ(text->GetValue(), "a");
    // After a rewrite from the model the caret stands at the end, here behind the single letter.
    EXPECT_EQ(text->GetInsertionPoint(), 1);
    // Undo moves a step from one side to the other: 2 and 0 become 1 and 1.
    EXPECT_EQ(history->getNbUndoCommands(), 1u);
    EXPECT_EQ(history->getNbRedoCommands(), 1u);

    clickTool(view->getToolbar(), 1);
    EXPECT_EQ(name.get(), "ab");
    EXPECT_EQ(text->GetValue(), "ab");
    EXPECT_EQ(history->getNbUndoCommands(), 2u);
    EXPECT_EQ(history->getNbRedoCommands(), 0u);

    // A change made elsewhere rewrites the field and records nothing.
    name.set("speed");
    EXPECT_EQ(text->GetValue(), "speed");
    EXPECT_EQ(history->getNbUndoCommands(), 2u);

    // The same text again: the field and its caret stay as they are.
    text->SetInsertionPoint(2);
    name.set("speed");
    EXPECT_EQ(text->GetInsertionPoint(), 2);

    // An edit after an Undo empties the redo history.
    clickTool(view->getToolbar(), 0);
    typeText(text, "x");
    EXPECT_EQ(history->getNbRedoCommands(), 0u);
    EXPECT_TRUE(prompts->asked.empty());
}

TEST_F(NameStringViewTest, ToolbarHasUndoAndRedoAndUndoOnAnEmptyHistoryDoesNothing)
{
    auto* view = new NameStringView(frame, &name, nullptr, true);
    wxToolBar* toolbar = view->getToolbar();
    // Asserted and not just expected, because the lines below dereference the toolbar.
    ASSERT_NE(toolbar, nullptr);
    ASSERT_EQ(toolbar->GetToolsCount(), 2u);
    EXPECT_EQ(toolbar->GetToolShortHelp(0), "Undo");
    EXPECT_EQ(toolbar->GetToolLongHelp(0), "Undo");
    EXPECT_EQ(toolbar->GetToolShortHelp(1), "Redo");
    EXPECT_EQ(toolbar->GetToolLongHelp(1), "Redo");
    // Ids and positions of the two tools agree, so 0 means Undo and 1 means Redo under either
    // reading.
    EXPECT_EQ(toolbar->GetToolPos(0), 0);
    EXPECT_EQ(toolbar->GetToolPos(1), 1);
    clickTool(toolbar, 0);
    clickTool(toolbar, 1);
    EXPECT_EQ(name.get(), "<unnamed>");

    auto* bare = new NameStringView(frame, &name, nullptr, false);
    EXPECT_EQ(bare->getToolbar(), nullptr);
}

TEST_F(NameStringViewTest, LatinOneTextsPassUnchanged)
{
    // The model holds the degree sign as the single byte B0, the field as a Unicode character. The
    // literals are split because a hex escape would otherwise take the digit after it as part of
    // its number.
    name.set("step n\xB0"
             "1");
    auto* view = new NameStringView(frame, &name, nullptr, false);
    EXPECT_EQ(view->getTextCtrl()->GetValue(), wxString::FromUTF8("step n\xC2\xB0"
                                                                  "1"));
    // The way back: the two UTF-8 bytes C2 B0 describe one typed character, which must reach the
    // model as the one byte B0.
    typeText(view->getTextCtrl(), wxString::FromUTF8("n\xC2\xB0"
                                                     "2"));
    EXPECT_EQ(name.get(), "n\xB0"
                          "2");
}

TEST_F(NameStringViewTest, NullModelGivesAnEmptyPanel)
{
    auto* view = new NameStringView(frame, nullptr, nullptr, true);
    EXPECT_EQ(view->getModel(), nullptr);
    EXPECT_EQ(view->getUndoManager(), nullptr);
    EXPECT_EQ(view->getToolbar(), nullptr);
    EXPECT_TRUE(view->GetChildren().empty());
    // Not even a layout is set up when there is no name to edit.
    EXPECT_EQ(view->GetSizer(), nullptr);
    sendMenu(view, 0); // nothing to undo, nothing to fail
}

TEST_F(NameStringViewTest, BorrowedHistoryOutlivesThePanelAndNamesAreCheckedOnConfirm)
{
    UndoManager<NameString> history(-1);
    {
        wxDialog dialog(frame, wxID_ANY, "Edit name");
        auto* view = new NameStringView(&dialog, &name, &history, true);
        view->SetValidator(NameStringViewValidator(&name));
        expectDialog([&](wxDialog& shown) {
            // The empty text is recorded when typed and judged only on OK, so it remains a step
            // although the check refuses it.
            typeText(view->getTextCtrl(), "");
            pressOk(shown);
            EXPECT_TRUE(shown.IsModal());
            typeText(view->getTextCtrl(), "speed");
            pressOk(shown);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    }
    ASSERT_EQ(prompts->asked.size(), 1u);
    // The name is checked on its own here, so the message lacks the "<name>::" prefix that an
    // item's check puts before it.
    EXPECT_EQ(prompts->asked[0].text, "Invalid value ''!");
    EXPECT_EQ(prompts->asked[0].caption, "Message");
    EXPECT_EQ(prompts->asked[0].style, wxOK | wxICON_ERROR);
    EXPECT_EQ(history.getNbUndoCommands(), 2u);
    // Dialog and panel are gone by now. The steps are taken back from "speed" to the empty text
    // and then to "<unnamed>", on the name alone.
    history.undoAll(&name);
    EXPECT_EQ(name.get(), "<unnamed>");
}

TEST_F(NameStringViewTest, NoToolbarOnAForwardingHistory)
{
    UndoManager<NameString> history(-1);
    MemberUndoManager<Self> forwarder(&history);
    NameStringView* view = nullptr;
    // Asking for a toolbar on a forwarding history is reported as a test failure, which this macro
    // expects and absorbs. The constructor still completes and leaves a usable panel.
    EXPECT_NONFATAL_FAILURE(view = new NameStringView(frame, &name, &forwarder, true), "forwarding");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getToolbar(), nullptr);
    typeText(view->getTextCtrl(), "x");
    // The edit passes through the forwarder and lands on the real history.
    EXPECT_EQ(history.getNbUndoCommands(), 1u);
    sendMenu(view, 0); // never undoes through the forwarder
    EXPECT_EQ(name.get(), "x");
}

} // namespace

namespace {

TEST_F(NameStringViewTest, AFailingStepIsShownAndLeavesBothHistories)
{
    auto* view = new NameStringView(frame, &name, nullptr, true);
    UndoManagerBase<NameString>* history = view->getUndoManager();
    typeText(view->getTextCtrl(), "a");
    // The broken step goes on top of the one for "a", so the next Undo meets it first.
    history->pushUndoCommand(new My::Poly<UMCommand<NameString>, BrokenStep>(new BrokenStep));
    clickTool(view->getToolbar(), 0);
    ASSERT_EQ(prompts->asked.size(), 1u);
    EXPECT_EQ(prompts->asked[0].text, "Broken step!");
    EXPECT_EQ(prompts->asked[0].caption, "Message");
    EXPECT_EQ(prompts->asked[0].style, wxOK | wxICON_ERROR);
    // The failed step stays on the undo side together with the step for "a", and nothing moves to
    // the redo side.
    EXPECT_EQ(history->getNbUndoCommands(), 2u);
    EXPECT_EQ(history->getNbRedoCommands(), 0u);

    BrokenStep broken;
    // A new step that fails while being recorded is reported by the return value and is not added
    // to the history.
    EXPECT_FALSE(view->record(broken));
    EXPECT_EQ(history->getNbUndoCommands(), 2u);
    EXPECT_EQ(name.get(), "a");
}

} // namespace
