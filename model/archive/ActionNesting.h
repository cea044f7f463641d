#ifndef TAVIK_ACTIONNESTING_H
#define TAVIK_ACTIONNESTING_H

#include <string>

namespace Tavik {

// How deep conditional actions may sit in one another. Reading, copying,
// checking, compiling, stepping and freeing an action tree each go one call
// deeper per level, and so do the editor's nested item dialogs: at this depth
// every one of them stays well inside the default 8 MB stack, sanitizers
// included. Every reader refuses a deeper tree and the editor builds none.
constexpr unsigned int maxActionNesting = 100;

// "Actions nested too deeply: at most 100 levels of conditional actions!"
inline std::string actionsNestedTooDeeply()
{
    return "Actions nested too deeply: at most " + std::to_string(maxActionNesting) +
           " levels of conditional actions!";
}

} // namespace Tavik

#endif
