// Compiling images: RGBA pixels, the rectangle mask and the opaque-pixel mask.
#include "model/media/Image.h"
#include "model/object/Object.h"
#include "runtime/ImageRunner.h"
#include "runtime/ObjectRunner.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A picture with a transparent border and an opaque disc, so that the opaque
// mask has a real outline.
std::vector<unsigned char> makePicture(unsigned int side)
{
    std::vector<unsigned char> rgb(static_cast<std::size_t>(side) * side * 3, 255);
    double const centre = side / 2.0;
    double const radius = side * 0.4;
    for (unsigned int y = 0; y < side; ++y)
        for (unsigned int x = 0; x < side; ++x) {
            double const dx = x - centre;
            double const dy = y - centre;
            if (dx * dx + dy * dy < radius * radius) {
                unsigned char* pixel = &rgb[(static_cast<std::size_t>(y) * side + x) * 3];
                pixel[0] = static_cast<unsigned char>(x);
                pixel[1] = static_cast<unsigned char>(y);
                pixel[2] = 0;
            }
        }
    return rgb;
}

void BM_ImageCompile(benchmark::State& state)
{
    unsigned int const side = static_cast<unsigned int>(state.range(0));
    std::vector<unsigned char> const picture = makePicture(side);
    Tavik::Image image;
    image.getName()->set("disc");
    image.readRGBdata(picture.data(), side, side);
    for (auto _ : state) {
        std::unique_ptr<Tavik::ImageRunner> runner(image.compile());
        benchmark::DoNotOptimize(runner.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(picture.size()));
}
BENCHMARK(BM_ImageCompile)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

// An object class with ten 1024 x 1024 images, as a scene compiles it.
void BM_ObjectWithTenLargeImages(benchmark::State& state)
{
    std::vector<unsigned char> const picture = makePicture(1024);
    Tavik::Object object;
    object.getName()->set("gallery");
    for (int i = 0; i < 10; ++i)
        object.getImagesNewItem()->readRGBdata(picture.data(), 1024, 1024);
    for (auto _ : state) {
        std::unique_ptr<Tavik::ObjectRunner> runner(object.compile());
        benchmark::DoNotOptimize(runner.get());
    }
}
BENCHMARK(BM_ObjectWithTenLargeImages)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
