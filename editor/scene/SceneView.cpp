/*
 * Edits a whole scene in one panel and carries out its document commands. The lists, value rows
 * and diagram work on one scene and one undo history; a change comes back as an event through
 * handleNotification, which passes it to the row or list concerned. New and Open first go through
 * saveFirst, then replace the scene's contents in place and clear the history. Save and Save As
 * answer through the event's extra long, 1 for written, which is how saveFirst learns whether it
 * may go on.
 */
#include "editor/scene/SceneView.h"

#include "editor/debug/SceneDebugStart.h"
#include "editor/diagram/SceneDiagramView.h"
#include "editor/instances/InteractionInstanceStarterView.h"
#include "editor/instances/ObjectInInteractionRegistrationView.h"
#include "editor/instances/ObjectInstanceStarterView.h"
#include "editor/instances/SystemView.h"
#include "editor/interaction/InteractionView.h"
#include "editor/items/VarExprView.h"
#include "editor/kit/Guard.h"
#include "editor/kit/ModelText.h"
#include "editor/kit/Prompts.h"
#include "editor/kit/TavikImages.h"
#include "editor/kit/Toolbar.h"
#include "editor/list/ItemDialog.h"
#include "editor/list/MemberDialog.h"
#include "editor/object/ObjectView.h"
#include "editor/scene/Distribution.h"
#include "editor/scene/SceneRun.h"
#include "foundation/ReplaceFile.h"
#include "model/scene/SceneFile.h"

#include <boost/archive/archive_exception.hpp>

#include <wx/aui/auibook.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <memory>

namespace Tavik {

namespace {

// "*" and not "*.*": GTK's chooser hides files without a dot behind "*.*".
wxString const sceneFiles = "Scene files (*.tva)|*.tva|All files|*";
wxString const zipFiles = "Zip files (*.zip)|*.zip|All files|*";

} // namespace

// FromUTF8 gives an empty string for bytes that are not UTF-8; such a path is then shown byte for
// byte. The single byte E9, for instance, appears as "é" instead of leaving the text blank.
wxString displayPath(std::string const& path)
{
    wxString shown = wxString::FromUTF8(path);
    if (shown.empty() && !path.empty())
        shown = wxString::From8BitData(path.data(), path.size());
    return shown;
}

// Undoes displayPath for UTF-8 paths only: an "é" that came from the single byte E9 returns as the
// two bytes C3 A9. That is why fileName holds the path itself and not the shown text.
std::string filePath(wxString const& shown) { return shown.utf8_string(); }

SceneView::SceneView(wxWindow* parent, Scene* scene, UndoManagerBase<Scene>* undoManager, bool withToolbar)
    : EditorPanel<Scene>(parent, scene, undoManager, withToolbar)
{
    // Without a scene no control is built, so each command and handleNotification test getModel()
    // before they touch one.
    if (!scene)
        return;
    build(withToolbar);
}

SceneView::~SceneView()
{
    // The diagram and the lists borrow the scene and the history: they go
    // first, before the base frees a history of its own.
    dismantle();
}

// Works from the outside in, because each control needs its parent when it is constructed; the
// sizers follow once their controls exist.
void SceneView::build(bool withToolbar)
{
    Scene* scene = getModel();
    if (withToolbar && getToolbar()) {
        struct Tool
        {
            int id;
            char const* word;
            // A reference, so no image is copied into the table and addTool sees the image as it
            // is at the call.
            wxImage const& image;
        };
        Tool const tools[] = {{NewId, "New", TavikImages::newImage},
                              {OpenId, "Open", TavikImages::openImage},
                              {SaveId, "Save", TavikImages::saveImage},
                              {SaveAsId, "SaveAs", TavikImages::saveAsImage},
                              {CheckId, "Check", TavikImages::checkImage},
                              {RunId, "Run", TavikImages::runImage},
                              {DebugId, "Debug", TavikImages::debugImage},
                              {DistributeId, "Distribute", TavikImages::distributeImage}};
        // The ids are the ones the event table at the end of the file binds: a new tool needs an
        // entry in both places.
        for (Tool const& tool : tools)
            addTool(getToolbar(), tool.id, tool.image, tool.word);
    }

    auto* splitter =
        new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxSize(600, 450), wxSP_3D, "splitter");
    auto* left = new wxPanel(splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    auto* right = new wxPanel(splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxNO_BORDER, "panel");

    // Left: the lists on two pages, the frame rate under them.
    auto* notebook =
        new wxAuiNotebook(left, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_NB_SCROLL_BUTTONS);
    auto* data =
        new wxSplitterWindow(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, "splitter");
    objects = new ListSection<Objects>(data, scene, getUndoManager());
    objects->offer<CancelEditObjectsItemCommand>(&Scene::getObjectsNewItem);
    interactions = new ListSection<Interactions>(data, scene, getUndoManager());
    interactions->offer<CancelEditInteractionsItemCommand>(&Scene::getInteractionsNewItem);
    notebook->AddPage(data, "Data", false);
    // Gravity 0.5 shares a change of height equally between the two lists, and the minimum of 150
    // keeps the sash from closing either one.
    data->SetSashGravity(0.5);
    data->SetMinimumPaneSize(150);
    data->SplitHorizontally(objects, interactions);

    auto* instances =
        new wxSplitterWindow(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, "splitter");
    objectInstanceStarters = new ListSection<ObjectInstanceStarters>(instances, scene, getUndoManager());
    objectInstanceStarters->offer<CancelEditObjectInstanceStartersItemCommand>(
        &Scene::getObjectInstanceStartersNewItem);
    // A splitter holds just two windows, so the system row and the second list of starters share
    // this panel as its lower half.
    auto* lower = new wxPanel(instances, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    systemRow = new ExpressionRow<SystemMember>(lower, SystemEditId, scene, getUndoManager());
    interactionInstanceStarters =
        new ListSection<InteractionInstanceStarters>(lower, scene, getUndoManager());
    interactionInstanceStarters->offer<CancelEditInteractionInstanceStartersItemCommand>(
        &Scene::getInteractionInstanceStartersNewItem);
    auto* lowerSizer = new wxBoxSizer(wxVERTICAL);
    // Proportion 0 keeps the row at its own height; the list below, with proportion 1, takes what
    // is left.
    lowerSizer->Add(systemRow, 0, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    lowerSizer->Add(interactionInstanceStarters, 1, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    lower->SetSizer(lowerSizer);
    notebook->AddPage(instances, "Instances", false);
    instances->SetSashGravity(0.5);
    instances->SetMinimumPaneSize(150);
    instances->SplitHorizontally(objectInstanceStarters, lower);

    framesPerSecondRow = new ExpressionRow<FramesPerSecondMember>(left, FramesPerSecondEditId, scene,
                                                                  getUndoManager(), "frames/s");
    auto* leftSizer = new wxBoxSizer(wxVERTICAL);
    leftSizer->Add(notebook, 1, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    leftSizer->Add(framesPerSecondRow, 0, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    left->SetSizer(leftSizer);

    // Right: the diagram above the camera: the visible rectangle's size and position.
    auto* caption = new wxStaticText(right, wxID_ANY, "Scene canvas", wxDefaultPosition, wxDefaultSize,
                                     wxALIGN_CENTRE, "staticText");
    // The diagram records on the panel's history and opens its dialogs through the panel.
    diagramView = new SceneDiagramView(right, this, scene, getUndoManager());
    auto* camera =
        new wxStaticBox(right, wxID_ANY, "camera", wxDefaultPosition, wxSize(300, 50), 0, "groupBox");
    // The images must be built before cameraImage is turned into a bitmap, and without a toolbar
    // nothing earlier in this method has used them.
    TavikImages::build();
    auto* picture = new wxStaticBitmap(camera, wxID_ANY, wxBitmap(TavikImages::cameraImage, -1),
                                       wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    // The rows are children of the box itself, like the picture, and cameraSizer below is made for
    // that same box.
    widthRow = new ExpressionRow<WidthMember>(camera, WidthEditId, scene, getUndoManager());
    heightRow = new ExpressionRow<HeightMember>(camera, HeightEditId, scene, getUndoManager());
    xRow = new ExpressionRow<XMember>(camera, XEditId, scene, getUndoManager(), "moveX");
    yRow = new ExpressionRow<YMember>(camera, YEditId, scene, getUndoManager(), "moveY");
    auto* size = new wxBoxSizer(wxVERTICAL);
    size->Add(widthRow, 0, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    size->Add(heightRow, 0, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    auto* move = new wxBoxSizer(wxVERTICAL);
    move->Add(xRow, 0, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    move->Add(yRow, 0, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    auto* cameraSizer = new wxStaticBoxSizer(camera, wxHORIZONTAL);
    cameraSizer->Add(picture, 0, wxALL | wxFIXED_MINSIZE, 5);
    // Size, gap and position share the width left by the picture as 2 to 1 to 2: of 500 pixels
    // they get 200, 100 and 200, as long as their minimum sizes allow it.
    cameraSizer->Add(size, 2, wxALL | wxFIXED_MINSIZE, 0);
    cameraSizer->AddStretchSpacer(1);
    cameraSizer->Add(move, 2, wxALL | wxFIXED_MINSIZE, 0);
    auto* rightSizer = new wxBoxSizer(wxVERTICAL);
    rightSizer->Add(caption, 0, wxEXPAND | wxFIXED_MINSIZE | wxALL, 0);
    rightSizer->Add(diagramView, 1, wxEXPAND | wxFIXED_MINSIZE | wxALL, 0);
    rightSizer->Add(cameraSizer, 0, wxEXPAND | wxFIXED_MINSIZE | wxALL, 0);
    right->SetSizer(rightSizer);

    // Both panes as wide as the wider needs, so that the sash starts in the
    // middle with both readable: GTK draws wider than 300 pixels a pane.
    int const pane = std::max({300, left->GetBestSize().x, right->GetBestSize().x});
    // With best widths of 340 and 420, pane is 420, and a sash of 5 makes the splitter 845 wide.
    // The best sizes count the controls only because both sizers are already set.
    splitter->SetInitialSize(wxSize(2 * pane + splitter->GetSashSize(), 450));
    splitter->SetSashGravity(0.5);
    splitter->SetMinimumPaneSize(150);
    splitter->SplitVertically(left, right, pane);
    // GTK first gives the splitter an empty size: taken as a resize, it would
    // push the sash to one side before the real size arrives.
    splitter->Bind(wxEVT_SIZE, [](wxSizeEvent& event) {
        // Skip passes the event on to the splitter's own handler; without it the empty size ends
        // here.
        if (event.GetSize().x > 0 && event.GetSize().y > 0)
            event.Skip();
    });
    addRow(splitter, 1, wxEXPAND | wxFIXED_MINSIZE | wxALL, 0);

    // The rows show their values from the start; the lists are written from
    // the scene's announcements, the first time too.
    for (ListSectionBase* list : listSections())
        list->fill();

    updateWindowTitle();
    finishLayout();
}

// Offers the scene's event to the rows first and then to the lists, and stops at the first that
// takes it. Events of other senders are dropped.
void SceneView::handleNotification(Linkable const* sender, Event event)
{
    Scene* scene = getModel();
    if (!scene || sender != scene)
        return;
    for (ExpressionRowBase* row : {framesPerSecondRow, widthRow, heightRow, xRow, yRow, systemRow})
        if (row->follow(event))
            return;
    // The chain relies on short-circuiting: a later list is asked only when the earlier ones
    // declined. The last answer is not needed, since nobody is left to ask.
    if (!objects->handleListEvent(event) && !interactions->handleListEvent(event) &&
        !objectInstanceStarters->handleListEvent(event))
        interactionInstanceStarters->handleListEvent(event);
}

// ---- the member dialogs -------------------------------------------------

bool SceneView::runItemDialog(wxWindow* parent, wxString const& title, ObjectInstanceStarter* item,
                              UndoManagerBase<ObjectInstanceStarter>* history)
{
    // The three overloads differ only in the item's type, so the caller's pointer picks the
    // dialog. The dialog lives just for this call, and its answer is returned.
    return ItemDialog<ObjectInstanceStarter>(parent, title, item, history).run();
}

bool SceneView::runItemDialog(wxWindow* parent, wxString const& title, InteractionInstanceStarter* item,
                              UndoManagerBase<InteractionInstanceStarter>* history)
{
    return ItemDialog<InteractionInstanceStarter>(parent, title, item, history).run();
}

bool SceneView::runItemDialog(wxWindow* parent, wxString const& title, ObjectInInteractionRegistration* item,
                              UndoManagerBase<ObjectInInteractionRegistration>* history)
{
    return ItemDialog<ObjectInInteractionRegistration>(parent, title, item, history).run();
}

// ---- the document commands ----------------------------------------------

void SceneView::updateWindowTitle()
{
    // Only a panel placed directly in a top-level window sets a title; inside any other parent
    // this does nothing.
    auto* top = dynamic_cast<wxTopLevelWindow*>(GetParent());
    if (!top)
        return;
    // The path "/tmp/a.tva" gives "Tavik2D - [/tmp/a.tva]"; a scene without a file gives the bare
    // program name.
    top->SetTitle(fileName.empty() ? wxString("Tavik2D") : "Tavik2D - [" + displayPath(fileName) + "]");
}

void SceneView::onNew(wxCommandEvent& event)
{
    if (!getModel())
        return;
    guarded(this, [&] {
        // False means the user backed out or the save failed: scene, name and history then stay as
        // they are.
        if (!saveFirst(event))
            return;
        // The empty scene is assigned into the existing object, not swapped for a new one, because
        // the lists, rows and diagram keep working on that same object.
        withRowsHeld(listSections(), [&] {
            Scene const empty;
            *getModel() = empty;
        });
        fileName.clear();
        updateWindowTitle();
        // The recorded steps belong to the former contents and must not be undone on the new ones.
        getUndoManager()->clearAll();
    });
}

// Tells whether the current scene may be replaced. No goes on without saving, Yes goes on only if
// the save succeeded, and any other answer stops. It borrows the event of the New or Open command
// to carry the save's result.
bool SceneView::saveFirst(wxCommandEvent& event)
{
    int const answer =
        showMessage("Save current work?", "Message", wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxYES) {
        onSave(event);
        // onSave sets the value to 0 before anything else, so an old 1 cannot be taken for
        // success. Yes followed by a cancelled file dialog therefore ends in false.
        return event.GetExtraLong() == 1;
    }
    return answer == wxNO;
}

// Returns the message to show, or an empty string once the scene is read. It shows nothing itself,
// so that openFile can choose the parent window.
wxString SceneView::readFile(std::string const& path, Scene& scene)
{
    std::string failure;
    try {
        // A FIFO or a device is refused, not waited on or read without end.
        std::string text;
        try {
            // Reading the bytes and parsing them fail differently: a My::Exception from here gets
            // a plain message, while errors in the text are reported below with their detail.
            text = readModelFile(path);
        } catch (My::Exception const&) {
            return "Failed to read the file!";
        }
        // A file past the size limit, or a damaged one, leaves the scene as it was.
        readSceneText(text, scene);
    } catch (std::exception const& e) {
        failure = e.what();
    } catch (My::Exception const& e) {
        // My::Exception is not a std::exception, so it needs a handler of its own.
        failure = e.what();
    }
    if (!failure.empty())
        return wxString("Failed to load the file!\nDetail: ") + fromModelText(failure);
    return wxString();
}

// True only when the scene was read and the path adopted. A failure has already been shown over
// messageParent when false is returned.
bool SceneView::openFile(std::string const& path, wxWindow* messageParent)
{
    if (!getModel())
        return false;
    wxString failure;
    // Every list is read item by item: its rows are compared once at the end.
    withRowsHeld(listSections(), [&] { failure = readFile(path, *getModel()); });
    if (!failure.empty()) {
        // Shown after the rows are released, so the message does not wait on screen while the
        // lists are held. The name, title and history are not touched.
        showError(failure, messageParent);
        return false;
    }
    adoptFile(path);
    return true;
}

// Makes path the file that Save writes to. To be called once the scene holds that file's contents,
// since it also drops the undo steps of the previous ones.
void SceneView::adoptFile(std::string const& path)
{
    fileName = path;
    updateWindowTitle();
    getUndoManager()->clearAll();
}

void SceneView::onOpen(wxCommandEvent& event)
{
    if (!getModel())
        return;
    guarded(this, [&] {
        // Opening replaces the scene: as New, it offers to save it first.
        if (!saveFirst(event))
            return;
        // An empty choice means the dialog was cancelled, and the present scene stays open.
        // openFile reports its own errors, so its answer is not used.
        wxString const chosen = askFile("Open scene file", wxEmptyString, sceneFiles, wxFD_OPEN, this);
        if (!chosen.empty())
            openFile(filePath(chosen), this);
    });
}

// Writes the scene to path and tells whether that worked. Errors are shown here under the heading
// failure, so callers only need to look at the answer.
bool SceneView::writeTo(std::string const& path, std::string const& failure)
{
    // The heading may contain a path that is not UTF-8, hence displayPath: a plain conversion
    // would then blank the whole message.
    wxString const failed = displayPath(failure);
    bool created = false;
    try {
        // The whole text first: a scene that cannot be written touches no file.
        std::string const text = writeSceneText(*getModel());
        My::replaceFile(path, [&](std::ostream& out) {
            created = true;
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        });
        // Reached only if neither the scene's text nor the replacement of the file threw.
        return true;
    } catch (std::exception const& e) {
        showError(failed + "\nDetail: " + fromModelText(e.what()), this);
    } catch (My::Exception const& e) {
        // Not created: the folder refuses it; otherwise the reason is told.
        showError(created ? failed + "\nDetail: " + displayPath(e.what()) : failed, this);
    }
    return false;
}

// Saves to the known file, or asks for one through onSaveAs. The result is left in the event's
// extra long for saveFirst.
void SceneView::onSave(wxCommandEvent& event)
{
    // Set first, so that each early return and each failure below counts as not saved.
    event.SetExtraLong(0);
    if (!getModel())
        return;
    if (fileName.empty()) {
        onSaveAs(event);
        return;
    }
    guarded(this, [&] {
        if (writeTo(fileName, "Failed to write the file '" + fileName + "'!"))
            event.SetExtraLong(1);
    });
}

void SceneView::onSaveAs(wxCommandEvent& event)
{
    event.SetExtraLong(0);
    if (!getModel())
        return;
    guarded(this, [&] {
        wxString const target =
            askFileToWrite("Save scene file as", displayPath(fileName), sceneFiles, ".tva", this);
        // Cancelled: the extra long stays 0, which also stops a New or Open that asked for this
        // save.
        if (target.empty())
            return;
        std::string const path = filePath(target);
        if (!writeTo(path, "Failed to write the file!"))
            return;
        // Taken over only after the write succeeded, so after a failed attempt Save still goes to
        // the former file. The history is kept, because the scene's contents did not change.
        fileName = path;
        updateWindowTitle();
        event.SetExtraLong(1);
    });
}

void SceneView::onCheck(wxCommandEvent&)
{
    if (!getModel())
        return;
    guarded(this, [this] {
        // Problems are reported by throwing, so the success message is reached only when both
        // calls return; an exception leaves the lambda and is left to guarded.
        getModel()->check();
        checkWritable(*getModel());
        showMessage("No error detected!", "Message", wxOK, this);
    });
}

void SceneView::onRun(wxCommandEvent&)
{
    // Needs no guard of its own, as openSceneWindow shows its failures itself; its null answer can
    // be ignored.
    if (getModel())
        openSceneWindow(this, *getModel());
}

void SceneView::onDebug(wxCommandEvent&)
{
    if (getModel())
        openDebugWindow(this, *getModel());
}

void SceneView::onDistribute(wxCommandEvent&)
{
    if (!getModel())
        return;
    guarded(this, [this] {
        // Checked before the file dialog, so the user is not asked for a target when the scene
        // fails.
        getModel()->check();
        wxString const target =
            askFileToWrite("Save the distribution file as", "dist.zip", zipFiles, ".zip", this);
        if (target.empty())
            return;
        try {
            // Packs the scene as it stands in the panel, unsaved edits included; fileName and the
            // history are left alone.
            writeDistribution(*getModel(), filePath(target), programFolder());
        } catch (My::Exception const& e) {
            showError(e.what(), nullptr); // as every failure of the zip: no parent
        }
    });
}

// clang-format off
wxBEGIN_EVENT_TABLE(SceneView, wxPanel)
    EVT_MENU(SceneView::NewId, SceneView::onNew)
    EVT_MENU(SceneView::OpenId, SceneView::onOpen)
    EVT_MENU(SceneView::SaveId, SceneView::onSave)
    EVT_MENU(SceneView::SaveAsId, SceneView::onSaveAs)
    EVT_MENU(SceneView::CheckId, SceneView::onCheck)
    EVT_MENU(SceneView::RunId, SceneView::onRun)
    EVT_MENU(SceneView::DebugId, SceneView::onDebug)
    EVT_MENU(SceneView::DistributeId, SceneView::onDistribute)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace Tavik
