#ifndef TAVIK_SCENEDIAGRAMDIALOGS_H
#define TAVIK_SCENEDIAGRAMDIALOGS_H

#include "editor/UndoManager.h"

#include <wx/string.h>

class wxWindow;

namespace Tavik {

class InteractionInstanceStarter;
class ObjectInInteractionRegistration;
class ObjectInstanceStarter;

// The item dialogs that the scene diagram opens, supplied by the panel that
// holds it: each runs the modal item dialog with the given title over the
// parent, on the item's editor, recording every change on the given private
// history, and answers true when the dialog ended with OK (the item's check
// passed). The diagram decides what the dialog's outcome does to the scene.
class SceneDiagramDialogs
{
public:
    virtual ~SceneDiagramDialogs() = default;

    virtual bool runItemDialog(wxWindow* parent, wxString const& title, ObjectInstanceStarter* item,
                               UndoManagerBase<ObjectInstanceStarter>* history) = 0;
    virtual bool runItemDialog(wxWindow* parent, wxString const& title, InteractionInstanceStarter* item,
                               UndoManagerBase<InteractionInstanceStarter>* history) = 0;
    virtual bool runItemDialog(wxWindow* parent, wxString const& title, ObjectInInteractionRegistration* item,
                               UndoManagerBase<ObjectInInteractionRegistration>* history) = 0;
};

} // namespace Tavik

#endif
