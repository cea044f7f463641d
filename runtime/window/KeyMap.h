#ifndef TAVIK_KEYMAP_H
#define TAVIK_KEYMAP_H

#include "runtime/KeyboardEvent.h"

#include <map>

// The keys a scene can read: 135 key positions, each with one toolkit key
// code. The positions index the system's key input values.
namespace Tavik {

constexpr int keyPositionCount = KeyboardEvent::KEY_POSITION_COUNT;

// The key position of a toolkit key code (as a key-down or key-up event
// reports it), or -1 for a key the scene does not know.
int keyPositionOfCode(int keyCode);

// The toolkit key code at a key position, or -1 outside 0 to 134.
int keyCodeOfPosition(int position);

using KeyCodePositionMapping = std::map<int, KeyboardEvent::KeyCodePosition>;

// Sets the 135 entries, position by position, overwriting existing ones.
void fillKeyCodePositionMapping(KeyCodePositionMapping& mapping);

} // namespace Tavik

#endif
