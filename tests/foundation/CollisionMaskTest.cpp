/*
 * Tests a pixel mask, the coarser precision cells derived from it, and the picture formats it
 * reads and writes. Masks are built by setters, from run lists, or from pictures drawn as strings
 * with '#', and the results are compared with literals or with a plain model such as a std::set of
 * pixels. Cells are checked against changeResolution applied to one unit cell per set pixel, and
 * they must agree exactly, order included. No test asks for a rebuild: the cells have to be
 * current after a change of pixels, precision or threshold. Mask rows count upwards while pictures
 * start with the top row, so picture checks flip y.
 */
#include "foundation/CollisionMask.h"
#include "foundation/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

using My::CollisionMask;

namespace {

using Cells = std::vector<CollisionMask::precision_pixel_t>;

// The cells that the resolution change gives for one unit cell per set pixel:
// the plain, slow way of building a precision mask.
CollisionMask::precision_mask_t cellsFromPixels(CollisionMask const& m)
{
    // The cell size stays at its default, which has to be 1 x 1 for these cells to stand for
    // pixels.
    CollisionMask::precision_mask_t unit;
    // A pixel's left and bottom edges are its own coordinates, so pixel (3, 4) covers 3 to 4
    // across and 4 to 5 up.
    m.getPixels().forEachPixel([&](int x, int y) { unit.cells.push_back({x, y, double(x), double(y)}); });
    CollisionMask::precision_mask_t out;
    // The new cell size is the old one divided by the precision: at precision 0.1 a unit cell
    // leads to cells 10 pixels wide.
    CollisionMask::changeResolution(unit, out, m.getXPrecision(), m.getYPrecision(), m.getThreshold());
    return out;
}

// The expanded precision mask the plain way.
CollisionMask::precision_mask_t expandedCells(CollisionMask const& m)
{
    CollisionMask::precision_mask_t out;
    // The reciprocals undo the mask's precision: cells of width 10 divided by 1 / 0.1 give width 1
    // again. The threshold is a fixed 0.5 here, independent of the mask's own, which only decides
    // how pixels become cells.
    CollisionMask::changeResolution(m.getPrecisionMask(), out, 1 / m.getXPrecision(), 1 / m.getYPrecision(),
                                    0.5);
    return out;
}

// Compares position by position, so both lists need the same order as well as the same cells. The
// coordinates are compared without tolerance, so a cell computed with different rounding fails.
void expectSameCells(Cells const& a, Cells const& b)
{
    // A fatal assertion leaves only this helper, which must therefore return void; the calling
    // test goes on. It also keeps the loop from indexing past the end of b.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].column, b[i].column) << i;
        EXPECT_EQ(a[i].row, b[i].row) << i;
        EXPECT_EQ(a[i].left, b[i].left) << i;
        EXPECT_EQ(a[i].bottom, b[i].bottom) << i;
    }
}

// Writes three equal bytes per character, 255 for '#' and 0 for any other, in the order of the
// strings, so the first string becomes the top row.
std::vector<unsigned char> rgbPicture(std::vector<std::string> const& rows)
{
    std::vector<unsigned char> data;
    for (std::string const& row : rows)
        for (char c : row)
            for (int k = 0; k < 3; ++k)
                data.push_back(c == '#' ? 255 : 0);
    return data;
}

// Needs at least one row, and rows of equal length: the width comes from rows[0] alone, and this
// reader is not told how many bytes it gets. Black is the key and all colour bits count, so just
// the '#' characters become set pixels, with the lower left corner at (0, 0).
CollisionMask fromRows(std::vector<std::string> const& rows)
{
    CollisionMask m;
    std::vector<unsigned char> data = rgbPicture(rows);
    m.readRGBImg(data.data(), int(rows[0].size()), int(rows.size()), My::Color(0, 0, 0, 0),
                 My::Color(255, 255, 255, 255));
    return m;
}

// Ends each row with a newline, the last one too, as getStringImg does.
std::string lines(std::vector<std::string> const& rows)
{
    std::string s;
    for (std::string const& r : rows)
        s += r + "\n";
    return s;
}

} // namespace

TEST(CollisionMaskState, NewMaskIsEmptyWithDefaults)
{
    CollisionMask m;
    EXPECT_TRUE(m.isEmpty());
    EXPECT_EQ(m.getMinX(), 0);
    // An empty mask has its maximum one below its minimum, so max - min + 1 gives a width of 0.
    EXPECT_EQ(m.getMaxX(), -1);
    EXPECT_EQ(m.getMinY(), 0);
    EXPECT_EQ(m.getMaxY(), -1);
    EXPECT_TRUE(m.getPrecisionMask().cells.empty());
    EXPECT_EQ(m.getPrecisionMask().cellWidth, 1.0);
    EXPECT_EQ(m.getPrecisionMask().cellHeight, 1.0);
    EXPECT_EQ(m.getXPrecision(), 1.0);
    EXPECT_EQ(m.getYPrecision(), 1.0);
    EXPECT_EQ(m.getThreshold(), 0.5);
    EXPECT_EQ(m.getPrecisionPixelWidth(), 1.0);
    EXPECT_EQ(m.getPrecisionPixelHeight(), 1.0);
}

// Finite values are clamped to 0.001 to 1, and the pixel size is the reciprocal of what is stored.
// Values that are not finite become 1.0, so -infinity gives 1.0 while -3 gives 0.001.
TEST(CollisionMaskState, PrecisionIsClampedAndNeverLeavesItsRange)
{
    double const inf = std::numeric_limits<double>::infinity();
    double const nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double given, stored, pixelSize;
    };
    Case const cases[] = {{0, 0.001, 1000},     {2, 1.0, 1},           {0.5, 0.5, 2}, {-3, 0.001, 1000},
                          {0.001, 0.001, 1000}, {0.0005, 0.001, 1000}, {1.0, 1.0, 1}, {0.25, 0.25, 4},
                          {nan, 1.0, 1},        {inf, 1.0, 1},         {-inf, 1.0, 1}};
    for (Case const& c : cases) {
        CollisionMask m;
        // The pixels are set before the precision, so the comparison at the end of the loop fails
        // if either setter leaves old cells behind.
        m.setRect(0, 0, 3, 3, true);
        m.setXPrecision(c.given);
        EXPECT_EQ(m.getXPrecision(), c.stored) << c.given;
        EXPECT_DOUBLE_EQ(m.getPrecisionPixelWidth(), c.pixelSize) << c.given;
        m.setYPrecision(c.given);
        EXPECT_EQ(m.getYPrecision(), c.stored) << c.given;
        EXPECT_DOUBLE_EQ(m.getPrecisionPixelHeight(), c.pixelSize) << c.given;
        CollisionMask both;
        both.setPrecision(c.given, c.given);
        EXPECT_EQ(both.getXPrecision(), c.stored) << c.given;
        EXPECT_EQ(both.getYPrecision(), c.stored) << c.given;
        expectSameCells(m.getPrecisionMask().cells, cellsFromPixels(m).cells);
    }
}

TEST(CollisionMaskState, SolidPictureAtCoarsePrecisionGivesTwoCells)
{
    // At precision 0.1 a cell is 10 x 10 pixels, so 20 x 10 white pixels fill exactly two cells,
    // the second starting at x = 10.
    std::vector<unsigned char> data(20 * 10 * 3, 255);
    CollisionMask m;
    m.setPrecision(0.1, 0.1);
    m.readRGBImg(data.data(), 20, 10, My::Color(0, 0, 0, 0), My::Color(255, 255, 255, 255));
    EXPECT_EQ(m.getMinX(), 0);
    EXPECT_EQ(m.getMaxX(), 19);
    EXPECT_EQ(m.getMinY(), 0);
    EXPECT_EQ(m.getMaxY(), 9);
    CollisionMask::precision_mask_t const& pm = m.getPrecisionMask();
    EXPECT_EQ(pm.cellWidth, 10.0);
    EXPECT_EQ(pm.cellHeight, 10.0);
    expectSameCells(pm.cells, {{0, 0, 0.0, 0.0}, {1, 0, 10.0, 0.0}});
}

TEST(CollisionMaskState, ThresholdDecidesWhetherAHalfCoveredCellCounts)
{
    struct Case
    {
        int pixels;
        double threshold;
        bool cell;
    };
    // A cell holds 100 pixels here. The threshold is inclusive: 50 of 100 reach 0.5 and 49 do not.
    // A mask without pixels yields no cell even at threshold 0.
    Case const cases[] = {{50, 0.5, true}, {49, 0.5, false}, {100, 1.0, true}, {99, 1.0, false},
                          {1, 0.01, true}, {0, 0.0, false},  {1, 0.0, true}};
    for (Case const& c : cases) {
        CollisionMask m;
        m.setPrecision(0.1, 0.1);
        m.setThreshold(c.threshold);
        // Fills the cell from its bottom row up; k = 49 lands on (9, 4), so 50 pixels are exactly
        // its lower half.
        for (int k = 0; k < c.pixels; ++k)
            m.set(k % 10, k / 10, true);
        // Looking at the first entry is enough, because the cells are ordered by row and then
        // column and no pixel here is negative. The test for an empty list has to come first.
        bool const hasCell00 = !m.getPrecisionMask().cells.empty() &&
                               m.getPrecisionMask().cells[0].column == 0 &&
                               m.getPrecisionMask().cells[0].row == 0;
        EXPECT_EQ(hasCell00, c.cell) << c.pixels << " pixels, threshold " << c.threshold;
    }
}

TEST(CollisionMaskState, ZeroThresholdTakesCellsThatPixelsOnlyTouch)
{
    CollisionMask m;
    m.setThreshold(0);
    m.set(3, 4, true);
    // The pixel ends at x = 4 and y = 5, where the next column and row begin. Their overlap has
    // area 0, which still reaches a threshold of 0. Cells that touch the pixel's left or bottom
    // edge are not taken.
    expectSameCells(m.getPrecisionMask().cells,
                    {{3, 4, 3.0, 4.0}, {4, 4, 4.0, 4.0}, {3, 5, 3.0, 5.0}, {4, 5, 4.0, 5.0}});
    // Raising the threshold has to drop the three touching cells again, so the cells must be
    // worked out anew from the pixels.
    m.setThreshold(0.5);
    expectSameCells(m.getPrecisionMask().cells, {{3, 4, 3.0, 4.0}});
}

TEST(CollisionMaskState, NaNThresholdGivesNoCellsAndNoCrash)
{
    CollisionMask m;
    m.setRect(0, 0, 5, 5, true);
    m.setThreshold(std::numeric_limits<double>::quiet_NaN());
    // No coverage compares as reaching NaN, so no cell qualifies. The pixels remain, and isEmpty
    // speaks of pixels, not of cells.
    EXPECT_TRUE(m.getPrecisionMask().cells.empty());
    EXPECT_FALSE(m.isEmpty());
}

TEST(CollisionMaskState, CopiesAreIndependent)
{
    CollisionMask a;
    a.setRect(0, 0, 4, 4, true);
    // 4 x 4 pixels at precision 0.5 make 2 x 2 cells, the four counted below.
    a.setPrecision(0.5, 0.5);
    CollisionMask b(a);
    CollisionMask c;
    c = a;
    EXPECT_TRUE(b == a);
    EXPECT_TRUE(c == a);
    // One copy gains a pixel and the other loses some; the original must keep its pixels, bounds
    // and cells through both.
    b.set(10, 10, true);
    c.setRect(0, 0, 2, 2, false);
    EXPECT_FALSE(a.isSet(10, 10));
    EXPECT_TRUE(a.isSet(0, 0));
    EXPECT_EQ(a.getMaxX(), 3);
    EXPECT_EQ(a.getPrecisionMask().cells.size(), 4u);
    EXPECT_EQ(b.getMaxX(), 10);
    EXPECT_FALSE(c.isSet(0, 0));
    EXPECT_FALSE(b == a);
}

// Applies random changes to the mask and to a std::set side by side, and regularly compares
// pixels, bounds, runs and cells. The fixed seed makes a failing step repeatable with the same
// standard library.
TEST(CollisionMaskPixels, SetAndClearFollowAPlainSet)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-6, 6);
    std::uniform_int_distribution<int> op(0, 9);
    CollisionMask m;
    // With y first, the set iterates row by row and then by column, which is the order
    // forEachPixel must deliver.
    std::set<std::pair<int, int>> ref; // (y, x)
    for (int step = 0; step < 3000; ++step) {
        int const x = coord(rng), y = coord(rng);
        int const kind = op(rng);
        if (kind < 5) {
            m.set(x, y, true);
            ref.insert({y, x});
        } else if (kind < 9) {
            m.set(x, y, false);
            ref.erase({y, x});
        } else {
            // The offsets run from -2 to 4, so some rectangles are empty or reversed. The loops
            // below then do nothing, and setRect must do nothing too. The end coordinates are
            // exclusive.
            int const x2 = x + coord(rng) / 2 + 1, y2 = y + coord(rng) / 2 + 1;
            bool const v = rng() % 2 == 0;
            m.setRect(x, y, x2, y2, v);
            for (int yy = y; yy < y2; ++yy)
                for (int xx = x; xx < x2; ++xx)
                    v ? (void)ref.insert({yy, xx}) : (void)ref.erase({yy, xx});
        }
        // The full comparison runs at steps 0, 50, 100 and so on, 60 times in all.
        if (step % 50 != 0)
            continue;
        std::vector<std::pair<int, int>> got;
        m.getPixels().forEachPixel([&](int px, int py) { got.push_back({py, px}); });
        std::vector<std::pair<int, int>> const want(ref.begin(), ref.end());
        ASSERT_EQ(got, want) << "step " << step;
        ASSERT_EQ(m.getPixels().size(), ref.size());
        for (int yy = -7; yy <= 7; ++yy)
            for (int xx = -7; xx <= 7; ++xx)
                ASSERT_EQ(m.isSet(xx, yy), ref.count({yy, xx}) == 1);
        // Runs are maximal: no two touch within a row.
        auto const& runs = m.getPixels().getRuns();
        for (std::size_t k = 1; k < runs.size(); ++k)
            if (runs[k].y == runs[k - 1].y) {
                // Two runs in a row need at least one clear pixel between them: after a run ending
                // at 4 the next may start at 6, but not at 5, where the two should have been
                // joined.
                ASSERT_GT(runs[k].xFirst, runs[k - 1].xLast + 1);
            }
        if (ref.empty()) {
            EXPECT_TRUE(m.isEmpty());
            EXPECT_EQ(m.getMaxX(), -1);
        } else {
            // The start values lie outside the reachable columns, -6 to 9. Rows need no such scan,
            // since y leads the ordering and the first and last entries hold the extremes.
            int minX = 99, maxX = -99;
            for (auto const& p : ref) {
                minX = std::min(minX, p.second);
                maxX = std::max(maxX, p.second);
            }
            EXPECT_EQ(m.getMinY(), ref.begin()->first);
            EXPECT_EQ(m.getMaxY(), ref.rbegin()->first);
            EXPECT_EQ(m.getMinX(), minX);
            EXPECT_EQ(m.getMaxX(), maxX);
        }
        expectSameCells(m.getPrecisionMask().cells, cellsFromPixels(m).cells);
    }
}

TEST(CollisionMaskPixels, EmptyRectanglesChangeNothing)
{
    CollisionMask m;
    m.set(1, 1, true);
    CollisionMask const before = m;
    // In turn: no width, no height, reversed corners, and a clearing rectangle that holds no set
    // pixel.
    m.setRect(5, 5, 5, 9, true);
    m.setRect(5, 5, 9, 5, true);
    m.setRect(9, 9, 5, 5, true);
    m.setRect(-3, -3, 0, 0, false);
    EXPECT_TRUE(m == before);
}

TEST(CollisionMaskPixels, ExtremeCoordinatesDoNotOverflow)
{
    CollisionMask m;
    int const big = std::numeric_limits<int>::max();
    int const small = std::numeric_limits<int>::min();
    // At the largest int, x + 1 does not exist, so looking for a neighbouring run or an end past
    // the pixel must not compute it.
    m.set(big, big, true);
    m.set(big - 1, big, true);
    m.set(small, small, true);
    EXPECT_TRUE(m.isSet(big, big));
    EXPECT_TRUE(m.isSet(big - 1, big));
    // The two pixels at the top end join into one run; the one at the smallest coordinate is the
    // other.
    EXPECT_EQ(m.getPixels().getRuns().size(), 2u);
    EXPECT_EQ(m.getMaxX(), big);
    EXPECT_EQ(m.getMinX(), small);
    m.set(big, big, false);
    EXPECT_FALSE(m.isSet(big, big));
    EXPECT_EQ(m.getMaxX(), big - 1);
    // The end is exclusive, so this covers big - 3 to big - 1. A rectangle cannot reach the last
    // column, but set can.
    m.setRect(big - 3, 0, big, 1, true);
    EXPECT_TRUE(m.isSet(big - 1, 0));
    EXPECT_FALSE(m.isSet(big, 0));
}

TEST(CollisionMaskPixels, RunsForArchivesRebuildTheSameMask)
{
    CollisionMask a = fromRows({"#..##", "####.", "..#.#"});
    a.setPrecision(0.5, 0.5);
    std::vector<CollisionMask::run_t> runs = a.getPixels().getRuns();
    // Loading may give runs in any order, split or overlapping: the union counts.
    std::vector<CollisionMask::run_t> shuffled(runs.rbegin(), runs.rend());
    // A run is row, first column, last column, both ends included. This one repeats columns 1 to 2
    // of row 1, which the picture's "####." already covers.
    shuffled.push_back({1, 1, 2});
    shuffled.push_back({5, 3, 1}); // empty
    CollisionMask::mask_t pixels;
    pixels.setRuns(shuffled);
    CollisionMask b;
    b.setPrecision(0.5, 0.5);
    // The pixels carry no precision, so b was given its own beforehand; setPixels then has to
    // produce the cells for it.
    b.setPixels(pixels);
    EXPECT_TRUE(b == a);
    EXPECT_EQ(b.getMinX(), a.getMinX());
    EXPECT_EQ(b.getMaxY(), a.getMaxY());
    expectSameCells(b.getPrecisionMask().cells, a.getPrecisionMask().cells);
}

// Checks the mask's own cells against the slow reference for random shapes, precisions and
// thresholds, then checks the expanded mask through isPrecisionSet and all three picture forms.
TEST(CollisionMaskCells, FastBuildMatchesThePlainResolutionChange)
{
    std::mt19937 rng(11);
    // Includes values whose cells are not a whole number of pixels wide, such as 0.3 with 3.33,
    // and 0.001, where one cell is far larger than any mask built here.
    double const precisions[] = {1.0, 0.5, 0.1, 0.3, 0.7, 0.37, 0.001, 0.25, 0.9};
    double const thresholds[] = {0.5, 0.0, 0.25, 1.0, 0.75, -1.0};
    for (int round = 0; round < 60; ++round) {
        CollisionMask m;
        int const w = 1 + int(rng() % 30), h = 1 + int(rng() % 30);
        // The offset of -10 to 10 puts many masks across the origin, where rounding down and
        // rounding towards zero differ.
        int const ox = int(rng() % 21) - 10, oy = int(rng() % 21) - 10;
        // Density 0 sets every pixel; 1, 2 and 3 set about that many quarters of them.
        unsigned const density = rng() % 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (density == 0 || rng() % 4 < density)
                    m.set(ox + x, oy + y, true);
        m.setPrecision(precisions[rng() % 9], precisions[rng() % 9]);
        m.setThreshold(thresholds[rng() % 6]);
        SCOPED_TRACE("precision " + std::to_string(m.getXPrecision()) + " x " +
                     std::to_string(m.getYPrecision()) + ", threshold " + std::to_string(m.getThreshold()));
        CollisionMask::precision_mask_t const plain = cellsFromPixels(m);
        EXPECT_EQ(m.getPrecisionMask().cellWidth, plain.cellWidth);
        EXPECT_EQ(m.getPrecisionMask().cellHeight, plain.cellHeight);
        expectSameCells(m.getPrecisionMask().cells, plain.cells);

        // The expanded mask, pixel by pixel and in the pictures.
        if (m.getThreshold() < 0)
            continue; // cells far off the picture: nothing new to see
        std::set<std::pair<int, int>> expanded;
        for (auto const& c : expandedCells(m).cells)
            expanded.insert({c.column, c.row});
        // A margin of 4 pixels on each side takes in surroundings that are clear in the mask but
        // may be covered by an expanded cell.
        int const x0 = ox - 4, y0 = oy - 4, ww = w + 8, hh = h + 8;
        std::string const s = m.getPrecisionStringImg(x0, y0, ww, hh, '#', '.');
        // The create functions return an array that the caller owns, hence the array form of
        // unique_ptr.
        std::unique_ptr<unsigned char[]> rgb(m.createPrecisionRGBImg(x0, y0, ww, hh));
        std::unique_ptr<unsigned char[]> mono(m.createPrecisionMonoImg(x0, y0, ww, hh));
        for (int y = y0; y < y0 + hh; ++y)
            for (int x = x0; x < x0 + ww; ++x) {
                bool const want = expanded.count({x, y}) == 1;
                ASSERT_EQ(m.isPrecisionSet(x, y), want) << x << "," << y;
                // Pixel index with the top row first: y = y0 + hh - 1 gives row 0. The string has
                // ww + 1 characters per row because of the newline. Mono bits run on across rows
                // without padding, highest bit first, so k = 10 is bit 0x20 of byte 1.
                std::size_t const k = std::size_t(y0 + hh - 1 - y) * ww + (x - x0);
                ASSERT_EQ(s[(y0 + hh - 1 - y) * (ww + 1) + (x - x0)] == '#', want);
                ASSERT_EQ(rgb[k * 3] == 255, want);
                ASSERT_EQ((mono[k / 8] & (0x80 >> (k % 8))) != 0, want);
            }
    }
}

TEST(CollisionMaskCells, OverlapAreaOfRectangles)
{
    struct Case
    {
        // Each rectangle is left, bottom, width, height. For {0, 0, 10, 10} and {9.5, 0, 10, 10}
        // the overlap is 0.5 wide and 10 high, giving 5.
        double a[4], b[4], area;
    };
    Case const cases[] = {
        {{0, 0, 2, 2}, {1, 1, 2, 2}, 1},           {{0, 0, 2, 2}, {2, 0, 2, 2}, 0}, // touching edges
        {{0, 0, 2, 2}, {2, 2, 1, 1}, 0},           {{0, 0, 4, 4}, {1, 1, 1, 2}, 2},
        {{0, 0, 1, 1}, {5, 5, 1, 1}, 0},           {{0, 0, 10, 10}, {9.5, 0, 10, 10}, 5},
        {{-1, -1, 1, 1}, {-1.5, -1.5, 1, 1}, 0.25}};
    for (Case const& c : cases)
        EXPECT_DOUBLE_EQ(CollisionMask::inter_rects_surface(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1],
                                                            c.b[2], c.b[3]),
                         c.area);
}

TEST(CollisionMaskCells, ResolutionChangeOfCoarseCellsKeepsHalfCoveredPixels)
{
    // One cell of 3 x 3 pixels at the origin, expanded to pixels.
    CollisionMask::precision_mask_t coarse;
    coarse.cellWidth = 3;
    coarse.cellHeight = 3;
    coarse.cells.push_back({0, 0, 0, 0});
    CollisionMask::precision_mask_t fine;
    // The factor 3 divides the cell width of 3 down to 1, so the one coarse cell splits into 3 x 3
    // fully covered pixels.
    CollisionMask::changeResolution(coarse, fine, 3, 3, 0.5);
    EXPECT_EQ(fine.cellWidth, 1.0);
    ASSERT_EQ(fine.cells.size(), 9u);
    EXPECT_EQ(fine.cells[0], (CollisionMask::precision_pixel_t{0, 0, 0, 0}));
    EXPECT_EQ(fine.cells[8], (CollisionMask::precision_pixel_t{2, 2, 2, 2}));
    // Rows come first in the order.
    EXPECT_EQ(fine.cells[1].column, 1);
    EXPECT_EQ(fine.cells[1].row, 0);
}

TEST(CollisionMaskPictures, TopRowOfAPictureIsTheHighestY)
{
    // Row 0 of a picture of height 3 goes to y = 2, and its last row to y = 0.
    CollisionMask m = fromRows({"#..", "...", "..."});
    EXPECT_TRUE(m.isSet(0, 2));
    EXPECT_EQ(m.getPixels().size(), 1u);
    m = fromRows({"...", "...", "..#"});
    EXPECT_TRUE(m.isSet(2, 0));
}

TEST(CollisionMaskPictures, StringPictureOfAWindow)
{
    CollisionMask m;
    m.set(0, 0, true);
    // The row y = 1 is written first and is blank; y = 0 follows with the pixel.
    EXPECT_EQ(m.getStringImg(0, 0, 3, 2, '#', ' '), "   \n#  \n");
    CollisionMask shape = fromRows({"#..#", ".##.", "#..."});
    EXPECT_EQ(shape.getStringImg(0, 0, 4, 3, 'X', '.'), lines({"X..X", ".XX.", "X..."}));
    // A window moved and clipped: mask pixels outside it are skipped.
    EXPECT_EQ(shape.getStringImg(1, 1, 2, 3, 'X', '.'), lines({"..", "..", "XX"}));
    EXPECT_EQ(shape.getStringImg(-2, -1, 3, 2, 'X', '.'), lines({"..X", "..."}));
    // Without width each row still writes its newline; without height there are no rows and the
    // string is empty.
    EXPECT_EQ(shape.getStringImg(0, 0, 0, 2, 'X', '.'), "\n\n");
    EXPECT_EQ(shape.getStringImg(0, 0, 3, 0, 'X', '.'), "");
    EXPECT_EQ(shape.getStringImg(0, 0, -3, -2, 'X', '.'), "");
}

TEST(CollisionMaskPictures, ReadersUseKeyAndMaskColours)
{
    // Pixels: black, pure red, dark grey (1,1,1), white; key black.
    unsigned char const rgb[] = {0, 0, 0, 255, 0, 0, 1, 1, 1, 255, 255, 255};
    struct Case
    {
        My::Color key, mask;
        std::string row;
    };
    // A pixel is set when it differs from the key in the bits the mask selects. With mask 254,
    // dark grey becomes 1 & 254 = 0, equal to the black key, and stays clear. A mask of 0 selects
    // nothing, so no pixel differs.
    Case const cases[] = {
        {My::Color(0, 0, 0, 0), My::Color(255, 255, 255, 255), ".###"},
        {My::Color(0, 0, 0, 0), My::Color(254, 254, 254, 0), ".#.#"},   // low bit ignored
        {My::Color(0, 0, 0, 0), My::Color(0, 255, 255, 0), "..##"},     // red ignored
        {My::Color(255, 0, 0, 7), My::Color(255, 255, 255, 0), "#.##"}, // alpha never used
        {My::Color(0, 0, 0, 0), My::Color(0, 0, 0, 0), "...."},
    };
    for (Case const& c : cases) {
        CollisionMask m;
        m.readRGBImg(rgb, 4, 1, c.key, c.mask);
        EXPECT_EQ(m.getStringImg(0, 0, 4, 1, '#', '.'), c.row + "\n");
    }
    // The same rule on the alpha byte alone: 0 and 255 in the top row, 128 and 1 below. The colour
    // bytes vary without effect.
    unsigned char const rgba[] = {9, 9, 9, 0, 9, 9, 9, 255, 0, 0, 0, 128, 0, 0, 0, 1};
    CollisionMask a;
    a.readRGBAImgAlpha(rgba, 2, 2, 0, 255);
    EXPECT_EQ(a.getStringImg(0, 0, 2, 2, '#', '.'), lines({".#", "##"}));
    // With mask 0x80 the alpha of 1 no longer counts, so the lower right pixel, set by the
    // previous read, has to be cleared: a read replaces the old pixels.
    a.readRGBAImgAlpha(rgba, 2, 2, 0, 0x80);
    EXPECT_EQ(a.getStringImg(0, 0, 2, 2, '#', '.'), lines({".#", "#."}));
}

TEST(CollisionMaskPictures, PicturesRoundTrip)
{
    std::mt19937 rng(3);
    for (int round = 0; round < 20; ++round) {
        // A picture holds no position, and reading puts its lower left pixel at (0, 0). The pixels
        // therefore start there, or the masks would not compare equal.
        int const w = 1 + int(rng() % 37), h = 1 + int(rng() % 23);
        CollisionMask m;
        m.setPrecision(0.2, 0.5);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (rng() % 3 == 0)
                    m.set(x, y, true);
        // As an owner stores it: the RGB picture of its whole area, read back
        // with black as the key and white as the mask colour.
        std::unique_ptr<unsigned char[]> rgb(m.createRGBImg(0, 0, w, h));
        CollisionMask fromRgb;
        // The precision is not part of the picture, so the reader's side must set the same one for
        // the cells to match.
        fromRgb.setPrecision(0.2, 0.5);
        fromRgb.readRGBImg(rgb.get(), w, h, My::Color(0, 0, 0, 0), My::Color(255, 255, 255, 255));
        EXPECT_TRUE(fromRgb == m);
        expectSameCells(fromRgb.getPrecisionMask().cells, m.getPrecisionMask().cells);

        std::unique_ptr<unsigned char[]> mono(m.createMonoImg(0, 0, w, h));
        CollisionMask fromMono;
        fromMono.setPrecision(0.2, 0.5);
        fromMono.readMonoImg(mono.get(), w, h);
        EXPECT_TRUE(fromMono == m);

        // Bytes are exactly white or black.
        for (int k = 0; k < w * h * 3; ++k)
            ASSERT_TRUE(rgb[k] == 0 || rgb[k] == 255);
        // Unused bits of the last mono byte stay 0.
        int const bits = w * h;
        // Only the final byte can have spare bits: 3 x 3 pixels use 9 bits, and 0xFF >> 1 selects
        // the 7 left over in byte 1.
        if (bits % 8 != 0) {
            EXPECT_EQ(mono[bits / 8] & (0xFF >> (bits % 8)), 0);
        }
    }
}

TEST(CollisionMaskPictures, WritersClearTheBufferAndClipTheWindow)
{
    CollisionMask m = fromRows({"##", "#."});
    // The filler 77 is neither black nor white, so a pixel the writer left alone shows up as '?'
    // in the string below.
    std::vector<unsigned char> buf(4 * 3 * 3, 77);
    m.writeRGBImg(buf.data(), buf.size(), -1, 0, 4, 3);
    // Window rows from y = 2 down to 0, columns from x = -1.
    std::string seen;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            seen += buf[(r * 4 + c) * 3] == 255 ? '#' : buf[(r * 4 + c) * 3] == 0 ? '.' : '?';
        seen += '\n';
    }
    EXPECT_EQ(seen, lines({"....", ".##.", ".#.."}));
    std::vector<unsigned char> mono(2, 0xFF);
    m.writeMonoImg(mono.data(), mono.size(), 0, 0, 2, 2);
    // The top row "##" gives bits 11 and the lower row "#." gives 10, so the byte starts with
    // 1110, which is 0xE0.
    EXPECT_EQ(mono[0], 0xE0);
    EXPECT_EQ(mono[1], 0xFF); // outside the picture: untouched
}

TEST(CollisionMaskPictures, EmptyPictureEmptiesTheMaskWhole)
{
    // A zero or negative side alone makes the picture empty, whatever the other side is.
    int const sizes[][2] = {{0, 5}, {5, 0}, {-1, 5}, {5, -2}, {0, 0}};
    for (auto const& s : sizes) {
        CollisionMask m = fromRows({"##", "##"});
        m.setPrecision(0.5, 0.5);
        unsigned char byte = 0;
        // An empty picture is no error. It needs no bytes, which is why the other readers below
        // accept a null pointer with it.
        m.readRGBImg(&byte, s[0], s[1], My::Color(0, 0, 0, 0), My::Color(255, 255, 255, 255));
        EXPECT_TRUE(m.isEmpty());
        EXPECT_EQ(m.getMaxX(), -1);
        EXPECT_EQ(m.getMaxY(), -1);
        EXPECT_TRUE(m.getPrecisionMask().cells.empty());
        EXPECT_FALSE(m.isPrecisionSet(0, 0));
        // Only pixels and cells go; the precision is a setting and survives.
        EXPECT_EQ(m.getXPrecision(), 0.5);
        m = fromRows({"##"});
        m.readMonoImg(nullptr, s[0], s[1]);
        EXPECT_TRUE(m.isEmpty());
        m = fromRows({"##"});
        m.readRGBAImgAlpha(nullptr, 0, s[0], s[1], 0, 255);
        EXPECT_TRUE(m.isEmpty());
    }
}

// Sizes that need more bytes than given must be refused before anything is read, written or
// changed.
TEST(CollisionMaskPictures, DamagedSizesThrowAndKeepTheMask)
{
    std::vector<unsigned char> small(10, 255);
    CollisionMask const original = fromRows({"#.", ".#"});
    int const big = std::numeric_limits<int>::max();
    struct Case
    {
        int width, height;
        std::size_t bytes;
    };
    // Sizes that do not fit the 10 bytes given, down to products that overflow
    // 32 bits.
    Case const cases[] = {{2, 2, 10},         {4, 1, 10},     {100, 100, 10},
                          {65536, 65536, 10}, {big, big, 10}, {big, 2, 10}};
    // 2 x 2 pixels need 12 bytes as RGB and 16 as RGBA, just over the 10 given. 65536 x 65536 is
    // 2^32, which wraps to 0 in 32 bits and would then seem to fit.
    for (Case const& c : cases) {
        CollisionMask m = original;
        EXPECT_THROW(m.readRGBImg(small.data(), c.bytes, c.width, c.height, My::Color(0, 0, 0, 0),
                                  My::Color(255, 255, 255, 255)),
                     My::Exception)
            << c.width << " x " << c.height;
        EXPECT_THROW(m.readRGBAImgAlpha(small.data(), c.bytes, c.width, c.height, 0, 255), My::Exception);
        // Both failed reads must leave the mask as it was, so the size check has to precede the
        // clearing of old pixels.
        EXPECT_TRUE(m == original);
        EXPECT_THROW(m.writeRGBImg(small.data(), c.bytes, 0, 0, c.width, c.height), My::Exception);
        EXPECT_THROW(m.writePrecisionRGBImg(small.data(), c.bytes, 0, 0, c.width, c.height), My::Exception);
    }
    // Mono: 9 x 9 bits need 11 bytes.
    CollisionMask m = original;
    EXPECT_THROW(m.readMonoImg(small.data(), small.size(), 9, 9), My::Exception);
    EXPECT_THROW(m.writeMonoImg(small.data(), small.size(), 0, 0, 9, 9), My::Exception);
    EXPECT_THROW(m.writePrecisionMonoImg(small.data(), small.size(), 0, 0, 9, 9), My::Exception);
    // 8 x 10 bits fill the 10 bytes exactly. That all 80 pixels come out set also shows that the
    // refused writes above did not clear the buffer.
    EXPECT_NO_THROW(m.readMonoImg(small.data(), small.size(), 8, 10));
    EXPECT_EQ(m.getPixels().size(), 80u);
    // Exactly enough is enough; missing data is an error too.
    EXPECT_NO_THROW(
        m.readRGBImg(small.data(), 9, 3, 1, My::Color(0, 0, 0, 0), My::Color(255, 255, 255, 255)));
    EXPECT_EQ(m.getPixels().size(), 3u);
    EXPECT_THROW(m.readRGBImg(nullptr, 9, 3, 1, My::Color(0, 0, 0, 0), My::Color(255, 255, 255, 255)),
                 My::Exception);
    // Pictures whose byte count does not fit in memory are refused, not allocated.
    EXPECT_THROW(m.createRGBImg(0, 0, big, big), My::Exception);
    try {
        m.readRGBImg(small.data(), 10, 4, 1, My::Color(0, 0, 0, 0), My::Color(255, 255, 255, 255));
        // Reached only if nothing was thrown; without it the test would pass when the error is
        // missing.
        ADD_FAILURE();
    } catch (My::Exception const& e) {
        EXPECT_EQ(e.what(), "Picture of 4 x 1 pixels needs 12 bytes, but only 10 are given!");
    }
}

TEST(CollisionMaskPictures, SizesOfTheFormats)
{
    EXPECT_EQ(CollisionMask::getRGBImgSize(3, 2), 18u);
    EXPECT_EQ(CollisionMask::getRGBAImgSize(3, 2), 24u);
    // 9 bits round up to 2 bytes, while 4 x 2 makes 8 bits and a single byte, since rows are not
    // padded.
    EXPECT_EQ(CollisionMask::getMonoImgSize(3, 3), 2u);
    EXPECT_EQ(CollisionMask::getMonoImgSize(4, 2), 1u);
    EXPECT_EQ(CollisionMask::getRGBImgSize(0, 5), 0u);
    // Two negative sides have a positive product, so they must be caught before multiplying.
    EXPECT_EQ(CollisionMask::getRGBImgSize(-5, -5), 0u);
    EXPECT_EQ(CollisionMask::getRGBImgSize(65536, 65536), std::size_t(65536) * 65536 * 3);
}

TEST(CollisionMaskPictures, LargeRectangleMaskStaysCompact)
{
    CollisionMask m;
    // 1 / 1024 is below the smallest precision and is raised to 0.001, which makes the cells 1000
    // pixels wide, not 1024.
    m.setPrecision(1.0 / 1024, 1.0 / 1024);
    m.setRect(0, 0, 1024, 1024, true);
    // One run per row describes more than a million pixels, so storage grows with the runs, not
    // with the area.
    EXPECT_EQ(m.getPixels().getRuns().size(), 1024u);
    EXPECT_EQ(m.getPixels().size(), 1024u * 1024u);
    // Cells of 1000 pixels: the last 24 columns and rows cover too little.
    expectSameCells(m.getPrecisionMask().cells, {{0, 0, 0.0, 0.0}});
    CollisionMask copy = m;
    EXPECT_TRUE(copy == m);
    expectSameCells(m.getPrecisionMask().cells, cellsFromPixels(m).cells);
}
