/*
 * Keeps the diagram's shapes in step with the scene. handleNotification takes what the model
 * announces and creates, removes, places or connects the shapes concerned; resizing the window
 * places the starters again. Two vectors run parallel to the scene's starter lists, and each
 * interaction starter's shape holds a further one for its registrations, so that one index names
 * both a model item and its shape. insertShape keeps the diagram's own list in a matching order
 * and must run before the new shape enters its vector. Once the scene has gone, scene is null and
 * notifications are ignored.
 */
#include "editor/diagram/SceneDiagramView.h"

#include "editor/diagram/DiagramPictures.h"
#include "editor/diagram/InteractionInstanceStarterShape.h"
#include "editor/diagram/ObjectInInteractionRegistrationShape.h"
#include "editor/diagram/ObjectInstanceStarterShape.h"
#include "editor/diagram/SceneShapeEvtHandler.h"
#include "editor/kit/ModelText.h"

#include "model/core/VarExpr.h"
#include "model/media/Image.h"
#include "model/object/Object.h"
#include "model/scene/InteractionInstanceStarter.h"
#include "model/scene/ObjectInInteractionRegistration.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/Scene.h"

#include "foundation/Exception.h"
#include "foundation/NumExpr.h"

#include <wx/wupdlock.h>

#include <algorithm>
#include <exception>

// The diagram kept in step with the model: its shapes follow the scene's
// announcements. The gestures and menu commands are in SceneDiagramCommands.cpp.

namespace Tavik {

namespace {

template <class T> bool isA(Shape const* shape) { return dynamic_cast<T const*>(shape) != nullptr; }

bool isOwnShape(Shape const* shape)
{
    // Says whether a shape stands for a model item. insertShape counts only these, so that a shape
    // the canvas added for itself does not shift the order.
    return isA<ObjectInstanceStarterShape>(shape) || isA<InteractionInstanceStarterShape>(shape) ||
           isA<ObjectInInteractionRegistrationShape>(shape);
}

// The position of `shape` in `shapes`, or -1.
template <class S> int find(std::vector<S*> const& shapes, Shape const* shape)
{
    auto const found = std::find(shapes.begin(), shapes.end(), shape);
    return found == shapes.end() ? -1 : static_cast<int>(found - shapes.begin());
}

} // namespace

double SceneDiagramView::eval(VarExpr const* expr) const
{
    // Texts repeat from starter to starter (and the scene's four for each):
    // a text that cannot draw random numbers is evaluated once; a failure is
    // not kept, and fails again.
    std::string text = expr->get();
    // A plain search for the letters: any text that contains them is evaluated afresh on each
    // call, so two uses can give different values.
    if (text.find("rand") != std::string::npos)
        return My::NumExpr::evalStdExpr(text);
    // The key is the text itself, so a changed expression simply looks up another entry and
    // nothing has to be thrown away when the model changes.
    auto const found = evaluated.find(text);
    if (found != evaluated.end())
        return found->second;
    double const value = My::NumExpr::evalStdExpr(text);
    // Bounds the cache: it is emptied in one go and fills again as texts are met.
    if (evaluated.size() >= 4096)
        evaluated.clear();
    evaluated.emplace(std::move(text), value);
    return value;
}

SceneDiagramView::SceneDiagramView(wxWindow* parent, SceneDiagramDialogs* dialogs, Scene* scene,
                                   UndoManagerBase<Scene>* undoManager)
    : ShapeCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE, "shapeCanvas"),
      scene(scene), dialogs(dialogs), undoManager(undoManager), diagram(GetDiagram())
{
    // Works without a history from outside by making its own. The this-> is needed because the
    // parameter has the same name as the member.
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
    // Object starters come first so that the registration lines drawn with each interaction
    // starter find their targets at once.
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
    // After forgetScene nothing that still arrives is handled.
    if (!scene)
        return;
    std::string const& what = event.name;
    // The other senders are interaction starters, linked in createInteractionInstanceStarterShape,
    // and registrations whose arrow could not be drawn yet. From the latter, "inserted" is the
    // sign to try again.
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
        // Any starter may show the object concerned, and its picture or text may now differ, so
        // all of them are placed again.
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
        // Removing first makes toIndex fit: with A B C D and a move from 0 to 2, the shapes are B
        // C D and then B C A D. A gets a new shape, and its arrows are joined again by
        // connectLinesTo.
        removeObjectInstanceStarterShape(event.index);
        createObjectInstanceStarterShape(event.toIndex);
    } else if (what == "objectInstanceStarters_changedItem")
        placeObjectInstanceStarterShape(event.index);
    else if (what == "interactionInstanceStarters_newItem")
        createInteractionInstanceStarterShape(event.index);
    else if (what == "interactionInstanceStarters_removedItem")
        removeInteractionInstanceStarterShape(event.index);
    else if (what == "interactionInstanceStarters_movedItem") {
        // The registration lines go with the old shape and are made again with the new one.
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
    // The event gives the registration's index but not the starter's, so the starter is looked up
    // by identity.
    int starter = -1;
    for (unsigned int c = 0; c < scene->getInteractionInstanceStartersCount(); ++c)
        if (static_cast<Linkable const*>(scene->getInteractionInstanceStartersItem(c)) == sender) {
            starter = static_cast<int>(c);
            break;
        }
    if (starter < 0)
        return false; // a starter cut out of the scene
    // What is left names the change: objectInInteractionRegistrations_movedItem gives movedItem.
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
        // The locker lives in a block of its own, so its freeze has ended before Redraw runs.
        wxWindowUpdateLocker freeze(this);
        placeAllObjectInstanceStarterShapes();
        placeAllInteractionInstanceStarterShapes();
    }
    Redraw();
}

void SceneDiagramView::OnSize(wxSizeEvent& event)
{
    // Lets the event go on to the handlers behind this one, which would otherwise not see it.
    event.Skip();
    updateShapes();
}

Placement::SceneRect SceneDiagramView::evalSceneRect() const
{
    // A text that cannot be evaluated throws from here. The placing methods catch that and hide
    // their shape; dropShape catches it and shows the message.
    return Placement::SceneRect{eval(scene->getX()), eval(scene->getY()), eval(scene->getWidth()),
                                eval(scene->getHeight())};
}

void SceneDiagramView::forgetScene()
{
    // The vectors do not own the shapes. They are emptied before DeleteAllShapes so that they hold
    // no pointers to deleted ones, and scene is cleared so that later events, drops and menu
    // commands find nothing to work on.
    objectInstanceStarterShapes.clear();
    interactionInstanceStarterShapes.clear();
    diagram->DeleteAllShapes();
    scene = nullptr;
    Redraw();
}

bool SceneDiagramView::validObjectStarter(int index) const
{
    // Both the shapes and the scene are checked, because the two counts may differ while a change
    // is being announced.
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
    // The index may equal the size, which appends. The scene must already hold the item, as
    // placing the shape reads its texts.
    if (index < 0 || index > static_cast<int>(objectInstanceStarterShapes.size()) ||
        index >= static_cast<int>(scene->getObjectInstanceStartersCount()))
        return;
    auto* shape = new ObjectInstanceStarterShape;
    // insertShape works out the position from the vectors as they are without the new shape, so it
    // comes before the insert. Placing comes after, since validObjectStarter needs the shape in
    // the vector.
    insertShape(shape, Place{Place::ObjectStarter, index});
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
    // Only the shapes are checked here. If the last of three goes and the scene already counts
    // two, validObjectStarter(2) would refuse and the shape would stay.
    if (index < 0 || index >= static_cast<int>(objectInstanceStarterShapes.size()))
        return;
    ObjectInstanceStarterShape* shape = objectInstanceStarterShapes[index];
    shape->Select(false);
    diagram->RemoveShape(shape);
    objectInstanceStarterShapes.erase(objectInstanceStarterShapes.begin() + index);
    // Unlink takes the line off this list, so the loop takes the front one until none is left. The
    // lines themselves are held by the interaction starters' shapes and live on; left joined, they
    // would point to a deleted shape.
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
    // Both start empty, and the shape is shown only if both are filled at the end. The handlers
    // below reset the picture, so a failing expression hides the shape.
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
            // A square of symbolSide units is used instead: on 800 pixels, with scene width 400
            // and kx 0.5, it is 800 * 32 / 400 = 64 pixels wide.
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
        return;
    }
    shape->SetBitmap(wxBitmap(picture));
    shape->Move(centre->x, centre->y);
    shape->Show(true);
    // Comes after the move, so that the attached lines follow the shape to its new place.
    shape->MoveLinks();
    shape->FormatText(shownText(starter->represent()));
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
    // From here on the starter's own announcements reach handleNotification, which needs them to
    // follow its registrations.
    linkTo(starter);
    auto* shape = new InteractionInstanceStarterShape;
    insertShape(shape, Place{Place::InteractionStarter, index});
    interactionInstanceStarterShapes.insert(interactionInstanceStarterShapes.begin() + index, shape);
    shape->SetCanvas(this);
    shape->SetEventHandler(new SceneShapeEvtHandler(shape, shape));
    placeInteractionInstanceStarterShape(index);
    // createRegistrationLine finds the shape through its index, so the lines can come only after
    // the shape is in its vector.
    for (unsigned int j = 0; j < starter->getObjectInInteractionRegistrationsCount(); ++j)
        createRegistrationLine(index, static_cast<int>(j));
    Redraw();
}

void SceneDiagramView::removeInteractionInstanceStarterShape(int index)
{
    // No link is cut here. If the starter announces something after leaving the scene,
    // dispatchStarterEvent does not find it there and ignores it.
    if (index < 0 || index >= static_cast<int>(interactionInstanceStarterShapes.size()))
        return;
    InteractionInstanceStarterShape* shape = interactionInstanceStarterShapes[index];
    std::vector<ObjectInInteractionRegistrationShape*>& lines = shape->objectInInteractionRegistrationShapes;
    // The vector lives inside the shape, so the lines are deleted first. Each is taken out of the
    // diagram and the vector before it is deleted.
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
    // Here a failure resets the centre alone, which is enough: the test below hides the shape when
    // either is missing.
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
        // An arrow without its symbol would start from nothing, so the attached lines are hidden
        // as well.
        for (LineShape* line : attached)
            line->Show(false);
        return;
    }
    // Too small to draw: the symbol keeps the picture it had.
    if (size->width > 0 && size->height > 0)
        shape->SetBitmap(
            wxBitmap(interactionPicture().Scale(size->width, size->height, wxIMAGE_QUALITY_NORMAL)));
    shape->Move(centre->x, centre->y);
    shape->Show(true);
    // Only joined lines are in this list. One whose object starter was not found has been unlinked
    // and stays hidden.
    for (LineShape* line : attached)
        line->Show(true);
    shape->MoveLinks();
    shape->FormatText(shownText(starter->represent()));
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
    // As with the starters, the diagram's position is counted before the line enters the vector,
    // and connecting needs it there.
    insertShape(line, Place{Place::Registration, starter, registration});
    lines.insert(lines.begin() + registration, line);
    line->SetCanvas(this);
    connectRegistrationLine(starter, registration);
    // A registration put back into its list names its starter again only
    // once it has heard that it is back: the diagram listens for that until
    // the arrow is drawn. A registration heard by others than its own model
    // items passes on every change of the scene's starters.
    if (!line->GetFrom())
        linkTo(model->getObjectInInteractionRegistrationsItem(static_cast<unsigned int>(registration)));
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
    // The end shapes let go of the line before it is deleted.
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
    int const k = objectInstanceStarterIndex(target);
    // Unlinking first lets the method run any number of times on one line without joining it
    // twice.
    line->Unlink();
    // The target may be missing from the scene, or be there while its shape is not made yet. The
    // line is then hidden, and connectLinesTo joins it when the shape arrives.
    if (k < 0 || k >= static_cast<int>(objectInstanceStarterShapes.size())) {
        line->Select(false);
        line->Show(false);
        return;
    }
    from->AddLine(line, objectInstanceStarterShapes[k]);
    line->Show(true);
}

int SceneDiagramView::objectInstanceStarterIndex(ObjectInstanceStarter const* target)
{
    if (!target)
        return -1;
    unsigned int const count = scene->getObjectInstanceStartersCount();
    // The place remembered is checked against the scene before it is trusted;
    // one that is wrong or missing has all places found again.
    auto verified = [&]() -> int {
        // The key serves as an address only. A remembered pointer that is out of date is not
        // followed; the entry counts only if the scene holds target at that index.
        auto const found = starterIndexes.find(target);
        if (found == starterIndexes.end() || found->second >= count ||
            scene->getObjectInstanceStartersItem(found->second) != target)
            return -1;
        return static_cast<int>(found->second);
    };
    int k = verified();
    if (k >= 0)
        return k;
    // One pass serves the lookups that follow until starters change places. A target the scene
    // does not hold costs a full pass on each call and gives -1.
    starterIndexes.clear();
    for (unsigned int i = 0; i < count; ++i)
        starterIndexes.emplace(scene->getObjectInstanceStartersItem(i), i);
    return verified();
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
                // Once the arrow has a start, the registration need not be listened to any more.
                // If it still names no starter the link stays, and the next "inserted" tries
                // again.
                if (validRegistration(static_cast<int>(c), static_cast<int>(j)) &&
                    interactionInstanceStarterShapes[c]->objectInInteractionRegistrationShapes[j]->GetFrom())
                    breakLink(starter->getObjectInInteractionRegistrationsItem(j));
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
        // Several registrations may name the same object starter, so the search does not end at
        // the first.
        for (unsigned int j = 0; j < starter->getObjectInInteractionRegistrationsCount(); ++j)
            if (starter->getObjectInInteractionRegistrationsItem(j)->getObjectInstanceStarterReference() ==
                target)
                connectRegistrationLine(static_cast<int>(c), static_cast<int>(j));
    }
}

// --- Where a shape stands ----------------------------------------------------

// The diagram's list holds the object starters' shapes, then the interaction
// starters', then the registration lines starter by starter; shapes of the
// canvas's own may sit between them.
SceneDiagramView::Place SceneDiagramView::placeOf(Shape const* shape) const
{
    Place place;
    // A search that fails leaves -1, and kind is set only on a hit. For a shape that is found
    // nowhere kind keeps its initial value, so callers go by kind.
    if ((place.starter = find(objectInstanceStarterShapes, shape)) >= 0)
        place.kind = Place::ObjectStarter;
    else if ((place.starter = find(interactionInstanceStarterShapes, shape)) >= 0)
        place.kind = Place::InteractionStarter;
    else
        for (size_t c = 0; c < interactionInstanceStarterShapes.size(); ++c) {
            int const r =
                find(interactionInstanceStarterShapes[c]->objectInInteractionRegistrationShapes, shape);
            if (r >= 0) {
                place.kind = Place::Registration;
                place.starter = static_cast<int>(c);
                place.registration = r;
                break;
            }
        }
    return place;
}

void SceneDiagramView::insertShape(Shape* shape, Place const& place)
{
    // Counted over the diagram's own shapes.
    int own = place.starter; // an object starter's
    if (place.kind == Place::InteractionStarter)
        own += static_cast<int>(objectInstanceStarterShapes.size());
    else if (place.kind == Place::Registration) {
        // With 3 object starters and 2 interaction starters holding 2 and 1 lines, a line for
        // starter 1 at registration 0 gets 3 + 2 + 0 + 2 = 7, and at registration 1 it gets 8.
        own = static_cast<int>(objectInstanceStarterShapes.size() + interactionInstanceStarterShapes.size()) +
              place.registration;
        for (int c = 0; c < place.starter; ++c)
            own += static_cast<int>(
                interactionInstanceStarterShapes[c]->objectInInteractionRegistrationShapes.size());
    }
    std::vector<Shape*> const& shapes = diagram->GetShapeList();
    // A shape after all the diagram's own goes to the end, as the search below
    // would put it: a scene read item by item adds only such shapes.
    std::size_t ownCount = objectInstanceStarterShapes.size() + interactionInstanceStarterShapes.size();
    for (InteractionInstanceStarterShape const* starter : interactionInstanceStarterShapes)
        ownCount += starter->objectInInteractionRegistrationShapes.size();
    // In that example there are 8 own shapes: 8 goes to the end, while 7 has to be put in front of
    // the last line.
    if (static_cast<std::size_t>(own) >= ownCount) {
        diagram->AddShape(shape, nullptr);
        return;
    }
    size_t position = 0;
    // Stops at the own shape that is to come after the new one. Other shapes move position on but
    // are not counted in seen.
    for (int seen = 0; position < shapes.size(); ++position)
        if (isOwnShape(shapes[position]) && seen++ == own)
            break;
    // There is no shape to go behind at position 0, so the new one is put at the front.
    if (position == 0)
        diagram->InsertShape(shape);
    else
        diagram->AddShape(shape, shapes[position - 1]);
}

} // namespace Tavik
