#ifndef TAVIK_SCENETIMING_H
#define TAVIK_SCENETIMING_H

namespace Tavik {

// The step interval in milliseconds, with its fraction, for a frame rate.
double timerIntervalOf(double framesPerSecond);

// The step timer's period: the interval truncated to whole milliseconds.
// Throws My::Exception when that is not a period a timer can run with (under
// 1 ms, beyond the int range, or not a number), instead of freezing or
// overflowing.
int timerPeriodOf(double timerInterval);

} // namespace Tavik

#endif
