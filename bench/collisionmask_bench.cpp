// The collision test of two 64 x 64 or 512 x 512 masks beside a plain
// per-pixel test (pixel centres over a prebuilt bitmap, approximate at
// sub-pixel contacts), the same for a near miss, and the cost of building and
// copying large masks.

#include "foundation/CollisionMask.h"
#include "tests/foundation/CollisionOracle.h"

#include <benchmark/benchmark.h>

#include <vector>

using CollisionOracle::Placement;
using My::CollisionMask;

namespace {

// A disc with a few holes, the shape of a typical sprite, size pixels wide.
CollisionMask sprite(double precision, int size)
{
    CollisionMask m;
    m.setPrecision(precision, precision);
    std::vector<unsigned char> rgb(static_cast<std::size_t>(size) * size * 3, 0);
    double const half = (size - 1) / 2.0;
    double const radius = size / 2.0 - 1;
    int const tile = size / 8;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double const dx = x - half, dy = y - half;
            bool const solid = dx * dx + dy * dy < radius * radius && (x / tile + y / tile) % 5 != 0;
            if (solid)
                rgb[(static_cast<std::size_t>(y) * size + x) * 3] = 200;
        }
    m.readRGBImg(rgb.data(), rgb.size(), size, size, My::Color(0, 0, 0, 0), My::Color(255, 255, 255, 255));
    return m;
}

struct Pair
{
    CollisionMask a, b;
    Placement pa, pb;
};

// range(0): precision 0.1 (0) or 1.0 (1); range(1): overlapping; range(2):
// rotated; range(3): the masks' size in pixels.
Pair makePair(benchmark::State const& state)
{
    double const precision = state.range(0) == 0 ? 0.1 : 1.0;
    int const size = static_cast<int>(state.range(3));
    double const unit = size / 64.0;
    Pair p{sprite(precision, size), sprite(precision, size), {}, {}};
    p.pa.centreX = p.pa.centreY = 32 * unit;
    p.pb.x = (state.range(1) ? 44 : 200) * unit;
    p.pb.y = (state.range(1) ? 20 : 0) * unit;
    p.pb.centreX = p.pb.x + 32 * unit;
    p.pb.centreY = p.pb.y + 32 * unit;
    if (state.range(2)) {
        p.pa.angle = 0.3;
        p.pb.angle = -0.7;
        p.pb.xScale = 1.2;
    }
    return p;
}

void label(benchmark::State& state, bool hit)
{
    state.SetLabel(std::to_string(state.range(3)) + "px, " +
                   (state.range(0) == 0 ? "precision 0.1" : "precision 1.0") +
                   (state.range(1) ? ", overlapping" : ", apart") +
                   (state.range(2) ? ", rotated" : ", upright") + (hit ? ": collide" : ": miss"));
}

// The timed loop of the masks' own test on a pair; answers its last outcome.
bool timeDetect(benchmark::State& state, Pair const& p)
{
    bool hit = false;
    for (auto _ : state) {
        hit = CollisionOracle::detect(p.a, p.pa, p.b, p.pb);
        benchmark::DoNotOptimize(hit);
    }
    return hit;
}

// The plain test: one centre per set pixel of the first mask, looked up in a
// bitmap of the second built beforehand.
bool timePlainPixels(benchmark::State& state, Pair const& p)
{
    CollisionOracle::Bitmap const bitmap(p.b);
    bool hit = false;
    for (auto _ : state) {
        hit = CollisionOracle::pixelCentres(p.a, p.pa, bitmap, p.pb);
        benchmark::DoNotOptimize(hit);
    }
    return hit;
}

void BM_Detect(benchmark::State& state) { label(state, timeDetect(state, makePair(state))); }

void BM_PlainPixels(benchmark::State& state) { label(state, timePlainPixels(state, makePair(state))); }

void cases(benchmark::internal::Benchmark* b)
{
    for (int size : {64, 512})
        for (int precision = 0; precision < 2; ++precision)
            for (int overlap = 0; overlap < 2; ++overlap)
                for (int rotated = 0; rotated < 2; ++rotated)
                    b->Args({precision, overlap, rotated, size});
}

BENCHMARK(BM_Detect)->Apply(cases);
BENCHMARK(BM_PlainPixels)->Apply(cases);

// A near miss: the rotated pair at precision 1.0 moved apart along x until
// it just stops colliding, then 2 pixels further.
Pair nearMiss(benchmark::State const& state)
{
    int const size = static_cast<int>(state.range(0));
    double const unit = size / 64.0;
    Pair p{sprite(1.0, size), sprite(1.0, size), {}, {}};
    p.pa.centreX = p.pa.centreY = 32 * unit;
    p.pa.angle = 0.3;
    p.pb.angle = -0.7;
    p.pb.xScale = 1.2;
    p.pb.y = 20 * unit;
    auto at = [&](double x) {
        p.pb.x = x;
        p.pb.centreX = x + 32 * unit;
        p.pb.centreY = p.pb.y + 32 * unit;
        return CollisionOracle::detect(p.a, p.pa, p.b, p.pb);
    };
    double touching = 0, apart = 200 * unit;
    while (apart - touching > 1e-3) {
        double const middle = (touching + apart) / 2;
        (at(middle) ? touching : apart) = middle;
    }
    at(apart + 2);
    return p;
}

void nearMissLabel(benchmark::State& state, bool hit)
{
    state.SetLabel(std::to_string(state.range(0)) + "px, precision 1.0, rotated, 2 pixels apart" +
                   (hit ? ": collide" : ": miss"));
}

void BM_DetectNearMiss(benchmark::State& state) { nearMissLabel(state, timeDetect(state, nearMiss(state))); }

void BM_PlainPixelsNearMiss(benchmark::State& state)
{
    nearMissLabel(state, timePlainPixels(state, nearMiss(state)));
}

BENCHMARK(BM_DetectNearMiss)->Arg(64)->Arg(512);
BENCHMARK(BM_PlainPixelsNearMiss)->Arg(64)->Arg(512);

// The rectangle mask of a 1024 x 1024 picture, as images build it.
void BM_RectangleMask1024(benchmark::State& state)
{
    for (auto _ : state) {
        CollisionMask m;
        m.setPrecision(1.0 / 1024, 1.0 / 1024);
        m.setRect(0, 0, 1024, 1024, true);
        benchmark::DoNotOptimize(m.getPrecisionMask().cells.data());
    }
}
BENCHMARK(BM_RectangleMask1024)->Unit(benchmark::kMillisecond);

void BM_CopyRectangleMask1024(benchmark::State& state)
{
    CollisionMask m;
    m.setPrecision(1.0 / 1024, 1.0 / 1024);
    m.setRect(0, 0, 1024, 1024, true);
    for (auto _ : state) {
        CollisionMask copy(m);
        benchmark::DoNotOptimize(copy.getPixels().getRuns().data());
    }
}
BENCHMARK(BM_CopyRectangleMask1024);

// An opaque-pixel mask read from a 1024 x 1024 picture at precision 0.1.
void BM_ReadPicture1024(benchmark::State& state)
{
    std::vector<unsigned char> rgb(1024 * 1024 * 3, 0);
    for (std::size_t k = 0; k < rgb.size(); k += 3)
        rgb[k] = (k / 3 % 1024) * (k / 3 / 1024) % 7 == 0 ? 0 : 255;
    for (auto _ : state) {
        CollisionMask m;
        m.setPrecision(0.1, 0.1);
        m.readRGBImg(rgb.data(), rgb.size(), 1024, 1024, My::Color(0, 0, 0, 0),
                     My::Color(255, 255, 255, 255));
        benchmark::DoNotOptimize(m.getPrecisionMask().cells.data());
    }
}
BENCHMARK(BM_ReadPicture1024)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
