/*
 * Pins down the text and number helpers of My by feeding them literal inputs and comparing the
 * results. The larger tables are lists of rows, each walked by one loop. The tests share no data,
 * but the locale test changes state of the whole process and resets it before it ends, since later
 * tests may run in the same process.
 */
#include "foundation/Math.h"
#include "foundation/String.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <locale>
#include <vector>

TEST(String, Trimming)
{
    std::string const padded = " \t\n a b \r\n\f\v";
    EXPECT_EQ(My::trimStr(padded), "a b");
    EXPECT_EQ(My::trimStrLeft(padded), "a b \r\n\f\v");
    EXPECT_EQ(My::trimStrRight(padded), " \t\n a b");
    EXPECT_EQ(My::trimStr(" \t\n"), "");
    EXPECT_EQ(My::trimStr(""), "");
}

TEST(String, ValidCName)
{
    struct Case
    {
        char const* text;
        bool valid;
    };
    // Blanks around a name are tolerated, blanks inside it are not. The last two rows hold bytes
    // above 127, which do not count as letters.
    std::vector<Case> const cases = {
        {"speed_2", true},    {"  speed \t", true},   {"_x", true},     {"", false},
        {"   ", false},       {"2fast", false},       {"a b", false},   {"a-b", false},
        {"<unnamed>", false}, {"caf\xc3\xa9", false}, {"x\xb0", false},
    };
    for (auto const& c : cases)
        EXPECT_EQ(My::validCName(c.text), c.valid) << c.text;
}

TEST(String, SplittingAndReplacing)
{
    // The left part ends at the first separator and the right part starts after the last one, so
    // the b of a.b.c is in neither. Without a separator both return the whole text.
    EXPECT_EQ(My::getLeftPart("a.b.c", '.'), "a");
    EXPECT_EQ(My::getRightPart("a.b.c", '.'), "c");
    EXPECT_EQ(My::getLeftPart("abc", '.'), "abc");
    EXPECT_EQ(My::getRightPart("abc", '.'), "abc");
    EXPECT_EQ(My::getLeftPart(".abc", '.'), "");
    EXPECT_EQ(My::getRightPart("abc.", '.'), "");
    EXPECT_EQ(My::getLeftPart("", '.'), "");

    EXPECT_EQ(My::replaceStr("a\nb\nc", "\n", " "), "a b c");
    // The scan goes left to right and does not search inserted text again: aaa holds one match and
    // keeps its last a, and in the next line a becomes aa once instead of growing forever.
    EXPECT_EQ(My::replaceStr("aaa", "aa", "X"), "Xa");
    EXPECT_EQ(My::replaceStr("ab", "a", "aa"), "aab");
    EXPECT_EQ(My::replaceStr("xyz", "q", "r"), "xyz");
}

TEST(String, NumbersToText)
{
    struct Case
    {
        double value;
        char const* text;
    };
    // A 16-digit value does not fit 15 significant digits, so it is rounded and turns to exponent
    // form. So does 0.00001, while 0.0001 is still written plainly.
    std::vector<Case> const cases = {
        {0.1, "0.1"},
        {2.5, "2.5"},
        {-2.5, "-2.5"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346e+15"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(My::toString(c.value, 15), c.text);
    EXPECT_EQ(My::toString<int>(-5), "-5");
    EXPECT_EQ(My::toString<unsigned int>(0u), "0");
    EXPECT_EQ(My::toString<long>(1234567L), "1234567");
}

TEST(String, TextToNumbers)
{
    struct Case
    {
        char const* text;
        bool ok;
        double value;
    };
    // Reading takes the number at the start and ignores the rest, so 2e gives 2 and 0x10 gives 0.
    // Underflow succeeds with 0; overflow and inf are refused.
    std::vector<Case> const cases = {
        {" 12.5", true, 12.5}, {"12abc", true, 12}, {"-.5", true, -0.5}, {"5.", true, 5},
        {"1e3", true, 1000},   {"2e", true, 2},     {"+7", true, 7},     {"1e-400", true, 0},
        {"abc", false, 0},     {"", false, 0},      {"  \t", false, 0},  {"1e999", false, 0},
        {"-1e999", false, 0},  {".", false, 0},     {"0x10", true, 0},   {"inf", false, 0},
    };
    for (auto const& c : cases) {
        // No row expects -123, so finding it afterwards shows that a failed read left the target
        // alone.
        double out = -123;
        EXPECT_EQ(My::stringTo<double>(c.text, &out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : -123) << c.text;
    }
}

TEST(String, NumbersIgnoreTheProcessLocale)
{
    // The process locale of a German or French user must not change "1.5".
    char const* candidates[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"};
    // A null name just asks for the current locale. The answer is copied because later setlocale
    // calls may overwrite the buffer it points to.
    std::string previous = std::setlocale(LC_ALL, nullptr);
    bool switched = false;
    for (char const* name : candidates)
        if (std::setlocale(LC_ALL, name)) {
            switched = true;
            // std::locale throws for a name it does not know. The C locale is already switched by
            // then, so the test goes on with that.
            try {
                std::locale::global(std::locale(name));
            } catch (...) {
            }
            break;
        }
    double out = 0;
    EXPECT_TRUE(My::stringTo<double>("1.5", &out));
    EXPECT_EQ(out, 1.5);
    EXPECT_EQ(My::toString(1.5, 15), "1.5");
    EXPECT_EQ(My::toString<int>(1234567), "1234567");
    std::setlocale(LC_ALL, previous.c_str());
    std::locale::global(std::locale::classic());
    // The checks above have run either way; the skip reports that no foreign locale was in force.
    if (!switched)
        GTEST_SKIP() << "no German or French locale installed";
}

TEST(Math, RoundingTiesDownward)
{
    // Ties go to the lower integer, not toward zero: 2.5 gives 2, but -2.5 gives -3.
    std::vector<std::pair<double, double>> const cases = {
        {2.4, 2}, {2.5, 2}, {2.6, 3}, {0.5, 0}, {-0.5, -1}, {-2.5, -3}, {-2.6, -3},
    };
    for (auto const& c : cases)
        EXPECT_EQ(My::round(c.first), c.second) << c.first;
    // NaN is unequal to itself, so EXPECT_EQ could not confirm it.
    EXPECT_TRUE(std::isnan(My::round(NAN)));
}

TEST(Math, AnglesAndComparisons)
{
    EXPECT_DOUBLE_EQ(My::radToDeg(My::pi), 180);
    EXPECT_DOUBLE_EQ(My::degToRad(180), My::pi);
    EXPECT_EQ(My::pi, 3.141592653589793);

    EXPECT_EQ(My::abs(-2.5), 2.5);
    // The two zeros compare equal, so the sign bit is what tells which argument came back.
    double const zero = 0.0, negZero = -0.0;
    EXPECT_TRUE(std::signbit(My::abs(negZero))); // returned unchanged
    EXPECT_EQ(My::max(1, 2), 2);
    EXPECT_EQ(My::min(1.0, 2.0), 1.0);
    // equal values: the second argument
    EXPECT_FALSE(std::signbit(My::max(negZero, zero)));
    EXPECT_TRUE(std::signbit(My::min(zero, negZero)));

    EXPECT_EQ(My::minMax(0.0, 1.0, 1.5), 1.0);
    EXPECT_EQ(My::minMax(0.0, 1.0, -0.2), 0.0);
    EXPECT_EQ(My::minMax(0.0, 1.0, 0.25), 0.25);
    // With the bounds reversed the second one wins, as if 0.5 were raised to 1.0 and then cut to
    // 0.0.
    EXPECT_EQ(My::minMax(1.0, 0.0, 0.5), 0.0);
    EXPECT_TRUE(std::isnan(My::minMax(0.0, 1.0, double(NAN))));
}
