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

// How deep the records of an archive may sit in one another, whatever their
// kind. An item that a record names before its own record came (a parent, an
// animation, a starter) is read on the spot, inside the naming record, so a
// chain of such items goes one record deeper per link. A record level takes
// up to 6 KB of stack under the sanitizers (an object's), up to 2 KB in an
// optimised build: at this depth a read stays within half the default 8 MB
// stack, and the deepest tree of conditional actions, inside an object inside
// a scene (about 105 levels), is far from it.
constexpr unsigned int maxItemNesting = 600;
static_assert(maxItemNesting > 2 * maxActionNesting, "the deepest action tree must still be read");

// "Items nested too deeply: at most 600 levels of items, each read inside the one that names it!"
inline std::string itemsNestedTooDeeply()
{
    return "Items nested too deeply: at most " + std::to_string(maxItemNesting) +
           " levels of items, each read inside the one that names it!";
}

} // namespace Tavik

#endif
