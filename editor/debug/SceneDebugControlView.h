#ifndef TAVIK_EDITOR_SCENEDEBUGCONTROLVIEW_H
#define TAVIK_EDITOR_SCENEDEBUGCONTROLVIEW_H

#include "editor/debug/DebugWatches.h"

#include <wx/panel.h>
#include <wx/treectrl.h>

class wxToolBar;

namespace Tavik {

class ObjectInstance;
class SceneDebugGLCanvas;

// The controls of a debug window: the tools Go, Pause and Step, and the watch
// tree of every live object instance of the running scene.
class SceneDebugControlView : public wxPanel
{
public:
    // Names the instance that an item under the root shows.
    class TreeItemData : public wxTreeItemData
    {
    public:
        TreeItemData() : instance(nullptr) {}
        ObjectInstance const* instance;
    };

    SceneDebugControlView(wxWindow* parent, SceneDebugGLCanvas* canvas);
    ~SceneDebugControlView() override;

    void OnGo(wxCommandEvent& event);
    void OnPause(wxCommandEvent& event);
    void OnStep(wxCommandEvent& event);

    // Brings the tree up to date with the runner: items of instances that are
    // gone are removed, the others keep their places, every row is rewritten.
    void updateTreeCtrl();

    // The canvas is going: from now on the panel neither drives nor reads it.
    void detach() { canvas = nullptr; }

    wxToolBar* getToolbar() const { return toolbar; }
    wxTreeCtrl* getTreeCtrl() const { return treeCtrl; }
    SceneDebugGLCanvas* getCanvas() const { return canvas; }

private:
    void appendInstanceItem(ObjectInstance const& instance);
    void writeRows(wxTreeItemId group, std::vector<std::string> const& texts);

    wxToolBar* toolbar;
    wxTreeCtrl* treeCtrl;
    SceneDebugGLCanvas* canvas;
    // Reused from update to update.
    WatchRows rows;

    wxDECLARE_EVENT_TABLE();
};

} // namespace Tavik

#endif
