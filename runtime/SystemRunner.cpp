/*
 * Turns a step's mouse and keyboard events into a fixed row of input values. computeInputValues
 * counts the step's presses and releases and updates the held flags, which stay in the object with
 * the last mouse position; one runner must therefore see the steps' events in order. work appends
 * the same row to a list. getInputNames spells out the layout as names, so its order and the
 * indexes used in computeInputValues must change together. setupSystemInstance is separate and
 * passes the system instance to each registration.
 */
#include "runtime/SystemRunner.h"

#include "runtime/SystemInstance.h"

namespace Tavik {

namespace {

// A press counts only when it finds the button or key up.
void press(bool& held, double& down)
{
    // Repeated downs without an up between them, such as key repeat, count once.
    if (!held)
        down += 1.0;
    held = true;
}

void release(bool& held, double& up)
{
    // Unlike a press, a release counts even when nothing was held.
    up += 1.0;
    held = false;
}

} // namespace

void SystemRunner::work(My::List<MouseEvent>* mouseEvents, My::List<KeyboardEvent>* keyboardEvents,
                        My::List<double>* values)
{
    double computed[inputValueCount];
    computeInputValues(mouseEvents, keyboardEvents, computed);
    for (double value : computed)
        values->add(value);
}

void SystemRunner::computeInputValues(My::List<MouseEvent> const* mouseEvents,
                                      My::List<KeyboardEvent> const* keyboardEvents, double* values)
{
    for (unsigned int i = 0; i < inputValueCount; ++i)
        values[i] = 0.0;

    unsigned int const mouseCount = mouseEvents ? mouseEvents->getSize() : 0;
    // The last event of any type sets the position; a step without mouse events keeps the previous
    // one.
    if (mouseCount != 0) {
        MouseEvent const& last = (*mouseEvents)[mouseCount - 1];
        lastMouseX = last.x;
        lastMouseY = last.y;
    }
    values[0] = lastMouseX;
    values[1] = lastMouseY;

    // Each button has three values, for down, up and held: left at 2 to 4, right at 5 to 7, middle
    // at 8 to 10.
    for (unsigned int i = 0; i < mouseCount; ++i) {
        switch ((*mouseEvents)[i].type) {
        case MouseEvent::leftDown:
            press(leftButtonHeld, values[2]);
            break;
        case MouseEvent::leftUp:
            release(leftButtonHeld, values[3]);
            break;
        case MouseEvent::rightDown:
            press(rightButtonHeld, values[5]);
            break;
        case MouseEvent::rightUp:
            release(rightButtonHeld, values[6]);
            break;
        case MouseEvent::middleDown:
            press(middleButtonHeld, values[8]);
            break;
        case MouseEvent::middleUp:
            release(middleButtonHeld, values[9]);
            break;
        default:
            break;
        }
    }
    // Held values are read after all events, so a press and release within one step give down 1,
    // up 1 and held 0.
    values[4] = leftButtonHeld ? 1.0 : 0.0;
    values[7] = rightButtonHeld ? 1.0 : 0.0;
    values[10] = middleButtonHeld ? 1.0 : 0.0;

    unsigned int const keyEventCount = keyboardEvents ? keyboardEvents->getSize() : 0;
    for (unsigned int i = 0; i < keyEventCount; ++i) {
        KeyboardEvent const& event = (*keyboardEvents)[i];
        int const p = static_cast<int>(event.keyCodePosition);
        // A position outside the key map would index beyond the values.
        if (p < 0 || p >= static_cast<int>(keyCount))
            continue;
        // Key p owns three values from 11 + 3 * p: position 2 uses 17, 18 and 19. A down field
        // other than 0 or 1 changes nothing.
        if (event.down == 1)
            press(keyHeld[p], values[11 + 3 * p]);
        else if (event.down == 0)
            release(keyHeld[p], values[12 + 3 * p]);
    }
    // Every key is written, since one held since an earlier step may have no event in this one.
    for (unsigned int p = 0; p < keyCount; ++p)
        values[13 + 3 * p] = keyHeld[p] ? 1.0 : 0.0;
}

void SystemRunner::setupSystemInstance(SystemInstance* systemInstance)
{
    for (unsigned int i = 0; i < objectInSystemRegistrations.getSize(); ++i)
        objectInSystemRegistrations[i].work(systemInstance);
}

My::List<std::string> SystemRunner::getInputNames()
{
    My::List<std::string> names;
    names.add("mousePointerX");
    names.add("mousePointerY");
    for (char const* button : {"Left", "Right", "Middle"}) {
        std::string const prefix = std::string("mouse") + button + "Button";
        names.add(prefix + "Down");
        names.add(prefix + "Up");
        names.add(prefix + "Pressed");
    }
    for (unsigned int p = 0; p < keyCount; ++p) {
        std::string const prefix = "key" + KeyboardEvent::getKeyName(static_cast<int>(p));
        names.add(prefix + "Down");
        names.add(prefix + "Up");
        names.add(prefix + "Pressed");
    }
    return names;
}

} // namespace Tavik
