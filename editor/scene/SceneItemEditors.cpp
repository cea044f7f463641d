/*
 * Builds the placeholder panel for a system, but only where no SystemView.h is found; otherwise
 * the namespace stays empty.
 */
#include "editor/scene/SceneItemEditors.h"

#include <wx/stattext.h>

namespace Tavik {

#if !__has_include("editor/instances/SystemView.h")
StandInSystemView::StandInSystemView(wxWindow* parent, System* system, UndoManagerBase<System>* undoManager,
                                     bool withToolbar)
    : EditorPanel<System>(parent, system, undoManager, withToolbar)
{
    // A null system leaves the panel without rows.
    if (!system)
        return;
    addRow(new wxStaticText(this, wxID_ANY, "objectInSystemRegistrations: not editable yet",
                            wxDefaultPosition, wxDefaultSize, 0, "staticText"));
    finishLayout();
}
#endif

} // namespace Tavik
