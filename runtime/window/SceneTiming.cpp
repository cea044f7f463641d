#include "runtime/window/SceneTiming.h"

#include "foundation/Exception.h"

#include <climits>
#include <cmath>

namespace Tavik {

double timerIntervalOf(double framesPerSecond) { return 1000.0 / framesPerSecond; }

int timerPeriodOf(double timerInterval)
{
    // Compared before truncating: casting a value beyond int is undefined.
    if (!(timerInterval >= 1.0) || !(timerInterval < double(INT_MAX) + 1.0))
        throw My::Exception("The frames per second give a step period out of range (1 to 2147483647 ms)!");
    return static_cast<int>(std::trunc(timerInterval));
}

} // namespace Tavik
