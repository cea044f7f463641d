/*
 * Converts between toolkit key codes and a dense range of key positions. The positions form four
 * consecutive blocks, whose starts are each computed from the block before, and both directions of
 * the conversion use these same starts. The mapping is filled by walking the positions through the
 * reverse conversion.
 */
#include "runtime/window/KeyMap.h"

namespace Tavik {

namespace {

// The plain keys, then the toolkit's special keys from START to NUMPAD_DIVIDE
// in its own numbering, then the letters and the main keyboard's digits.
constexpr int plainCodes[] = {8, 9, 13, 27, 32, 127};
constexpr int plainCount = 6;
constexpr int specialFirstCode = 300;
constexpr int specialLastCode = 392;
constexpr int specialFirstPosition = plainCount;
// The special block holds 392 - 300 + 1 = 93 keys, so the plain keys take 0 to 5, the special keys
// 6 to 98, the letters 99 to 124 and the digits 125 to 134.
constexpr int letterFirstPosition = specialFirstPosition + (specialLastCode - specialFirstCode + 1);
constexpr int digitFirstPosition = letterFirstPosition + 26;
static_assert(letterFirstPosition == KeyboardEvent::KEY_A, "letters follow the special keys");
static_assert(digitFirstPosition == KeyboardEvent::KEY_0, "digits follow the letters");
static_assert(digitFirstPosition + 10 == keyPositionCount, "the digits end the positions");

} // namespace

int keyPositionOfCode(int keyCode)
{
    for (int i = 0; i < plainCount; ++i)
        if (plainCodes[i] == keyCode)
            return i;
    if (keyCode >= specialFirstCode && keyCode <= specialLastCode)
        return keyCode - specialFirstCode + specialFirstPosition;
    // Only capitals match: 'C' gives 99 + 2 = 101, while 'c' falls through to -1.
    if (keyCode >= 'A' && keyCode <= 'Z')
        return keyCode - 'A' + letterFirstPosition;
    if (keyCode >= '0' && keyCode <= '9')
        return keyCode - '0' + digitFirstPosition;
    return -1;
}

int keyCodeOfPosition(int position)
{
    if (position < 0 || position >= keyPositionCount)
        return -1;
    // Testing the block starts in rising order means each test needs only an upper bound.
    if (position < specialFirstPosition)
        return plainCodes[position];
    if (position < letterFirstPosition)
        return position - specialFirstPosition + specialFirstCode;
    if (position < digitFirstPosition)
        return position - letterFirstPosition + 'A';
    return position - digitFirstPosition + '0';
}

void fillKeyCodePositionMapping(KeyCodePositionMapping& mapping)
{
    for (int position = 0; position < keyPositionCount; ++position)
        mapping[keyCodeOfPosition(position)] = static_cast<KeyboardEvent::KeyCodePosition>(position);
}

} // namespace Tavik
