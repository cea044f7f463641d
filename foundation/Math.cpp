/*
 * Converts angles between radians and degrees, taking pi radians as 180 degrees.
 */
#include "foundation/Math.h"

#include <cmath>

namespace My {

double const pi = 3.141592653589793;

double radToDeg(double radians) { return radians * 180 / pi; }
double degToRad(double degrees) { return degrees / 180 * pi; }

} // namespace My
