#ifndef TAVIK_RUN_UNTIL_H
#define TAVIK_RUN_UNTIL_H

#include <wx/evtloop.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>

namespace WindowTest {

// How long a wait for a window, a timer or sound output may take: a machine
// busy with parallel builds can be that slow. A wait ends as soon as its
// condition holds, so only a failing test waits this long.
constexpr int patienceMs = 60000;

// Runs the toolkit's event loop until done() holds or the time is up;
// answers done().
inline bool runUntil(std::function<bool()> const& done, int timeoutMs = patienceMs)
{
    if (done())
        return true;
    wxGUIEventLoop loop;
    auto const giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (done() || std::chrono::steady_clock::now() > giveUp)
            loop.ScheduleExit();
    });
    poll.Start(5);
    loop.Run();
    poll.Stop();
    return done();
}

} // namespace WindowTest

#endif
