// The expression editor: typing, the assist lists and their insertions as
// single undo steps, and the validator that carries the scope.

#include "editor/items/VarExprView.h"
#include "tests/editor/support/EditorTest.h"

#include <wx/menu.h>
#include <wx/textctrl.h>

#include <memory>

using namespace EditorTest;
using namespace Tavik;

namespace {

// Edits a VarExpr through typing and through assist lists, and checks that an insertion counts as
// one undo step like a typed change. Menu commands 4, 5 and 6 open the identifiers, the operators
// and the math entries. The identifiers come from the scope in the panel's validator, so that one
// object decides both what is offered and what passes on OK. The prompts answer a list by index,
// which makes the order of the entries matter.
class VarExprViewTest : public GuiTest
{
protected:
    VarExprView* makeView(My::List<std::string> names = {}, My::List<My::NumExpr::FuncDecl> funcs = {})
    {
        auto* view = new VarExprView(frame, &expression, nullptr, true);
        // SetValidator() keeps a clone, so the temporary may go. Without this call the panel would
        // lack the scope passed in here.
        view->SetValidator(VarExprViewValidator(&expression, names, funcs));
        return view;
    }

    // Chooses entry `index` of the list behind menu entry `menuId`.
    void insert(VarExprView* view, int menuId, int index)
    {
        // The answer has to be set first, since the choice is asked while the menu command runs.
        prompts->answerChoice(index);
        sendMenu(view, menuId);
    }

    unsigned int steps(VarExprView* view) { return view->getUndoManager()->getNbUndoCommands(); }

    VarExpr expression;
};

TEST_F(VarExprViewTest, TypingRecordsOneStepPerChange)
{
    VarExprView* view = makeView();
    wxTextCtrl* text = view->getTextCtrl();
    EXPECT_EQ(text->GetValue(), "0");
    typeText(text, "01");
    typeText(text, "012");
    EXPECT_EQ(steps(view), 2u);
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(expression.get(), "01");
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(expression.get(), "0");
    EXPECT_EQ(text->GetValue(), "0");
    // The caret ends up behind the one character of the restored text.
    EXPECT_EQ(text->GetInsertionPoint(), 1);
    EXPECT_EQ(view->getUndoManager()->getNbRedoCommands(), 2u);

    expression.set("a\nb");
    // The field keeps line breaks, so a text of several lines comes through unchanged.
    EXPECT_EQ(text->GetValue(), "a\nb");
    EXPECT_EQ(steps(view), 0u);
}

TEST_F(VarExprViewTest, TheListsOfOperatorsAndMathInTheirOrder)
{
    VarExprView* view = makeView();
    insert(view, 5, -1);
    insert(view, 6, -1);
    ASSERT_EQ(prompts->asked.size(), 2u);
    EXPECT_EQ(prompts->asked[0].text, "Select an operator to insert:");
    EXPECT_EQ(prompts->asked[0].caption, "Message");
    // Other tests insert by index into these lists: 15 is the conditional here, and 11 is max in
    // the math list below.
    EXPECT_EQ(prompts->asked[0].choices, (Strings{"+", "-", "*", "/", "mod", "^", "=", "<>", "<", ">",
                                                  "<=", ">=", "or", "and", "not", " ? : "}));
    EXPECT_EQ(prompts->asked[1].text, "Select math constant or function to insert:");
    EXPECT_EQ(prompts->asked[1].choices,
              (Strings{"pi", "abs( )", "acos( )", "asin( )", "atan( )", "atan2( , )", "ceil( )", "cos( )",
                       "exp( )", "floor( )", "ln( )", "max( , )", "min( , )", "rand( , )", "round( )",
                       "sin( )", "sgn( )", "sqrt( )", "tan( )"}));
    // Cancelled choices record nothing.
    EXPECT_EQ(steps(view), 0u);
    EXPECT_EQ(expression.get(), "0");
}

TEST_F(VarExprViewTest, TheIdentifiersAreTheScopesNamesThenItsFunctionsAsTemplates)
{
    My::List<std::string> names;
    names.add("shapeX");
    names.add("speed");
    My::List<My::NumExpr::FuncDecl> funcs;
    // The template shows one comma fewer than there are arguments: 2 gives "( , )" and 3 gives "(
    // , , )", while 0 gives bare parentheses.
    funcs.add(My::NumExpr::FuncDecl("colliding", 2));
    funcs.add(My::NumExpr::FuncDecl("now", 0));
    funcs.add(My::NumExpr::FuncDecl("f", 3));
    VarExprView* view = makeView(names, funcs);
    insert(view, 4, -1);
    ASSERT_EQ(prompts->asked.size(), 1u);
    EXPECT_EQ(prompts->asked[0].text, "Select identifier to insert:");
    EXPECT_EQ(prompts->asked[0].choices, (Strings{"shapeX", "speed", "colliding( , )", "now()", "f( , , )"}));

    wxMenu menu;
    view->fillAssistMenu(menu);
    EXPECT_TRUE(menu.IsEnabled(4));
}

TEST_F(VarExprViewTest, AnEmptyScopeOffersNoIdentifiers)
{
    VarExprView* bare = makeView();
    wxMenu menu;
    bare->fillAssistMenu(menu);
    ASSERT_EQ(menu.GetMenuItemCount(), 3u);
    EXPECT_EQ(menu.GetLabelText(4), "ids...");
    EXPECT_FALSE(menu.IsEnabled(4));
    EXPECT_TRUE(menu.IsEnabled(5));
    EXPECT_TRUE(menu.IsEnabled(6));

    // Reached all the same, the command shows no empty choice: the toolkit's
    // own dialog would refuse one with an assertion.
    prompts->useToolkitFor(Asked::SingleChoice);
    // Sends the command directly, which a user could not do from the disabled entry.
    sendMenu(bare, 4);
    flushEvents();
    EXPECT_TRUE(dialogTitles().empty());
    EXPECT_EQ(expression.get(), "0");
    EXPECT_EQ(steps(bare), 0u);
}

TEST_F(VarExprViewTest, AnInsertionReplacesTheSelectionAndIsExactlyOneStep)
{
    My::List<std::string> names;
    names.add("x");
    expression.set("abc");
    VarExprView* view = makeView(names);
    wxTextCtrl* text = view->getTextCtrl();
    // Selects the "a" of "abc". Putting "x" in its place removes one text and adds another, yet it
    // must be a single step, so that one Undo restores "abc" with nothing half done in between.
    text->SetSelection(0, 1);
    insert(view, 4, 0);
    EXPECT_EQ(expression.get(), "xbc");
    EXPECT_EQ(text->GetValue(), "xbc");
    // The caret stands right after the inserted "x", not at the end of the text.
    EXPECT_EQ(text->GetInsertionPoint(), 1);
    EXPECT_EQ(steps(view), 1u);

    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(expression.get(), "abc");
    EXPECT_EQ(text->GetValue(), "abc");
    clickTool(view->getToolbar(), 1);
    EXPECT_EQ(expression.get(), "xbc");
    EXPECT_EQ(text->GetValue(), "xbc");
    EXPECT_EQ(steps(view), 1u);
}

TEST_F(VarExprViewTest, InsertionsAtTheCaretLeaveItAfterTheEntry)
{
    expression.set("1 + ");
    VarExprView* view = makeView();
    wxTextCtrl* text = view->getTextCtrl();
    text->SetInsertionPointEnd();
    insert(view, 6, 11); // max
    EXPECT_EQ(expression.get(), "1 + max( , )");
    // Four characters were there and "max( , )" adds eight, so the caret is at 12.
    EXPECT_EQ(text->GetInsertionPoint(), 12);

    text->SetInsertionPoint(1);
    insert(view, 5, 15); // the conditional, with its blanks
    EXPECT_EQ(expression.get(), "1 ? :  + max( , )");
    // The entry is five characters long with its blanks, which moves the caret from 1 to 6.
    EXPECT_EQ(text->GetInsertionPoint(), 6);
    EXPECT_EQ(steps(view), 2u);
    EXPECT_EQ(view->getUndoManager()->getNbRedoCommands(), 0u);
}

TEST_F(VarExprViewTest, TheValidatorChecksAgainstItsScopeAndKeepsTheDialogOpen)
{
    wxDialog dialog(frame, wxID_ANY, "Edit <displayX>");
    auto* view = new VarExprView(&dialog, &expression, nullptr, true);
    My::List<std::string> names;
    names.add("speed");
    // Only "speed" is in scope, so "unknown + 1" is refused while "speed * 2" passes.
    view->SetValidator(VarExprViewValidator(&expression, names, {}));
    expectDialog([&](wxDialog& shown) {
        // Blanks, tabs and line breaks alone count as an empty value.
        typeText(view->getTextCtrl(), " \t\n ");
        pressOk(shown);
        typeText(view->getTextCtrl(), "unknown + 1");
        pressOk(shown);
        EXPECT_TRUE(shown.IsModal());
        typeText(view->getTextCtrl(), "speed * 2");
        pressOk(shown);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    std::vector<std::string> const texts = prompts->messageTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Empty value forbidden!");
    // The wording for an unknown name is left open; there only has to be a message.
    EXPECT_FALSE(texts[1].empty());
    EXPECT_EQ(prompts->asked[0].caption, "Message");
    EXPECT_EQ(prompts->asked[0].style, wxOK | wxICON_ERROR);
}

TEST_F(VarExprViewTest, AClonedValidatorKeepsItsOwnScope)
{
    My::List<std::string> names;
    names.add("speed");
    auto first =
        std::make_unique<VarExprViewValidator>(&expression, names, My::List<My::NumExpr::FuncDecl>());
    // Clone() returns a plain wxObject pointer owned by the caller, hence the cast and the
    // unique_ptr.
    std::unique_ptr<VarExprViewValidator> clone(static_cast<VarExprViewValidator*>(first->Clone()));
    // The original goes before the clone is read, so the clone must hold its own copy of the
    // names. SetValidator() relies on the same rule, as it also keeps a clone.
    first.reset();
    ASSERT_EQ(clone->getNames().getSize(), 1u);
    EXPECT_EQ(clone->getNames()[0], "speed");
    // This text passes only if the clone still knows the name.
    expression.set("speed");
    EXPECT_TRUE(clone->Validate(frame));
    EXPECT_TRUE(prompts->asked.empty());
}

} // namespace
