#ifndef TAVIK_EDITOR_NAMESTRINGVIEW_H
#define TAVIK_EDITOR_NAMESTRINGVIEW_H

// The editor of one identifier: a text field; every change of its text is
// one undo step. Whether the name is valid is told when the dialog holding
// the named item is confirmed.

#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/kit/ValueEditCommand.h"
#include "model/core/NameString.h"

#include <string>

class wxTextCtrl;

namespace Tavik {

class NameStringView : public EditorPanel<NameString>
{
public:
    using EditCommand = ValueEditCommand<NameString, std::string>;

    NameStringView(wxWindow* parent, NameString* model, UndoManagerBase<NameString>* undoManager,
                   bool withToolbar);

    void handleNotification(Linkable const* sender, Event event) override;
    void onTextCtrlValueChange(wxCommandEvent& event);

    wxTextCtrl* getTextCtrl() const { return text; }

private:
    wxTextCtrl* text = nullptr;
};

// Shows a model text in a text editor without an event, the caret at its
// end; a text it shows already is left as it is (caret and selection too).
void showModelText(wxTextCtrl* text, std::string const& value);

using NameStringViewValidator = CheckValidator<NameString>;

template <> struct EditorOf<NameString>
{
    using View = NameStringView;
    static wxValidator* validator(NameString* name) { return new NameStringViewValidator(name); }
};

} // namespace Tavik

#endif
