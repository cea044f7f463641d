#ifndef TAVIK_SYSTEMRUNNER_H
#define TAVIK_SYSTEMRUNNER_H

#include "foundation/List.h"
#include "runtime/KeyboardEvent.h"
#include "runtime/MouseEvent.h"
#include "runtime/ObjectInSystemRegistrationRunner.h"

#include <string>

namespace Tavik {

class SceneRunner;
class SystemInstance;

// The compiled system: turns each step's mouse and keyboard events into the
// 416 system input values and keeps the held state between steps.
class SystemRunner
{
public:
    static constexpr unsigned int keyCount = KeyboardEvent::KEY_POSITION_COUNT;
    static constexpr unsigned int inputValueCount = 11 + 3 * keyCount;

    SystemRunner() = default;
    SystemRunner(SystemRunner const&) = delete;
    SystemRunner& operator=(SystemRunner const&) = delete;
    virtual ~SystemRunner() = default;

    // Appends the 416 input values of the step to `values` (given empty).
    virtual void work(My::List<MouseEvent>* mouseEvents, My::List<KeyboardEvent>* keyboardEvents,
                      My::List<double>* values);
    // The same into an array of inputValueCount doubles.
    void computeInputValues(My::List<MouseEvent> const* mouseEvents,
                            My::List<KeyboardEvent> const* keyboardEvents, double* values);
    // Connects every registered object instance to the system instance.
    void setupSystemInstance(SystemInstance* systemInstance);

    // The names of the input values, in value order ("mousePointerX", ...,
    // "key9Pressed").
    static My::List<std::string> getInputNames();

    SceneRunner* sceneRunner = nullptr;
    My::List<ObjectInSystemRegistrationRunner> objectInSystemRegistrations;
    bool leftButtonHeld = false;
    bool rightButtonHeld = false;
    bool middleButtonHeld = false;
    bool keyHeld[keyCount] = {};
    double lastMouseX = 0.0;
    double lastMouseY = 0.0;
};

} // namespace Tavik

#endif
