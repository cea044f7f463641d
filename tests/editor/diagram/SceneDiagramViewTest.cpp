// The scene diagram draws the scene's starters where their expressions say,
// and its shapes follow the model's lists through any sequence of changes.

#include "tests/editor/diagram/SceneDiagramFixture.h"

#include <random>

using namespace EditorTest;
using namespace DiagramTest;

namespace {

wxColour const black(0, 0, 0);
wxColour const green(0, 255, 0);
wxColour const white(255, 255, 255);

// The size in pixels of the picture as scaled for the canvas, not of the image the model holds.
wxSize bitmapSize(Tavik::BitmapShape* shape) { return shape->GetBitmap().GetSize(); }

// The expected numbers follow from a canvas of 500 by 400 pixels over a scene of 1000 by 1000
// units, so one unit is 0.5 pixels across and 0.4 down. The scene's origin is the middle of the
// canvas and its y points up: (100, 100) lands at 250 + 50 = 300 and 200 - 40 = 160.
TEST_F(SceneDiagramTest, StartersArePlacedAndSizedFromTheirExpressionsOnABlackCanvas)
{
    Tavik::ObjectInstanceStarter* plain = addStarter("plain", "100", "100");
    EXPECT_TRUE(objectShape(0)->IsShown());
    EXPECT_DOUBLE_EQ(objectShape(0)->GetX(), 300);
    EXPECT_DOUBLE_EQ(objectShape(0)->GetY(), 160);
    // The square counts as 64 by 64 units: 64 * 0.5 = 32 and 64 * 0.4 = 25.6, with the fraction
    // cut off. The 32 pixel icon below gives 16 and 12.8, hence 12, by the same rule.
    EXPECT_EQ(bitmapSize(objectShape(0)), wxSize(32, 25)); // the white square without icon
    EXPECT_EQ(shown(objectShape(0)->GetText()), "plain(<None>)");

    Tavik::Object* icon = addIconClass("ball", 32, 32, 200, 30, 30);
    Tavik::ObjectInstanceStarter* ball = addStarter("ball1", "-100", "0", icon);
    EXPECT_EQ(bitmapSize(objectShape(1)), wxSize(16, 12));
    EXPECT_EQ(shown(objectShape(1)->GetText()), "ball1(ball)");

    // A quarter turn exchanges the canvas's factors before the picture turns.
    ball->getShapeRotation()->set("pi/2");
    // Scaled with exchanged factors the icon is about 12 wide and 16 high, and the turn makes that
    // about 16 by 12. The ranges leave room for the pixel or two that turning a bitmap may add.
    wxSize turned = bitmapSize(objectShape(1));
    EXPECT_GE(turned.GetWidth(), 15);
    EXPECT_LE(turned.GetWidth(), 17);
    EXPECT_GE(turned.GetHeight(), 12);
    EXPECT_LE(turned.GetHeight(), 14);
    ball->getShapeRotation()->set("0");

    // The scene's x moves every picture by pixels; a resize places everything again.
    scene.getX()->set("10");
    // Scaled like a coordinate, 10 units would be only 5 pixels; the full 10 show that the scene's
    // x is taken off after scaling.
    EXPECT_DOUBLE_EQ(objectShape(0)->GetX(), 290);
    EXPECT_DOUBLE_EQ(objectShape(1)->GetX(), 190);
    scene.getX()->set("0");
    scene.getWidth()->set("500");
    // Half the width doubles the factor across to 1: 250 + 100 = 350, and the square becomes 64
    // wide. The height keeps its factor, so 25 stays.
    EXPECT_DOUBLE_EQ(objectShape(0)->GetX(), 350);
    EXPECT_EQ(bitmapSize(objectShape(0)), wxSize(64, 25));
    scene.getWidth()->set("1000");
    view->SetClientSize(250, 200);
    // The new size reaches the view through events, so the test waits for the shapes to move
    // instead of checking at once. At 250 by 200 the factors are 0.25 and 0.2, giving 125 + 25 =
    // 150 and 100 - 20 = 80.
    ASSERT_TRUE(runUntil([&] { return objectShape(0)->GetX() == 150 && objectShape(0)->GetY() == 80; }));
    EXPECT_EQ(bitmapSize(objectShape(0)), wxSize(16, 12));
    view->SetClientSize(500, 400);
    // The full size must be back before rendering, as the pixels read below are worked out for 500
    // by 400.
    ASSERT_TRUE(runUntil([&] { return objectShape(0)->GetX() == 300; }));

    // Drawn: black all round, the white square where it is placed.
    wxImage drawn = render(view);
    EXPECT_EQ(pixel(drawn, 2, 2), black);
    EXPECT_EQ(pixel(drawn, 286, 150), white); // inside the square, above the text
    // The square is 32 wide around 300, so it starts at 284: 286 is just inside and 282 just
    // outside.
    EXPECT_EQ(pixel(drawn, 282, 150), black);
    (void)plain;
}

TEST_F(SceneDiagramTest, NegativeScalesMirrorTheIcon)
{
    Tavik::Object* object = scene.getObjectsNewItem();
    object->getName()->set("half");
    Tavik::Image* image = object->getImagesNewItem();
    std::vector<unsigned char> rgb(32 * 32 * 3);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Rows run from the top, three bytes to a pixel in the order red, green, blue. Each
            // quarter of the icon gets its own mix of red and blue, so a mirrored axis can be told
            // from the corner pixel alone.
            unsigned char* p = &rgb[3 * (y * 32 + x)];
            p[0] = x < 16 ? 250 : 10; // red on the left
            p[2] = y < 16 ? 10 : 250; // blue at the bottom
            p[1] = 5;
        }
    image->readRGBdata(rgb.data(), 32, 32);
    object->setIconImageReference(image);
    Tavik::ObjectInstanceStarter* starter = addStarter("s", "0", "0", object);
    // Fetches the bitmap anew on each call, so every check sees the picture made after the latest
    // change of scale.
    auto picture = [&] { return objectShape(0)->GetBitmap().ConvertToImage(); };

    wxImage straight = picture();
    // The corner is read one pixel in and compared with wide limits, because scaling from 32 by 32
    // to 16 by 12 may blend neighbouring pixels.
    EXPECT_GT(straight.GetRed(1, 1), 200);
    EXPECT_LT(straight.GetBlue(1, 1), 50);

    starter->getShapeXScale()->set("-1");
    wxImage mirrored = picture();
    EXPECT_EQ(mirrored.GetSize(), straight.GetSize());
    EXPECT_LT(mirrored.GetRed(1, 1), 50);
    EXPECT_GT(mirrored.GetRed(mirrored.GetWidth() - 2, 1), 200);

    // The x scale goes back first, so that only the y axis is mirrored: the top left corner then
    // shows the old bottom left, which is both red and blue.
    starter->getShapeXScale()->set("1");
    starter->getShapeYScale()->set("-1");
    wxImage flipped = picture();
    EXPECT_GT(flipped.GetBlue(1, 1), 200);
    EXPECT_GT(flipped.GetRed(1, 1), 200);

    // The model keeps its own pixels: the picture was a copy.
    EXPECT_EQ(image->getRGBData()[0], 250);
}

TEST_F(SceneDiagramTest, WhatCannotBePlacedIsHiddenUntilItCanBeAgain)
{
    Tavik::ObjectInstanceStarter* a = addStarter("a", "100", "100");
    Tavik::ObjectInstanceStarter* b = addStarter("b", "-100", "-100");
    Tavik::InteractionInstanceStarter* hub = addInteractionStarter("hub", "0", "0", {a, b});
    ASSERT_TRUE(line(0, 0)->IsShown());
    EXPECT_EQ(bitmapSize(interactionShape(0)), wxSize(32, 25));

    // Each text is put into its expression alone, while the other expressions stay good, so one
    // bad value has to be enough to hide the picture.
    struct Case
    {
        char const* text;
        Tavik::VarExpr* expr;
    } const faults[] = {
        {"1+", a->getShapeX()},         // does not parse
        {"nowhere", a->getShapeY()},    // names nothing
        {"1e+12", a->getShapeXScale()}, // a giant picture
        {"1/0", a->getShapeYScale()},   // not finite
        {"0", a->getShapeXScale()},     // nothing to draw
        {"1e+300", a->getShapeX()},     // too far out
    };
    for (Case const& fault : faults) {
        // The old text is kept as a copy and put back before the next case; otherwise a picture
        // hidden by an earlier fault would make the later cases pass without testing them.
        std::string const good = fault.expr->get();
        fault.expr->set(fault.text);
        EXPECT_FALSE(objectShape(0)->IsShown()) << fault.text;
        // (300, 160) is where the picture stood, so this shows that a hidden picture can no longer
        // be hit by a lookup at its old place.
        EXPECT_EQ(view->FindShape(300, 160), nullptr) << fault.text;
        fault.expr->set(good);
        EXPECT_TRUE(objectShape(0)->IsShown()) << fault.text;
        EXPECT_DOUBLE_EQ(objectShape(0)->GetX(), 300);
    }

    // A failed interaction starter hides its lines too; the object's picture hides alone.
    hub->getShapeY()->set("(");
    EXPECT_FALSE(interactionShape(0)->IsShown());
    EXPECT_FALSE(line(0, 0)->IsShown());
    EXPECT_FALSE(line(0, 1)->IsShown());
    hub->getShapeY()->set("0");
    EXPECT_TRUE(interactionShape(0)->IsShown());
    EXPECT_TRUE(line(0, 1)->IsShown());

    // Zero scene size, or a width that does not evaluate: everything hides.
    for (char const* width : {"0", "w"}) {
        scene.getWidth()->set(width);
        EXPECT_FALSE(objectShape(1)->IsShown()) << width;
        EXPECT_FALSE(interactionShape(0)->IsShown()) << width;
        // (250, 200) is the middle of the canvas, where the hub's symbol stands while the scene
        // has a usable width.
        EXPECT_EQ(pixel(render(view), 250, 200), black) << width;
        scene.getWidth()->set("1000");
        EXPECT_TRUE(objectShape(1)->IsShown()) << width;
    }

    // A registration without starter has no line.
    hub->getObjectInInteractionRegistrationsItem(1)->setObjectInstanceStarterReference(nullptr);
    // The line shape stays in its list at the registration's index, only hidden and joined to
    // nothing, so the indices of lines and registrations keep matching.
    EXPECT_FALSE(line(0, 1)->IsShown());
    EXPECT_EQ(line(0, 1)->GetFrom(), nullptr);
}

TEST_F(SceneDiagramTest, InteractionSymbolsKeepTheirPictureWhenTooSmallAndLinesAreGreen)
{
    Tavik::ObjectInstanceStarter* a = addStarter("a", "300", "0");
    addInteractionStarter("hub", "-300", "0", {a});
    wxImage drawn = render(view);
    // Both ends lie at height 200, at 400 and 100 across, so the line is level: two pixels below
    // its middle the canvas must be black again, which bounds its thickness.
    wxPoint const mid = middle(line(0, 0));
    EXPECT_EQ(pixel(drawn, mid.x, mid.y), green);
    EXPECT_EQ(pixel(drawn, mid.x, mid.y + 2), black);

    view->SetClientSize(100, 100);
    // Waits for the placement as well as the size, since the window may have its new size before
    // the shapes have been placed. Here the factor is 0.1: 50 + 30 = 80, and the symbol's 64 units
    // give 6 pixels.
    ASSERT_TRUE(
        runUntil([&] { return view->GetClientSize() == wxSize(100, 100) && objectShape(0)->GetX() == 80; }));
    EXPECT_EQ(bitmapSize(interactionShape(0)), wxSize(6, 6));
    EXPECT_TRUE(objectShape(0)->IsShown()); // 64 units: still 6 pixels
    view->SetClientSize(10, 10);
    ASSERT_TRUE(runUntil(
        [&] { return view->GetClientSize() == wxSize(10, 10) && interactionShape(0)->GetX() == 2; }));
    // At 10 by 10 the factor is 0.01, so 64 units come to 0.64, less than a pixel. The symbol
    // keeps the 6 by 6 picture of the size before, while the object's picture is hidden. The check
    // thus depends on the step through 100 by 100.
    EXPECT_EQ(bitmapSize(interactionShape(0)), wxSize(6, 6));
    EXPECT_TRUE(interactionShape(0)->IsShown());
    EXPECT_FALSE(objectShape(0)->IsShown());
}

// Whether the diagram finds the shape at that place of the model.
void expectPlace(Tavik::SceneDiagramView* view, Tavik::Shape* shape, Tavik::SceneDiagramView::Place::Kind kind,
                 size_t starter, int registration, std::string const& step)
{
    Tavik::SceneDiagramView::Place const place = view->placeOf(shape);
    EXPECT_EQ(place.kind, kind) << step;
    EXPECT_EQ(place.starter, static_cast<int>(starter)) << step;
    // Callers pass -1 for a shape that is a starter's own picture and not a registration's line.
    EXPECT_EQ(place.registration, registration) << step;
}

// Checks that the diagram's lists, texts, drawing order, places and lines say what the model says.
void expectShapesMatchModel(Tavik::SceneDiagramView* view, Tavik::Scene& scene, std::string const& step)
{
    using Place = Tavik::SceneDiagramView::Place;
    auto const& objects = view->getObjectInstanceStarterShapes();
    auto const& interactions = view->getInteractionInstanceStarterShapes();
    // The sizes are asserted before the loops because these use one index for both the shapes and
    // the model. A failed ASSERT leaves only this helper, so a caller that must stop has to ask
    // for the failure itself.
    ASSERT_EQ(objects.size(), scene.getObjectInstanceStartersCount()) << step;
    ASSERT_EQ(interactions.size(), scene.getInteractionInstanceStartersCount()) << step;
    std::vector<Tavik::Shape*> const& drawn = view->GetDiagram()->GetShapeList();
    // One position walks through the whole drawing list, which must hold all object pictures, then
    // all interaction symbols, then the lines grouped by their interaction starter. The later a
    // shape stands, the higher it is drawn.
    size_t position = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        ASSERT_LT(position, drawn.size()) << step;
        EXPECT_EQ(drawn[position++], objects[i]) << step;
        expectPlace(view, objects[i], Place::ObjectStarter, i, -1, step);
        EXPECT_EQ(shown(objects[i]->GetText()), scene.getObjectInstanceStartersItem(i)->represent()) << step;
    }
    for (size_t c = 0; c < interactions.size(); ++c) {
        ASSERT_LT(position, drawn.size()) << step;
        EXPECT_EQ(drawn[position++], interactions[c]) << step;
        expectPlace(view, interactions[c], Place::InteractionStarter, c, -1, step);
        EXPECT_EQ(shown(interactions[c]->GetText()), scene.getInteractionInstanceStartersItem(c)->represent())
            << step;
    }
    for (size_t c = 0; c < interactions.size(); ++c) {
        Tavik::InteractionInstanceStarter* starter = scene.getInteractionInstanceStartersItem(c);
        auto const& lines = interactions[c]->objectInInteractionRegistrationShapes;
        ASSERT_EQ(lines.size(), starter->getObjectInInteractionRegistrationsCount()) << step;
        for (size_t j = 0; j < lines.size(); ++j) {
            ASSERT_LT(position, drawn.size()) << step;
            EXPECT_EQ(drawn[position++], lines[j]) << step;
            expectPlace(view, lines[j], Place::Registration, c, static_cast<int>(j), step);
            Tavik::ObjectInstanceStarter* target =
                starter->getObjectInInteractionRegistrationsItem(j)->getObjectInstanceStarterReference();
            if (!target) {
                EXPECT_EQ(lines[j]->GetFrom(), nullptr) << step;
                continue;
            }
            unsigned int k = 0;
            // The search has no bound: a registration's target must be in this scene's list. That
            // is why a starter being cut must be dropped from the registrations before this check
            // runs.
            while (scene.getObjectInstanceStartersItem(k) != target)
                ++k;
            EXPECT_EQ(lines[j]->GetFrom(), interactions[c]) << step << " line " << c << "," << j;
            EXPECT_EQ(lines[j]->GetTo(), objects[k]) << step << " line " << c << "," << j;
        }
    }
    // Nothing may be left over, such as a shape whose starter has been removed.
    EXPECT_EQ(position, drawn.size()) << step;
}

TEST_F(SceneDiagramTest, ShapesStayEqualToTheModelThroughRandomListChanges)
{
    // The fixed seed makes a failing step come again when the same build is run.
    std::mt19937 random(24);
    // Gives 0 to n - 1 and must not be called with 0, so the cases below test their counts first.
    auto below = [&](unsigned int n) { return static_cast<unsigned int>(random() % n); };
    int names = 0;
    auto anyStarter = [&]() -> Tavik::ObjectInstanceStarter* {
        unsigned int const n = scene.getObjectInstanceStartersCount();
        // No starter in about one call of five, and whenever the scene has none, so lines without
        // a target are tried too.
        return n == 0 || below(5) == 0 ? nullptr : scene.getObjectInstanceStartersItem(below(n));
    };

    for (int step = 0; step < 400; ++step) {
        unsigned int const objects = scene.getObjectInstanceStartersCount();
        unsigned int const interactions = scene.getInteractionInstanceStartersCount();
        Tavik::InteractionInstanceStarter* some =
            interactions ? scene.getInteractionInstanceStartersItem(below(interactions)) : nullptr;
        // A count above 0 also means that some is not null, so the cases that test registrations
        // need no second test.
        unsigned int const registrations = some ? some->getObjectInInteractionRegistrationsCount() : 0;
        std::string what;
        // New object starters have two of the twelve numbers and removal has one, so the list
        // tends to grow, by roughly 400 / 12 = 33 over the run.
        switch (below(12)) {
        case 0:
        case 1: {
            // With objects + 1 choices the new starter may also go behind the last one.
            Tavik::ObjectInstanceStarter* starter =
                scene.getObjectInstanceStartersNewItem(below(objects + 1));
            starter->getName()->set("o" + std::to_string(++names));
            starter->getShapeX()->set(std::to_string(int(below(800)) - 400));
            what = "new object starter";
            break;
        }
        case 2:
            if (objects)
                scene.removeObjectInstanceStartersItem(below(objects));
            what = "remove object starter";
            break;
        case 3:
            if (objects)
                scene.moveObjectInstanceStartersItem(below(objects), below(objects));
            what = "move object starter";
            break;
        case 4:
            if (objects) {
                unsigned int const i = below(objects);
                Tavik::ObjectInstanceStarter* cut = scene.cutObjectInstanceStartersItem(i);
                expectShapesMatchModel(view, scene, "while cut");
                // The cut leaves objects - 1 starters, so below(objects) covers every place
                // including the end: of 4 starters 3 remain, and 0 to 3 are valid.
                scene.insertObjectInstanceStartersItem(below(objects), cut);
            }
            what = "cut and insert object starter";
            break;
        case 5: {
            Tavik::InteractionInstanceStarter* starter =
                scene.getInteractionInstanceStartersNewItem(below(interactions + 1));
            starter->getName()->set("i" + std::to_string(++names));
            // Gives 0 to 3 registrations, made while the starter is already in the scene, so the
            // diagram has to add each line as it comes. Two of them may name the same starter.
            for (unsigned int j = below(4); j > 0; --j)
                starter->getObjectInInteractionRegistrationsNewItem()->setObjectInstanceStarterReference(
                    anyStarter());
            what = "new interaction starter";
            break;
        }
        case 6:
            if (interactions)
                scene.removeInteractionInstanceStartersItem(below(interactions));
            what = "remove interaction starter";
            break;
        case 7:
            if (interactions)
                scene.moveInteractionInstanceStartersItem(below(interactions), below(interactions));
            what = "move interaction starter";
            break;
        case 8:
            if (some)
                some->getObjectInInteractionRegistrationsNewItem(below(registrations + 1))
                    ->setObjectInstanceStarterReference(anyStarter());
            what = "new registration";
            break;
        case 9:
            if (registrations)
                some->removeObjectInInteractionRegistrationsItem(below(registrations));
            what = "remove registration";
            break;
        case 10:
            if (registrations)
                some->moveObjectInInteractionRegistrationsItem(below(registrations), below(registrations));
            else if (interactions) {
                unsigned int const i = below(interactions);
                Tavik::InteractionInstanceStarter* cut = scene.cutInteractionInstanceStartersItem(i);
                // Registrations go with their starter through the cut, so this branch, reached
                // when the chosen starter has none, moves a symbol whose neighbours may still own
                // lines.
                scene.insertInteractionInstanceStartersItem(below(interactions), cut);
            }
            what = "move registration";
            break;
        case 11:
            if (registrations)
                some->getObjectInInteractionRegistrationsItem(below(registrations))
                    ->setObjectInstanceStarterReference(anyStarter());
            what = "choose another starter";
            break;
        }
        expectShapesMatchModel(view, scene, "step " + std::to_string(step) + ": " + what);
        // Stops at the first step that fails, since later steps would mostly repeat the same
        // difference and bury its cause.
        if (HasFatalFailure() || HasFailure())
            return;
    }
    // Makes sure the run did not end with a nearly empty scene, where the comparisons would say
    // little.
    EXPECT_GT(scene.getObjectInstanceStartersCount(), 3u);
    // A shape of none of the lists stands for nothing of the scene.
    Tavik::ObjectInstanceStarterShape stranger;
    EXPECT_EQ(view->placeOf(&stranger).kind, Tavik::SceneDiagramView::Place::None);
}

TEST_F(SceneDiagramTest, ArrowsSurviveUpAndDownOfTheirStarterAndAReplacedScene)
{
    Tavik::ObjectInstanceStarter* a = addStarter("a", "100", "100");
    addStarter("b", "-100", "100");
    addInteractionStarter("hub", "0", "0", {a});
    ASSERT_EQ(line(0, 0)->GetTo(), objectShape(0));
    scene.moveObjectInstanceStartersItem(0, 1); // Down
    // The line must follow the starter and not its index: a now stands second, so its shape is the
    // second one.
    EXPECT_EQ(line(0, 0)->GetTo(), objectShape(1));
    EXPECT_TRUE(line(0, 0)->IsShown());
    scene.moveObjectInstanceStartersItem(1, 0); // Up
    EXPECT_EQ(line(0, 0)->GetTo(), objectShape(0));

    // A scene replaced as a whole is drawn afresh, arrows included.
    Tavik::Scene other;
    Tavik::ObjectInstanceStarter* x = other.getObjectInstanceStartersNewItem();
    x->getName()->set("x");
    Tavik::InteractionInstanceStarter* hub = other.getInteractionInstanceStartersNewItem();
    hub->getObjectInInteractionRegistrationsNewItem()->setObjectInstanceStarterReference(x);
    // Two registrations of one starter must give two lines that end at the same picture.
    hub->getObjectInInteractionRegistrationsNewItem()->setObjectInstanceStarterReference(x);
    scene = other;
    // The check looks for each target among the starters of scene, so the references must lead to
    // its own starters after the assignment and not to those of other.
    expectShapesMatchModel(view, scene, "replaced");
    EXPECT_EQ(line(0, 1)->GetTo(), objectShape(0));
}

// Changes ask for one paint until it comes: a change after a paint is
// painted again, however many came before it.
TEST_F(SceneDiagramTest, EachChangeAfterAPaintIsPaintedAgain)
{
    int paints = 0;
    view->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        // The handler bound last is called first; without Skip the event would end here and the
        // view's own paint handler would not run.
        event.Skip();
    });
    // The first round alone would pass even if the request for a paint were never renewed; the
    // later rounds need a new one after a paint has come.
    for (int round = 0; round < 3; ++round) {
        int const before = paints;
        for (int i = 0; i < 3; ++i)
            addStarter("s" + std::to_string(round) + std::to_string(i), std::to_string(40 * round), "0");
        ASSERT_TRUE(runUntil([&] { return paints > before; })) << round;
        flushEvents();
    }
}

TEST_F(SceneDiagramTest, ADiagramBuiltOnAFilledSceneShowsItAndOutlivesItsScene)
{
    Tavik::ObjectInstanceStarter* a = addStarter("a", "100", "100");
    addInteractionStarter("hub", "0", "0", {a});
    // Made after the starters, so it gets no notice of their being added and has to read them from
    // the scene. The host window owns it and deletes it.
    auto* late = new Tavik::SceneDiagramView(host, nullptr, &scene, nullptr);
    late->SetClientSize(500, 400);
    ASSERT_TRUE(runUntil([&] { return late->GetClientSize() == wxSize(500, 400); }));
    late->updateShapes();
    expectShapesMatchModel(late, scene, "built late");
    EXPECT_EQ(
        late->getInteractionInstanceStarterShapes()[0]->objectInInteractionRegistrationShapes[0]->GetTo(),
        late->getObjectInstanceStarterShapes()[0]);

    // The scene may go first; the diagram forgets it and shows nothing.
    auto* doomed = new Tavik::Scene;
    auto* orphan = new Tavik::SceneDiagramView(host, nullptr, doomed, nullptr);
    // Added once the view exists, so the view has a shape to give up when the scene is deleted.
    doomed->getObjectInstanceStartersNewItem();
    delete doomed;
    EXPECT_TRUE(orphan->getObjectInstanceStarterShapes().empty());
    orphan->SetClientSize(300, 300);
    // Placing and drawing must both work without a scene, since a window may still be resized and
    // painted after its scene is gone.
    orphan->updateShapes();
    EXPECT_EQ(pixel(render(orphan), 150, 150), black);
}

} // namespace
