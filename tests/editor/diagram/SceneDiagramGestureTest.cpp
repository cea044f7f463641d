// What the author does with the mouse on the scene diagram: select, move,
// connect, and the context menus' Edit..., Clone and Delete, each change one
// step of the scene's history (a move none).

#include "tests/editor/diagram/SceneDiagramFixture.h"

#include "model/scene/SceneFile.h"

#include <wx/menu.h>

#include <deque>

using namespace EditorTest;
using namespace DiagramTest;

namespace {

// Context menus answered by label, as the author's choice; every menu shown is kept.
class MenuChoices
{
public:
    // Replaces the canvas's popup function for the lifetime of this object, so a right click calls
    // the lambda and no real menu blocks the test.
    MenuChoices()
    {
        previous = Tavik::ShapeCanvas::SetMenuPopup([this](Tavik::ShapeCanvas& canvas, wxMenu& menu) {
            std::vector<std::pair<int, std::string>> items;
            // Ids and labels are copied out, so they can be compared after the menu itself is
            // gone.
            for (wxMenuItem* item : menu.GetMenuItems())
                items.emplace_back(item->GetId(), shown(item->GetItemLabelText()));
            // Recorded before an answer is looked for, so dismissed menus count too.
            menus.push_back(items);
            if (answers.empty())
                return; // dismissed
            std::string const wanted = answers.front();
            // Taken off the queue before the command is sent, as the command may open a dialog or
            // another menu. A label that the menu lacks is used up with no effect.
            answers.pop_front();
            for (auto const& item : items)
                if (item.second == wanted)
                    sendMenu(&canvas, item.first);
        });
    }
    // Puts the earlier popup function back, as the installed lambda points to this object.
    ~MenuChoices() { Tavik::ShapeCanvas::SetMenuPopup(previous); }
    // Call it before the right click, because the menu is answered during the click. Answers are
    // used in the order they were queued.
    void choose(std::string const& label) { answers.push_back(label); }

    std::vector<std::vector<std::pair<int, std::string>>> menus;

private:
    std::deque<std::string> answers;
    Tavik::ShapeCanvas::MenuPopup previous;
};

class SceneDiagramGestureTest : public SceneDiagramTest
{
protected:
    // On the 500 by 400 client a scene unit is 0.5 pixels across and 0.4 down, counted from the
    // middle with y upwards. So a lies at 300,160, b at 200,220 and hub at 250,280, with one line
    // from hub to a.
    void SetUp() override
    {
        SceneDiagramTest::SetUp();
        a = addStarter("a", "100", "100");
        b = addStarter("b", "-100", "-50");
        hub = addInteractionStarter("hub", "0", "-200", {a});
    }

    Tavik::ObjectInstanceStarter* a = nullptr;
    Tavik::ObjectInstanceStarter* b = nullptr;
    Tavik::InteractionInstanceStarter* hub = nullptr;
    MenuChoices menu;
};

TEST_F(SceneDiagramGestureTest, ALeftClickSelectsOneShapeAndAClickOnTheSelectedOneDeselectsIt)
{
    // Press and release at the same point, without a move between, count as a click and not as a
    // drag.
    click(view, Button::Left, centre(objectShape(0)));
    EXPECT_TRUE(objectShape(0)->Selected());
    // Selecting another shape drops the earlier selection, also between shapes of different kinds.
    click(view, Button::Left, centre(interactionShape(0)));
    EXPECT_FALSE(objectShape(0)->Selected());
    EXPECT_TRUE(interactionShape(0)->Selected());
    click(view, Button::Left, middle(line(0, 0)));
    EXPECT_TRUE(line(0, 0)->Selected());
    EXPECT_FALSE(interactionShape(0)->Selected());
    click(view, Button::Left, middle(line(0, 0)));
    EXPECT_FALSE(line(0, 0)->Selected());
    // Shift or Ctrl held: no change of selection.
    click(view, Button::Left, centre(objectShape(1)), Tavik::KEY_SHIFT);
    click(view, Button::Left, centre(objectShape(1)), Tavik::KEY_CTRL);
    EXPECT_FALSE(objectShape(1)->Selected());
    // Selection is a state of the view and is not recorded.
    EXPECT_EQ(history.getNbUndoCommands(), 0u);
}

TEST_F(SceneDiagramGestureTest, EachLeftDropWritesTheStartersPlaceAsOneStepThatUndoTakesBack)
{
    // Set without a command, so this expression is the state that undo has to return to, as text
    // and not as the value 12.
    a->getShapeX()->set("0+(600)/50"); // as typed: 12
    std::string const typed = Tavik::writeSceneText(scene);
    // Grabbed off its centre: the shape moves by as much as the pointer.
    drag(view, Button::Left, centre(objectShape(0)) + wxPoint(3, 2), wxPoint(253, 202));
    // Pressed at 259,162 and released at 253,202, the shape moves by -6,40 from 256,160 to
    // 250,200, the middle of the client and so 0,0 in the scene.
    EXPECT_EQ(a->getShapeX()->get(), "0");
    // The minus sign comes from turning the downward pixel axis into the upward scene axis, which
    // negates the zero.
    EXPECT_EQ(a->getShapeY()->get(), "-0");
    EXPECT_DOUBLE_EQ(objectShape(0)->GetX(), 250);
    EXPECT_DOUBLE_EQ(objectShape(0)->GetY(), 200);
    ASSERT_EQ(history.getNbUndoCommands(), 1u); // both members, one step
    std::string const dropped = Tavik::writeSceneText(scene);
    history.undo(&scene);
    EXPECT_EQ(Tavik::writeSceneText(scene), typed);
    EXPECT_EQ(a->getShapeX()->get(), "0+(600)/50");
    // The shape follows the restored text: 250 + 12 * 0.5 = 256.
    EXPECT_DOUBLE_EQ(objectShape(0)->GetX(), 256);
    history.redo(&scene);
    EXPECT_EQ(Tavik::writeSceneText(scene), dropped);

    // x "10": canvas pixels; (290 - 250 + 10) * 1000 / 500 = 100.
    scene.getX()->set("10");
    // Upwards the sum is (200 - 60) * 1000 / 400 = 350.
    drag(view, Button::Left, centre(interactionShape(0)), wxPoint(290, 60));
    EXPECT_EQ(hub->getShapeX()->get(), "100");
    EXPECT_EQ(hub->getShapeY()->get(), "350");
    EXPECT_EQ(history.getNbUndoCommands(), 2u);
    // The new step has no redo behind it, so the counts below start from two undo steps and no
    // redo.
    EXPECT_EQ(history.getNbRedoCommands(), 0u);
    EXPECT_FALSE(view->HasDragOutline());
    // Takes back only the hub's move; a keeps the place of the first drop. The redo entry left
    // here is used as evidence further down.
    history.undo(&scene);
    EXPECT_EQ(hub->getShapeX()->get(), "0");
    EXPECT_EQ(hub->getShapeY()->get(), "-200");
    EXPECT_EQ(a->getShapeX()->get(), "0");

    // Dropped where its texts already put it: no step. A line does not move.
    wxPoint const there = centre(objectShape(0));
    press(view, Button::Left, there);
    // Moving away and back makes this a real drag and not a click, yet the drop gives the texts
    // already stored.
    moveHeld(view, Button::Left, there + wxPoint(30, 0));
    moveHeld(view, Button::Left, there);
    release(view, Button::Left, there);
    EXPECT_EQ(history.getNbUndoCommands(), 1u);
    // A recorded step would have cleared this redo entry, so its presence shows that nothing was
    // recorded.
    EXPECT_EQ(history.getNbRedoCommands(), 1u);
    wxPoint const before = middle(line(0, 0));
    drag(view, Button::Left, before, before + wxPoint(40, 40));
    EXPECT_EQ(middle(line(0, 0)), before);
    EXPECT_EQ(history.getNbUndoCommands(), 1u);
}

TEST_F(SceneDiagramGestureTest, AHandleDragResizesTheSelectedShapeOnScreenOnly)
{
    Tavik::Object* red = addIconClass("red", 100, 60, 255, 0, 0);
    a->setObjectReference(red);
    Tavik::ObjectInstanceStarterShape* shape = objectShape(0);
    wxRect const rect = shape->GetRect();
    wxPoint const place = centre(shape);
    // The whole scene as text, to show later that resizing touches no member of the model.
    std::string const text = Tavik::writeSceneText(scene);

    // Not selected: the corner is the picture's, and a drag there moves it.
    drag(view, Button::Left, rect.GetBottomRight(), rect.GetBottomRight() + wxPoint(25, 25));
    ASSERT_EQ(history.getNbUndoCommands(), 1u);
    // Leaves one redo entry behind, which the checks in the loop expect to survive.
    history.undo(&scene);
    ASSERT_EQ(centre(shape), place);

    // The handles react only on a selected shape; without this click the same drag would move it.
    click(view, Button::Left, place);
    ASSERT_TRUE(shape->Selected());
    for (wxPoint corner : {rect.GetBottomRight(), rect.GetTopLeft()}) {
        // Points away from the centre: 25,25 at the bottom right corner and -25,-25 at the top
        // left, so both drags enlarge the shape.
        wxPoint const outward(corner.x < place.x ? -25 : 25, corner.y < place.y ? -25 : 25);
        press(view, Button::Left, corner);
        moveHeld(view, Button::Left, corner + outward / 2);
        // While the button is held an outline shows the coming size; it has to be gone after the
        // release.
        EXPECT_TRUE(view->HasDragOutline());
        moveHeld(view, Button::Left, corner + outward);
        release(view, Button::Left, corner + outward);
        EXPECT_FALSE(view->HasDragOutline());
        // About its centre: both sides grow by the pointer's move.
        EXPECT_EQ(shape->GetRect().GetSize(), rect.GetSize() + wxSize(50, 50));
        // The centre stays, so 25 pixels at the dragged corner are matched by 25 at the opposite
        // one, 50 in each direction.
        EXPECT_EQ(centre(shape), place);
        EXPECT_EQ(Tavik::writeSceneText(scene), text);
        EXPECT_EQ(history.getNbUndoCommands(), 0u);
        EXPECT_EQ(history.getNbRedoCommands(), 1u);
        EXPECT_TRUE(shape->Selected());
        // The picture is drawn at its new size.
        wxImage const picture = render(view);
        wxRect const sized = shape->GetRect();
        // Each side moved out by 25 pixels, so a point 8 inside the new corner lies 17 outside the
        // old picture. It is red only if the picture was scaled and not just its frame.
        EXPECT_EQ(pixel(picture, sized.GetLeft() + 8, sized.GetTop() + 8), *wxRED);
        EXPECT_EQ(pixel(picture, sized.GetRight() - 8, sized.GetBottom() - 8), *wxRED);
        // The next placement from the model gives the model's size back.
        scene.getX()->set("0");
        // The corners were computed before the loop, so the second pass needs the shape back at
        // rect. It also needs the shape still selected, as no click is repeated.
        view->updateShapes();
        EXPECT_EQ(shape->GetRect(), rect);
    }
}

TEST_F(SceneDiagramGestureTest, ADropThatGivesNoFiniteNumberWritesNothingAndPutsTheShapeBack)
{
    // The drop is 240 pixels right of the middle, and 240 * 1.7e+308 is past the largest double,
    // about 1.8e+308, so the product is infinite before the division by 500.
    scene.getWidth()->set("1.7e+308"); // the pictures shrink away; the symbol keeps its picture
    ASSERT_TRUE(interactionShape(0)->IsShown());
    wxPoint const from = centre(interactionShape(0));
    drag(view, Button::Left, from, wxPoint(490, from.y));
    EXPECT_EQ(hub->getShapeX()->get(), "0");
    // The y text would have been finite, but the two members are written together or not at all.
    EXPECT_EQ(hub->getShapeY()->get(), "-200");
    EXPECT_DOUBLE_EQ(interactionShape(0)->GetX(), 250);
}

TEST_F(SceneDiagramGestureTest, ARightDragBetweenTwoObjectStartersMakesAnInteractionStarterInOneStep)
{
    // Queued before the drag, since the release at its end opens the dialog and blocks until the
    // script closes it. The captured references are therefore still valid when the script runs.
    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(shown(dialog.GetTitle()), "New <InteractionInstanceStarter> item");
        // The new starter is in the scene while its dialog is open.
        EXPECT_EQ(view->getInteractionInstanceStarterShapes().size(), 2u);
        SetExprCommand<Tavik::InteractionInstanceStarter> edit(&Tavik::InteractionInstanceStarter::getShapeX,
                                                               "5");
        // Goes to the history given to the dialog, not the scene's; the edit still has to end up
        // inside the scene's single step.
        dialogs.interactionStarterHistory->doCommand(dialogs.interactionStarter, &edit);
        pressOk(dialog);
    });
    drag(view, Button::Right, centre(objectShape(0)), centre(objectShape(1)));
    EXPECT_FALSE(view->HasRubberLine());
    ASSERT_EQ(scene.getInteractionInstanceStartersCount(), 2u);
    Tavik::InteractionInstanceStarter* made = scene.getInteractionInstanceStartersItem(1);
    ASSERT_EQ(made->getObjectInInteractionRegistrationsCount(), 2u);
    // The registrations follow the direction of the drag: the starter where it began comes first.
    EXPECT_EQ(made->getObjectInInteractionRegistrationsItem(0)->getObjectInstanceStarterReference(), a);
    EXPECT_EQ(made->getObjectInInteractionRegistrationsItem(1)->getObjectInstanceStarterReference(), b);
    EXPECT_EQ(made->getShapeX()->get(), "5"); // what the dialog did stays
    // The new starter is placed halfway between the two: (100 - 50) / 2 = 25. Across, halfway
    // would be 0, which the dialog's "5" replaced.
    EXPECT_EQ(made->getShapeY()->get(), "25");
    EXPECT_EQ(line(1, 1)->GetTo(), objectShape(1));
    // The new item, its two registrations and the edit in the dialog are together one step.
    EXPECT_EQ(history.getNbUndoCommands(), 1u);

    history.undo(&scene);
    EXPECT_EQ(scene.getInteractionInstanceStartersCount(), 1u);
    EXPECT_EQ(view->getInteractionInstanceStarterShapes().size(), 1u);
    history.redo(&scene);
    ASSERT_EQ(scene.getInteractionInstanceStartersCount(), 2u);
    // Redo has to bring the registrations back with the starter, not an empty starter.
    EXPECT_EQ(scene.getInteractionInstanceStartersItem(1)->getObjectInInteractionRegistrationsCount(), 2u);
    EXPECT_EQ(line(1, 0)->GetTo(), objectShape(0));

    // Cancel leaves the scene and the history, redo included, as they were.
    history.undo(&scene);
    expectDialog([](wxDialog& dialog) { pressCancel(dialog); });
    drag(view, Button::Right, centre(objectShape(1)), centre(objectShape(0)));
    EXPECT_EQ(scene.getInteractionInstanceStartersCount(), 1u);
    // Still the entry from the undo above: the item that was added for the dialog and removed on
    // Cancel passed the history by.
    EXPECT_EQ(history.getNbRedoCommands(), 1u);
    // Shows that the second drag did open its dialog, so the unchanged scene is due to Cancel and
    // not to a missed gesture.
    EXPECT_EQ(dialogTitles().size(), 2u);
}

TEST_F(SceneDiagramGestureTest, ARightDragBetweenAnObjectAndAnInteractionStarterRegistersIt)
{
    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(shown(dialog.GetTitle()), "New <ObjectInInteractionRegistration> item");
        // The dragged object starter is already filled in when the dialog opens; Ok alone is
        // enough.
        EXPECT_EQ(dialogs.registration->getObjectInstanceStarterReference(), b);
        pressOk(dialog);
    });
    drag(view, Button::Right, centre(objectShape(1)), centre(interactionShape(0)));
    ASSERT_EQ(hub->getObjectInInteractionRegistrationsCount(), 2u);
    EXPECT_EQ(hub->getObjectInInteractionRegistrationsItem(1)->getObjectInstanceStarterReference(), b);
    EXPECT_EQ(line(0, 1)->GetTo(), objectShape(1));
    EXPECT_EQ(history.getNbUndoCommands(), 1u);

    // The other way round registers it just the same, even a second time.
    expectDialog([](wxDialog& dialog) { pressOk(dialog); });
    drag(view, Button::Right, centre(interactionShape(0)), centre(objectShape(1)));
    // Duplicates are allowed: b now has two registrations, each with its own line.
    ASSERT_EQ(hub->getObjectInInteractionRegistrationsCount(), 3u);
    EXPECT_EQ(hub->getObjectInInteractionRegistrationsItem(2)->getObjectInstanceStarterReference(), b);
    EXPECT_EQ(history.getNbUndoCommands(), 2u);

    history.undo(&scene);
    history.undo(&scene);
    EXPECT_EQ(hub->getObjectInInteractionRegistrationsCount(), 1u);
    // Only the first of the two undone steps comes back, so one redo entry remains for the Cancel
    // check below.
    history.redo(&scene);
    EXPECT_EQ(hub->getObjectInInteractionRegistrationsCount(), 2u);
    EXPECT_EQ(line(0, 1)->GetTo(), objectShape(1));

    expectDialog([](wxDialog& dialog) { pressCancel(dialog); });
    drag(view, Button::Right, centre(objectShape(0)), centre(interactionShape(0)));
    EXPECT_EQ(hub->getObjectInInteractionRegistrationsCount(), 2u);
    EXPECT_EQ(history.getNbRedoCommands(), 1u);
}

TEST_F(SceneDiagramGestureTest, DropsOnNothingOnItselfOrOnALineChangeNothing)
{
    // At 400,280, clear of the hub and without lines; it serves as a second interaction starter to
    // drop on.
    addInteractionStarter("other", "300", "-200", {});
    wxPoint const from = centre(objectShape(1));
    drag(view, Button::Right, from, wxPoint(20, 380));     // nothing there
    drag(view, Button::Right, from, from + wxPoint(6, 4)); // itself
    drag(view, Button::Right, from, middle(line(0, 0)));   // a line
    // Two interaction starters have no connection to make; one end must be an object starter.
    drag(view, Button::Right, centre(interactionShape(0)), centre(interactionShape(1)));
    drag(view, Button::Right, middle(line(0, 0)), centre(objectShape(1))); // a line dragged
    // The two are hub and "other", both made by the test itself.
    EXPECT_EQ(scene.getInteractionInstanceStartersCount(), 2u);
    EXPECT_EQ(hub->getObjectInInteractionRegistrationsCount(), 1u);
    EXPECT_EQ(history.getNbUndoCommands(), 0u);
    EXPECT_FALSE(view->HasRubberLine());
    // The drops are turned down before a dialog is opened, not by cancelling one.
    EXPECT_TRUE(dialogTitles().empty());
}

TEST_F(SceneDiagramGestureTest, ALostCaptureEndsTheRightDragWithoutAConnection)
{
    press(view, Button::Right, centre(objectShape(0)));
    // The pointer is over b, a valid target, so only the lost capture can prevent the connection.
    moveHeld(view, Button::Right, centre(objectShape(1)));
    EXPECT_TRUE(view->HasRubberLine());
    ASSERT_TRUE(view->HasCapture());
    // The capture is given up first and the event then sent by hand, to stand for the system
    // taking the mouse away in the middle of a drag.
    view->ReleaseMouse();
    wxMouseCaptureLostEvent lost(view->GetId());
    lost.SetEventObject(view);
    view->HandleWindowEvent(lost);
    EXPECT_FALSE(view->HasRubberLine());
    // The late release must find no drag in progress, or it would join a and b.
    release(view, Button::Right, centre(objectShape(1)));
    EXPECT_EQ(scene.getInteractionInstanceStartersCount(), 1u);
    EXPECT_TRUE(dialogTitles().empty());
}

TEST_F(SceneDiagramGestureTest, EachKindOfShapeHasItsContextMenu)
{
    // No answer is queued, so each of the three menus is recorded and then dismissed.
    click(view, Button::Right, centre(objectShape(1)));
    click(view, Button::Right, centre(interactionShape(0)));
    click(view, Button::Right, middle(line(0, 0)));
    using Menu = std::vector<std::pair<int, std::string>>;
    ASSERT_EQ(menu.menus.size(), 3u);
    // The ids run on from one kind to the next, so an id alone tells both the kind of shape and
    // the action.
    EXPECT_EQ(menu.menus[0], (Menu{{0, "Edit..."}, {1, "Clone"}, {2, "Delete"}}));
    EXPECT_EQ(menu.menus[1], (Menu{{3, "Edit..."}, {4, "Clone"}, {5, "Delete"}}));
    EXPECT_EQ(menu.menus[2], (Menu{{6, "Edit..."}, {7, "Clone"}, {8, "Delete"}}));
    EXPECT_TRUE(scene.getObjectInstanceStartersCount() == 2 && history.getNbUndoCommands() == 0);
}

TEST_F(SceneDiagramGestureTest, CloneAndDeleteOfAStarterAreOneStepEach)
{
    menu.choose("Clone");
    click(view, Button::Right, centre(objectShape(0)));
    ASSERT_EQ(scene.getObjectInstanceStartersCount(), 3u);
    // The copy goes right behind its source, which moves b from index 1 to index 2.
    Tavik::ObjectInstanceStarter* copy = scene.getObjectInstanceStartersItem(1);
    EXPECT_EQ(copy->getName()->get(), "a_2");
    // The shift is appended to the text, so the typed expression survives: 100 + 1000 / 50 = 120,
    // and 250 + 120 * 0.5 = 310 pixels.
    EXPECT_EQ(copy->getShapeX()->get(), "100+(1000)/50");
    EXPECT_DOUBLE_EQ(objectShape(1)->GetX(), 310);
    EXPECT_EQ(history.getNbUndoCommands(), 1u);
    history.undo(&scene);
    EXPECT_EQ(scene.getObjectInstanceStartersCount(), 2u);
    EXPECT_EQ(scene.getObjectInstanceStartersItem(0), a);

    // The answer must be queued before the click, as the question comes up while the menu command
    // runs. No leaves the scene as it is.
    prompts->answerMessage(wxNO);
    menu.choose("Delete");
    click(view, Button::Right, centre(objectShape(0)));
    EXPECT_EQ(scene.getObjectInstanceStartersCount(), 2u);
    prompts->answerMessage(wxYES);
    menu.choose("Delete");
    click(view, Button::Right, centre(objectShape(0)));
    // Only b is left, now at index 0.
    ASSERT_EQ(scene.getObjectInstanceStartersCount(), 1u);
    EXPECT_EQ(prompts->messageTexts(), (std::vector<std::string>{"Really delete?", "Really delete?"}));
    EXPECT_EQ(prompts->asked.back().caption, "Message");
    EXPECT_EQ(prompts->asked.back().style, long(wxYES_NO | wxICON_QUESTION));
    // The hub's registration outlives the starter it named, so its line still exists but must not
    // be shown as leading to a target.
    EXPECT_FALSE(line(0, 0)->IsShown() && line(0, 0)->GetTo());
    EXPECT_EQ(history.getNbUndoCommands(), 1u);
    EXPECT_EQ(history.getNbRedoCommands(), 0u); // the delete cleared the clone's redo
    history.undo(&scene);
    // Compares pointers: undo puts back the very object and not a copy, so pointers such as a stay
    // usable.
    ASSERT_EQ(scene.getObjectInstanceStartersItem(0), a); // the same starter, back in place
    EXPECT_EQ(line(0, 0)->GetTo(), objectShape(0));

    // The interaction starter's entries.
    menu.choose("Clone");
    click(view, Button::Right, centre(interactionShape(0)));
    ASSERT_EQ(scene.getInteractionInstanceStartersCount(), 2u);
    EXPECT_EQ(scene.getInteractionInstanceStartersItem(1)->getName()->get(), "hub_2");
    // The copied registration names the same object starter; the clone does not copy the starters
    // it is connected to.
    EXPECT_EQ(line(1, 0)->GetTo(), objectShape(0));
    prompts->answerMessage(wxYES);
    menu.choose("Delete");
    // The copy overlaps the hub, so a click at the centre could reach the copy instead.
    click(view, Button::Right, centre(interactionShape(0)) + wxPoint(-14, 10)); // where the copy does not lie
    ASSERT_EQ(scene.getInteractionInstanceStartersCount(), 1u);
    // With the hub gone its copy moves up to index 0, which proves that the right one was deleted.
    EXPECT_EQ(scene.getInteractionInstanceStartersItem(0)->getName()->get(), "hub_2");
    history.undo(&scene);
    EXPECT_EQ(scene.getInteractionInstanceStartersItem(0), hub);
    // The second undo takes back the clone, leaving only the hub.
    history.undo(&scene);
    EXPECT_EQ(scene.getInteractionInstanceStartersCount(), 1u);
}

TEST_F(SceneDiagramGestureTest, EditOfAStarterIsOneStepOnlyWhenItChangedSomething)
{
    using ObjectEdit = SetExprCommand<Tavik::ObjectInstanceStarter>;
    ObjectEdit::Getter const shapeX = &Tavik::ObjectInstanceStarter::getShapeX;
    ObjectEdit::Getter const shapeY = &Tavik::ObjectInstanceStarter::getShapeY;
    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(shown(dialog.GetTitle()), "Edit <objectInstanceStarters> item");
        ASSERT_EQ(dialogs.objectStarter, b);
        ObjectEdit first(shapeX, "7");
        ObjectEdit second(shapeY, "8");
        // Two commands on the dialog's history, which the checks after Ok expect to find as one
        // step of the scene.
        dialogs.objectStarterHistory->doCommand(b, &first);
        dialogs.objectStarterHistory->doCommand(b, &second);
        pressOk(dialog);
    });
    menu.choose("Edit...");
    click(view, Button::Right, centre(objectShape(1)));
    EXPECT_EQ(b->getShapeX()->get(), "7");
    ASSERT_EQ(history.getNbUndoCommands(), 1u);
    // A single undo has to restore both texts.
    history.undo(&scene);
    EXPECT_EQ(b->getShapeX()->get(), "-100");
    EXPECT_EQ(b->getShapeY()->get(), "-50");
    history.redo(&scene);
    EXPECT_EQ(b->getShapeY()->get(), "8");

    // Cancel puts the starter back; Ok without a change records nothing.
    expectDialog([&](wxDialog& dialog) {
        // This edit is really applied to b while the dialog is open, so Cancel has to undo it and
        // bring back "7", the value from the redo.
        ObjectEdit edit(shapeX, "99");
        dialogs.objectStarterHistory->doCommand(b, &edit);
        pressCancel(dialog);
    });
    menu.choose("Edit...");
    click(view, Button::Right, centre(objectShape(1)));
    EXPECT_EQ(b->getShapeX()->get(), "7");
    expectDialog([](wxDialog& dialog) { pressOk(dialog); });
    menu.choose("Edit...");
    click(view, Button::Right, centre(objectShape(1)));
    // Still the one step from the first edit: neither the cancelled dialog nor the unchanged one
    // added any.
    EXPECT_EQ(history.getNbUndoCommands(), 1u);

    // The interaction starter's edit.
    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(shown(dialog.GetTitle()), "Edit <interactionInstanceStarters> item");
        SetExprCommand<Tavik::InteractionInstanceStarter> edit(&Tavik::InteractionInstanceStarter::getShapeY,
                                                               "-100");
        dialogs.interactionStarterHistory->doCommand(hub, &edit);
        pressOk(dialog);
    });
    menu.choose("Edit...");
    click(view, Button::Right, centre(interactionShape(0)));
    EXPECT_EQ(hub->getShapeY()->get(), "-100");
    // 200 + 100 * 0.4 = 240, as scene y runs upwards and pixel y downwards.
    EXPECT_DOUBLE_EQ(interactionShape(0)->GetY(), 240);
    history.undo(&scene);
    EXPECT_EQ(hub->getShapeY()->get(), "-200");
}

TEST_F(SceneDiagramGestureTest, TheEntriesOfARegistrationLineAreOneStepOfTheScene)
{
    // Kept to check that later steps work on this same registration and do not swap it for a copy.
    Tavik::ObjectInInteractionRegistration* first = hub->getObjectInInteractionRegistrationsItem(0);
    expectDialog([&](wxDialog& dialog) {
        EXPECT_EQ(shown(dialog.GetTitle()), "Edit <objectInInteractionRegistrations> item");
        ASSERT_EQ(dialogs.registration, first);
        ChooseStarterCommand choose(b);
        dialogs.registrationHistory->doCommand(first, &choose);
        pressOk(dialog);
    });
    menu.choose("Edit...");
    click(view, Button::Right, middle(line(0, 0)));
    EXPECT_EQ(first->getObjectInstanceStarterReference(), b);
    // The line is led to the newly chosen starter without a call from the test.
    EXPECT_EQ(line(0, 0)->GetTo(), objectShape(1));
    ASSERT_EQ(history.getNbUndoCommands(), 1u);
    history.undo(&scene);
    EXPECT_EQ(first->getObjectInstanceStarterReference(), a);
    EXPECT_EQ(line(0, 0)->GetTo(), objectShape(0));
    history.redo(&scene);
    // Ends with the line leading to a again, so the next click finds it between the hub and a.
    history.undo(&scene);

    menu.choose("Clone");
    click(view, Button::Right, middle(line(0, 0)));
    ASSERT_EQ(hub->getObjectInInteractionRegistrationsCount(), 2u);
    EXPECT_EQ(hub->getObjectInInteractionRegistrationsItem(1)->getObjectInstanceStarterReference(), a);
    history.undo(&scene);
    ASSERT_EQ(hub->getObjectInInteractionRegistrationsCount(), 1u);
    // Undoing the clone must remove the copy at index 1, although both name the same starter.
    EXPECT_EQ(hub->getObjectInInteractionRegistrationsItem(0), first); // the cloned one stays

    prompts->answerMessage(wxYES);
    menu.choose("Delete");
    click(view, Button::Right, middle(line(0, 0)));
    EXPECT_EQ(hub->getObjectInInteractionRegistrationsCount(), 0u);
    // The undone clone could still be redone until here; the delete clears it.
    EXPECT_EQ(history.getNbRedoCommands(), 0u);
    history.undo(&scene);
    ASSERT_EQ(hub->getObjectInInteractionRegistrationsCount(), 1u);
    // After the undo the registration is checked by the starter it names, not by its address.
    EXPECT_EQ(hub->getObjectInInteractionRegistrationsItem(0)->getObjectInstanceStarterReference(), a);
    EXPECT_EQ(line(0, 0)->GetTo(), objectShape(0));
    history.redo(&scene);
    EXPECT_EQ(hub->getObjectInInteractionRegistrationsCount(), 0u);
}

TEST_F(SceneDiagramGestureTest, MenuIdsStayInTheDiagramWhateverTheyFind)
{
    // The panel around the diagram uses the same small ids for its tools.
    std::vector<int> reached;
    // Menu events climb to the parent window when they are not handled, so this handler records
    // any id that escapes from the diagram.
    host->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { reached.push_back(event.GetId()); });
    // Goes through the ids of the three menus, which have to be swallowed even with no shape
    // chosen yet.
    for (int id = 0; id <= 8; ++id)
        sendMenu(view, id);                             // no right click before: nothing chosen
    click(view, Button::Right, centre(objectShape(0))); // menu dismissed
    // Removed from the back, so that a is still at index 0 for the next line. The history is
    // passed by, which keeps its count at 0.
    scene.removeObjectInstanceStartersItem(1);
    scene.removeObjectInstanceStartersItem(0); // the chosen starter is gone
    for (int id = 0; id <= 8; ++id)
        sendMenu(view, id);
    // Empty means that the diagram consumed the ids in both rounds, although it had nothing to act
    // on.
    EXPECT_TRUE(reached.empty());
    EXPECT_EQ(history.getNbUndoCommands(), 0u);
    EXPECT_TRUE(dialogTitles().empty());
}

} // namespace
