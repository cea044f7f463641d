/*
 * Connects the Boolean model class to its panel and its validator, so that templates can find both
 * through EditorOf<Boolean>. Edits leave the panel as EditCommand objects, and changes of the
 * model come back through handleNotification.
 */
#ifndef TAVIK_EDITOR_BOOLEANVIEW_H
#define TAVIK_EDITOR_BOOLEANVIEW_H

// The editor of one truth value: a check box; every click is one undo step.

#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/kit/ValueEditCommand.h"
#include "model/core/Boolean.h"

class wxCheckBox;

namespace Tavik {

class BooleanView : public EditorPanel<Boolean>
{
public:
    using EditCommand = ValueEditCommand<Boolean, bool>;

    BooleanView(wxWindow* parent, Boolean* model, UndoManagerBase<Boolean>* undoManager, bool withToolbar);

    void handleNotification(Linkable const* sender, Event event) override;
    void onCheckBoxValueChange(wxCommandEvent& event);

    // Null if the panel was built without a model.
    wxCheckBox* getCheckBox() const { return check; }

private:
    wxCheckBox* check = nullptr;
};

using BooleanViewValidator = CheckValidator<Boolean>;

template <> struct EditorOf<Boolean>
{
    using View = BooleanView;
    // The validator is bound to this one value, so another value needs another call.
    static wxValidator* validator(Boolean* value) { return new BooleanViewValidator(value); }
};

} // namespace Tavik

#endif
