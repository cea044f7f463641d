// Definition time of long expression texts: a scene file may hold any text,
// so parsing must take time in proportion to its length.
#include "foundation/NumExpr.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

enum Place
{
    Leading,
    Trailing,
    Inside
};

std::string blanksText(Place place, std::size_t n)
{
    std::string const blanks(n, ' ');
    switch (place) {
    case Leading:
        return blanks + "1";
    case Trailing:
        return "1" + blanks;
    default:
        return "1+" + blanks + "2";
    }
}

// Arguments: where the blanks stand, and how many there are.
void defineBlanks(benchmark::State& state)
{
    std::string const text = blanksText(static_cast<Place>(state.range(0)), state.range(1));
    for (auto _ : state) {
        My::NumExpr expr;
        expr.defineExpr(text);
        benchmark::DoNotOptimize(expr.isDefined());
    }
    static char const* const places[] = {"leading", "trailing", "inside"};
    state.SetLabel(places[state.range(0)]);
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}

} // namespace

BENCHMARK(defineBlanks)
    ->ArgsProduct({{Leading, Trailing, Inside}, {8 << 10, 128 << 10, 1 << 20}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
