#ifndef TAVIK_EDITOR_COLORVIEW_H
#define TAVIK_EDITOR_COLORVIEW_H

// The editor of one colour key: a swatch and a "..." button that opens the
// colour chooser; every confirmed choice is one undo step. Only red, green
// and blue mean something: the swatch shows them opaque, the model gets
// alpha 0, as files store no alpha.

#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/kit/ValueEditCommand.h"
#include "foundation/Color.h"
#include "model/core/Color.h"

class wxStaticText;

namespace Tavik {

class ColorView : public EditorPanel<Color>
{
public:
    using EditCommand = ValueEditCommand<Color, My::Color>;

    ColorView(wxWindow* parent, Color* model, UndoManagerBase<Color>* undoManager, bool withToolbar);

    void handleNotification(Linkable const* sender, Event event) override;
    void onEditColor(wxCommandEvent& event);

    wxStaticText* getSwatch() const { return swatch; }

private:
    wxStaticText* swatch = nullptr;
};

using ColorViewValidator = CheckValidator<Color>;

template <> struct EditorOf<Color>
{
    using View = ColorView;
    static wxValidator* validator(Color* value) { return new ColorViewValidator(value); }
};

} // namespace Tavik

#endif
