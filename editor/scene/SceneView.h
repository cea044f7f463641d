#ifndef TAVIK_EDITOR_SCENEVIEW_H
#define TAVIK_EDITOR_SCENEVIEW_H

// The editor's main panel: the scene's five values and its system as rows
// with an "Edit" button, its four lists as list editors, the diagram of its
// instances, and a toolbar with Undo, Redo and the document commands (New,
// Open, Save, SaveAs, Check, Run, Debug, Distribute). The panel writes its
// controls only from the scene's notifications; the scene object itself is
// never replaced, New and Open change its content in place.

#include "editor/diagram/SceneDiagramDialogs.h"
#include "editor/kit/CancelEditMemberCommand.h"
#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/kit/MemberForwarding.h"
#include "editor/list/ExpressionRow.h"
#include "editor/list/ListCommands.h"
#include "editor/list/ListSection.h"
#include "editor/scene/SceneLists.h"
#include "model/core/VarExpr.h"
#include "model/interaction/Interaction.h"
#include "model/object/Object.h"
#include "model/scene/InteractionInstanceStarter.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/Scene.h"
#include "model/scene/System.h"

#include <array>
#include <string>

class wxStaticText;
class wxPanel;
class wxValidator;

namespace Tavik {

// A member of the scene that a dialog edits as a whole; its dialog's step is
// a CancelEditMemberCommand, which replays the dialog's history on it.
#define TAVIK_SCENE_MEMBER(Name, MemberType, Getter, memberName)                                             \
    struct Name : ::Tavik::MemberOf<::Tavik::Scene, MemberType>                                              \
    {                                                                                                        \
        static constexpr char const* name = memberName;                                                      \
        static MemberType* of(::Tavik::Scene* scene) { return scene->Getter(); }                             \
    }

class SceneDiagramView;

// The panel runs the item dialogs of its diagram too; its lists and their
// commands are the scene's (SceneLists).
class SceneView : public EditorPanel<Scene>, public SceneDiagramDialogs, public SceneLists
{
public:
    TAVIK_SCENE_MEMBER(FramesPerSecondMember, VarExpr, getFramesPerSecond, "framesPerSecond");
    TAVIK_SCENE_MEMBER(WidthMember, VarExpr, getWidth, "width");
    TAVIK_SCENE_MEMBER(HeightMember, VarExpr, getHeight, "height");
    TAVIK_SCENE_MEMBER(XMember, VarExpr, getX, "x");
    TAVIK_SCENE_MEMBER(YMember, VarExpr, getY, "y");
    TAVIK_SCENE_MEMBER(SystemMember, System, getSystem, "system");
    using CancelEditFramesPerSecondCommand = CancelEditMemberCommand<FramesPerSecondMember>;
    using CancelEditWidthCommand = CancelEditMemberCommand<WidthMember>;
    using CancelEditHeightCommand = CancelEditMemberCommand<HeightMember>;
    using CancelEditXCommand = CancelEditMemberCommand<XMember>;
    using CancelEditYCommand = CancelEditMemberCommand<YMember>;
    using CancelEditSystemCommand = CancelEditMemberCommand<SystemMember>;

    // Tools 0 to 9, then the Edit buttons of the values; the list sections
    // bind their own buttons.
    enum Id
    {
        UndoId = 0,
        RedoId,
        NewId,
        OpenId,
        SaveId,
        SaveAsId,
        CheckId,
        RunId,
        DebugId,
        DistributeId,
        FramesPerSecondEditId = 10,
        WidthEditId,
        HeightEditId,
        XEditId,
        YEditId,
        SystemEditId = 39
    };

    // `scene` and a given `undoManager` are borrowed; with no manager the
    // panel makes its own. A null scene gives a bare panel.
    SceneView(wxWindow* parent, Scene* scene, UndoManagerBase<Scene>* undoManager, bool withToolbar);
    ~SceneView() override;

    void handleNotification(Linkable const* sender, Event event) override;

    bool runItemDialog(wxWindow* parent, wxString const& title, ObjectInstanceStarter* item,
                       UndoManagerBase<ObjectInstanceStarter>* history) override;
    bool runItemDialog(wxWindow* parent, wxString const& title, InteractionInstanceStarter* item,
                       UndoManagerBase<InteractionInstanceStarter>* history) override;
    bool runItemDialog(wxWindow* parent, wxString const& title, ObjectInInteractionRegistration* item,
                       UndoManagerBase<ObjectInInteractionRegistration>* history) override;

    // Document commands. onSave and onSaveAs set the event's extra long to 1
    // when the scene was written, else to 0.
    void onNew(wxCommandEvent& event);
    void onOpen(wxCommandEvent& event);
    void onSave(wxCommandEvent& event);
    void onSaveAs(wxCommandEvent& event);
    void onCheck(wxCommandEvent& event);
    void onRun(wxCommandEvent& event);
    void onDebug(wxCommandEvent& event);
    void onDistribute(wxCommandEvent& event);

    // Reads the scene file at `path` (as given) into the scene and makes it
    // the current file; failures are shown over `messageParent`, and leave
    // the scene, the file name and the history as they were.
    bool openFile(std::string const& path, wxWindow* messageParent);
    // Reads the scene file at `path` into `scene`; answers the message of
    // what failed, empty when nothing did. A failure leaves the scene as it was.
    static wxString readFile(std::string const& path, Scene& scene);
    // Makes `path` the current file of the scene as it stands: the title
    // names it and the history starts afresh.
    void adoptFile(std::string const& path);

    // "Tavik2D", or "Tavik2D - [<file>]", on the top-level parent.
    void updateWindowTitle();
    std::string const& getFileName() const { return fileName; }

    wxStaticText* getFramesPerSecondText() const { return framesPerSecondRow->getValueField(); }
    wxStaticText* getWidthText() const { return widthRow->getValueField(); }
    wxStaticText* getHeightText() const { return heightRow->getValueField(); }
    wxStaticText* getXText() const { return xRow->getValueField(); }
    wxStaticText* getYText() const { return yRow->getValueField(); }
    wxStaticText* getSystemText() const { return systemRow->getValueField(); }
    ListSectionBase* getObjectsSection() const { return objects; }
    ListSectionBase* getInteractionsSection() const { return interactions; }
    ListSectionBase* getObjectInstanceStartersSection() const { return objectInstanceStarters; }
    ListSectionBase* getInteractionInstanceStartersSection() const { return interactionInstanceStarters; }
    SceneDiagramView* getDiagramView() const { return diagramView; }

private:
    void build(bool withToolbar);
    std::array<ListSectionBase*, 4> listSections() const
    {
        return {objects, interactions, objectInstanceStarters, interactionInstanceStarters};
    }
    bool writeTo(std::string const& path, std::string const& failure);
    // "Save current work?" before the scene is replaced: true to go on (No,
    // or Yes and the scene was written), false to stop (Cancel, or no save).
    bool saveFirst(wxCommandEvent& event);

    ExpressionRowBase* framesPerSecondRow = nullptr;
    ExpressionRowBase* widthRow = nullptr;
    ExpressionRowBase* heightRow = nullptr;
    ExpressionRowBase* xRow = nullptr;
    ExpressionRowBase* yRow = nullptr;
    ListSection<Objects>* objects = nullptr;
    ListSection<Interactions>* interactions = nullptr;
    ListSection<ObjectInstanceStarters>* objectInstanceStarters = nullptr;
    ListSection<InteractionInstanceStarters>* interactionInstanceStarters = nullptr;
    ExpressionRowBase* systemRow = nullptr;
    SceneDiagramView* diagramView = nullptr;
    std::string fileName;

    wxDECLARE_EVENT_TABLE();
};

using SceneViewValidator = CheckValidator<Scene>;

// The file name as shown in titles and messages, and back.
wxString displayPath(std::string const& path);
std::string filePath(wxString const& shown);

} // namespace Tavik

#endif
