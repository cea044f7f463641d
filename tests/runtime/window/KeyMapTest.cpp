/*
 * Pins down the table that ties the toolkit's key codes to the positions used by KeyboardEvent.
 * Positions 0 to 98 are the special keys, 99 to 124 the letters and 125 to 134 the digits, 135 in
 * all. The tests go through it in both directions, from code to position and back, compare the
 * names, and then check that fillKeyCodePositionMapping enters the same pairs into a map. The
 * order of the rows in specialKeys is itself the expected result, so a row must not be moved or
 * inserted without a matching change in the key map.
 */
#include "runtime/window/KeyMap.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <set>
#include <string>

namespace {

// A toolkit code with the name expected for it. The position is not stored: it is the index of the
// row in the array.
struct KeyCase
{
    int code;
    char const* name;
};

// Builds the constant and the name from one word, so the two cannot drift apart: KEY(BACK) becomes
// WXK_BACK with "BACK". Operands of # and ## are not expanded first, so a platform macro that
// shares a key's name, such as DELETE, does no harm here.
#define KEY(name)                                                                                            \
    {                                                                                                        \
        WXK_##name, #name                                                                                    \
    }

// Every special key by the toolkit's own constant, against the name the
// scene's input names use: a shift in either list shows here.
KeyCase const specialKeys[] = {KEY(BACK),
                               KEY(TAB),
                               KEY(RETURN),
                               KEY(ESCAPE),
                               KEY(SPACE),
                               KEY(DELETE),
                               KEY(START),
                               KEY(LBUTTON),
                               KEY(RBUTTON),
                               KEY(CANCEL),
                               KEY(MBUTTON),
                               KEY(CLEAR),
                               KEY(SHIFT),
                               KEY(ALT),
                               KEY(CONTROL),
                               KEY(MENU),
                               KEY(PAUSE),
                               KEY(CAPITAL),
                               KEY(END),
                               KEY(HOME),
                               KEY(LEFT),
                               KEY(UP),
                               KEY(RIGHT),
                               KEY(DOWN),
                               KEY(SELECT),
                               KEY(PRINT),
                               KEY(EXECUTE),
                               KEY(SNAPSHOT),
                               KEY(INSERT),
                               KEY(HELP),
                               KEY(NUMPAD0),
                               KEY(NUMPAD1),
                               KEY(NUMPAD2),
                               KEY(NUMPAD3),
                               KEY(NUMPAD4),
                               KEY(NUMPAD5),
                               KEY(NUMPAD6),
                               KEY(NUMPAD7),
                               KEY(NUMPAD8),
                               KEY(NUMPAD9),
                               KEY(MULTIPLY),
                               KEY(ADD),
                               KEY(SEPARATOR),
                               KEY(SUBTRACT),
                               KEY(DECIMAL),
                               KEY(DIVIDE),
                               KEY(F1),
                               KEY(F2),
                               KEY(F3),
                               KEY(F4),
                               KEY(F5),
                               KEY(F6),
                               KEY(F7),
                               KEY(F8),
                               KEY(F9),
                               KEY(F10),
                               KEY(F11),
                               KEY(F12),
                               KEY(F13),
                               KEY(F14),
                               KEY(F15),
                               KEY(F16),
                               KEY(F17),
                               KEY(F18),
                               KEY(F19),
                               KEY(F20),
                               KEY(F21),
                               KEY(F22),
                               KEY(F23),
                               KEY(F24),
                               KEY(NUMLOCK),
                               KEY(SCROLL),
                               KEY(PAGEUP),
                               KEY(PAGEDOWN),
                               KEY(NUMPAD_SPACE),
                               KEY(NUMPAD_TAB),
                               KEY(NUMPAD_ENTER),
                               KEY(NUMPAD_F1),
                               KEY(NUMPAD_F2),
                               KEY(NUMPAD_F3),
                               KEY(NUMPAD_F4),
                               KEY(NUMPAD_HOME),
                               KEY(NUMPAD_LEFT),
                               KEY(NUMPAD_UP),
                               KEY(NUMPAD_RIGHT),
                               KEY(NUMPAD_DOWN),
                               KEY(NUMPAD_PAGEUP),
                               KEY(NUMPAD_PAGEDOWN),
                               KEY(NUMPAD_END),
                               KEY(NUMPAD_BEGIN),
                               KEY(NUMPAD_INSERT),
                               KEY(NUMPAD_DELETE),
                               KEY(NUMPAD_EQUAL),
                               KEY(NUMPAD_MULTIPLY),
                               KEY(NUMPAD_ADD),
                               KEY(NUMPAD_SEPARATOR),
                               KEY(NUMPAD_SUBTRACT),
                               KEY(NUMPAD_DECIMAL),
                               KEY(NUMPAD_DIVIDE)};

#undef KEY

TEST(KeyMap, SpecialKeysTakePositionsZeroTo98InTheirNamesOrder)
{
    int const count = int(sizeof specialKeys / sizeof specialKeys[0]);
    // The loop checks only the rows that are there, so a row lost from the end would go unseen
    // without this count. The letters start right after it, at 99.
    ASSERT_EQ(count, 99);
    for (int position = 0; position < count; ++position) {
        SCOPED_TRACE(specialKeys[position].name);
        // All three lookups are needed: a swap made alike in both code directions would still show
        // in the name. NUMPAD0, for example, is row 30 and must be found at position 30 from
        // either side.
        EXPECT_EQ(Tavik::keyPositionOfCode(specialKeys[position].code), position);
        EXPECT_EQ(Tavik::keyCodeOfPosition(position), specialKeys[position].code);
        EXPECT_EQ(Tavik::KeyboardEvent::getKeyName(position), specialKeys[position].name);
    }
}

TEST(KeyMap, LettersAndDigits)
{
    struct Case
    {
        int code;
        // Letters are 99 plus their distance from 'A', digits 125 plus their value: 'M' is the
        // twelfth after 'A' and gives 111, '5' gives 130. First, last and one inner key of each
        // run are enough to catch a shift at either end.
        int position;
        char const* name;
    } const cases[] = {
        {'A', 99, "A"},
        {'Z', 124, "Z"},
        {'M', 111, "M"},
        {'0', 125, "0"},
        {'9', 134, "9"},
        {'5', 130, "5"},
        // The keypad's digits are special keys, not digits.
        {WXK_NUMPAD0, 30, "NUMPAD0"},
        {WXK_NUMPAD9, 39, "NUMPAD9"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tavik::keyPositionOfCode(c.code), c.position);
        EXPECT_EQ(Tavik::keyCodeOfPosition(c.position), c.code);
        // The name belongs to the position and not to the code, which is why it is looked up with
        // c.position.
        EXPECT_EQ(Tavik::KeyboardEvent::getKeyName(c.position), c.name);
    }
}

TEST(KeyMap, UnknownCodesHaveNoPosition)
{
    // Many of these are direct neighbours of codes that do have a position: 31 and 33 around the
    // space, 47 and 58 around the digits, 64 and 91 around the capital letters, 126 and 128 around
    // delete. A range test that is off by one would fail on them. Lower case letters have no
    // position, so callers must pass the capital's code.
    int const codes[] = {WXK_NONE,
                         0,
                         1,
                         7,
                         10,
                         31,
                         33,
                         47,
                         58,
                         64,
                         91,
                         96,
                         'a',
                         'z',
                         126,
                         128,
                         255,
                         299,
                         393,
                         WXK_WINDOWS_LEFT,
                         WXK_WINDOWS_MENU,
                         WXK_BROWSER_BACK,
                         -5,
                         100000};
    for (int code : codes)
        EXPECT_EQ(Tavik::keyPositionOfCode(code), -1) << code;
    // -1 stands for "none" in both directions, so a failed lookup can be passed on to the other
    // function and still gives -1. 135 is the first position past the end, since the last digit
    // has 134.
    EXPECT_EQ(Tavik::keyCodeOfPosition(-1), -1);
    EXPECT_EQ(Tavik::keyCodeOfPosition(135), -1);
}

TEST(KeyMap, MappingHoldsExactly135DistinctEntries)
{
    Tavik::KeyCodePositionMapping mapping;
    mapping[12345] = Tavik::KeyboardEvent::KEY_F1; // survives: only the 135 codes are set
    mapping['A'] = Tavik::KeyboardEvent::KEY_9;    // overwritten
    Tavik::fillKeyCodePositionMapping(mapping);
    // 135 key codes and the foreign 12345. 'A' was in the map before and is replaced, so it adds
    // nothing to the count; a fill that cleared the map first would leave 135.
    EXPECT_EQ(mapping.size(), 136u);
    // Taken out before the loop, because 12345 is no key code and keyPositionOfCode would not give
    // KEY_F1 for it.
    mapping.erase(12345);
    std::set<int> positions;
    for (auto const& entry : mapping) {
        // The filled map and the single lookup must agree on each code, so callers may use either.
        EXPECT_EQ(Tavik::keyPositionOfCode(entry.first), int(entry.second));
        positions.insert(entry.second);
    }
    // A set drops duplicates, so 135 positions from 135 codes mean that no two codes share one.
    EXPECT_EQ(positions.size(), 135u);
    // Shows that the false KEY_9 entered above was overwritten. It comes after the counting
    // because operator[] would add the entry if it were absent.
    EXPECT_EQ(mapping['A'], Tavik::KeyboardEvent::KEY_A);
}

} // namespace
