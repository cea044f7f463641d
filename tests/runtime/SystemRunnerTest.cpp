/*
 * Checks how SystemRunner turns one step's mouse and keyboard events into a flat list of 416
 * numbers. Slots 0 and 1 hold the pointer, 2 to 10 three mouse buttons, and from 11 on each key
 * position p has three slots starting at 11 + 3 * p, ordered Down, Up, Pressed. Down and Up count
 * within one step, while Pressed and the pointer carry over in the runner, so tests spanning
 * several steps reuse one object.
 */
#include "runtime/SystemRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tavik::KeyboardEvent;
using Tavik::MouseEvent;
using Tavik::SystemRunner;

namespace {

// Runs exactly one step: events go in order into the lists that work takes by pointer, and the
// output is copied out so it outlives those local lists. Held state stays in system, hence the
// non-const reference.
std::vector<double> step(SystemRunner& system, std::vector<MouseEvent> const& mouse,
                         std::vector<KeyboardEvent> const& keys = {})
{
    My::List<MouseEvent> mouseEvents;
    for (MouseEvent const& e : mouse)
        mouseEvents.add(e);
    My::List<KeyboardEvent> keyEvents;
    for (KeyboardEvent const& e : keys)
        keyEvents.add(e);
    My::List<double> values;
    system.work(&mouseEvents, &keyEvents, &values);
    std::vector<double> result;
    for (unsigned int i = 0; i < values.getSize(); ++i)
        result.push_back(values[i]);
    return result;
}

// Down, Up and Pressed of the left button, then of key A.
struct ButtonCase
{
    char const* what;
    std::vector<int> mouseTypes;
    double down, up, pressed;
};

} // namespace

TEST(SystemRunner, NamesFollowTheValueLayout)
{
    My::List<std::string> names = SystemRunner::getInputNames();
    ASSERT_EQ(416u, names.getSize());
    // Key slots can be worked out by hand: keyADown at 308 is 11 + 3 * 99, and key9Pressed at 415
    // is 13 + 3 * 134, the last slot.
    struct
    {
        unsigned int index;
        char const* name;
    } const expected[] = {{0, "mousePointerX"},
                          {1, "mousePointerY"},
                          {2, "mouseLeftButtonDown"},
                          {4, "mouseLeftButtonPressed"},
                          {10, "mouseMiddleButtonPressed"},
                          {11, "keyBACKDown"},
                          {12, "keyBACKUp"},
                          {13, "keyBACKPressed"},
                          {14, "keyTABDown"},
                          {29, "keySTARTDown"},
                          {308, "keyADown"},
                          {386, "key0Down"},
                          {415, "key9Pressed"},
                          {11 + 3 * 98, "keyNUMPAD_DIVIDEDown"}};
    for (auto const& e : expected)
        EXPECT_EQ(e.name, names[e.index]) << e.index;
}

TEST(SystemRunner, StepWithoutEventsRepeatsTheHeldState)
{
    SystemRunner system;
    std::vector<double> values = step(system, {});
    ASSERT_EQ(416u, values.size());
    for (double v : values)
        EXPECT_EQ(0.0, v);

    // The returned values are dropped; this step only leaves the pointer at (3, 4) and both the
    // left button and A held for the empty step that follows.
    step(system, {MouseEvent(3, 4, MouseEvent::leftDown)}, {KeyboardEvent(KeyboardEvent::KEY_A, 1)});
    values = step(system, {});
    EXPECT_EQ(3.0, values[0]);
    EXPECT_EQ(4.0, values[1]);
    EXPECT_EQ(0.0, values[2]);
    EXPECT_EQ(0.0, values[3]);
    EXPECT_EQ(1.0, values[4]);
    EXPECT_EQ(0.0, values[308]);
    EXPECT_EQ(1.0, values[310]);
}

TEST(SystemRunner, ButtonCountsWithinOneStep)
{
    // Each release counts as Up, even with nothing held, but Down counts only a change from not
    // held to held. So {0, 3, 6, 3} gives Down 1 and Up 2, and {0, 0} gives Down 1.
    ButtonCase const cases[] = {
        {"press and release", {0, 3}, 1, 1, 0},
        {"release then press", {3, 0}, 1, 1, 1},
        {"two presses without release", {0, 0}, 1, 0, 1},
        {"double click", {0, 3, 6, 3}, 1, 2, 0},
        {"motion only", {6, 6}, 0, 0, 0},
        {"other buttons only", {1, 2, 4, 5}, 0, 0, 0},
    };
    for (ButtonCase const& c : cases) {
        // A fresh runner per row, because a button left held by one row would swallow the first
        // Down of the next.
        SystemRunner system;
        std::vector<MouseEvent> events;
        std::vector<KeyboardEvent> keys;
        for (int type : c.mouseTypes) {
            events.push_back(MouseEvent(1, 2, type));
            // the same pattern on key A: 0 down, 3 up, others nothing
            if (type == 0 || type == 3)
                keys.push_back(KeyboardEvent(KeyboardEvent::KEY_A, type == 0 ? 1 : 0));
            else if (type == 6)
                keys.push_back(KeyboardEvent(KeyboardEvent::KEY_A, 2));
        }
        std::vector<double> values = step(system, events, keys);
        EXPECT_EQ(c.down, values[2]) << c.what;
        EXPECT_EQ(c.up, values[3]) << c.what;
        EXPECT_EQ(c.pressed, values[4]) << c.what;
        // The row that starts with type 1 yields no key events, so it has no key result to
        // compare.
        if (c.mouseTypes[0] != 1) {
            EXPECT_EQ(c.down, values[308]) << c.what;
            EXPECT_EQ(c.up, values[309]) << c.what;
            EXPECT_EQ(c.pressed, values[310]) << c.what;
        }
    }
}

TEST(SystemRunner, RightAndMiddleButtonsHaveTheirOwnSlots)
{
    SystemRunner system;
    std::vector<double> values =
        step(system, {MouseEvent(0, 0, MouseEvent::rightDown), MouseEvent(0, 0, MouseEvent::middleDown),
                      MouseEvent(0, 0, MouseEvent::middleUp)});
    // Slots 5 to 7 show the right button still held, 8 to 10 the middle one pressed and released.
    EXPECT_EQ((std::vector<double>{1, 0, 1, 1, 1, 0}),
              std::vector<double>(values.begin() + 5, values.begin() + 11));
    EXPECT_EQ(0.0, values[2]);
}

TEST(SystemRunner, HeldKeyCountsItsFirstDownOnly)
{
    SystemRunner system;
    KeyboardEvent const repeat(KeyboardEvent::KEY_SPACE, 1);
    std::vector<double> values = step(system, {}, {repeat, repeat, repeat});
    unsigned int const p = KeyboardEvent::KEY_SPACE;
    EXPECT_EQ(1.0, values[11 + 3 * p]);
    EXPECT_EQ(1.0, values[13 + 3 * p]);
    values = step(system, {}, {repeat, repeat});
    EXPECT_EQ(0.0, values[11 + 3 * p]);
    EXPECT_EQ(1.0, values[13 + 3 * p]);
    values = step(system, {}, {KeyboardEvent(KeyboardEvent::KEY_SPACE, 0)});
    EXPECT_EQ(1.0, values[12 + 3 * p]);
    EXPECT_EQ(0.0, values[13 + 3 * p]);
}

TEST(SystemRunner, PointerComesFromTheLastEventOfAnyType)
{
    SystemRunner system;
    std::vector<double> values =
        step(system, {MouseEvent(1, 1, MouseEvent::leftDown), MouseEvent(-7.5, 9.25, MouseEvent::other)});
    EXPECT_EQ(-7.5, values[0]);
    EXPECT_EQ(9.25, values[1]);
    EXPECT_EQ(-7.5, system.lastMouseX);
}

TEST(SystemRunner, KeyPositionOutsideTheMapIsIgnored)
{
    SystemRunner system;
    KeyboardEvent wild;
    // Taken at face value, position 500 would land in slot 11 + 3 * 500 = 1511, far past 415.
    wild.keyCodePosition = static_cast<KeyboardEvent::KeyCodePosition>(500);
    wild.down = 1;
    std::vector<double> values = step(system, {}, {wild, KeyboardEvent(KeyboardEvent::KEY_9, 1)});
    EXPECT_EQ(1.0, values[413]);
    EXPECT_EQ(1.0, values[415]);
    double sum = 0;
    for (double v : values)
        sum += v;
    // Down and Pressed of KEY_9 make up the 2, so the stray event added nothing elsewhere.
    EXPECT_EQ(2.0, sum);
}
