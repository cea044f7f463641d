/*
 * Checks the helpers that turn window input into scene input: scenePointOfPixel for positions,
 * mouseTypeOf for event codes and queueBounded for the list of waiting events. They are plain
 * functions, so the tests call them directly with numbers and hand-made events and need no window.
 */
#include "runtime/window/InputCapture.h"
#include "runtime/MouseEvent.h"

#include <gtest/gtest.h>
#include <wx/event.h>

#include <cmath>

namespace {

TEST(InputCapture, PixelsBecomeSceneUnitsAroundTheViewCentre)
{
    struct Case
    {
        // Pixels count from the top left corner with y downwards, scene units from the centre with
        // y upwards. Pixel (150, 125) of 600 x 500 lies a quarter of the way in, a quarter short
        // of the centre, which in a scene of 1000 is (-250, 250).
        int px, py, cw, ch;
        double w, h;
        double x, y;
    } const cases[] = {
        {300, 250, 600, 500, 1000, 1000, 0, 0},
        {0, 0, 600, 500, 1000, 1000, -500, 500},
        {600, 500, 600, 500, 1000, 1000, 500, -500},
        {150, 125, 600, 500, 1000, 1000, -250, 250},
        {300, 250, 600, 500, 600, 500, 0, 0},
        {1, 499, 600, 500, 600, 500, -299, -249},
        // a leave event beyond the client area converts beyond the scene
        {-60, 600, 600, 500, 600, 500, -360, -350},
        // the scene's size spans the client area whatever its aspect
        {100, 100, 200, 400, 10, 10, 0, 2.5},
    };
    for (auto const& c : cases) {
        Tavik::ScenePoint const p = Tavik::scenePointOfPixel(c.px, c.py, c.cw, c.ch, c.w, c.h);
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.px << "," << c.py;
        EXPECT_DOUBLE_EQ(p.y, c.y) << c.px << "," << c.py;
    }
}

TEST(InputCapture, ZeroSizeClientAreaGivesFinitePositions)
{
    int const sizes[][2] = {{0, 0}, {0, 500}, {600, 0}, {-3, -7}};
    for (auto const& size : sizes) {
        // Dividing 0 by a width of 0 would give NaN. Only finiteness is asked for; the position
        // itself is left open.
        Tavik::ScenePoint const p = Tavik::scenePointOfPixel(0, 0, size[0], size[1], 1000, 1000);
        EXPECT_TRUE(std::isfinite(p.x)) << size[0] << "x" << size[1];
        EXPECT_TRUE(std::isfinite(p.y)) << size[0] << "x" << size[1];
    }
}

TEST(InputCapture, MouseTypesFollowTheButtonTable)
{
    struct Case
    {
        wxEventType type;
        // 6 is the code for whatever is neither press nor release of the three main buttons.
        // Double clicks fall under it too, so they do not count as another press.
        int code;
    } const cases[] = {
        {wxEVT_LEFT_DOWN, Tavik::MouseEvent::leftDown},
        {wxEVT_RIGHT_DOWN, Tavik::MouseEvent::rightDown},
        {wxEVT_MIDDLE_DOWN, Tavik::MouseEvent::middleDown},
        {wxEVT_LEFT_UP, Tavik::MouseEvent::leftUp},
        {wxEVT_RIGHT_UP, Tavik::MouseEvent::rightUp},
        {wxEVT_MIDDLE_UP, Tavik::MouseEvent::middleUp},
        {wxEVT_MOTION, 6},
        {wxEVT_LEFT_DCLICK, 6},
        {wxEVT_RIGHT_DCLICK, 6},
        {wxEVT_MIDDLE_DCLICK, 6},
        {wxEVT_MOUSEWHEEL, 6},
        {wxEVT_ENTER_WINDOW, 6},
        {wxEVT_LEAVE_WINDOW, 6},
        {wxEVT_AUX1_DOWN, 6},
    };
    for (auto const& c : cases) {
        wxMouseEvent event(c.type);
        EXPECT_EQ(Tavik::mouseTypeOf(event), c.code) << c.type;
    }
}

TEST(InputCapture, QueueKeepsTheNewestHundred)
{
    My::List<Tavik::MouseEvent> queue;
    for (int i = 0; i < 250; ++i)
        Tavik::queueBounded(queue, Tavik::MouseEvent(i, -i, 6));
    ASSERT_EQ(queue.getSize(), 100u);
    // Of 250 events the first 150 are dropped, so the list runs from x = 150 to x = 249, oldest
    // first.
    for (unsigned int i = 0; i < 100; ++i)
        EXPECT_EQ(queue[i].x, 150.0 + i);

    // Below the limit nothing is dropped and the order stays as queued.
    My::List<int> few;
    for (int i = 0; i < 3; ++i)
        Tavik::queueBounded(few, i);
    ASSERT_EQ(few.getSize(), 3u);
    EXPECT_EQ(few[0], 0);
    EXPECT_EQ(few[2], 2);
}

} // namespace
