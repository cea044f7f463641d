#ifndef TAVIK_BENCH_WINDOWBENCH_H
#define TAVIK_BENCH_WINDOWBENCH_H

// What the window benchmarks share: the toolkit started without a main loop
// of its own (the benchmark drives the events), and a window taken down and
// waited for outside the timing.
#include "tests/runtime/window/RunUntil.h"

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <cstdio>

namespace TavikBench {

using WindowTest::runUntil;

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// False, after saying so, where there is no display.
inline bool startToolkit(char* program, char const* benchName)
{
    wxApp::SetInstance(new BenchApp);
    int argc = 1;
    char* argv[] = {program, nullptr};
    if (!wxEntryStart(argc, argv)) {
        std::printf("%s: no display, nothing measured (run it under xvfb-run)\n", benchName);
        return false;
    }
    wxTheApp->CallOnInit();
    wxTheApp->SetExitOnFrameDelete(false);
    return true;
}

inline void destroyAndWait(wxTopLevelWindow* window)
{
    wxWeakRef<wxTopLevelWindow> ref(window);
    window->Destroy();
    runUntil([&] { return !ref; }, 2000);
}

} // namespace TavikBench

#endif
