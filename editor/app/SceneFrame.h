#ifndef TAVIK_EDITOR_SCENEFRAME_H
#define TAVIK_EDITOR_SCENEFRAME_H

// The editor's main window: it owns the one scene of the editor for the
// whole run, shows the scene panel as its only content, and carries the
// menus, the status line, the help page, the about box and the question
// asked when it closes. Its menu commands run the scene panel's commands.

#include <wx/aboutdlg.h>
#include <wx/frame.h>

#include <string>

namespace Tavik {
class Scene;
class SceneView;
} // namespace Tavik

class SceneFrame : public wxFrame
{
public:
    enum MenuId
    {
        NewId = 0,
        OpenId,
        SaveId,
        SaveAsId,
        DistributeId,
        QuitId,
        UndoId,
        RedoId,
        CheckId,
        RunId,
        DebugId,
        AboutId,
        HelpId
    };

    // With the scene file named on the command line, if any, read in.
    explicit SceneFrame(std::string const& path = std::string());
    // The panel, its diagram and the windows it opened go before the scene.
    ~SceneFrame() override;

    void createMenuBar();

    void OnNew(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnDistribute(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnCheck(wxCommandEvent& event);
    void OnRun(wxCommandEvent& event);
    void OnDebug(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    // Asks "Save current work?"; Cancel, or a save that did not happen, keeps
    // the window open, unless the close cannot be refused.
    void OnClose(wxCloseEvent& event);

    // Shows why the file named on the command line could not be read, once
    // the window is up; the editor goes on with its empty scene.
    void showStartFailure();

    Tavik::SceneView* getSceneView() const { return sceneView; }
    Tavik::Scene* getScene() const { return scene; }

private:
    Tavik::SceneView* sceneView;
    Tavik::Scene* scene;
    wxString startFailure;

    wxDECLARE_EVENT_TABLE();
};

// What the about box shows.
wxAboutDialogInfo aboutInfo();
// "docs/index.html" in the program's folder.
std::string helpPagePath();

#endif
