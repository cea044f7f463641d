#ifndef TAVIK_EDITOR_DEBUGWATCHES_H
#define TAVIK_EDITOR_DEBUGWATCHES_H

// What the debug window's watch tree shows of one live object instance,
// apart from the tree itself so that it can be read without a display.

#include <array>
#include <string>
#include <vector>

namespace Tavik {

class ObjectInstance;

// The groups under an instance's item, in their order.
constexpr unsigned int watchGroupCount = 7;
extern char const* const watchGroupNames[watchGroupCount];

using WatchRows = std::array<std::vector<std::string>, watchGroupCount>;

// The instance's item: its name and, in brackets, its object's name.
std::string watchLabel(ObjectInstance const& instance);

// The texts from an instance's item down to its widest usual row (the longest
// name every instance has, with a full-precision value): the tree is made
// wide enough for it.
std::vector<std::string> widestWatchPath();

// The rows of every group, as "name = value" with values to 15 digits. The
// vectors are refilled, so that a caller can reuse them from step to step.
void fillWatchRows(ObjectInstance const& instance, WatchRows& rows);

} // namespace Tavik

#endif
