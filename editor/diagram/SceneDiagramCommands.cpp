/*
 * Turns drags, drops and menu choices on the diagram into changes of the scene, each at most one
 * step of its history. A shape is first resolved to its place in the scene's lists, and the
 * indexes are checked before the scene is touched. Edits, copies and new items are recorded after
 * the fact with the command that takes them back, while deletions run as commands. Changes inside
 * an interaction starter are wrapped once more, since the history works on the scene. The menu
 * commands depend on showShapeMenu having stored the clicked shape's place before the menu opens.
 */
#include "editor/diagram/SceneDiagramView.h"

#include "editor/diagram/Diagram.h"
#include "editor/diagram/LineShape.h"
#include "editor/diagram/SceneDiagramDialogs.h"
#include "editor/instances/InteractionInstanceStarterView.h"
#include "editor/instances/ObjectInstanceStarterView.h"
#include "editor/items/VarExprView.h"
#include "editor/kit/OneStepEdit.h"
#include "editor/kit/Prompts.h"
#include "editor/scene/SceneLists.h"

#include "model/core/VarExpr.h"
#include "model/scene/InteractionInstanceStarter.h"
#include "model/scene/ObjectInInteractionRegistration.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/Scene.h"

#include "foundation/Exception.h"

#include <wx/menu.h>
#include <wx/wupdlock.h>

#include <cmath>
#include <functional>

// What the diagram's gestures and context menu do to the scene. The shapes
// follow in SceneDiagramView.cpp.

namespace Tavik {

// The scene's and the interaction starter panel's own commands, so that a
// step taken in the diagram is the step the lists would record.
using CutObjectInstanceStartersItemCommand = SceneLists::CutObjectInstanceStartersItemCommand;
using CancelEditObjectInstanceStartersItemCommand = SceneLists::CancelEditObjectInstanceStartersItemCommand;
using CutInteractionInstanceStartersItemCommand = SceneLists::CutInteractionInstanceStartersItemCommand;
using CancelEditInteractionInstanceStartersItemCommand =
    SceneLists::CancelEditInteractionInstanceStartersItemCommand;
using CutObjectInInteractionRegistrationsItemCommand =
    InteractionInstanceStarterView::CutObjectInInteractionRegistrationsItemCommand;
using CancelEditObjectInInteractionRegistrationsItemCommand =
    InteractionInstanceStarterView::CancelEditObjectInInteractionRegistrationsItemCommand;

namespace {

// Puts a change that the model already holds on the history as one step.
template <class Command> void record(UndoManagerBase<Scene>& history, Command* command)
{
    // The command given is the one that takes the change back, such as a Cut for an item just
    // added. It goes in through recordDone because the change is already made; doCommand is for
    // changes still to be carried out.
    history.recordDone(new My::Poly<UMCommand<Scene>, Command>(command));
}

// Edits the item in its dialog; a dialog that ended with OK after changing
// something is one step, a CancelEdit command of the item's list made by
// `step` from the dialog's history.
template <class Item, class Step>
void editInDialog(SceneDiagramDialogs& dialogs, wxWindow* parent, wxString const& title, Item* item, Step&& step)
{
    editAsOneStep(
        item, [&](UndoManagerBase<Item>* steps) { return dialogs.runItemDialog(parent, title, item, steps); },
        step);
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
    // The texts are compared, not their values: a formula that comes to the same number as the
    // drop still counts as a change and is replaced by that number.
    if (ShapeX::of(starter)->get() == x && ShapeY::of(starter)->get() == y)
        return;
    editAsOneStep(
        starter,
        [&](UndoManagerBase<Starter>* steps) {
            VarExprView::EditCommand setX(x);
            VarExprView::EditCommand setY(y);
            MemberUndoManager<ShapeX>(steps).doCommand(ShapeX::of(starter), &setX);
            MemberUndoManager<ShapeY>(steps).doCommand(ShapeY::of(starter), &setY);
            return true;
        },
        [&](UndoManager<Starter>* steps) { record(history, new Step(index, steps)); });
}

// One step of the scene's history that replays `inner` on interaction instance starter `starter`.
template <class Command>
void recordOnInteractionStarter(UndoManagerBase<Scene>& history, int starter, Command* inner)
{
    // The scene's history takes commands on a Scene, while inner works on a single starter. So
    // inner goes onto a private history first, and that history becomes the content of a
    // CancelEdit command that names the starter by its index. The release gives the history up to
    // that command; this function no longer owns it.
    auto outer = std::make_unique<UndoManager<InteractionInstanceStarter>>(-1);
    outer->pushUndoCommand(new My::Poly<UMCommand<InteractionInstanceStarter>, Command>(inner));
    record(history, new CancelEditInteractionInstanceStartersItemCommand(starter, outer.release()));
}

} // namespace

// --- Gestures ----------------------------------------------------------------

void SceneDiagramView::selectShape(Shape* shape, int keys)
{
    if (keys != 0)
        return;
    // Clicking the selected shape again clears it and ends here; going on would select it once
    // more.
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
    Place const place = placeOf(shape);
    int first = 0;
    if (place.kind == Place::ObjectStarter)
        first = EditObjectStarterShape;
    else if (place.kind == Place::InteractionStarter)
        first = EditInteractionStarterShape;
    else if (place.kind == Place::Registration)
        first = EditObjectInInteractionRegistrationLine;
    else
        return;
    // Kept in a member because the menu handlers get only a command event, with no shape in it. It
    // holds list indexes, not pointers, so the handlers check them again before use.
    menuPlace = place;
    wxMenu menu;
    menu.Append(first, "Edit...");
    // Each kind's three ids must be consecutive, in the order edit, duplicate, delete: first + 1
    // and first + 2 have to meet the entries of the event table below.
    menu.Append(first + 1, "Clone");
    menu.Append(first + 2, "Delete");
    ShowPopupMenu(menu);
}

void SceneDiagramView::dropShape(Shape* shape)
{
    if (!scene)
        return;
    Place const place = placeOf(shape);
    int const index = place.starter;
    // The two kinds of starter differ in the view class, the command and the placing method. These
    // two functions hold that difference, so the conversion and the error handling below are
    // written once.
    std::function<void(std::string const&, std::string const&)> write;
    std::function<void()> placeAgain;
    if (place.kind == Place::ObjectStarter) {
        if (!validObjectStarter(index))
            return;
        ObjectInstanceStarter* starter =
            scene->getObjectInstanceStartersItem(static_cast<unsigned int>(index));
        write = [this, index, starter](std::string const& x, std::string const& y) {
            writePlace<ObjectInstanceStarterView, CancelEditObjectInstanceStartersItemCommand>(
                *undoManager, index, starter, x, y);
        };
        placeAgain = [this, index] { placeObjectInstanceStarterShape(index); };
    } else if (place.kind == Place::InteractionStarter) {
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
        // The scene rectangle is evaluated from its texts and may throw. On 600 pixels of height,
        // with scene height 300 and y 0, a shape dropped at Y 150 gives -(150 - 300) * 300 / 600 =
        // 75.
        wxSize const client = GetClientSize();
        dropped = Placement::toScene(evalSceneRect(), client.GetWidth(), client.GetHeight(), shape->GetX(),
                                     shape->GetY());
    } catch (My::Exception const& e) {
        // The shape is placed again before the message appears, so it is not left standing at a
        // place the scene does not hold.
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
    if (!target || target == dragged || dynamic_cast<LineShape*>(target) || !scene)
        return;
    Place const from = placeOf(dragged);
    Place const to = placeOf(target);
    guarded(this, [&] {
        // Two object starters make a new interaction between them. An object and an interaction
        // starter make a registration, whichever was dragged; the last branch swaps the arguments
        // because the object's index goes first. Two interaction starters match no branch.
        if (from.kind == Place::ObjectStarter && to.kind == Place::ObjectStarter)
            newInteractionInstanceStarter(from.starter, to.starter);
        else if (from.kind == Place::ObjectStarter && to.kind == Place::InteractionStarter)
            newObjectInInteractionRegistration(from.starter, to.starter);
        else if (from.kind == Place::InteractionStarter && to.kind == Place::ObjectStarter)
            newObjectInInteractionRegistration(to.starter, from.starter);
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
    // The new starter stands halfway: objects at 100 and 300 put it at 200.
    double const y = Placement::midway(eval(a->getShapeY()), eval(b->getShapeY()));

    // The item is appended, so n is both the old count and the new item's index. The code below
    // uses it to take the item out again or to name it in the undo step.
    unsigned int const n = scene->getInteractionInstanceStartersCount();
    InteractionInstanceStarter* starter = scene->getInteractionInstanceStartersNewItem(n);
    bool confirmed = false;
    try {
        starter->getObjectInInteractionRegistrationsNewItem()->setObjectInstanceStarterReference(a);
        starter->getObjectInInteractionRegistrationsNewItem()->setObjectInstanceStarterReference(b);
        // Without a finite middle the new item keeps the place texts it came with.
        if (std::isfinite(x) && std::isfinite(y)) {
            starter->getShapeX()->set(Placement::expressionText(x));
            starter->getShapeY()->set(Placement::expressionText(y));
        }
        // The dialog's own steps end with this local history. Undoing the creation removes the
        // whole item, so they are not needed later.
        UndoManager<InteractionInstanceStarter> history(-1);
        confirmed = !dialogs ||
                    dialogs->runItemDialog(this, "New <InteractionInstanceStarter> item", starter, &history);
    } catch (...) {
        // The item is already in the scene, so a failure has to remove it before it is passed on.
        scene->removeInteractionInstanceStartersItem(n);
        throw;
    }
    // Only a confirmed item becomes a step, undone by cutting index n. A cancelled one is removed
    // directly, without a step.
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
    // A negative result means no registration was added, so there is nothing to record.
    if (m < 0)
        return;
    recordOnInteractionStarter(*undoManager, interactionStarter,
                               new CutObjectInInteractionRegistrationsItemCommand(static_cast<int>(m)));
}

// --- Context menu commands ---------------------------------------------------

void SceneDiagramView::OnEditObjectStarterShape(wxCommandEvent&)
{
    guarded(this, [this] {
        int const i = menuStarter(Place::ObjectStarter);
        // The index dates from the opening of the menu, so it is checked again before the scene is
        // asked for the item. Without dialogs there is nothing to edit with.
        if (!validObjectStarter(i) || !dialogs)
            return;
        ObjectInstanceStarter* starter = scene->getObjectInstanceStartersItem(static_cast<unsigned int>(i));
        editInDialog(*dialogs, this, "Edit <objectInstanceStarters> item", starter,
                     [&](UndoManager<ObjectInstanceStarter>* steps) {
                         // The dialog's history becomes the content of one CancelEdit command on
                         // item i, so ten changes in the dialog are undone together.
                         record(*undoManager, new CancelEditObjectInstanceStartersItemCommand(i, steps));
                     });
    });
}

void SceneDiagramView::OnDuplicateObjectStarterShape(wxCommandEvent&)
{
    guarded(this, [this] {
        int const i = menuStarter(Place::ObjectStarter);
        if (!validObjectStarter(i))
            return;
        scene->duplicateObjectInstanceStartersItem(static_cast<unsigned int>(i));
        // The step cuts i + 1, so it depends on the copy standing right behind its original: the
        // copy of item 2 is item 3.
        record(*undoManager, new CutObjectInstanceStartersItemCommand(i + 1));
    });
}

void SceneDiagramView::OnDeleteObjectStarterShape(wxCommandEvent&)
{
    guarded(this, [this] {
        int const i = menuStarter(Place::ObjectStarter);
        // The index is tested first, so the question is not asked about an item that is gone.
        if (!validObjectStarter(i) ||
            showMessage("Really delete?", "Message", wxYES_NO | wxICON_QUESTION, this) != wxYES)
            return;
        CutObjectInstanceStartersItemCommand cut(i);
        // Nothing has changed yet, so the command goes through doCommand, where the duplicate
        // above had to use record.
        undoManager->doCommand(scene, &cut);
    });
}

void SceneDiagramView::OnEditInteractionStarterShape(wxCommandEvent&)
{
    guarded(this, [this] {
        int const i = menuStarter(Place::InteractionStarter);
        if (!validInteractionStarter(i) || !dialogs)
            return;
        InteractionInstanceStarter* starter =
            scene->getInteractionInstanceStartersItem(static_cast<unsigned int>(i));
        editInDialog(*dialogs, this, "Edit <interactionInstanceStarters> item", starter,
                     [&](UndoManager<InteractionInstanceStarter>* steps) {
                         record(*undoManager, new CancelEditInteractionInstanceStartersItemCommand(i, steps));
                     });
    });
}

void SceneDiagramView::OnDuplicateInteractionStarterShape(wxCommandEvent&)
{
    guarded(this, [this] {
        int const i = menuStarter(Place::InteractionStarter);
        if (!validInteractionStarter(i))
            return;
        scene->duplicateInteractionInstanceStartersItem(static_cast<unsigned int>(i));
        record(*undoManager, new CutInteractionInstanceStartersItemCommand(i + 1));
    });
}

void SceneDiagramView::OnDeleteInteractionStarterShape(wxCommandEvent&)
{
    guarded(this, [this] {
        int const i = menuStarter(Place::InteractionStarter);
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
        int const s = menuStarter(Place::Registration);
        // A registration is named by two indexes: the starter's place in the scene and the
        // registration's place within that starter. validRegistration checks both, the starter's
        // first.
        int const r = menuPlace.registration;
        if (!validRegistration(s, r) || !dialogs)
            return;
        ObjectInInteractionRegistration* registration =
            scene->getInteractionInstanceStartersItem(static_cast<unsigned int>(s))
                ->getObjectInInteractionRegistrationsItem(static_cast<unsigned int>(r));
        editInDialog(*dialogs, this, "Edit <objectInInteractionRegistrations> item", registration,
                     [&](UndoManager<ObjectInInteractionRegistration>* steps) {
                         // The dialog's history belongs to the registration, one level deeper than
                         // an interaction starter. It is wrapped twice: into a CancelEdit on
                         // registration r, then into a CancelEdit on starter s.
                         recordOnInteractionStarter(
                             *undoManager, s, new CancelEditObjectInInteractionRegistrationsItemCommand(r, steps));
                     });
    });
}

void SceneDiagramView::OnDuplicateObjectInInteractionRegistrationLine(wxCommandEvent&)
{
    guarded(this, [this] {
        int const s = menuStarter(Place::Registration);
        int const r = menuPlace.registration;
        if (!validRegistration(s, r))
            return;
        scene->getInteractionInstanceStartersItem(static_cast<unsigned int>(s))
            ->duplicateObjectInInteractionRegistrationsItem(static_cast<unsigned int>(r));
        // Duplicating registration 0 of starter 1 puts the copy at 1, and the step is a Cut of
        // registration 1 inside a CancelEdit of starter 1.
        recordOnInteractionStarter(*undoManager, s,
                                   new CutObjectInInteractionRegistrationsItemCommand(r + 1));
    });
}

void SceneDiagramView::OnDeleteObjectInInteractionRegistrationLine(wxCommandEvent&)
{
    guarded(this, [this] {
        int const s = menuStarter(Place::Registration);
        int const r = menuPlace.registration;
        if (!validRegistration(s, r) ||
            showMessage("Really delete?", "Message", wxYES_NO | wxICON_QUESTION, this) != wxYES)
            return;
        // The cut has to act on the starter, while the step belongs to the scene. So the command
        // runs on a private history, which is then recorded as one CancelEdit of starter s.
        // recordOnInteractionStarter does not fit here: it takes a change already made and runs
        // nothing.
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
