/*
 * Runs the editor's main window: it creates the scene and the panel that edits it, forwards the
 * menu commands to that panel, and settles with the user whether the window may close.
 * Construction reads the scene before the panel exists and adds the bars before fitting the size.
 * Destruction goes the other way, panel before scene. A failed start-up read is only stored, and
 * showStartFailure reports it later.
 */
#include "editor/app/SceneFrame.h"

#include "editor/kit/Guard.h"
#include "editor/kit/Prompts.h"
#include "editor/kit/TavikImages.h"
#include "editor/scene/Distribution.h"
#include "editor/scene/SceneView.h"
#include "model/scene/Scene.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <vector>

SceneFrame::SceneFrame(std::string const& path)
    : wxFrame(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
              "frame"),
      sceneView(nullptr), scene(new Tavik::Scene)
{
    // Must come before the icon is set below, which uses one of these images.
    Tavik::TavikImages::build();
    // Read before any panel hears the scene: once, with nothing to tell. A
    // scene the panels hear is read twice, so that a damaged file tells them
    // nothing.
    if (!path.empty())
        startFailure = Tavik::SceneView::readFile(path, *scene);
    // The panel sets the title from its file name.
    sceneView = new Tavik::SceneView(this, scene, nullptr, true);
    // Only a file that was read without failure is adopted. After a failed read the text waits in
    // startFailure and the panel is not given the path.
    if (!path.empty() && startFailure.empty())
        sceneView->adoptFile(path);
    createMenuBar();
    CreateStatusBar(1, wxSTB_SIZEGRIP | wxFULL_REPAINT_ON_RESIZE, 0, "status_line");
    SetStatusText("Welcome to Tavik2D!");
    SetIcon(Tavik::TavikImages::logoIcon);
    Fit(); // with the bars, so that the panel keeps the size it asks for
}

SceneFrame::~SceneFrame()
{
    // Child windows are otherwise destroyed in the base class destructor, which runs after this
    // body. By then the scene would be gone while the panel still pointed to it, so the panel is
    // deleted here first.
    delete sceneView;
    sceneView = nullptr;
    delete scene;
    scene = nullptr;
}

void SceneFrame::createMenuBar()
{
    struct Item
    {
        int id; // -1: a separator
        // An ampersand marks the letter for keyboard access, and the text after the tab is the
        // shortcut.
        char const* label;
        char const* help;
    };
    struct Menu
    {
        char const* title;
        std::vector<Item> items;
    };
    // Debug keeps Ctrl-D; Distribute, rarer and slower, takes Ctrl-Shift-D.
    Menu const menus[] = {
        {"&File",
         {{NewId, "&New\tCtrl-N", "Create a new scene"},
          {OpenId, "&Open\tCtrl-O", "Open a scene file"},
          {SaveId, "&Save\tCtrl-S", "Save the current scene"},
          {SaveAsId, "S&ave as...\tCtrl-A", "Save the current scene under another name"},
          {-1, "", ""},
          {DistributeId, "&Distribute...\tCtrl-Shift-D", "Create a distribution for the current scene"},
          {-1, "", ""},
          {QuitId, "&Quit\tCtrl-Q", "Quit this program"}}},
        {"&Edit",
         {{UndoId, "&Undo\tCtrl-Z", "Cancel the last editing operation"},
          {RedoId, "&Redo\tCtrl-Y", "Redo the last cancelled operation"},
          {-1, "", ""},
          {CheckId, "&Check\tCtrl-C", "Check the validity of the current scene"}}},
        {"E&xecute",
         {{RunId, "&Run\tCtrl-R", "Run in normal mode"}, {DebugId, "&Debug\tCtrl-D", "Run in debug mode"}}},
        {"&Help",
         {{AboutId, "&About\tCtrl-B", "About Tavik2D..."},
          {HelpId, "&Help\tCtrl-H", "Get help on Tavik2D..."}}}};
    // Each menu belongs to the bar once appended, and the bar to the frame once set, so nothing
    // here is deleted by hand.
    auto* bar = new wxMenuBar;
    for (Menu const& menu : menus) {
        auto* items = new wxMenu;
        for (Item const& item : menu.items) {
            // The test is for a negative id because NewId is 0 and is a real command.
            if (item.id < 0)
                items->AppendSeparator();
            else
                items->Append(item.id, item.label, item.help, wxITEM_NORMAL);
        }
        bar->Append(items, menu.title);
    }
    SetMenuBar(bar);
}

// The menu commands are the panel's: the same handler with the same event.
void SceneFrame::OnNew(wxCommandEvent& event) { sceneView->onNew(event); }
void SceneFrame::OnOpen(wxCommandEvent& event) { sceneView->onOpen(event); }
void SceneFrame::OnSave(wxCommandEvent& event) { sceneView->onSave(event); }
void SceneFrame::OnSaveAs(wxCommandEvent& event) { sceneView->onSaveAs(event); }
void SceneFrame::OnDistribute(wxCommandEvent& event) { sceneView->onDistribute(event); }
void SceneFrame::OnUndo(wxCommandEvent& event) { sceneView->onUndo(event); }
void SceneFrame::OnRedo(wxCommandEvent& event) { sceneView->onRedo(event); }
void SceneFrame::OnCheck(wxCommandEvent& event) { sceneView->onCheck(event); }
void SceneFrame::OnRun(wxCommandEvent& event) { sceneView->onRun(event); }
void SceneFrame::OnDebug(wxCommandEvent& event) { sceneView->onDebug(event); }

// Goes through the close event, so quitting from the menu asks the same question as closing the
// window. False leaves OnClose free to veto.
void SceneFrame::OnQuit(wxCommandEvent&) { Close(false); }

wxAboutDialogInfo aboutInfo()
{
    wxAboutDialogInfo info;
    info.SetName("Tavik2D");
    info.SetVersion("v 1.0");
    info.SetDescription("2D game and simulation creation software.");
    info.SetIcon(Tavik::TavikImages::logoIcon);
    return info;
}

void SceneFrame::OnAbout(wxCommandEvent&)
{
    Tavik::guarded(this, [this] { wxAboutBox(aboutInfo(), this); });
}

std::string helpPagePath() { return Tavik::programFolder() + "/docs/index.html"; }

void SceneFrame::OnHelp(wxCommandEvent&)
{
    // The lambda may throw while it builds the path or starts the browser; the guard keeps that
    // from leaving the event handler.
    Tavik::guarded(this, [this] {
        wxString const page = Tavik::displayPath(helpPagePath());
        bool launched = false;
        {
            // The toolkit's own box tells an error number, not the page.
            wxLogNull quiet;
            // The browser needs a URL, so the path is converted first. The log is silenced only
            // inside this block and works again before the error box below is shown.
            launched = wxLaunchDefaultBrowser(wxFileName::FileNameToURL(wxFileName(page)), 0);
        }
        if (!launched)
            Tavik::showError("No web browser could be started to show the help.\nThe help page is the file '" +
                                 page + "'.",
                             this);
    });
}

// No closes the window, and Yes closes it only when the save reports success. Cancel is offered
// only if the close can be vetoed. When it cannot, the window is destroyed whatever the answer or
// the outcome of the save.
void SceneFrame::OnClose(wxCloseEvent& event)
{
    bool const mayStay = event.CanVeto();
    bool close = false;
    // A failure while asking keeps the window (and the work) when it may stay.
    Tavik::guarded(this, [&] {
        long const style = wxYES_NO | wxICON_QUESTION | (mayStay ? wxCANCEL : 0);
        int const answer = Tavik::showMessage("Save current work?", "Message", style, this);
        close = answer == wxNO;
        if (answer == wxYES) {
            // This event is never dispatched; it only carries the result back. Its extra long
            // starts at 0, so a save that returns without setting it to 1 counts as not done.
            wxCommandEvent save(wxEVT_NULL, 0);
            sceneView->onSave(save);
            close = save.GetExtraLong() == 1;
        }
    });
    // Reached with close still false after Cancel, an unfinished save or a failure caught by the
    // guard.
    if (!close && mayStay) {
        event.Veto();
        return;
    }
    // Deletion of a top-level window is deferred until pending events are handled, so this handler
    // can still return normally.
    Destroy(); // the scene goes with the frame, after the panel
}

void SceneFrame::showStartFailure()
{
    // Copied and cleared before the box opens, so the failure is shown once and a second call does
    // nothing.
    wxString const failure = startFailure;
    startFailure.clear();
    if (!failure.empty())
        Tavik::showError(failure);
}

// clang-format off
wxBEGIN_EVENT_TABLE(SceneFrame, wxFrame)
    EVT_MENU(SceneFrame::NewId, SceneFrame::OnNew)
    EVT_MENU(SceneFrame::OpenId, SceneFrame::OnOpen)
    EVT_MENU(SceneFrame::SaveId, SceneFrame::OnSave)
    EVT_MENU(SceneFrame::SaveAsId, SceneFrame::OnSaveAs)
    EVT_MENU(SceneFrame::DistributeId, SceneFrame::OnDistribute)
    EVT_MENU(SceneFrame::QuitId, SceneFrame::OnQuit)
    EVT_MENU(SceneFrame::UndoId, SceneFrame::OnUndo)
    EVT_MENU(SceneFrame::RedoId, SceneFrame::OnRedo)
    EVT_MENU(SceneFrame::CheckId, SceneFrame::OnCheck)
    EVT_MENU(SceneFrame::RunId, SceneFrame::OnRun)
    EVT_MENU(SceneFrame::DebugId, SceneFrame::OnDebug)
    EVT_MENU(SceneFrame::AboutId, SceneFrame::OnAbout)
    EVT_MENU(SceneFrame::HelpId, SceneFrame::OnHelp)
    EVT_CLOSE(SceneFrame::OnClose)
wxEND_EVENT_TABLE()
    // clang-format on
