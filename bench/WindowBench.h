#ifndef TAVIK_BENCH_WINDOWBENCH_H
#define TAVIK_BENCH_WINDOWBENCH_H

// What the window benchmarks share: the toolkit started without a main loop
// of its own (the benchmark drives the events), and a window taken down and
// waited for outside the timing.
#include "tests/runtime/window/RunUntil.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <cstdio>
#include <functional>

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

// Runs the registered benchmarks, then ends the toolkit as a program does;
// `release` first frees what the benchmarks left that needs the toolkit.
inline void runBenchmarksAndEnd(int argc, char** argv, std::function<void()> const& release = {})
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessIdle();
    if (release)
        release();
    wxTheApp->OnExit();
    wxEntryCleanup();
}

inline void destroyAndWait(wxTopLevelWindow* window)
{
    wxWeakRef<wxTopLevelWindow> ref(window);
    window->Destroy();
    runUntil([&] { return !ref; }, 2000);
}

} // namespace TavikBench

#endif
