#ifndef TAVIK_SCENEINPUT_H
#define TAVIK_SCENEINPUT_H

#include "foundation/List.h"
#include "runtime/KeyboardEvent.h"
#include "runtime/MouseEvent.h"

namespace Tavik {

// The input of one step, oldest event first. An empty input is valid.
class SceneInput
{
public:
    SceneInput() = default;
    ~SceneInput() = default;

    My::List<MouseEvent> mouseEvents;
    My::List<KeyboardEvent> keyboardEvents;
};

} // namespace Tavik

#endif
