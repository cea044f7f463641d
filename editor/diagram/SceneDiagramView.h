#ifndef TAVIK_SCENEDIAGRAMVIEW_H
#define TAVIK_SCENEDIAGRAMVIEW_H

#include "editor/diagram/Placement.h"
#include "editor/diagram/ShapeCanvas.h"
#include "editor/UndoManager.h"

#include "model/core/Event.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Tavik {

class InteractionInstanceStarter;
class InteractionInstanceStarterShape;
class ObjectInInteractionRegistration;
class ObjectInInteractionRegistrationShape;
class ObjectInstanceStarter;
class ObjectInstanceStarterShape;
class Scene;
class SceneDiagramDialogs;
class VarExpr;

// The scene drawn as a diagram: a picture for every object instance starter
// (its object's icon, placed, scaled, mirrored and turned as the starter's
// shape expressions say, or a white square), a symbol for every interaction
// instance starter, and an arrow from an interaction instance starter to each
// object instance starter it registers, on a black canvas.
//
// The diagram holds no model data: its shapes follow the scene's and the
// interaction instance starters' announcements, and a shape stands for a
// starter or registration only by its place in the lists below, which mirror
// the model's lists. The mouse gestures on the shapes (SceneShapeEvtHandler)
// and the context menu commands change the scene through the scene's history:
// a move too, whose new position is one step however many texts it rewrites
// (an expression replaced by a plain number comes back with Undo).
class SceneDiagramView : public ShapeCanvas, public Linkable
{
public:
    // Context menu entries: Edit..., Clone, Delete of each kind of shape.
    enum MenuId
    {
        EditObjectStarterShape = 0,
        DuplicateObjectStarterShape,
        DeleteObjectStarterShape,
        EditInteractionStarterShape,
        DuplicateInteractionStarterShape,
        DeleteInteractionStarterShape,
        EditObjectInInteractionRegistrationLine,
        DuplicateObjectInInteractionRegistrationLine,
        DeleteObjectInInteractionRegistrationLine
    };

    // Borrows the scene and the history (a history of its own when none is
    // given); the dialogs may be null, and then the diagram's New gestures are
    // taken as confirmed and its Edit entries do nothing.
    SceneDiagramView(wxWindow* parent, SceneDiagramDialogs* dialogs, Scene* scene,
                     UndoManagerBase<Scene>* undoManager);
    ~SceneDiagramView() override;

    void handleNotification(Linkable const* sender, Event event) override;
    // Places every starter's shape again.
    void updateShapes();

    std::vector<ObjectInstanceStarterShape*> const& getObjectInstanceStarterShapes() const
    {
        return objectInstanceStarterShapes;
    }
    std::vector<InteractionInstanceStarterShape*> const& getInteractionInstanceStarterShapes() const
    {
        return interactionInstanceStarterShapes;
    }
    UndoManagerBase<Scene>* getUndoManager() const { return undoManager; }

    // What a shape of the diagram stands for: object or interaction
    // instance starter `starter`, or registration `registration` of
    // interaction instance starter `starter`.
    struct Place
    {
        enum Kind
        {
            None,
            ObjectStarter,
            InteractionStarter,
            Registration
        };
        Kind kind = None;
        int starter = -1;
        int registration = -1;
    };
    // The one lookup from a shape to the model: kind None for a shape that
    // stands for nothing of the scene.
    Place placeOf(Shape const* shape) const;

    // The gestures, as the shapes' handlers pass them on.
    void selectShape(Shape* shape, int keys);
    void showShapeMenu(Shape* shape);
    void dropShape(Shape* shape);
    void connectShapes(Shape* dragged, Shape* target);

    void OnEditObjectStarterShape(wxCommandEvent& event);
    void OnDuplicateObjectStarterShape(wxCommandEvent& event);
    void OnDeleteObjectStarterShape(wxCommandEvent& event);
    void OnEditInteractionStarterShape(wxCommandEvent& event);
    void OnDuplicateInteractionStarterShape(wxCommandEvent& event);
    void OnDeleteInteractionStarterShape(wxCommandEvent& event);
    void OnEditObjectInInteractionRegistrationLine(wxCommandEvent& event);
    void OnDuplicateObjectInInteractionRegistrationLine(wxCommandEvent& event);
    void OnDeleteObjectInInteractionRegistrationLine(wxCommandEvent& event);

protected:
    void OnSize(wxSizeEvent& event);

private:
    double eval(VarExpr const* expr) const;
    Placement::SceneRect evalSceneRect() const;
    // Puts a new shape into the diagram's list where `place` belongs.
    void insertShape(Shape* shape, Place const& place);
    // The starter of the shape whose menu was shown last, when of that kind.
    int menuStarter(Place::Kind kind) const { return menuPlace.kind == kind ? menuPlace.starter : -1; }

    bool dispatchStarterEvent(Linkable const* sender, Event const& event);

    void createObjectInstanceStarterShape(int index);
    void removeObjectInstanceStarterShape(int index);
    void placeObjectInstanceStarterShape(int index);
    void createInteractionInstanceStarterShape(int index);
    void removeInteractionInstanceStarterShape(int index);
    void placeInteractionInstanceStarterShape(int index);
    void createRegistrationLine(int starter, int registration);
    void removeRegistrationLine(int starter, int registration);
    void connectRegistrationLine(int starter, int registration);
    void connectLinesTo(ObjectInstanceStarter const* target);
    // The place of the starter in the scene's list, or -1.
    int objectInstanceStarterIndex(ObjectInstanceStarter const* target);
    void connectInsertedRegistration(Linkable const* registration);
    void placeAllObjectInstanceStarterShapes();
    void placeAllInteractionInstanceStarterShapes();
    void forgetScene();

    void newInteractionInstanceStarter(int first, int second);
    void newObjectInInteractionRegistration(int objectStarter, int interactionStarter);
    bool validObjectStarter(int index) const;
    bool validInteractionStarter(int index) const;
    bool validRegistration(int starter, int registration) const;

    Scene* scene;
    SceneDiagramDialogs* dialogs;
    std::unique_ptr<UndoManager<Scene>> ownUndoManager;
    UndoManagerBase<Scene>* undoManager;
    Diagram* diagram;
    Place menuPlace; // of the shape whose context menu was shown last
    std::vector<ObjectInstanceStarterShape*> objectInstanceStarterShapes;
    std::vector<InteractionInstanceStarterShape*> interactionInstanceStarterShapes;
    // Places of object instance starters in the scene's list, as last found.
    std::unordered_map<ObjectInstanceStarter const*, unsigned int> starterIndexes;
    // The values of the expression texts evaluated so far.
    mutable std::unordered_map<std::string, double> evaluated;

    wxDECLARE_EVENT_TABLE();
};

} // namespace Tavik

#endif
