// An example scene as the diagram shows it: every picture at the centre its
// expressions give, and green arrows from the interaction symbols to the
// registered pictures. The picture is kept as scene-diagram-bounce.png in the
// test folder of the build.

#include "tests/editor/diagram/SceneDiagramFixture.h"

#include "editor/diagram/Placement.h"

#include "model/scene/SceneFile.h"

#include "foundation/NumExpr.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace EditorTest;
using namespace DiagramTest;

namespace {

wxColour const green(0, 255, 0);

// Whether the colour is at the point or next to it (a slanted line's pixel
// may lie one off the rounded point).
bool near(wxImage const& image, wxPoint at, wxColour colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (pixel(image, at.x + dx, at.y + dy) == colour)
                return true;
    return false;
}

double eval(Tavik::VarExpr const* expr) { return My::NumExpr::evalStdExpr(expr->get()); }

// The share of the picture's own (unmasked) pixels that show on the canvas
// where the shape stands; labels and arrows cover the rest.
double shownShare(wxImage const& drawn, Tavik::BitmapShape* shape)
{
    wxImage const own = shape->GetBitmap().ConvertToImage();
    wxRect const rect = shape->GetRect();
    int opaque = 0;
    int same = 0;
    for (int y = 0; y < own.GetHeight(); ++y)
        for (int x = 0; x < own.GetWidth(); ++x) {
            if (own.HasMask() && own.GetRed(x, y) == own.GetMaskRed() &&
                own.GetGreen(x, y) == own.GetMaskGreen() && own.GetBlue(x, y) == own.GetMaskBlue())
                continue;
            ++opaque;
            int const cx = rect.GetLeft() + x;
            int const cy = rect.GetTop() + y;
            if (cx < 0 || cy < 0 || cx >= drawn.GetWidth() || cy >= drawn.GetHeight())
                continue;
            same += pixel(drawn, cx, cy) == wxColour(own.GetRed(x, y), own.GetGreen(x, y), own.GetBlue(x, y));
        }
    return opaque ? double(same) / opaque : 0;
}

TEST_F(SceneDiagramTest, TheBounceExampleShowsItsPicturesAtTheirCentresWithArrowsBetween)
{
    Tavik::loadSceneFile(TAVIK_SOURCE_DIR "/examples/bounce/bounce.tva", scene);
    // The author gives every class its first picture as icon.
    for (unsigned int i = 0; i < scene.getObjectsCount(); ++i) {
        Tavik::Object* object = scene.getObjectsItem(i);
        ASSERT_GT(object->getImagesCount(), 0u);
        object->setIconImageReference(object->getImagesItem(0));
    }
    ASSERT_EQ(view->getObjectInstanceStarterShapes().size(), 8u);
    ASSERT_EQ(view->getInteractionInstanceStarterShapes().size(), 2u);

    wxImage const drawn = render(view);
    ASSERT_TRUE(drawn.SaveFile("scene-diagram-bounce.png", wxBITMAP_TYPE_PNG));

    Tavik::Placement::SceneRect const rect{eval(scene.getX()), eval(scene.getY()), eval(scene.getWidth()),
                                           eval(scene.getHeight())};
    for (unsigned int i = 0; i < scene.getObjectInstanceStartersCount(); ++i) {
        Tavik::ObjectInstanceStarter* starter = scene.getObjectInstanceStartersItem(i);
        std::optional<Tavik::Placement::Point> const expected = Tavik::Placement::toCanvas(
            rect, 500, 400, eval(starter->getShapeX()), eval(starter->getShapeY()));
        ASSERT_TRUE(expected);
        SCOPED_TRACE(starter->represent());
        EXPECT_TRUE(objectShape(i)->IsShown());
        EXPECT_DOUBLE_EQ(objectShape(i)->GetX(), expected->x);
        EXPECT_DOUBLE_EQ(objectShape(i)->GetY(), expected->y);
        EXPECT_GT(shownShare(drawn, objectShape(i)), 0.35); // labels cover the rest
    }
    // The ball pictures are 32 pixels at 600 by 500 units: 26 by 25 pixels here.
    EXPECT_EQ(objectShape(4)->GetBitmap().GetSize(), wxSize(26, 25));
    EXPECT_GT(shownShare(drawn, interactionShape(1)), 0.5); // the later symbol lies on top

    int arrows = 0;
    for (int c = 0; c < 2; ++c)
        for (Tavik::ObjectInInteractionRegistrationShape* arrow :
             interactionShape(c)->objectInInteractionRegistrationShapes) {
            wxRealPoint start, end;
            ASSERT_TRUE(arrow->GetEnds(&start, &end));
            EXPECT_TRUE(near(drawn, middle(arrow), green));
            // Inside the head, beside the line near the tip.
            double const length = std::hypot(end.x - start.x, end.y - start.y);
            double const ux = (end.x - start.x) / length;
            double const uy = (end.y - start.y) / length;
            int const hx = static_cast<int>(std::lround(end.x - 6 * ux - 2 * uy));
            int const hy = static_cast<int>(std::lround(end.y - 6 * uy + 2 * ux));
            EXPECT_TRUE(near(drawn, wxPoint(hx, hy), green));
            ++arrows;
        }
    EXPECT_EQ(arrows, 12);
}

// The screen as the X server shows it, where the view stands. Tests run
// side by side in one folder, each on its own server: each its own file.
wxImage screenOf(wxWindow* window, wxSize size)
{
    wxString const shot = wxString::Format("scene-diagram-screen-%lu.png", wxGetProcessId());
    wxLogNull quiet;
    if (wxFileExists(shot))
        wxRemoveFile(shot);
    wxImage screen;
    wxPoint const origin = window->ClientToScreen(wxPoint(0, 0));
    if (std::system(("import -window root " + shot).c_str()) != 0 ||
        !screen.LoadFile(shot, wxBITMAP_TYPE_PNG) || origin.x + size.GetWidth() > screen.GetWidth() ||
        origin.y + size.GetHeight() > screen.GetHeight())
        return wxImage();
    wxRemoveFile(shot);
    return screen.GetSubImage(wxRect(origin, size));
}

TEST_F(SceneDiagramTest, ThePaintHandlerDrawsWhatTheDiagramDraws)
{
    Tavik::ObjectInstanceStarter* a = addStarter("a", "300", "200");
    addInteractionStarter("hub", "-300", "-200", {a});
    wxImage const expected = render(view);
    wxPoint const mid = middle(line(0, 0));
    ASSERT_EQ(pixel(expected, 388, 109), wxColour(255, 255, 255)); // the square, above its text

    int paints = 0;
    view->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    // Text may be smoothed differently on the screen: nearly all pixels and
    // the marked ones must be the same.
    bool same = false;
    for (int attempt = 0; attempt < 5 && !same; ++attempt) {
        int const before = paints;
        view->Refresh();
        ASSERT_TRUE(runUntil([&] { return paints > before; }));
        flushEvents();
        wxImage const shown = screenOf(view, wxSize(500, 400));
        if (!shown.IsOk())
            continue;
        int differ = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 500; ++x)
                differ += pixel(shown, x, y) != pixel(expected, x, y);
        same = differ < 500 * 400 / 100 && pixel(shown, mid.x, mid.y) == pixel(expected, mid.x, mid.y) &&
               pixel(shown, 388, 109) == wxColour(255, 255, 255) && pixel(shown, 2, 2) == wxColour(0, 0, 0);
    }
    EXPECT_TRUE(same);
}

int countDiffering(wxImage const& one, wxImage const& other)
{
    int differ = 0;
    for (int y = 0; y < one.GetHeight(); ++y)
        for (int x = 0; x < one.GetWidth(); ++x)
            differ += pixel(one, x, y) != pixel(other, x, y);
    return differ;
}

// A change paints again only where it draws: what the screen shows after it
// is what a whole paint shows, picture for picture, for every kind of change.
TEST_F(SceneDiagramTest, AChangeLeavesTheScreenAsAWholePaintWouldShowIt)
{
    Tavik::Object* red = addIconClass("red", 24, 24, 220, 40, 40);
    Tavik::Object* blue = addIconClass("blue", 30, 20, 40, 60, 230);
    Tavik::ObjectInstanceStarter* a = addStarter("a", "-200", "100", red);
    Tavik::ObjectInstanceStarter* b = addStarter("b", "150", "-120", blue);
    Tavik::ObjectInstanceStarter* c = addStarter("c", "180", "140", red);
    Tavik::InteractionInstanceStarter* hub = addInteractionStarter("hub", "0", "0", {a, b});
    int paints = 0;
    view->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    // What the server shows once a paint has come and the screen has
    // stopped changing: it shows a paint a little after it is made.
    auto shownAfterPaint = [&] {
        EXPECT_TRUE(runUntil([&] { return paints > 0; }));
        paints = 0;
        wxImage last;
        for (int attempt = 0; attempt < 20; ++attempt) {
            flushEvents();
            wxImage const now = screenOf(view, wxSize(500, 400));
            if (now.IsOk() && last.IsOk() && countDiffering(now, last) == 0)
                return now;
            last = now;
        }
        return last;
    };
    view->Redraw();
    shownAfterPaint();
    std::unique_ptr<Tavik::ObjectInstanceStarter> cut;
    struct Change
    {
        char const* what;
        std::function<void()> make;
    };
    Change const changes[] = {
        {"a picture moves", [&] { a->getShapeX()->set("-120"); }},
        {"a picture moves over another", [&] { c->getShapeY()->set("-110"); }},
        {"a name grows", [&] { b->getName()->set("a much longer name than before"); }},
        {"a place fails and the picture goes", [&] { a->getShapeX()->set("nowhere"); }},
        {"it comes back", [&] { a->getShapeX()->set("-60"); }},
        {"a picture is selected", [&] { objectShape(2)->Select(true); }},
        {"the selected picture moves", [&] { c->getShapeX()->set("20"); }},
        {"the hub moves, its arrows with it", [&] { hub->getShapeY()->set("-150"); }},
        {"an arrow points elsewhere",
         [&] { hub->getObjectInInteractionRegistrationsItem(1)->setObjectInstanceStarterReference(c); }},
        {"a picture is deleted", [&] { cut.reset(scene.cutObjectInstanceStartersItem(1)); }},
    };
    for (Change const& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        wxImage const afterChange = shownAfterPaint();
        view->Redraw();
        wxImage const whole = shownAfterPaint();
        ASSERT_TRUE(afterChange.IsOk() && whole.IsOk());
        EXPECT_EQ(countDiffering(afterChange, whole), 0);
    }
}

} // namespace
