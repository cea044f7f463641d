#include "foundation/Math.h"

#include <cmath>

namespace My {

double const pi = 3.141592653589793;

double radToDeg(double radians) { return radians * 180 / pi; }
double degToRad(double degrees) { return degrees / 180 * pi; }

double round(double value)
{
    double const f = std::floor(value);
    return value - f <= 0.5 ? f : f + 1;
}

} // namespace My
