/*
 * Edits an expression as text and records each change as a command holding the whole new text.
 * Typing goes from the text event to record(); an assist choice is pasted over the selection and
 * recorded separately, with the text handler held off by a flag. In the other direction, a
 * "changed" notification from the model rewrites the control. The validator carries the scope for
 * both the identifier list and the final check.
 */
#include "editor/items/VarExprView.h"

#include "editor/items/NameStringView.h"
#include "editor/kit/ControlSize.h"
#include "editor/kit/ModelText.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace Tavik {

VarExprView::VarExprView(wxWindow* parent, VarExpr* model, UndoManagerBase<VarExpr>* undoManager,
                         bool withToolbar)
    : EditorPanel(parent, model, undoManager, withToolbar)
{
    // The base stored no model, so no control is made and `text` stays null.
    if (!model)
        return;
    text = new wxTextCtrl(this, 2, wxEmptyString, wxDefaultPosition, wxSize(200, 100),
                          wxTE_MULTILINE | wxTE_NOHIDESEL | wxTE_DONTWRAP, wxDefaultValidator, "text");
    auto* assist = wholeText(new wxButton(this, 3, "assist...", wxDefaultPosition, wxSize(50, 20), 0,
                                          wxDefaultValidator, "button"));
    // These ids must match the controls above and the entries of fillAssistMenu(). They start at 2
    // because the base binds 0 and 1 to Undo and Redo.
    Bind(wxEVT_TEXT, &VarExprView::onTextCtrlValueChange, this, 2);
    Bind(wxEVT_BUTTON, &VarExprView::onAssist, this, 3);
    Bind(wxEVT_MENU, &VarExprView::onInsertId, this, 4);
    Bind(wxEVT_MENU, &VarExprView::onInsertOperator, this, 5);
    Bind(wxEVT_MENU, &VarExprView::onInsertMath, this, 6);
    auto* content = new wxBoxSizer(wxHORIZONTAL);
    content->Add(assist, 0, wxALL | wxFIXED_MINSIZE, 3);
    content->Add(text, 1, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    addRow(content, 1);
    // The control was created empty; this pretended change fills it through the same path as later
    // ones.
    handleNotification(model, Event("changed", -1, -1));
    finishLayout();
}

void VarExprView::handleNotification(Linkable const* sender, Event event)
{
    if (sender != getModel() || event.name != "changed")
        return;
    showModelText(text, getModel()->get());
}

void VarExprView::onTextCtrlValueChange(wxCommandEvent& event)
{
    if (inserting)
        return; // the insertion records its one step itself
    std::string const typed = toModelText(event.GetString());
    // An event whose text already equals the model's, such as one raised while showing the model,
    // must not add an undo step.
    if (typed == getModel()->get())
        return;
    EditCommand command(typed);
    record(command);
}

void VarExprView::fillAssistMenu(wxMenu& menu)
{
    menu.Append(4, "ids...");
    menu.Append(5, "operators...");
    menu.Append(6, "math...");
    menu.Enable(4, !idEntries().IsEmpty());
}

void VarExprView::onAssist(wxCommandEvent&)
{
    wxMenu menu;
    fillAssistMenu(menu);
    PopupMenu(&menu); // its entries come back to this panel as menu events
}

void VarExprView::onInsertId(wxCommandEvent&) { insertChosen("Select identifier to insert:", idEntries()); }

void VarExprView::onInsertOperator(wxCommandEvent&)
{
    insertChosen("Select an operator to insert:", operatorEntries());
}

void VarExprView::onInsertMath(wxCommandEvent&)
{
    insertChosen("Select math constant or function to insert:", mathEntries());
}

std::string VarExprView::functionTemplate(My::NumExpr::FuncDecl const& decl)
{
    std::string entry = decl.getName() + "(";
    // No parameter gives "f()", one gives "f( )" and three give "f( , , )".
    for (unsigned int i = 0; i < decl.getNbParams(); ++i)
        entry += i == 0 ? " " : ", ";
    return entry + ")";
}

wxArrayString VarExprView::idEntries()
{
    wxArrayString entries;
    // The cast gives null when no validator of this kind is set. The list is then empty, which
    // also disables the "ids..." entry.
    auto const* scope = dynamic_cast<VarExprViewValidator const*>(GetValidator());
    if (!scope)
        return entries;
    for (unsigned int i = 0; i < scope->getNames().getSize(); ++i)
        entries.Add(fromModelText(scope->getNames()[i]));
    for (unsigned int i = 0; i < scope->getFuncs().getSize(); ++i)
        entries.Add(fromModelText(functionTemplate(scope->getFuncs()[i])));
    return entries;
}

wxArrayString VarExprView::operatorEntries()
{
    wxArrayString entries;
    for (char const* entry :
         {"+", "-", "*", "/", "mod", "^", "=", "<>", "<", ">", "<=", ">=", "or", "and", "not", " ? : "})
        entries.Add(entry);
    return entries;
}

wxArrayString VarExprView::mathEntries()
{
    wxArrayString entries;
    // Standard constants come first, then functions; they need no scope, so this list works
    // without a validator.
    My::List<My::NumExpr::VarDecl> const vars = My::NumExpr::getStdVarDecls();
    for (unsigned int i = 0; i < vars.getSize(); ++i)
        entries.Add(fromModelText(vars[i].getName()));
    My::List<My::NumExpr::FuncDecl> const funcs = My::NumExpr::getStdFuncDecls();
    for (unsigned int i = 0; i < funcs.getSize(); ++i)
        entries.Add(fromModelText(functionTemplate(funcs[i])));
    return entries;
}

void VarExprView::insertChosen(wxString const& message, wxArrayString const& entries)
{
    // Nothing to offer: no empty choice (the toolkit's dialog refuses one).
    if (!getModel() || entries.IsEmpty())
        return;
    // Listed cut, inserted whole.
    wxArrayString listed;
    for (wxString const& entry : entries)
        listed.Add(shownText(entry));
    // `listed` keeps the order of `entries`, so the chosen index fits both. An index outside the
    // list inserts nothing.
    int const chosen = askSingleChoice(message, "Message", listed, this);
    if (chosen < 0 || chosen >= static_cast<int>(entries.GetCount()))
        return;
    wxString const& entry = entries[chosen];
    long from = 0;
    long to = 0;
    // Without a selection both ends are the caret position, and the replacement becomes a plain
    // insertion.
    text->GetSelection(&from, &to);
    // Replace may report the change once or twice: the handler stands aside
    // and the insertion is recorded here, as one step.
    inserting = true;
    text->Replace(from, to, entry);
    inserting = false;
    // The caret goes just behind the new text: replacing from 2 to 6 with "mod" puts it at 2 + 3 =
    // 5.
    text->SetInsertionPoint(from + static_cast<long>(entry.length()));
    // The command takes the complete text read back from the control, since the model stores the
    // expression as a whole.
    EditCommand command(toModelText(text->GetValue()));
    if (!record(command))
        handleNotification(getModel(), Event("changed", -1, -1)); // show the model as it stayed
}

VarExprViewValidator::VarExprViewValidator(VarExpr* expression, My::List<std::string> names,
                                           My::List<My::NumExpr::FuncDecl> funcs)
    : CheckValidatorBase(expression), expression(expression), names(std::move(names)), funcs(std::move(funcs))
{}

bool VarExprViewValidator::Validate(wxWindow* parent)
{
    // The check gets the same two lists that idEntries() offers, so a change to the scope reaches
    // both.
    return passes([this] { expression->check(names, funcs); }, parent);
}

} // namespace Tavik
