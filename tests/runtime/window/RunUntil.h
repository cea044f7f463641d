#ifndef TAVIK_RUN_UNTIL_H
#define TAVIK_RUN_UNTIL_H

#include <wx/evtloop.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>

namespace WindowTest {

// Runs the toolkit's event loop until done() holds or the time is up;
// answers done().
inline bool runUntil(std::function<bool()> const& done, int timeoutMs = 10000)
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
