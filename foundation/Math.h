#ifndef MY_MATH_H
#define MY_MATH_H

#include <cmath>

namespace My {

extern double const pi;

double radToDeg(double radians);
double degToRad(double degrees);

// Nearest whole number; ties go to the lower neighbour (2.5 -> 2, -2.5 -> -3).
// Inline: the step calls it for every collision test.
inline double round(double value)
{
    double const f = std::floor(value);
    return value - f <= 0.5 ? f : f + 1;
}

template <class T> T abs(T const& value) { return value < 0 ? -value : value; }

// Equal or unordered values give the second argument.
template <class T> T max(T const& a, T const& b) { return a > b ? a : b; }

template <class T> T min(T const& a, T const& b) { return a < b ? a : b; }

template <class T> T minMax(T const& low, T const& high, T const& value)
{
    return min(high, max(low, value));
}

} // namespace My

#endif
