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
inline std::string actionsNestedTooDeeply(unsigned int limit = maxActionNesting)
{
    return "Actions nested too deeply: at most " + std::to_string(limit) + " levels of conditional actions!";
}

// How deep the records of an archive may sit in one another, whatever their
// kind. An item that a record names before its own record came (a parent, an
// animation, a starter) is read on the spot, inside the naming record, so a
// chain of such items goes one record deeper per link: a sequence of
// animations, each starting the next from a step's actions, three levels per
// animation. Readers and writers run on a deep stack (foundation/DeepStack.h)
// sized for this depth: a level takes at most 3.5 KB of it under the
// sanitizers. Writers refuse to go deeper, so that what is written is read.
constexpr unsigned int maxItemNesting = 10000;
static_assert(maxItemNesting > 2 * maxActionNesting, "the deepest action tree must still be read");

// "Items nested too deeply: at most 10000 levels of items, each read inside the one that names it!"
inline std::string itemsNestedTooDeeply(unsigned int limit = maxItemNesting)
{
    return "Items nested too deeply: at most " + std::to_string(limit) +
           " levels of items, each read inside the one that names it!";
}

} // namespace Tavik

#endif
