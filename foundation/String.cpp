/*
 * Text helpers whose results do not depend on the process locale: trimming, splitting, replacing,
 * and turning numbers into text and back. Output goes through streams set to the classic locale,
 * input through strtod_l with a "C" locale, so a decimal comma set elsewhere affects neither.
 * Reading a number first measures its decimal prefix by hand and passes just that piece on, which
 * keeps out the hexadecimal, "inf" and "nan" forms strtod would take.
 */
#include "foundation/String.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <locale>
#include <sstream>

namespace My {

bool isSpace(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isAlpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string trimStrLeft(std::string const& s)
{
    std::size_t i = 0;
    while (i < s.size() && isSpace(static_cast<unsigned char>(s[i])))
        ++i;
    return s.substr(i);
}

std::string trimStrRight(std::string const& s)
{
    std::size_t n = s.size();
    while (n > 0 && isSpace(static_cast<unsigned char>(s[n - 1])))
        --n;
    return s.substr(0, n);
}

std::string trimStr(std::string const& s) { return trimStrLeft(trimStrRight(s)); }

// Judges the trimmed text: " a1 " passes, while "a b", "1a" and blank text do not.
bool validCName(std::string const& s)
{
    std::string const t = trimStr(s);
    if (t.empty() || isDigit(static_cast<unsigned char>(t[0])))
        return false;
    for (char ch : t) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c != '_' && !isAlpha(c) && !isDigit(c))
            return false;
    }
    return true;
}

// Cuts at the first separator, while getRightPart cuts after the last: "a.b.c" gives "a" and "c".
// Without a separator both return the whole text.
std::string getLeftPart(std::string const& s, char separator)
{
    std::size_t const at = s.find(separator);
    return at == std::string::npos ? s : s.substr(0, at);
}

std::string getRightPart(std::string const& s, char separator)
{
    std::size_t const at = s.rfind(separator);
    return at == std::string::npos ? s : s.substr(at + 1);
}

std::string replaceStr(std::string const& s, std::string const& pattern, std::string const& replacement)
{
    // An empty pattern would match at every position without moving `from`, and the loop would
    // never end.
    if (pattern.empty())
        return s;
    std::string result;
    std::size_t from = 0;
    // Matches do not overlap and replacements are not searched again: "aaa" with "aa" replaced by
    // "b" gives "ba".
    for (std::size_t at; (at = s.find(pattern, from)) != std::string::npos; from = at + pattern.size()) {
        result.append(s, from, at - from);
        result += replacement;
    }
    result.append(s, from, std::string::npos);
    return result;
}

std::string toString(double const& value, int precision)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(precision);
    out << value;
    return out.str();
}

template <class T> std::string toString(T const& value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// The template body is visible only here, so each further type needs its own instantiation.
template std::string toString<int>(int const&);
template std::string toString<unsigned int>(unsigned int const&);
template std::string toString<long>(long const&);

namespace {

// Length of the longest prefix of the form [sign] digits [. digits] [e [sign] digits].
std::size_t decimalPrefix(char const* p)
{
    std::size_t i = 0;
    if (p[i] == '+' || p[i] == '-')
        ++i;
    std::size_t digits = 0;
    while (isDigit(static_cast<unsigned char>(p[i]))) {
        ++i;
        ++digits;
    }
    if (p[i] == '.') {
        ++i;
        while (isDigit(static_cast<unsigned char>(p[i]))) {
            ++i;
            ++digits;
        }
    }
    // "1." and ".5" count as numbers, a lone "." or sign does not.
    if (digits == 0)
        return 0;
    // The exponent counts only if a digit follows: "2e5" has length 3, but "2e+x" has length 1 and
    // reads as 2.
    if (p[i] == 'e' || p[i] == 'E') {
        std::size_t j = i + 1;
        if (p[j] == '+' || p[j] == '-')
            ++j;
        if (isDigit(static_cast<unsigned char>(p[j]))) {
            while (isDigit(static_cast<unsigned char>(p[j])))
                ++j;
            i = j;
        }
    }
    return i;
}

locale_t cLocale()
{
    static locale_t const c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

} // namespace

template <> bool stringTo<double>(std::string const& s, double* out)
{
    std::size_t start = 0;
    while (start < s.size() && isSpace(static_cast<unsigned char>(s[start])))
        ++start;
    std::size_t const n = decimalPrefix(s.c_str() + start);
    if (n == 0)
        return false;
    std::string const number = s.substr(start, n);
    // strtod_l sets errno only on failure, so an older ERANGE would otherwise make a good number
    // look overflowed.
    errno = 0;
    double const value = strtod_l(number.c_str(), nullptr, cLocale());
    // Underflow is a range error too, but it still yields a usable number.
    if (errno == ERANGE && std::isinf(value))
        return false;
    *out = value;
    return true;
}

} // namespace My
