#include "editor/diagram/SceneDiagramView.h"

#include "editor/diagram/DiagramPictures.h"
#include "editor/diagram/InteractionInstanceStarterShape.h"
#include "editor/diagram/ObjectInInteractionRegistrationShape.h"
#include "editor/diagram/ObjectInstanceStarterShape.h"
#include "editor/diagram/SceneDiagramDialogs.h"
#include "editor/diagram/SceneShapeEvtHandler.h"
#include "editor/instances/InteractionInstanceStarterView.h"
#include "editor/instances/ObjectInstanceStarterView.h"
#include "editor/items/VarExprView.h"
#include "editor/kit/ModelText.h"
#include "editor/kit/Prompts.h"
#include "editor/scene/SceneView.h"

#include "model/core/VarExpr.h"
#include "model/media/Image.h"
#include "model/object/Object.h"
#include "model/scene/InteractionInstanceStarter.h"
#include "model/scene/ObjectInInteractionRegistration.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/Scene.h"

#include "foundation/Exception.h"
#include "foundation/NumExpr.h"

#include <wx/menu.h>
#include <wx/wupdlock.h>

#include <cmath>
#include <exception>
#include <functional>

namespace Tavik {

// The scene panel's and the interaction starter panel's own commands, so that
// a step taken in the diagram is the step the lists would record.
using CutObjectInstanceStartersItemCommand = SceneView::CutObjectInstanceStartersItemCommand;
using CancelEditObjectInstanceStartersItemCommand = SceneView::CancelEditObjectInstanceStartersItemCommand;
using CutInteractionInstanceStartersItemCommand = SceneView::CutInteractionInstanceStartersItemCommand;
using CancelEditInteractionInstanceStartersItemCommand =
    SceneView::CancelEditInteractionInstanceStartersItemCommand;
using CutObjectInInteractionRegistrationsItemCommand =
    InteractionInstanceStarterView::CutObjectInInteractionRegistrationsItemCommand;
using CancelEditObjectInInteractionRegistrationsItemCommand =
    InteractionInstanceStarterView::CancelEditObjectInInteractionRegistrationsItemCommand;

namespace {

double eval(VarExpr const* expr) { return My::NumExpr::evalStdExpr(expr->get()); }

template <class T> bool isA(Shape const* shape) { return dynamic_cast<T const*>(shape) != nullptr; }

bool isOwnShape(Shape const* shape)
{
    return isA<ObjectInstanceStarterShape>(shape) || isA<InteractionInstanceStarterShape>(shape) ||
           isA<ObjectInInteractionRegistrationShape>(shape);
}

// Puts a change that the model already holds on the history as one step.
template <class Command> void record(UndoManagerBase<Scene>& history, Command* command)
{
    history.recordDone(new My::Poly<UMCommand<Scene>, Command>(command));
}

// Edits the item in its dialog; answers the dialog's history when it ended
// with OK and changed something, and otherwise puts the item back as it was.
template <class Item>
std::unique_ptr<UndoManager<Item>> editInDialog(SceneDiagramDialogs& dialogs, wxWindow* parent,
                                                wxString const& title, Item* item)
{
    auto history = std::make_unique<UndoManager<Item>>(-1);
    bool confirmed = false;
    try {
        confirmed = dialogs.runItemDialog(parent, title, item, history.get());
    } catch (...) {
        history->undoAll(item);
        throw;
    }
    if (confirmed && history->getNbUndoCommands() > 0)
        return history;
    history->undoAll(item);
    return nullptr;
}

// Writes a dropped starter's place as one step of the scene's history, as
// its dialog would record an edit of shapeX and then of shapeY: one undo
// gives back both texts as they were typed. A drop that changes neither text
// is no step.
template <class View, class Step, class Starter>
void writePlace(UndoManagerBase<Scene>& history, int index, Starter* starter, std::string const& x,
                std::string const& y)
{
    using ShapeX = typename View::ShapeX;
    using ShapeY = typename View::ShapeY;
    if (ShapeX::of(starter)->get() == x && ShapeY::of(starter)->get() == y)
        return;
    auto steps = std::make_unique<UndoManager<Starter>>(-1);
    try {
        VarExprView::EditCommand setX(x);
        VarExprView::EditCommand setY(y);
        MemberUndoManager<ShapeX>(steps.get()).doCommand(ShapeX::of(starter), &setX);
        MemberUndoManager<ShapeY>(steps.get()).doCommand(ShapeY::of(starter), &setY);
    } catch (...) {
        steps->undoAll(starter);
        throw;
    }
    record(history, new Step(index, steps.release()));
}

// One step of the scene's history that replays `inner` on interaction instance starter `starter`.
template <class Command>
void recordOnInteractionStarter(UndoManagerBase<Scene>& history, int starter, Command* inner)
{
    auto outer = std::make_unique<UndoManager<InteractionInstanceStarter>>(-1);
    outer->pushUndoCommand(new My::Poly<UMCommand<InteractionInstanceStarter>, Command>(inner));
    record(history, new CancelEditInteractionInstanceStartersItemCommand(starter, outer.release()));
}

} // namespace

SceneDiagramView::SceneDiagramView(wxWindow* parent, SceneDiagramDialogs* dialogs, Scene* scene,
                                   UndoManagerBase<Scene>* undoManager)
    : ShapeCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE, "shapeCanvas"),
      scene(scene), dialogs(dialogs), undoManager(undoManager), diagram(GetDiagram())
{
    if (!this->undoManager) {
        ownUndoManager = std::make_unique<UndoManager<Scene>>(-1);
        this->undoManager = ownUndoManager.get();
    }
    linkTo(scene);
    SetBackgroundColour(*wxBLACK);
    SetCursor(wxCursor(wxCURSOR_CROSS));
    // A scene that holds starters already shows them at once.
    for (unsigned int i = 0; i < scene->getObjectInstanceStartersCount(); ++i)
        createObjectInstanceStarterShape(static_cast<int>(i));
    for (unsigned int i = 0; i < scene->getInteractionInstanceStartersCount(); ++i)
        createInteractionInstanceStarterShape(static_cast<int>(i));
}

SceneDiagramView::~SceneDiagramView()
{
    // The links go with the link base, the shapes with the canvas.
    objectInstanceStarterShapes.clear();
    interactionInstanceStarterShapes.clear();
}

// --- Following the model -----------------------------------------------------

void SceneDiagramView::handleNotification(Linkable const* sender, Event event)
{
    if (!scene)
        return;
    std::string const& what = event.name;
    if (sender != scene) {
        if (what == "inserted")
            connectInsertedRegistration(sender);
        else
            dispatchStarterEvent(sender, event);
        return;
    }
    if (what == "deleting")
        forgetScene();
    else if (what == "width_changed" || what == "height_changed" || what == "x_changed" ||
             what == "y_changed")
        updateShapes();
    else if (what == "objects_removedItem" || what == "objects_changedItem") {
        placeAllObjectInstanceStarterShapes();
        Redraw();
    } else if (what == "interactions_removedItem" || what == "interactions_changedItem") {
        placeAllInteractionInstanceStarterShapes();
        Redraw();
    } else if (what == "objectInstanceStarters_newItem")
        createObjectInstanceStarterShape(event.index);
    else if (what == "objectInstanceStarters_removedItem")
        removeObjectInstanceStarterShape(event.index);
    else if (what == "objectInstanceStarters_movedItem") {
        removeObjectInstanceStarterShape(event.index);
        createObjectInstanceStarterShape(event.toIndex);
    } else if (what == "objectInstanceStarters_changedItem")
        placeObjectInstanceStarterShape(event.index);
    else if (what == "interactionInstanceStarters_newItem")
        createInteractionInstanceStarterShape(event.index);
    else if (what == "interactionInstanceStarters_removedItem")
        removeInteractionInstanceStarterShape(event.index);
    else if (what == "interactionInstanceStarters_movedItem") {
        removeInteractionInstanceStarterShape(event.index);
        createInteractionInstanceStarterShape(event.toIndex);
    } else if (what == "interactionInstanceStarters_changedItem")
        placeInteractionInstanceStarterShape(event.index);
}

bool SceneDiagramView::dispatchStarterEvent(Linkable const* sender, Event const& event)
{
    static std::string const prefix = "objectInInteractionRegistrations_";
    std::string const& what = event.name;
    if (what.compare(0, prefix.size(), prefix) != 0)
        return false;
    int starter = -1;
    for (unsigned int c = 0; c < scene->getInteractionInstanceStartersCount(); ++c)
        if (static_cast<Linkable const*>(scene->getInteractionInstanceStartersItem(c)) == sender) {
            starter = static_cast<int>(c);
            break;
        }
    if (starter < 0)
        return false; // a starter cut out of the scene
    std::string const kind = what.substr(prefix.size());
    if (kind == "newItem")
        createRegistrationLine(starter, event.index);
    else if (kind == "removedItem")
        removeRegistrationLine(starter, event.index);
    else if (kind == "movedItem") {
        removeRegistrationLine(starter, event.index);
        createRegistrationLine(starter, event.toIndex);
    } else if (kind == "changedItem")
        connectRegistrationLine(starter, event.index);
    else
        return false;
    return true;
}

void SceneDiagramView::updateShapes()
{
    if (!scene)
        return;
    {
        wxWindowUpdateLocker freeze(this);
        placeAllObjectInstanceStarterShapes();
        placeAllInteractionInstanceStarterShapes();
    }
    Redraw();
}

void SceneDiagramView::OnSize(wxSizeEvent& event)
{
    event.Skip();
    updateShapes();
}

Placement::SceneRect SceneDiagramView::evalSceneRect() const
{
    return Placement::SceneRect{eval(scene->getX()), eval(scene->getY()), eval(scene->getWidth()),
                                eval(scene->getHeight())};
}

void SceneDiagramView::forgetScene()
{
    objectInstanceStarterShapes.clear();
    interactionInstanceStarterShapes.clear();
    diagram->DeleteAllShapes();
    scene = nullptr;
    Redraw();
}

bool SceneDiagramView::validObjectStarter(int index) const
{
    return scene && index >= 0 && index < static_cast<int>(objectInstanceStarterShapes.size()) &&
           index < static_cast<int>(scene->getObjectInstanceStartersCount());
}

bool SceneDiagramView::validInteractionStarter(int index) const
{
    return scene && index >= 0 && index < static_cast<int>(interactionInstanceStarterShapes.size()) &&
           index < static_cast<int>(scene->getInteractionInstanceStartersCount());
}

bool SceneDiagramView::validRegistration(int starter, int registration) const
{
    return validInteractionStarter(starter) && registration >= 0 &&
           registration <
               static_cast<int>(
                   interactionInstanceStarterShapes[starter]->objectInInteractionRegistrationShapes.size()) &&
           registration < static_cast<int>(scene->getInteractionInstanceStartersItem(starter)
                                               ->getObjectInInteractionRegistrationsCount());
}

// --- Object instance starters ------------------------------------------------

void SceneDiagramView::createObjectInstanceStarterShape(int index)
{
    if (index < 0 || index > static_cast<int>(objectInstanceStarterShapes.size()) ||
        index >= static_cast<int>(scene->getObjectInstanceStartersCount()))
        return;
    auto* shape = new ObjectInstanceStarterShape;
    int position = 0;
    objectInstanceStarterToShapeIndex(index, &position);
    addDiagramShape(position, shape);
    objectInstanceStarterShapes.insert(objectInstanceStarterShapes.begin() + index, shape);
    shape->SetCanvas(this);
    shape->SetEventHandler(new SceneShapeEvtHandler(shape, shape));
    placeObjectInstanceStarterShape(index);
    // Arrows to a starter that comes back (moved, or cut and inserted) find it again.
    connectLinesTo(scene->getObjectInstanceStartersItem(static_cast<unsigned int>(index)));
    Redraw();
}

void SceneDiagramView::removeObjectInstanceStarterShape(int index)
{
    if (index < 0 || index >= static_cast<int>(objectInstanceStarterShapes.size()))
        return;
    ObjectInstanceStarterShape* shape = objectInstanceStarterShapes[index];
    shape->Select(false);
    diagram->RemoveShape(shape);
    objectInstanceStarterShapes.erase(objectInstanceStarterShapes.begin() + index);
    while (!shape->GetLines().empty())
        shape->GetLines().front()->Unlink();
    delete shape;
    Redraw();
}

void SceneDiagramView::placeObjectInstanceStarterShape(int index)
{
    if (!validObjectStarter(index))
        return;
    ObjectInstanceStarterShape* shape = objectInstanceStarterShapes[index];
    ObjectInstanceStarter* starter = scene->getObjectInstanceStartersItem(static_cast<unsigned int>(index));
    std::optional<Placement::Point> centre;
    wxImage picture;
    try {
        Placement::SceneRect const rect = evalSceneRect();
        double const sx = eval(starter->getShapeX());
        double const sy = eval(starter->getShapeY());
        double const kx = eval(starter->getShapeXScale());
        double const ky = eval(starter->getShapeYScale());
        double const r = eval(starter->getShapeRotation());
        wxSize const client = GetClientSize();
        centre = Placement::toCanvas(rect, client.GetWidth(), client.GetHeight(), sx, sy);
        Object* object = starter->getObjectReference();
        Image* icon = object ? object->getIconImageReference() : nullptr;
        if (centre && icon) {
            std::optional<Placement::Size> const size = Placement::objectPictureSize(
                rect, client.GetWidth(), client.GetHeight(), icon->getWidth(), icon->getHeight(), kx, ky, r);
            if (size)
                picture = placedPicture(iconPicture(*icon), *size, r);
        } else if (centre) {
            std::optional<Placement::Size> const size =
                Placement::objectPictureSize(rect, client.GetWidth(), client.GetHeight(),
                                             Placement::symbolSide, Placement::symbolSide, kx, ky, r);
            if (size)
                picture = placedPicture(noImagePicture(), *size, r);
        }
    } catch (My::Exception const&) {
        picture = wxImage();
    } catch (std::exception const&) {
        picture = wxImage();
    }
    if (!centre || !picture.IsOk()) {
        shape->Show(false);
        Redraw();
        return;
    }
    shape->SetBitmap(wxBitmap(picture));
    shape->Move(centre->x, centre->y);
    shape->Show(true);
    shape->MoveLinks();
    shape->FormatText(shownText(starter->represent()));
    Redraw();
}

void SceneDiagramView::placeAllObjectInstanceStarterShapes()
{
    for (size_t i = 0; i < objectInstanceStarterShapes.size(); ++i)
        placeObjectInstanceStarterShape(static_cast<int>(i));
}

// --- Interaction instance starters -------------------------------------------

void SceneDiagramView::createInteractionInstanceStarterShape(int index)
{
    if (index < 0 || index > static_cast<int>(interactionInstanceStarterShapes.size()) ||
        index >= static_cast<int>(scene->getInteractionInstanceStartersCount()))
        return;
    InteractionInstanceStarter* starter =
        scene->getInteractionInstanceStartersItem(static_cast<unsigned int>(index));
    linkTo(starter);
    auto* shape = new InteractionInstanceStarterShape;
    int position = 0;
    interactionInstanceStarterToShapeIndex(index, &position);
    addDiagramShape(position, shape);
    interactionInstanceStarterShapes.insert(interactionInstanceStarterShapes.begin() + index, shape);
    shape->SetCanvas(this);
    shape->SetEventHandler(new SceneShapeEvtHandler(shape, shape));
    placeInteractionInstanceStarterShape(index);
    for (unsigned int j = 0; j < starter->getObjectInInteractionRegistrationsCount(); ++j)
        createRegistrationLine(index, static_cast<int>(j));
    Redraw();
}

void SceneDiagramView::removeInteractionInstanceStarterShape(int index)
{
    if (index < 0 || index >= static_cast<int>(interactionInstanceStarterShapes.size()))
        return;
    InteractionInstanceStarterShape* shape = interactionInstanceStarterShapes[index];
    std::vector<ObjectInInteractionRegistrationShape*>& lines = shape->objectInInteractionRegistrationShapes;
    while (!lines.empty()) {
        ObjectInInteractionRegistrationShape* line = lines.front();
        line->Select(false);
        diagram->RemoveShape(line);
        lines.erase(lines.begin());
        delete line;
    }
    shape->Select(false);
    diagram->RemoveShape(shape);
    interactionInstanceStarterShapes.erase(interactionInstanceStarterShapes.begin() + index);
    delete shape;
    Redraw();
}

void SceneDiagramView::placeInteractionInstanceStarterShape(int index)
{
    if (!validInteractionStarter(index))
        return;
    InteractionInstanceStarterShape* shape = interactionInstanceStarterShapes[index];
    InteractionInstanceStarter* starter =
        scene->getInteractionInstanceStartersItem(static_cast<unsigned int>(index));
    std::optional<Placement::Point> centre;
    std::optional<Placement::Size> size;
    try {
        Placement::SceneRect const rect = evalSceneRect();
        double const sx = eval(starter->getShapeX());
        double const sy = eval(starter->getShapeY());
        wxSize const client = GetClientSize();
        centre = Placement::toCanvas(rect, client.GetWidth(), client.GetHeight(), sx, sy);
        size = Placement::interactionPictureSize(rect, client.GetWidth(), client.GetHeight());
    } catch (My::Exception const&) {
        centre.reset();
    } catch (std::exception const&) {
        centre.reset();
    }
    std::vector<LineShape*> const& attached = shape->GetLines();
    if (!centre || !size) {
        shape->Show(false);
        for (LineShape* line : attached)
            line->Show(false);
        Redraw();
        return;
    }
    // Too small to draw: the symbol keeps the picture it had.
    if (size->width > 0 && size->height > 0)
        shape->SetBitmap(
            wxBitmap(interactionPicture().Scale(size->width, size->height, wxIMAGE_QUALITY_NORMAL)));
    shape->Move(centre->x, centre->y);
    shape->Show(true);
    for (LineShape* line : attached)
        line->Show(true);
    shape->MoveLinks();
    shape->FormatText(shownText(starter->represent()));
    Redraw();
}

void SceneDiagramView::placeAllInteractionInstanceStarterShapes()
{
    for (size_t i = 0; i < interactionInstanceStarterShapes.size(); ++i)
        placeInteractionInstanceStarterShape(static_cast<int>(i));
}

// --- Registration lines ------------------------------------------------------

void SceneDiagramView::createRegistrationLine(int starter, int registration)
{
    if (!validInteractionStarter(starter))
        return;
    std::vector<ObjectInInteractionRegistrationShape*>& lines =
        interactionInstanceStarterShapes[starter]->objectInInteractionRegistrationShapes;
    InteractionInstanceStarter* model =
        scene->getInteractionInstanceStartersItem(static_cast<unsigned int>(starter));
    if (registration < 0 || registration > static_cast<int>(lines.size()) ||
        registration >= static_cast<int>(model->getObjectInInteractionRegistrationsCount()))
        return;
    auto* line = new ObjectInInteractionRegistrationShape;
    line->SetEventHandler(new SceneShapeEvtHandler(line, line));
    line->SetPen(*wxGREEN_PEN);
    line->SetBrush(*wxGREEN_BRUSH);
    line->AddArrow(10.0);
    int position = 0;
    objectInInteractionRegistrationToShapeIndex(starter, registration, &position);
    addDiagramShape(position, line);
    lines.insert(lines.begin() + registration, line);
    line->SetCanvas(this);
    // A registration put back into its list names its starter again only
    // once it has heard that it is back: the diagram listens for that too.
    linkTo(model->getObjectInInteractionRegistrationsItem(static_cast<unsigned int>(registration)));
    connectRegistrationLine(starter, registration);
}

void SceneDiagramView::removeRegistrationLine(int starter, int registration)
{
    if (starter < 0 || starter >= static_cast<int>(interactionInstanceStarterShapes.size()))
        return;
    std::vector<ObjectInInteractionRegistrationShape*>& lines =
        interactionInstanceStarterShapes[starter]->objectInInteractionRegistrationShapes;
    if (registration < 0 || registration >= static_cast<int>(lines.size()))
        return;
    ObjectInInteractionRegistrationShape* line = lines[registration];
    line->Select(false);
    diagram->RemoveShape(line);
    lines.erase(lines.begin() + registration);
    line->Unlink();
    delete line;
    Redraw();
}

void SceneDiagramView::connectRegistrationLine(int starter, int registration)
{
    if (!validRegistration(starter, registration))
        return;
    InteractionInstanceStarterShape* from = interactionInstanceStarterShapes[starter];
    ObjectInInteractionRegistrationShape* line = from->objectInInteractionRegistrationShapes[registration];
    ObjectInstanceStarter const* target =
        scene->getInteractionInstanceStartersItem(static_cast<unsigned int>(starter))
            ->getObjectInInteractionRegistrationsItem(static_cast<unsigned int>(registration))
            ->getObjectInstanceStarterReference();
    int k = -1;
    for (unsigned int i = 0; target && i < scene->getObjectInstanceStartersCount(); ++i)
        if (scene->getObjectInstanceStartersItem(i) == target) {
            k = static_cast<int>(i);
            break;
        }
    line->Unlink();
    if (k < 0 || k >= static_cast<int>(objectInstanceStarterShapes.size())) {
        line->Select(false);
        line->Show(false);
        Redraw();
        return;
    }
    from->AddLine(line, objectInstanceStarterShapes[k]);
    line->Show(true);
    Redraw();
}

void SceneDiagramView::connectInsertedRegistration(Linkable const* registration)
{
    for (unsigned int c = 0; c < interactionInstanceStarterShapes.size(); ++c) {
        if (!validInteractionStarter(static_cast<int>(c)))
            return;
        InteractionInstanceStarter const* starter = scene->getInteractionInstanceStartersItem(c);
        for (unsigned int j = 0; j < starter->getObjectInInteractionRegistrationsCount(); ++j)
            if (static_cast<Linkable const*>(starter->getObjectInInteractionRegistrationsItem(j)) ==
                registration) {
                connectRegistrationLine(static_cast<int>(c), static_cast<int>(j));
                return;
            }
    }
}

void SceneDiagramView::connectLinesTo(ObjectInstanceStarter const* target)
{
    for (unsigned int c = 0; c < interactionInstanceStarterShapes.size(); ++c) {
        if (!validInteractionStarter(static_cast<int>(c)))
            return;
        InteractionInstanceStarter const* starter = scene->getInteractionInstanceStartersItem(c);
        for (unsigned int j = 0; j < starter->getObjectInInteractionRegistrationsCount(); ++j)
            if (starter->getObjectInInteractionRegistrationsItem(j)->getObjectInstanceStarterReference() ==
                target)
                connectRegistrationLine(static_cast<int>(c), static_cast<int>(j));
    }
}

// --- Index scheme ------------------------------------------------------------

int SceneDiagramView::toUnfilteredShapeListIndex(int filtered) const
{
    std::vector<Shape*> const& shapes = diagram->GetShapeList();
    int own = 0;
    for (size_t position = 0; position < shapes.size(); ++position)
        if (isOwnShape(shapes[position]) && own++ == filtered)
            return static_cast<int>(position);
    return static_cast<int>(shapes.size());
}

int SceneDiagramView::toFilteredShapeListIndex(int position) const
{
    std::vector<Shape*> const& shapes = diagram->GetShapeList();
    int own = 0;
    for (int p = 0; p < static_cast<int>(shapes.size()) && p <= position; ++p)
        own += isOwnShape(shapes[p]) ? 1 : 0;
    return position >= static_cast<int>(shapes.size()) ? own : own - 1;
}

void SceneDiagramView::addDiagramShape(int position, Shape* shape)
{
    if (position <= 0)
        diagram->InsertShape(shape);
    else
        diagram->AddShape(shape, diagram->GetShapeList()[position - 1]);
}

void SceneDiagramView::objectInstanceStarterToShapeIndex(int starter, int* position) const
{
    *position = toUnfilteredShapeListIndex(starter);
}

void SceneDiagramView::shapeToObjectInstanceStarterIndex(int position, int* starter) const
{
    *starter = toFilteredShapeListIndex(position);
}

void SceneDiagramView::interactionInstanceStarterToShapeIndex(int starter, int* position) const
{
    *position = toUnfilteredShapeListIndex(static_cast<int>(objectInstanceStarterShapes.size()) + starter);
}

void SceneDiagramView::shapeToInteractionInstanceStarterIndex(int position, int* starter) const
{
    *starter = toFilteredShapeListIndex(position) - static_cast<int>(objectInstanceStarterShapes.size());
}

void SceneDiagramView::objectInInteractionRegistrationToShapeIndex(int starter, int registration,
                                                                   int* position) const
{
    int filtered =
        static_cast<int>(objectInstanceStarterShapes.size() + interactionInstanceStarterShapes.size()) +
        registration;
    for (int c = 0; c < starter; ++c)
        filtered += static_cast<int>(
            interactionInstanceStarterShapes[c]->objectInInteractionRegistrationShapes.size());
    *position = toUnfilteredShapeListIndex(filtered);
}

void SceneDiagramView::shapeToObjectInInteractionRegistrationIndex(int position, int* starter,
                                                                   int* registration) const
{
    int rest = toFilteredShapeListIndex(position) -
               static_cast<int>(objectInstanceStarterShapes.size() + interactionInstanceStarterShapes.size());
    for (*starter = 0; *starter < static_cast<int>(interactionInstanceStarterShapes.size()); ++*starter) {
        int const lines = static_cast<int>(
            interactionInstanceStarterShapes[*starter]->objectInInteractionRegistrationShapes.size());
        if (rest < lines) {
            *registration = rest;
            return;
        }
        rest -= lines;
    }
}

// --- Gestures ----------------------------------------------------------------

void SceneDiagramView::selectShape(Shape* shape, int keys)
{
    if (keys != 0)
        return;
    if (shape->Selected()) {
        shape->Select(false);
        Redraw();
        return;
    }
    for (Shape* other : diagram->GetShapeList())
        if (other->Selected())
            other->Select(false);
    shape->Select(true);
}

void SceneDiagramView::showShapeMenu(Shape* shape)
{
    int const position = diagram->IndexOf(shape);
    if (position < 0)
        return;
    int first = 0;
    if (isA<ObjectInstanceStarterShape>(shape)) {
        shapeToObjectInstanceStarterIndex(position, &currentObjectInstanceStarterIndex);
        first = EditObjectStarterShape;
    } else if (isA<InteractionInstanceStarterShape>(shape)) {
        shapeToInteractionInstanceStarterIndex(position, &currentInteractionInstanceStarterIndex);
        first = EditInteractionStarterShape;
    } else if (isA<ObjectInInteractionRegistrationShape>(shape)) {
        currentObjectInInteractionRegistrationIndex = -1;
        shapeToObjectInInteractionRegistrationIndex(position,
                                                    &currentRegistrationInteractionInstanceStarterIndex,
                                                    &currentObjectInInteractionRegistrationIndex);
        first = EditObjectInInteractionRegistrationLine;
    } else
        return;
    wxMenu menu;
    menu.Append(first, "Edit...");
    menu.Append(first + 1, "Clone");
    menu.Append(first + 2, "Delete");
    ShowPopupMenu(menu);
}

void SceneDiagramView::dropShape(Shape* shape)
{
    int const position = diagram->IndexOf(shape);
    if (position < 0 || !scene)
        return;
    std::function<void(std::string const&, std::string const&)> write;
    std::function<void()> placeAgain;
    if (isA<ObjectInstanceStarterShape>(shape)) {
        int index = -1;
        shapeToObjectInstanceStarterIndex(position, &index);
        if (!validObjectStarter(index))
            return;
        ObjectInstanceStarter* starter =
            scene->getObjectInstanceStartersItem(static_cast<unsigned int>(index));
        write = [this, index, starter](std::string const& x, std::string const& y) {
            writePlace<ObjectInstanceStarterView, CancelEditObjectInstanceStartersItemCommand>(
                *undoManager, index, starter, x, y);
        };
        placeAgain = [this, index] { placeObjectInstanceStarterShape(index); };
    } else if (isA<InteractionInstanceStarterShape>(shape)) {
        int index = -1;
        shapeToInteractionInstanceStarterIndex(position, &index);
        if (!validInteractionStarter(index))
            return;
        InteractionInstanceStarter* starter =
            scene->getInteractionInstanceStartersItem(static_cast<unsigned int>(index));
        write = [this, index, starter](std::string const& x, std::string const& y) {
            writePlace<InteractionInstanceStarterView, CancelEditInteractionInstanceStartersItemCommand>(
                *undoManager, index, starter, x, y);
        };
        placeAgain = [this, index] { placeInteractionInstanceStarterShape(index); };
    } else
        return;

    std::optional<Placement::Point> dropped;
    try {
        wxSize const client = GetClientSize();
        dropped = Placement::toScene(evalSceneRect(), client.GetWidth(), client.GetHeight(), shape->GetX(),
                                     shape->GetY());
    } catch (My::Exception const& e) {
        placeAgain();
        showError(e.what(), this);
        return;
    }
    if (!dropped) {
        placeAgain(); // no number to write: the shape goes back
        return;
    }
    guarded(this, [&] {
        wxWindowUpdateLocker freeze(this);
        write(Placement::expressionText(dropped->x), Placement::expressionText(dropped->y));
    });
    // A drop that wrote nothing puts the shape back where its texts say.
    placeAgain();
    Refresh();
}

void SceneDiagramView::connectShapes(Shape* dragged, Shape* target)
{
    if (!target || target == dragged || isA<LineShape>(target) || !scene)
        return;
    int const from = diagram->IndexOf(dragged);
    int const to = diagram->IndexOf(target);
    if (from < 0 || to < 0)
        return;
    guarded(this, [&] {
        int first = -1;
        int second = -1;
        if (isA<ObjectInstanceStarterShape>(dragged) && isA<ObjectInstanceStarterShape>(target)) {
            shapeToObjectInstanceStarterIndex(from, &first);
            shapeToObjectInstanceStarterIndex(to, &second);
            newInteractionInstanceStarter(first, second);
        } else if (isA<ObjectInstanceStarterShape>(dragged) && isA<InteractionInstanceStarterShape>(target)) {
            shapeToObjectInstanceStarterIndex(from, &first);
            shapeToInteractionInstanceStarterIndex(to, &second);
            newObjectInInteractionRegistration(first, second);
        } else if (isA<InteractionInstanceStarterShape>(dragged) && isA<ObjectInstanceStarterShape>(target)) {
            shapeToInteractionInstanceStarterIndex(from, &second);
            shapeToObjectInstanceStarterIndex(to, &first);
            newObjectInInteractionRegistration(first, second);
        }
    });
}

void SceneDiagramView::newInteractionInstanceStarter(int first, int second)
{
    if (!validObjectStarter(first) || !validObjectStarter(second))
        return;
    ObjectInstanceStarter* a = scene->getObjectInstanceStartersItem(static_cast<unsigned int>(first));
    ObjectInstanceStarter* b = scene->getObjectInstanceStartersItem(static_cast<unsigned int>(second));
    // Read before anything is made: a failure leaves the scene untouched.
    double const x = Placement::midway(eval(a->getShapeX()), eval(b->getShapeX()));
    double const y = Placement::midway(eval(a->getShapeY()), eval(b->getShapeY()));

    unsigned int const n = scene->getInteractionInstanceStartersCount();
    InteractionInstanceStarter* starter = scene->getInteractionInstanceStartersNewItem(n);
    bool confirmed = false;
    try {
        starter->getObjectInInteractionRegistrationsNewItem()->setObjectInstanceStarterReference(a);
        starter->getObjectInInteractionRegistrationsNewItem()->setObjectInstanceStarterReference(b);
        if (std::isfinite(x) && std::isfinite(y)) {
            starter->getShapeX()->set(Placement::expressionText(x));
            starter->getShapeY()->set(Placement::expressionText(y));
        }
        UndoManager<InteractionInstanceStarter> history(-1);
        confirmed = !dialogs ||
                    dialogs->runItemDialog(this, "New <InteractionInstanceStarter> item", starter, &history);
    } catch (...) {
        scene->removeInteractionInstanceStartersItem(n);
        throw;
    }
    if (confirmed)
        record(*undoManager, new CutInteractionInstanceStartersItemCommand(static_cast<int>(n)));
    else
        scene->removeInteractionInstanceStartersItem(n);
}

void SceneDiagramView::newObjectInInteractionRegistration(int objectStarter, int interactionStarter)
{
    if (!validObjectStarter(objectStarter) || !validInteractionStarter(interactionStarter))
        return;
    ObjectInstanceStarter* object =
        scene->getObjectInstanceStartersItem(static_cast<unsigned int>(objectStarter));
    InteractionInstanceStarter* starter =
        scene->getInteractionInstanceStartersItem(static_cast<unsigned int>(interactionStarter));
    auto runDialog = [this](wxString const& title, ObjectInInteractionRegistration* registration) {
        UndoManager<ObjectInInteractionRegistration> history(-1);
        return !dialogs || dialogs->runItemDialog(this, title, registration, &history);
    };
    int const m =
        InteractionInstanceStarterView::newObjectInInteractionRegistration(this, starter, object, runDialog);
    if (m < 0)
        return;
    recordOnInteractionStarter(*undoManager, interactionStarter,
                               new CutObjectInInteractionRegistrationsItemCommand(static_cast<int>(m)));
}

// --- Context menu commands ---------------------------------------------------

void SceneDiagramView::OnEditObjectStarterShape(wxCommandEvent&)
{
    guarded(this, [this] {
        int const i = currentObjectInstanceStarterIndex;
        if (!validObjectStarter(i) || !dialogs)
            return;
        ObjectInstanceStarter* starter = scene->getObjectInstanceStartersItem(static_cast<unsigned int>(i));
        if (auto history = editInDialog(*dialogs, this, "Edit <objectInstanceStarters> item", starter))
            record(*undoManager, new CancelEditObjectInstanceStartersItemCommand(i, history.release()));
    });
}

void SceneDiagramView::OnDuplicateObjectStarterShape(wxCommandEvent&)
{
    guarded(this, [this] {
        int const i = currentObjectInstanceStarterIndex;
        if (!validObjectStarter(i))
            return;
        scene->duplicateObjectInstanceStartersItem(static_cast<unsigned int>(i));
        record(*undoManager, new CutObjectInstanceStartersItemCommand(i + 1));
    });
}

void SceneDiagramView::OnDeleteObjectStarterShape(wxCommandEvent&)
{
    guarded(this, [this] {
        int const i = currentObjectInstanceStarterIndex;
        if (!validObjectStarter(i) ||
            showMessage("Really delete?", "Message", wxYES_NO | wxICON_QUESTION, this) != wxYES)
            return;
        CutObjectInstanceStartersItemCommand cut(i);
        undoManager->doCommand(scene, &cut);
    });
}

void SceneDiagramView::OnEditInteractionStarterShape(wxCommandEvent&)
{
    guarded(this, [this] {
        int const i = currentInteractionInstanceStarterIndex;
        if (!validInteractionStarter(i) || !dialogs)
            return;
        InteractionInstanceStarter* starter =
            scene->getInteractionInstanceStartersItem(static_cast<unsigned int>(i));
        if (auto history = editInDialog(*dialogs, this, "Edit <interactionInstanceStarters> item", starter))
            record(*undoManager, new CancelEditInteractionInstanceStartersItemCommand(i, history.release()));
    });
}

void SceneDiagramView::OnDuplicateInteractionStarterShape(wxCommandEvent&)
{
    guarded(this, [this] {
        int const i = currentInteractionInstanceStarterIndex;
        if (!validInteractionStarter(i))
            return;
        scene->duplicateInteractionInstanceStartersItem(static_cast<unsigned int>(i));
        record(*undoManager, new CutInteractionInstanceStartersItemCommand(i + 1));
    });
}

void SceneDiagramView::OnDeleteInteractionStarterShape(wxCommandEvent&)
{
    guarded(this, [this] {
        int const i = currentInteractionInstanceStarterIndex;
        if (!validInteractionStarter(i) ||
            showMessage("Really delete?", "Message", wxYES_NO | wxICON_QUESTION, this) != wxYES)
            return;
        CutInteractionInstanceStartersItemCommand cut(i);
        undoManager->doCommand(scene, &cut);
    });
}

void SceneDiagramView::OnEditObjectInInteractionRegistrationLine(wxCommandEvent&)
{
    guarded(this, [this] {
        int const s = currentRegistrationInteractionInstanceStarterIndex;
        int const r = currentObjectInInteractionRegistrationIndex;
        if (!validRegistration(s, r) || !dialogs)
            return;
        ObjectInInteractionRegistration* registration =
            scene->getInteractionInstanceStartersItem(static_cast<unsigned int>(s))
                ->getObjectInInteractionRegistrationsItem(static_cast<unsigned int>(r));
        if (auto history =
                editInDialog(*dialogs, this, "Edit <objectInInteractionRegistrations> item", registration))
            recordOnInteractionStarter(
                *undoManager, s,
                new CancelEditObjectInInteractionRegistrationsItemCommand(r, history.release()));
    });
}

void SceneDiagramView::OnDuplicateObjectInInteractionRegistrationLine(wxCommandEvent&)
{
    guarded(this, [this] {
        int const s = currentRegistrationInteractionInstanceStarterIndex;
        int const r = currentObjectInInteractionRegistrationIndex;
        if (!validRegistration(s, r))
            return;
        scene->getInteractionInstanceStartersItem(static_cast<unsigned int>(s))
            ->duplicateObjectInInteractionRegistrationsItem(static_cast<unsigned int>(r));
        recordOnInteractionStarter(*undoManager, s,
                                   new CutObjectInInteractionRegistrationsItemCommand(r + 1));
    });
}

void SceneDiagramView::OnDeleteObjectInInteractionRegistrationLine(wxCommandEvent&)
{
    guarded(this, [this] {
        int const s = currentRegistrationInteractionInstanceStarterIndex;
        int const r = currentObjectInInteractionRegistrationIndex;
        if (!validRegistration(s, r) ||
            showMessage("Really delete?", "Message", wxYES_NO | wxICON_QUESTION, this) != wxYES)
            return;
        auto inner = std::make_unique<UndoManager<InteractionInstanceStarter>>(-1);
        CutObjectInInteractionRegistrationsItemCommand cut(r);
        inner->doCommand(scene->getInteractionInstanceStartersItem(static_cast<unsigned int>(s)), &cut);
        record(*undoManager, new CancelEditInteractionInstanceStartersItemCommand(s, inner.release()));
    });
}

// clang-format off
wxBEGIN_EVENT_TABLE(SceneDiagramView, ShapeCanvas)
    EVT_SIZE(SceneDiagramView::OnSize)
    EVT_MENU(EditObjectStarterShape, SceneDiagramView::OnEditObjectStarterShape)
    EVT_MENU(DuplicateObjectStarterShape, SceneDiagramView::OnDuplicateObjectStarterShape)
    EVT_MENU(DeleteObjectStarterShape, SceneDiagramView::OnDeleteObjectStarterShape)
    EVT_MENU(EditInteractionStarterShape, SceneDiagramView::OnEditInteractionStarterShape)
    EVT_MENU(DuplicateInteractionStarterShape, SceneDiagramView::OnDuplicateInteractionStarterShape)
    EVT_MENU(DeleteInteractionStarterShape, SceneDiagramView::OnDeleteInteractionStarterShape)
    EVT_MENU(EditObjectInInteractionRegistrationLine, SceneDiagramView::OnEditObjectInInteractionRegistrationLine)
    EVT_MENU(DuplicateObjectInInteractionRegistrationLine,
             SceneDiagramView::OnDuplicateObjectInInteractionRegistrationLine)
    EVT_MENU(DeleteObjectInInteractionRegistrationLine, SceneDiagramView::OnDeleteObjectInInteractionRegistrationLine)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace Tavik
