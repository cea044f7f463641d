/*
 * Computes each pixel of a picture from the square of pixels around it. Run asks the virtual IsOk,
 * then walks the target row by row and hands each pixel to the subclass's AdjustPixel, which
 * gathers its neighbours through SourcePixel. The target is held by reference, so it must outlive
 * the filter. The copy is not refreshed, so a second Run starts from the picture as it was at
 * construction.
 */
#include "editor/media/ImageFilters.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Kernels beyond this many weights are refused, whatever the picture.
constexpr long long maxKernelWeights = 1 << 24;

int mirrored(int v, int max)
{
    // With max 9, position -2 gives 9 - |9 - 2| = 2 and position 11 gives 9 - |9 - 11| = 7. One
    // reflection suffices only while a position strays at most max beyond either edge.
    int const m = max - std::abs(max - std::abs(v));
    return std::max(0, std::min(max, m));
}

} // namespace

wxImageFilter::wxImageFilter(wxImage& target, int size)
    : target(target), source(target.IsOk() ? target.Copy() : wxImage()), size(size)
{}

wxImageFilter::~wxImageFilter() = default;

bool wxImageFilter::IsOk() const
{
    if (!target.IsOk() || size < 1 || size % 2 == 0)
        return false;
    // Multiplied in 64 bits, since a large size squared would overflow int before the comparison.
    if (static_cast<long long>(size) * size > maxKernelWeights)
        return false;
    return size / 2 <= target.GetWidth() - 1 && size / 2 <= target.GetHeight() - 1;
}

bool wxImageFilter::Run()
{
    // The target may have been resized since the copy was taken.
    if (!IsOk() || source.GetWidth() != target.GetWidth() || source.GetHeight() != target.GetHeight())
        return false;
    int const width = target.GetWidth();
    int const height = target.GetHeight();
    unsigned char* pixels = target.GetData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            AdjustPixel(pixels + 3 * (static_cast<std::size_t>(y) * width + x), x, y);
    return true;
}

unsigned char const* wxImageFilter::SourcePixel(int x, int y) const
{
    int const column = mirrored(x, source.GetWidth() - 1);
    int const row = mirrored(y, source.GetHeight() - 1);
    return source.GetData() + 3 * (static_cast<std::size_t>(row) * source.GetWidth() + column);
}

wxLinearImageFilter::wxLinearImageFilter(wxImage& target, wxLinearImageFilterType type, int size)
    : wxImageFilter(target, size)
{
    // Qualified on purpose: an unqualified call would reach this class's own IsOk, which fails
    // while the kernel is still empty.
    if (!wxImageFilter::IsOk())
        return;
    if (type == wxLINEAR_FILTER_MEAN) {
        kernel.Add(1, static_cast<std::size_t>(size) * size);
    } else if (type == wxLINEAR_FILTER_PYRAMID) {
        kernel.Add(0, static_cast<std::size_t>(size) * size);
        int counter = 0;
        for (int i = 0; i < size; ++i) {
            // Each weight is its row's counter plus its column's. For size 3 the counters are 1,
            // 2, 1, giving rows 2 3 2, 3 4 3 and 2 3 2 with sum 24.
            counter += i <= size / 2 ? 1 : -1;
            for (int k = 0; k < size; ++k) {
                kernel[static_cast<std::size_t>(i) * size + k] += counter;
                kernel[static_cast<std::size_t>(k) * size + i] += counter;
            }
        }
    }
    for (int weight : kernel)
        sum += weight;
}

wxLinearImageFilter::~wxLinearImageFilter() = default;

bool wxLinearImageFilter::IsOk() const
{
    return wxImageFilter::IsOk() && kernel.size() == static_cast<std::size_t>(size) * size && sum != 0;
}

void wxLinearImageFilter::AdjustPixel(unsigned char* pixel, int x, int y)
{
    long red = 0;
    long green = 0;
    long blue = 0;
    std::size_t k = 0;
    int const half = size / 2;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx, ++k) {
            unsigned char const* p = SourcePixel(x + dx, y + dy);
            long const weight = kernel[k];
            red += weight * p[0];
            green += weight * p[1];
            blue += weight * p[2];
        }
    // Dividing by the sum of weights keeps the overall level, and the fraction is dropped: 1000
    // over nine weights of 1 gives 111.
    pixel[0] = static_cast<unsigned char>(red / sum);
    pixel[1] = static_cast<unsigned char>(green / sum);
    pixel[2] = static_cast<unsigned char>(blue / sum);
}

wxMedianImageFilter::wxMedianImageFilter(wxImage& target, int size) : wxImageFilter(target, size) {}

wxMedianImageFilter::~wxMedianImageFilter() = default;

// A size of 1 would make AdjustPixel read index 1 of a single value.
bool wxMedianImageFilter::IsOk() const { return size >= 3 && wxImageFilter::IsOk(); }

void wxMedianImageFilter::AdjustPixel(unsigned char* pixel, int x, int y)
{
    std::size_t const count = static_cast<std::size_t>(size) * size;
    // The channels are sorted separately, so the resulting colour may occur nowhere in the
    // neighbourhood.
    std::vector<int> reds;
    std::vector<int> greens;
    std::vector<int> blues;
    reds.reserve(count);
    greens.reserve(count);
    blues.reserve(count);
    int const half = size / 2;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            unsigned char const* p = SourcePixel(x + dx, y + dy);
            reds.push_back(p[0]);
            greens.push_back(p[1]);
            blues.push_back(p[2]);
        }
    auto const ascending = [](int a, int b) { return IntCompareValues(a, b) < 0; };
    std::sort(reds.begin(), reds.end(), ascending);
    std::sort(greens.begin(), greens.end(), ascending);
    std::sort(blues.begin(), blues.end(), ascending);
    std::size_t const at = (count + 1) / 2;
    pixel[0] = static_cast<unsigned char>(reds[at]);
    pixel[1] = static_cast<unsigned char>(greens[at]);
    pixel[2] = static_cast<unsigned char>(blues[at]);
}

// Byte values keep the difference within -255 to 255, so it cannot overflow there.
int IntCompareValues(int first, int second) { return first - second; }
