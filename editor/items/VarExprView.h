#ifndef TAVIK_EDITOR_VAREXPRVIEW_H
#define TAVIK_EDITOR_VAREXPRVIEW_H

// The editor of one numeric expression: a multi-line text, and an "assist..."
// button whose pop-up menu inserts an identifier of the expression's scope,
// an operator, or a standard constant or function. The scope reaches the view
// only through its VarExprViewValidator, which every creator sets on it.

#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/kit/ValueEditCommand.h"
#include "foundation/List.h"
#include "foundation/NumExpr.h"
#include "model/core/VarExpr.h"

#include <wx/arrstr.h>

#include <string>

class wxMenu;
class wxTextCtrl;

namespace Tavik {

class VarExprView : public EditorPanel<VarExpr>
{
public:
    using EditCommand = ValueEditCommand<VarExpr, std::string>;

    VarExprView(wxWindow* parent, VarExpr* model, UndoManagerBase<VarExpr>* undoManager, bool withToolbar);

    void handleNotification(Linkable const* sender, Event event) override;
    void onTextCtrlValueChange(wxCommandEvent& event);
    void onAssist(wxCommandEvent& event);
    void onInsertId(wxCommandEvent& event);
    void onInsertOperator(wxCommandEvent& event);
    void onInsertMath(wxCommandEvent& event);

    wxTextCtrl* getTextCtrl() const { return text; }

    // The assist menu: "ids..." (4, disabled when the scope offers nothing),
    // "operators..." (5) and "math..." (6).
    void fillAssistMenu(wxMenu& menu);

    // The entries of the three lists of the assist menu.
    wxArrayString idEntries();
    static wxArrayString operatorEntries();
    static wxArrayString mathEntries();
    // "max( , )": the name, then a blank for the first parameter and ", "
    // before each further one.
    static std::string functionTemplate(My::NumExpr::FuncDecl const& decl);

private:
    void insertChosen(wxString const& message, wxArrayString const& entries);

    wxTextCtrl* text = nullptr;
    bool inserting = false;
};

class VarExprViewValidator : public CheckValidatorBase
{
public:
    VarExprViewValidator(VarExpr* expression, My::List<std::string> names,
                         My::List<My::NumExpr::FuncDecl> funcs);

    wxObject* Clone() const override { return new VarExprViewValidator(*this); }
    bool Validate(wxWindow* parent) override;

    VarExpr* getModel() const { return expression; }
    My::List<std::string> const& getNames() const { return names; }
    My::List<My::NumExpr::FuncDecl> const& getFuncs() const { return funcs; }

private:
    VarExpr* expression;
    My::List<std::string> names;
    My::List<My::NumExpr::FuncDecl> funcs;
};

// Embedded without a scope of its own; a member description gives one by
// hiding validator() (see MemberForwarding.h).
template <> struct EditorOf<VarExpr>
{
    using View = VarExprView;
    static wxValidator* validator(VarExpr* expression)
    {
        return new VarExprViewValidator(expression, {}, {});
    }
};

} // namespace Tavik

#endif
