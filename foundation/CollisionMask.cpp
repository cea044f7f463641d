/*
 * Keeps a set of solid pixels as sorted runs and derives from it a coarser or finer grid of cells,
 * where a cell exists when the solid share of its area reaches a threshold. Edits, picture readers
 * and setters change the runs, the precisions or the threshold, then rebuild what follows from
 * them: bounds, then cells, then the bitmaps of cells and edge cells. Picture writers walk either
 * the runs or the cells through one window function. Runs must stay sorted by row and column and
 * must not touch within a row, because the binary searches and the comparison of masks rest on
 * that.
 */
#include "foundation/CollisionMask.h"

#include "foundation/Exception.h"
#include "foundation/Math.h"
#include "foundation/String.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

namespace My {

namespace {

using i64 = std::int64_t;

// Orders runs by row, then by first column. xLast plays no part, which is enough because the runs
// of one row do not overlap.
bool runLess(CollisionMask::run_t const& a, CollisionMask::run_t const& b)
{
    return a.y != b.y ? a.y < b.y : a.xFirst < b.xFirst;
}

// Appends [first, last] to the runs of the row being built, merging with the
// previous run when they overlap or touch.
void appendRun(std::vector<CollisionMask::run_t>& out, int y, i64 first, i64 last)
{
    // An inverted range is empty and adds nothing. Callers must append in ascending order, since
    // only the last run in out is looked at.
    if (first > last)
        return;
    // Computed in 64 bits, because xLast may be INT_MAX. Touching counts as joined: after [2, 4],
    // appending [5, 9] gives [2, 9].
    if (!out.empty() && out.back().y == y && static_cast<i64>(out.back().xLast) + 1 >= first) {
        // A range that lies wholly inside the previous run must not shorten it.
        if (last > out.back().xLast)
            out.back().xLast = static_cast<int>(last);
        return;
    }
    out.push_back({y, static_cast<int>(first), static_cast<int>(last)});
}

// floor(column * factor), the first cell of a resolution change that a source
// column reaches.
inline i64 floorTimes(i64 column, double factor)
{
    return static_cast<i64>(std::floor(static_cast<double>(column) * factor));
}

// The smallest column c with floor(c * factor) >= target (factor > 0).
i64 firstColumnReaching(i64 target, double factor)
{
    // The division only gives an estimate, which the two loops correct using floorTimes itself, so
    // the result agrees with later calls of it. With factor 0.3 and target 1 the estimate is 3,
    // but floor(0.9) is 0, so the answer becomes 4.
    i64 c = static_cast<i64>(std::floor(static_cast<double>(target) / factor));
    while (floorTimes(c - 1, factor) >= target)
        --c;
    while (floorTimes(c, factor) < target)
        ++c;
    return c;
}

// Cell indexes are computed in 64 bits and stored as int; this guards the narrowing.
bool fitsInt(i64 v) { return v >= INT_MIN && v <= INT_MAX; }

// Byte count of a picture; bytesPerPixel 0 stands for one bit a pixel.
std::size_t checkedSize(int width, int height, std::uint64_t bytesPerPixel)
{
    // An empty or negative size needs no bytes and is not an error.
    if (width <= 0 || height <= 0)
        return 0;
    // Below 2^62 pixels, below 2^64 bytes at 4 bytes a pixel: no overflow here.
    std::uint64_t const count = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    // Bits are rounded up to whole bytes for the picture as a whole, not for each row: 10 x 3
    // pixels are 30 bits, so 4 bytes.
    std::uint64_t const bytes =
        bytesPerPixel == 0 ? count / 8 + (count % 8 != 0 ? 1 : 0) : count * bytesPerPixel;
    // The limit is ptrdiff_t rather than size_t, so that pointer offsets within the picture stay
    // representable.
    if (bytes > static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max()))
        throw Exception("Picture of " + toString<int>(width) + " x " + toString<int>(height) +
                        " pixels is too large!");
    return static_cast<std::size_t>(bytes);
}

void checkBuffer(void const* data, std::size_t byteCount, std::size_t needed, int width, int height)
{
    if (byteCount < needed)
        throw Exception("Picture of " + toString<int>(width) + " x " + toString<int>(height) +
                        " pixels needs " + toString<long>(static_cast<long>(needed)) + " bytes, but only " +
                        toString<long>(static_cast<long>(byteCount)) + " are given!");
    // A null pointer is accepted for an empty picture, as nothing is read or written then.
    if (needed > 0 && data == nullptr)
        throw Exception("Picture data is missing!");
}

} // namespace

// ---------------------------------------------------------------------------
// Pixel set

void CollisionMask::mask_t::rowRange(int y, std::size_t& first, std::size_t& last) const
{
    // Gives the runs of row y as the half-open index range [first, last). For a row without runs
    // both are the index where its runs would go.
    auto lo = std::lower_bound(runs.begin(), runs.end(), y, [](run_t const& r, int v) { return r.y < v; });
    auto hi = std::upper_bound(lo, runs.end(), y, [](int v, run_t const& r) { return v < r.y; });
    first = static_cast<std::size_t>(lo - runs.begin());
    last = static_cast<std::size_t>(hi - runs.begin());
}

namespace {

// Index of the first run that starts after (x, y).
std::size_t runAfter(std::vector<CollisionMask::run_t> const& runs, int x, int y)
{
    // upper_bound puts a run that starts exactly at x before the result, so the only run that can
    // hold (x, y) is the one at the returned index minus one.
    auto it = std::upper_bound(runs.begin(), runs.end(), CollisionMask::run_t{y, x, x}, runLess);
    return static_cast<std::size_t>(it - runs.begin());
}

} // namespace

bool CollisionMask::mask_t::contains(int x, int y) const
{
    // One candidate is enough: earlier runs of the row end before runs[i - 1] starts. Its row must
    // be tested too, since it may belong to a lower one.
    std::size_t const i = runAfter(runs, x, y);
    return i > 0 && runs[i - 1].y == y && runs[i - 1].xLast >= x;
}

// Returns whether the set changed, which lets the caller skip rebuilding the cells. The new pixel
// extends, bridges or adds a run so that no two runs of a row end up touching.
bool CollisionMask::mask_t::insert(int x, int y)
{
    std::size_t const i = runAfter(runs, x, y);
    // True when the previous run either holds x already or ends just before it; the next test
    // tells the two apart.
    bool const joinsPrev = i > 0 && runs[i - 1].y == y && static_cast<i64>(runs[i - 1].xLast) + 1 >= x;
    if (joinsPrev && runs[i - 1].xLast >= x)
        return false;
    bool const joinsNext = i < runs.size() && runs[i].y == y && static_cast<i64>(x) + 1 == runs[i].xFirst;
    // The pixel fills a one-pixel gap: inserting 5 between [2, 4] and [6, 9] leaves the single run
    // [2, 9].
    if (joinsPrev && joinsNext) {
        runs[i - 1].xLast = runs[i].xLast;
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (joinsPrev) {
        runs[i - 1].xLast = x;
    } else if (joinsNext) {
        runs[i].xFirst = x;
    } else {
        runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i), run_t{y, x, x});
    }
    return true;
}

// The reverse of insert: false when the pixel was not set; otherwise the run that holds it is
// removed, shortened at one end or split in two.
bool CollisionMask::mask_t::erase(int x, int y)
{
    std::size_t const i = runAfter(runs, x, y);
    if (i == 0 || runs[i - 1].y != y || runs[i - 1].xLast < x)
        return false;
    run_t& r = runs[i - 1];
    if (r.xFirst == x && r.xLast == x) {
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i - 1));
    } else if (r.xFirst == x) {
        r.xFirst = x + 1;
    } else if (r.xLast == x) {
        r.xLast = x - 1;
    } else {
        // Splitting [2, 9] at 5 leaves [2, 4] and [6, 9]. The right part is taken before xLast is
        // overwritten, and r is not used after the insertion, which may move the vector's storage.
        run_t const right{y, x + 1, r.xLast};
        r.xLast = x - 1;
        runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i), right);
    }
    return true;
}

// Sets or clears the columns x1 to x2 - 1 in the rows y1 to y2 - 1 by building a new run list in
// one pass over the old one. Returns false when no pixel changed.
bool CollisionMask::mask_t::setRect(int x1, int y1, int x2, int y2, bool value)
{
    if (x1 >= x2 || y1 >= y2)
        return false;
    // Held in 64 bits so that first - 1 and last + 1 below cannot overflow at the ends of the int
    // range.
    i64 const first = x1;
    i64 const last = static_cast<i64>(x2) - 1;
    std::vector<run_t> out;
    // Setting may add one run per row, clearing one run by a split. The row count is capped at
    // 2^20, so a very tall rectangle does not reserve a huge block up front.
    out.reserve(runs.size() +
                (value ? static_cast<std::size_t>(std::min<i64>(static_cast<i64>(y2) - y1, 1 << 20)) : 1));
    std::size_t i = 0;
    // Rows before the rectangle are copied unchanged; i then stays at the first old run not yet
    // handled.
    while (i < runs.size() && runs[i].y < y1)
        out.push_back(runs[i++]);
    // Rows of the rectangle: with value every row gets pixels; without, only
    // rows that have runs can change.
    i64 y = y1;
    while (y < y2) {
        // Clearing jumps straight to the next row that has runs, so its cost depends on the runs
        // and not on the height of the rectangle.
        if (!value) {
            if (i >= runs.size() || runs[i].y >= y2)
                break;
            y = runs[i].y;
        }
        int const row = static_cast<int>(y);
        if (value) {
            bool placed = false;
            for (; i < runs.size() && runs[i].y == row; ++i) {
                run_t const& r = runs[i];
                // This run starts beyond the rectangle with a gap between them, so the rectangle's
                // span has to go in first to keep the row sorted.
                if (!placed && r.xFirst > last + 1) {
                    appendRun(out, row, first, last);
                    placed = true;
                }
                if (!placed && r.xLast >= first - 1) {
                    // Overlaps or touches: join it to the rectangle row.
                    appendRun(out, row, std::min<i64>(r.xFirst, first), std::max<i64>(r.xLast, last));
                    placed = true;
                    continue;
                }
                // Runs left of the rectangle pass through here unchanged; later runs that reach
                // the placed span are merged by appendRun. Setting columns 3 to 6 over [1, 2] and
                // [6, 8] first gives [1, 6], then [1, 8].
                appendRun(out, row, r.xFirst, r.xLast);
            }
            // The row had no runs, or all of them end before the rectangle with a gap.
            if (!placed)
                appendRun(out, row, first, last);
        } else {
            for (; i < runs.size() && runs[i].y == row; ++i) {
                run_t const& r = runs[i];
                if (r.xLast < first || r.xFirst > last) {
                    out.push_back(r);
                    continue;
                }
                // What sticks out on either side survives: clearing columns 3 to 5 of [0, 9]
                // leaves [0, 2] and [6, 9]. The cleared gap keeps the two from touching.
                if (r.xFirst < first)
                    out.push_back({row, r.xFirst, static_cast<int>(first - 1)});
                if (r.xLast > last)
                    out.push_back({row, static_cast<int>(last + 1), r.xLast});
            }
        }
        ++y;
    }
    while (i < runs.size())
        out.push_back(runs[i++]);
    // Equal pixel sets have equal run lists, so this comparison finds out whether anything changed
    // and spares the caller a rebuild of the cells.
    if (out == runs)
        return false;
    runs.swap(out);
    return true;
}

std::uint64_t CollisionMask::mask_t::size() const
{
    std::uint64_t n = 0;
    // The difference is taken in 64 bits, since a run can be longer than an int can count.
    for (run_t const& r : runs)
        n += static_cast<std::uint64_t>(static_cast<i64>(r.xLast) - r.xFirst + 1);
    return n;
}

// Accepts runs in any order, overlapping or inverted, and brings them into the sorted, merged form
// that the other methods need.
void CollisionMask::mask_t::setRuns(std::vector<run_t> newRuns)
{
    newRuns.erase(
        std::remove_if(newRuns.begin(), newRuns.end(), [](run_t const& r) { return r.xFirst > r.xLast; }),
        newRuns.end());
    // Sorting has to come before the merge, because appendRun compares a run only with the one
    // added last.
    std::sort(newRuns.begin(), newRuns.end(), runLess);
    std::vector<run_t> out;
    out.reserve(newRuns.size());
    for (run_t const& r : newRuns)
        appendRun(out, r.y, r.xFirst, r.xLast);
    runs.swap(out);
}

// ---------------------------------------------------------------------------
// Construction, state

CollisionMask::CollisionMask() { init(); }

void CollisionMask::init()
{
    // A maximum below the minimum marks empty bounds; updateBounds gives the same values for an
    // empty set.
    maxX = -1;
    minX = 0;
    maxY = -1;
    minY = 0;
    pixels.clear();
    xPrecision = defaultPrecision;
    yPrecision = defaultPrecision;
    threshold = defaultThreshold;
    // Runs last, as it reads the pixels, precisions and threshold set above.
    updatePrecisionMask();
}

// Two NaN thresholds count as equal here, although NaN == NaN is false; otherwise a mask with such
// a threshold would differ from its own copy.
bool CollisionMask::operator==(CollisionMask const& o) const
{
    // Comparing the inputs bitwise; the bounds and the cells follow from them.
    return pixels == o.pixels && xPrecision == o.xPrecision && yPrecision == o.yPrecision &&
           (threshold == o.threshold || (std::isnan(threshold) && std::isnan(o.threshold)));
}

void CollisionMask::updateBounds()
{
    std::vector<run_t> const& runs = pixels.runs;
    if (runs.empty()) {
        minX = 0;
        maxX = -1;
        minY = 0;
        maxY = -1;
        return;
    }
    // The runs are sorted by row, so the first and last give the row range. Columns have no such
    // order across rows and need the scan below.
    minY = runs.front().y;
    maxY = runs.back().y;
    minX = runs.front().xFirst;
    maxX = runs.front().xLast;
    for (run_t const& r : runs) {
        minX = std::min(minX, r.xFirst);
        maxX = std::max(maxX, r.xLast);
    }
}

// Has to follow every change to pixels; without it the bounds, cells and bitmaps would still
// describe the old set.
void CollisionMask::pixelsChanged()
{
    updateBounds();
    updatePrecisionMask();
}

void CollisionMask::set(int x, int y, bool value)
{
    // insert and erase report whether they did anything, so setting a pixel that is already set
    // costs only a search.
    if (value ? pixels.insert(x, y) : pixels.erase(x, y))
        pixelsChanged();
}

void CollisionMask::setRect(int x1, int y1, int x2, int y2, bool value)
{
    if (pixels.setRect(x1, y1, x2, y2, value))
        pixelsChanged();
}

void CollisionMask::setPixels(mask_t const& newPixels)
{
    // Replaces the set and rebuilds without comparing, so it costs a full rebuild even when the
    // pixels are the same.
    pixels = newPixels;
    pixelsChanged();
}

bool CollisionMask::isSet(int x, int y) const { return pixels.contains(x, y); }

bool CollisionMask::isEmpty() const { return pixels.empty(); }

double CollisionMask::clampPrecision(double precision)
{
    // Never let NaN or an infinity reach the cell arithmetic.
    if (!std::isfinite(precision))
        return defaultPrecision;
    // The lower limit also matters for zero and negative values: the cell size is 1 / precision,
    // and firstColumnReaching needs a positive factor.
    return My::max(minPrecision, My::min(maxPrecision, precision));
}

void CollisionMask::setXPrecision(double precision)
{
    xPrecision = clampPrecision(precision);
    updatePrecisionMask();
}

void CollisionMask::setYPrecision(double precision)
{
    yPrecision = clampPrecision(precision);
    updatePrecisionMask();
}

// Changes both axes with a single rebuild, where the two separate setters would do it twice.
void CollisionMask::setPrecision(double newXPrecision, double newYPrecision)
{
    xPrecision = clampPrecision(newXPrecision);
    yPrecision = clampPrecision(newYPrecision);
    updatePrecisionMask();
}

void CollisionMask::setThreshold(double newThreshold)
{
    // Taken as given, without a clamp. With NaN every comparison against it is false, so no cell
    // is made.
    threshold = newThreshold;
    updatePrecisionMask();
}

// ---------------------------------------------------------------------------
// Cells

double CollisionMask::inter_rects_surface(double left1, double bottom1, double width1, double height1,
                                          double left2, double bottom2, double width2, double height2)
{
    // The overlap on one axis is the smaller right end minus the larger left end. Rectangles that
    // only share an edge get 0, and !(w > 0) also sends NaN to 0.
    double const w = My::min(left1 + width1, left2 + width2) - My::max(left1, left2);
    if (!(w > 0))
        return 0;
    double const h = My::min(bottom1 + height1, bottom2 + height2) - My::max(bottom1, bottom2);
    if (!(h > 0))
        return 0;
    return w * h;
}

void CollisionMask::changeResolution(precision_mask_t const& source, precision_mask_t& target, double xFactor,
                                     double yFactor, double threshold)
{
    target.cells.clear();
    double const tw = source.cellWidth / xFactor;
    double const th = source.cellHeight / yFactor;
    target.cellWidth = tw;
    target.cellHeight = th;
    // A factor that is zero, negative, infinite or NaN leaves target without cells; its cell size
    // has already been set by then.
    if (!(xFactor > 0) || !(yFactor > 0) || !std::isfinite(xFactor) || !std::isfinite(yFactor))
        return;
    // Sums per target cell, in row-then-column order; each sum grows in the
    // order of the source cells.
    std::map<std::pair<i64, i64>, double> sums;
    for (precision_pixel_t const& s : source.cells) {
        i64 const i0 = floorTimes(s.column, xFactor);
        // The range includes the cell that holds the right edge, even if it is only touched. For
        // column 3 and factor 0.5 it is 1 to 2: cell 1 gets the whole area and cell 2 gets 0.
        i64 const i1 = floorTimes(static_cast<i64>(s.column) + 1, xFactor);
        i64 const j0 = floorTimes(s.row, yFactor);
        i64 const j1 = floorTimes(static_cast<i64>(s.row) + 1, yFactor);
        for (i64 i = i0; i <= i1; ++i)
            for (i64 j = j0; j <= j1; ++j) {
                double const area =
                    inter_rects_surface(s.left, s.bottom, source.cellWidth, source.cellHeight,
                                        static_cast<double>(i) * tw, static_cast<double>(j) * th, tw, th);
                // A missing entry starts at 0. The key holds the row first, so walking the map
                // yields the cells row by row.
                sums[{j, i}] += area;
            }
    }
    for (auto const& entry : sums) {
        i64 const j = entry.first.first;
        i64 const i = entry.first.second;
        if (!fitsInt(i) || !fitsInt(j))
            continue;
        // The sum is divided by the cell's area, so the threshold is compared with the covered
        // share, whatever the cell size.
        if (entry.second / (tw * th) >= threshold)
            target.cells.push_back({static_cast<int>(i), static_cast<int>(j), static_cast<double>(i) * tw,
                                    static_cast<double>(j) * th});
    }
}

// The cells that changeResolution would make from one unit cell per pixel,
// computed row of cells by row of cells from the runs, with every sum taken in
// the same order (so to the same bits).
void CollisionMask::updatePrecisionMask()
{
    // Precision is the number of cells per pixel along an axis: at 0.25 a cell is 4 pixels wide,
    // at 2 it is half a pixel.
    double const xf = xPrecision;
    double const yf = yPrecision;
    double const tw = 1.0 / xf;
    double const th = 1.0 / yf;
    precisionMask.cellWidth = tw;
    precisionMask.cellHeight = th;
    // Everything derived is reset before the early return, so an empty set leaves no stale cells
    // or bitmaps behind.
    precisionMask.cells.clear();
    cellMinColumn = 0;
    cellMaxColumn = -1;
    cellBits.clear();
    cellEdgeBits.clear();
    cellBitsRowWords = 0;
    std::vector<run_t> const& runs = pixels.runs;
    if (runs.empty())
        return;

    // One pixel row that has runs, with the index range of its runs. Both j0 and j1 never decrease
    // from one entry to the next, which lets the sweep below move its window forward only.
    struct Row
    {
        int y;
        std::size_t first, last; // runs
        i64 j0, j1;              // cell rows reached
    };
    std::vector<Row> rows;
    for (std::size_t k = 0; k < runs.size();) {
        std::size_t e = k;
        while (e < runs.size() && runs[e].y == runs[k].y)
            ++e;
        int const y = runs[k].y;
        rows.push_back({y, k, e, floorTimes(y, yf), floorTimes(static_cast<i64>(y) + 1, yf)});
        k = e;
    }

    double const cellArea = tw * th;
    // About one cell per 1 / (x precision * y precision) pixels.
    double const expected = static_cast<double>(pixels.size()) * xf * yf + static_cast<double>(rows.size());
    // Only a guess to avoid regrowth; the cap keeps a vast pixel set from asking for an enormous
    // block at once.
    precisionMask.cells.reserve(static_cast<std::size_t>(std::min(expected, 1e8)));
    std::vector<std::pair<i64, i64>> spans;
    std::vector<std::size_t> cursor;
    std::vector<double> rowOverlap;
    std::size_t ra = 0;
    i64 j = rows[0].j0;
    // Sweeps over the cell rows j from bottom to top. The pixel rows ra to rb - 1 are those that
    // reach cell row j.
    while (ra < rows.size()) {
        // Drops pixel rows that lie wholly below cell row j; as j only grows, they cannot matter
        // again.
        while (ra < rows.size() && rows[ra].j1 < j)
            ++ra;
        if (ra == rows.size())
            break;
        // Skips cell rows that no pixel row reaches, so a wide vertical gap costs nothing.
        if (rows[ra].j0 > j)
            j = rows[ra].j0;
        std::size_t rb = ra;
        while (rb < rows.size() && rows[rb].j0 <= j)
            ++rb;

        double const bottom = static_cast<double>(j) * th;
        // Cell columns reached by the pixels of these rows.
        spans.clear();
        cursor.clear();
        rowOverlap.clear();
        for (std::size_t r = ra; r < rb; ++r) {
            for (std::size_t k = rows[r].first; k < rows[r].last; ++k)
                spans.push_back(
                    {floorTimes(runs[k].xFirst, xf), floorTimes(static_cast<i64>(runs[k].xLast) + 1, xf)});
            // One cursor per pixel row, pointing at the first run that can still matter. It only
            // moves right, as the cell columns are visited in ascending order.
            cursor.push_back(rows[r].first);
            double const y = rows[r].y;
            // The height that this pixel row shares with the cell row. Pixel row 2 against a cell
            // row from 2.5 to 5 gives 0.5.
            double const h = My::min(y + 1.0, bottom + th) - My::max(y, bottom);
            // Zero heights are stored too, so that the indexes of rowOverlap and cursor stay in
            // step.
            rowOverlap.push_back(h > 0 ? h : 0);
        }
        // Mixes the spans of all pixel rows into one left-to-right order. Both the cursors and the
        // sorted order of the finished cells depend on it.
        std::sort(spans.begin(), spans.end());
        // A cell row outside the int range cannot be stored, so its columns are skipped while the
        // sweep goes on.
        bool const rowFits = fitsInt(j);

        i64 nextColumn = std::numeric_limits<i64>::min();
        i64 lastColumn = std::numeric_limits<i64>::min();
        i64 lastFirstNext = 0; // first pixel column reaching lastColumn + 1
        for (auto const& span : spans) {
            // nextColumn skips the columns that an earlier span has handled. Spans of different
            // pixel rows often overlap, and a cell must be added once only.
            for (i64 i = std::max(span.first, nextColumn); i <= span.second && rowFits; ++i) {
                // Pixel columns that reach cell column i: from the one before the
                // first reaching i to the one before the first reaching i + 1.
                i64 const first = i == lastColumn + 1 ? lastFirstNext : firstColumnReaching(i, xf);
                i64 firstNext = first;
                while (floorTimes(firstNext, xf) < i + 1)
                    ++firstNext;
                lastColumn = i;
                lastFirstNext = firstNext;
                // At precision 0.4, cell column 1 covers 2.5 to 5. The first pixel column reaching
                // 1 is 3 and the first reaching 2 is 5, so xa is 2 and xb is 4; pixel 2 counts for
                // its right half.
                i64 const xa = first - 1;
                i64 const xb = firstNext - 1;
                double const left = static_cast<double>(i) * tw;
                double const right = left + tw;
                // The pixel columns that lie wholly within the cell: 3 to 4 for a cell from 2.5 to
                // 5. The range is empty when the cell is too narrow to hold a whole pixel.
                i64 const interiorFirst = static_cast<i64>(std::ceil(left));
                i64 const interiorLast = static_cast<i64>(std::floor(right)) - 1;
                double sum = 0;
                for (std::size_t r = 0; r < rb - ra; ++r) {
                    Row const& row = rows[ra + r];
                    std::size_t& k = cursor[r];
                    // A run that ends before xa reaches neither this cell nor one further right,
                    // so the cursor may pass it for good.
                    while (k < row.last && runs[k].xLast < xa)
                        ++k;
                    double const h = rowOverlap[r];
                    if (!(h > 0))
                        continue;
                    // Uses its own index m and leaves the cursor in place, because a long run can
                    // reach into the next cells as well.
                    for (std::size_t m = k; m < row.last && runs[m].xFirst <= xb; ++m) {
                        // p to q is the part of the run near this cell; ip to iq is the part of it
                        // made of whole pixels.
                        i64 const p = std::max<i64>(runs[m].xFirst, xa);
                        i64 const q = std::min<i64>(runs[m].xLast, xb);
                        i64 const ip = std::max(p, interiorFirst);
                        i64 const iq = std::min(q, interiorLast);
                        // Adds the area of one pixel that may be cut by the cell's left or right
                        // edge; a pixel that only touches the cell adds nothing.
                        auto addPixel = [&](i64 x) {
                            double const dx = static_cast<double>(x);
                            double const w = My::min(dx + 1.0, right) - My::max(dx, left);
                            if (w > 0)
                                sum += w * h;
                        };
                        // No whole pixel is involved, so each one is measured by itself.
                        if (ip > iq) {
                            for (i64 x = p; x <= q; ++x)
                                addPixel(x);
                            continue;
                        }
                        for (i64 x = p; x < ip; ++x)
                            addPixel(x);
                        // Whole pixels inside the cell add exactly h each.
                        i64 const n = iq - ip + 1;
                        // Adding n at once equals adding 1.0 n times only while the sum is a whole
                        // number small enough for a double to hold exactly (below 2^53). In other
                        // cases the loop repeats the single additions, so the rounding stays the
                        // same.
                        if (h == 1.0 && sum == std::floor(sum) && sum + static_cast<double>(n) < 9.0e15) {
                            sum += static_cast<double>(n);
                        } else {
                            for (i64 c = 0; c < n; ++c)
                                sum += h;
                        }
                        for (i64 x = iq + 1; x <= q; ++x)
                            addPixel(x);
                    }
                }
                // Cells are appended by ascending row and, within a row, ascending column.
                // precisionPixelAt and updateCellBits need that order.
                if (fitsInt(i) && sum / cellArea >= threshold)
                    precisionMask.cells.push_back({static_cast<int>(i), static_cast<int>(j), left, bottom});
            }
            // The maximum is needed because a later span can end before an earlier one does.
            nextColumn = std::max(nextColumn, span.second + 1);
        }
        ++j;
    }
    if (precisionMask.cells.empty())
        return;
    // The rows are sorted but the columns are not, so the column range takes a pass over all
    // cells.
    cellMinColumn = cellMaxColumn = precisionMask.cells[0].column;
    for (precision_pixel_t const& c : precisionMask.cells) {
        cellMinColumn = std::min(cellMinColumn, c.column);
        cellMaxColumn = std::max(cellMaxColumn, c.column);
    }
    updateCellBits();
}

// Packs the cells into a bitmap, 64 columns to a word, and marks those on the edge of the shape in
// a second one. Needs at least one cell and the column range set by updatePrecisionMask.
void CollisionMask::updateCellBits()
{
    std::vector<precision_pixel_t> const& cells = precisionMask.cells;
    // Cells come row by row, so the first and last give the row range.
    std::uint64_t const columns =
        static_cast<std::uint64_t>(static_cast<i64>(cellMaxColumn) - cellMinColumn + 1);
    std::uint64_t const rows =
        static_cast<std::uint64_t>(static_cast<i64>(cells.back().row) - cells.front().row + 1);
    // Rounds up to whole words: 70 columns take 2.
    std::uint64_t const words = (columns + 63) / 64;
    // Each factor is tested before the product, so the multiplication cannot overflow. Past 2^20
    // words both bitmaps stay empty and cellBitsRowWords stays 0, as updatePrecisionMask left
    // them.
    if (words > (std::uint64_t(1) << 20) || rows > (std::uint64_t(1) << 20) ||
        words * rows > (std::uint64_t(1) << 20))
        return;
    cellBitsRowWords = static_cast<std::size_t>(words);
    cellBits.assign(static_cast<std::size_t>(words * rows), 0);
    for (precision_pixel_t const& c : cells) {
        std::size_t const column = static_cast<std::size_t>(static_cast<i64>(c.column) - cellMinColumn);
        std::size_t const row = static_cast<std::size_t>(static_cast<i64>(c.row) - cells.front().row);
        // Column offset 70 sets bit 6 of word 1 in its row.
        cellBits[row * cellBitsRowWords + column / 64] |= std::uint64_t(1) << (column % 64);
    }
    // A cell with all eight neighbours lies inside the cells' union; the
    // others are its edge.
    std::size_t const rowWords = cellBitsRowWords;
    std::size_t const rowCount = static_cast<std::size_t>(rows);
    cellEdgeBits.assign(cellBits.size(), 0);
    std::vector<std::uint64_t> around(rowWords);
    for (std::size_t r = 0; r < rowCount; ++r) {
        std::uint64_t const* line = &cellBits[r * rowWords];
        // The first and last rows lack a neighbour row. That row then counts as empty, which makes
        // all their cells edge cells.
        std::uint64_t const* below = r > 0 ? line - rowWords : nullptr;
        std::uint64_t const* above = r + 1 < rowCount ? line + rowWords : nullptr;
        // A bit stays set only where the cell and those directly above and below it exist, so the
        // sideways test has just three such columns to combine.
        for (std::size_t w = 0; w < rowWords; ++w)
            around[w] = line[w] & (below ? below[w] : 0) & (above ? above[w] : 0);
        for (std::size_t w = 0; w < rowWords; ++w) {
            // Brings each column's left neighbour into its own bit position, carrying the top bit
            // of the previous word across the word border; the next line does the same for the
            // right neighbour.
            std::uint64_t const left = around[w] << 1 | (w > 0 ? around[w - 1] >> 63 : 0);
            std::uint64_t const right = around[w] >> 1 | (w + 1 < rowWords ? around[w + 1] << 63 : 0);
            // In a full 3 x 3 block only the middle cell has complete columns on both sides, so
            // the other eight are marked as edge.
            cellEdgeBits[r * rowWords + w] = line[w] & ~(around[w] & left & right);
        }
    }
}

// Maps the cells back to pixel size and tells whether they cover at least half of pixel (x, y).
// The 0.5 is fixed and does not depend on threshold, which only decides which cells exist.
bool CollisionMask::precisionPixelAt(int x, int y) const
{
    std::vector<precision_pixel_t> const& cells = precisionMask.cells;
    if (cells.empty())
        return false;
    // The inverse factors: going back from cells to pixels, each cell is 1 / precision pixels
    // wide.
    double const fx = 1.0 / xPrecision;
    double const fy = 1.0 / yPrecision;
    double const cw = precisionMask.cellWidth;
    double const ch = precisionMask.cellHeight;
    double const ew = cw / fx;
    double const eh = ch / fy;
    // Cells whose reach (floor(c * f) to floor((c + 1) * f)) holds the pixel.
    i64 const c0 = firstColumnReaching(x, fx) - 1;
    i64 const c1 = firstColumnReaching(static_cast<i64>(x) + 1, fx) - 1;
    i64 const r0 = firstColumnReaching(y, fy) - 1;
    i64 const r1 = firstColumnReaching(static_cast<i64>(y) + 1, fy) - 1;
    double const left = static_cast<double>(x) * ew;
    double const bottom = static_cast<double>(y) * eh;
    double sum = 0;
    // Stored cells have int indexes, so clipping the range loses none and keeps the casts below
    // exact.
    for (i64 r = std::max<i64>(r0, INT_MIN); r <= r1 && r <= INT_MAX; ++r)
        for (i64 c = std::max<i64>(c0, INT_MIN); c <= c1 && c <= INT_MAX; ++c) {
            precision_pixel_t key;
            key.column = static_cast<int>(c);
            key.row = static_cast<int>(r);
            // The binary search relies on the cells being in the order of operator<.
            auto it = std::lower_bound(cells.begin(), cells.end(), key);
            // A cell that is not stored counts as empty area.
            if (it == cells.end() || *it != key)
                continue;
            sum += inter_rects_surface(it->left, it->bottom, cw, ch, left, bottom, ew, eh);
        }
    return sum / (ew * eh) >= 0.5;
}

bool CollisionMask::isPrecisionSet(int x, int y) const { return precisionPixelAt(x, y); }

// ---------------------------------------------------------------------------
// Pictures

std::size_t CollisionMask::getRGBImgSize(int width, int height) { return checkedSize(width, height, 3); }
std::size_t CollisionMask::getRGBAImgSize(int width, int height) { return checkedSize(width, height, 4); }
std::size_t CollisionMask::getMonoImgSize(int width, int height) { return checkedSize(width, height, 0); }

namespace {

// Builds the runs of a picture whose rows are stored top row first; solid(k)
// tells whether picture pixel k (column + width * row) is solid.
template <class Solid> std::vector<CollisionMask::run_t> readRows(int width, int height, Solid solid)
{
    std::vector<CollisionMask::run_t> out;
    for (int y = 0; y < height; ++y) {
        // Mask row 0 is the bottom row, so it is read from the last picture row: with height 4, y
        // = 0 reads picture row 3.
        std::uint64_t const rowStart =
            static_cast<std::uint64_t>(height - 1 - y) * static_cast<std::uint64_t>(width);
        int x = 0;
        while (x < width) {
            while (x < width && !solid(rowStart + static_cast<std::uint64_t>(x)))
                ++x;
            if (x == width)
                break;
            int const first = x;
            while (x < width && solid(rowStart + static_cast<std::uint64_t>(x)))
                ++x;
            // Runs come out in ascending order with at least one empty pixel between them, so they
            // can be assigned to the set without sorting or merging.
            out.push_back({y, first, x - 1});
        }
    }
    return out;
}

} // namespace

// Passes the computed size as the buffer size, so only a missing pointer or an oversized picture
// is refused. The caller must make sure that data really holds width * height * 3 bytes.
void CollisionMask::readRGBImg(void const* data, int width, int height, Color key, Color mask)
{
    readRGBImg(data, getRGBImgSize(width, height), width, height, key, mask);
}

void CollisionMask::readRGBImg(void const* data, std::size_t byteCount, int width, int height, Color key,
                               Color mask)
{
    std::size_t const needed = getRGBImgSize(width, height);
    // Checked before the old pixels are cleared, so a refused buffer leaves the mask as it was.
    checkBuffer(data, byteCount, needed, width, height);
    pixels.clear();
    if (needed > 0) {
        unsigned char const* bytes = static_cast<unsigned char const*>(data);
        unsigned char const mr = mask.getR(), mg = mask.getG(), mb = mask.getB();
        unsigned char const kr = key.getR(), kg = key.getG(), kb = key.getB();
        pixels.runs = readRows(width, height, [&](std::uint64_t k) {
            unsigned char const* p = bytes + k * 3;
            // A pixel is empty only if all three masked channels equal the key. The key itself is
            // not masked: a key bit outside the mask can never match, and every pixel is then
            // solid.
            return (p[0] & mr) != kr || (p[1] & mg) != kg || (p[2] & mb) != kb;
        });
    }
    // An empty picture leaves an empty mask with matching bounds and cells.
    pixelsChanged();
}

void CollisionMask::readRGBAImgAlpha(void const* data, int width, int height, unsigned char key,
                                     unsigned char mask)
{
    readRGBAImgAlpha(data, getRGBAImgSize(width, height), width, height, key, mask);
}

void CollisionMask::readRGBAImgAlpha(void const* data, std::size_t byteCount, int width, int height,
                                     unsigned char key, unsigned char mask)
{
    std::size_t const needed = getRGBAImgSize(width, height);
    checkBuffer(data, byteCount, needed, width, height);
    pixels.clear();
    if (needed > 0) {
        unsigned char const* bytes = static_cast<unsigned char const*>(data);
        // Only the fourth byte of each pixel counts. With key 0 and mask 0x80, alpha values from
        // 128 up are solid.
        pixels.runs =
            readRows(width, height, [&](std::uint64_t k) { return (bytes[k * 4 + 3] & mask) != key; });
    }
    pixelsChanged();
}

namespace {

// Bit of mono pixel k: the highest bit of a byte is its first pixel.
inline unsigned char monoBit(std::uint64_t k) { return static_cast<unsigned char>(0x80u >> (k % 8)); }

} // namespace

void CollisionMask::readMonoImg(void const* data, int width, int height)
{
    readMonoImg(data, getMonoImgSize(width, height), width, height);
}

void CollisionMask::readMonoImg(void const* data, std::size_t byteCount, int width, int height)
{
    std::size_t const needed = getMonoImgSize(width, height);
    checkBuffer(data, byteCount, needed, width, height);
    pixels.clear();
    if (needed > 0) {
        unsigned char const* bytes = static_cast<unsigned char const*>(data);
        // Pixels are numbered on across row ends without padding: in a picture 10 pixels wide, the
        // second row starts at the third bit of byte 1.
        pixels.runs =
            readRows(width, height, [&](std::uint64_t k) { return (bytes[k / 8] & monoBit(k)) != 0; });
    }
    pixelsChanged();
}

// Calls put(k) with k = column + width * row (row counted from the top of the
// window) for every set pixel, or expanded precision pixel, inside the window.
template <class Put>
void CollisionMask::writeWindow(int x, int y, int width, int height, bool precision, Put put) const
{
    if (width <= 0 || height <= 0)
        return;
    i64 const wx0 = x;
    i64 const wx1 = static_cast<i64>(x) + width - 1;
    i64 const wy0 = y;
    i64 const wy1 = static_cast<i64>(y) + height - 1;
    // Flips the rows: in a 4 x 3 window at (0, 0), pixel (1, 2) lies in the top row and gets index
    // 1.
    auto index = [&](i64 px, i64 py) { return static_cast<std::uint64_t>((wy1 - py) * width + (px - wx0)); };
    if (!precision) {
        std::vector<run_t> const& runs = pixels.runs;
        // INT_MIN as the column makes the search stop at the first run in row wy0 or above.
        auto it = std::lower_bound(runs.begin(), runs.end(), run_t{static_cast<int>(wy0), INT_MIN, INT_MIN},
                                   runLess);
        for (; it != runs.end() && it->y <= wy1; ++it) {
            // Clips the run to the window; for a run outside it a is greater than b, and nothing
            // is put.
            i64 const a = std::max<i64>(it->xFirst, wx0);
            i64 const b = std::min<i64>(it->xLast, wx1);
            for (i64 px = a; px <= b; ++px)
                put(index(px, it->y));
        }
        return;
    }
    // Only the pixels that some cell reaches can be expanded precision pixels.
    double const fx = 1.0 / xPrecision;
    double const fy = 1.0 / yPrecision;
    // Pixel coordinates past the int range cannot be set.
    i64 const cx1 = std::min<i64>(wx1, INT_MAX);
    i64 const cy1 = std::min<i64>(wy1, INT_MAX);
    for (precision_pixel_t const& cell : precisionMask.cells) {
        i64 const reachY0 = floorTimes(cell.row, fy),
                  reachY1 = floorTimes(static_cast<i64>(cell.row) + 1, fy);
        i64 const reachX0 = floorTimes(cell.column, fx),
                  reachX1 = floorTimes(static_cast<i64>(cell.column) + 1, fx);
        // Clips the cell's reach to the window, so a cell far outside costs only these
        // comparisons.
        i64 const ya = std::max(reachY0, wy0);
        i64 const yb = std::min(reachY1, cy1);
        i64 const xa = std::max(reachX0, wx0);
        i64 const xb = std::min(reachX1, cx1);
        for (i64 py = ya; py <= yb; ++py)
            for (i64 px = xa; px <= xb; ++px) {
                // Inside the edges of its reach a pixel lies wholly in this cell
                // and in no other: it is set.
                bool const inner = px > reachX0 && px < reachX1 && py > reachY0 && py < reachY1;
                // Only pixels on the border of the reach need the full sum over the neighbouring
                // cells, which takes a search per cell.
                if (inner || precisionPixelAt(static_cast<int>(px), static_cast<int>(py)))
                    put(index(px, py));
            }
    }
}

void CollisionMask::writeRGBImg(void* buffer, int x, int y, int width, int height) const
{
    writeRGBImg(buffer, getRGBImgSize(width, height), x, y, width, height);
}

void CollisionMask::writeRGBImg(void* buffer, std::size_t byteCount, int x, int y, int width,
                                int height) const
{
    writeRGB(buffer, byteCount, x, y, width, height, false);
}

void CollisionMask::writeMonoImg(void* buffer, int x, int y, int width, int height) const
{
    writeMonoImg(buffer, getMonoImgSize(width, height), x, y, width, height);
}

void CollisionMask::writeMonoImg(void* buffer, std::size_t byteCount, int x, int y, int width,
                                 int height) const
{
    writeMono(buffer, byteCount, x, y, width, height, false);
}

void CollisionMask::writePrecisionRGBImg(void* buffer, int x, int y, int width, int height) const
{
    writePrecisionRGBImg(buffer, getRGBImgSize(width, height), x, y, width, height);
}

void CollisionMask::writePrecisionRGBImg(void* buffer, std::size_t byteCount, int x, int y, int width,
                                         int height) const
{
    writeRGB(buffer, byteCount, x, y, width, height, true);
}

void CollisionMask::writePrecisionMonoImg(void* buffer, int x, int y, int width, int height) const
{
    writePrecisionMonoImg(buffer, getMonoImgSize(width, height), x, y, width, height);
}

void CollisionMask::writePrecisionMonoImg(void* buffer, std::size_t byteCount, int x, int y, int width,
                                          int height) const
{
    writeMono(buffer, byteCount, x, y, width, height, true);
}

// Shared by the plain and the precision writer: black background, white for set pixels. Bytes of
// the buffer past the needed size are left untouched.
void CollisionMask::writeRGB(void* buffer, std::size_t byteCount, int x, int y, int width, int height,
                             bool precision) const
{
    std::size_t const needed = getRGBImgSize(width, height);
    checkBuffer(buffer, byteCount, needed, width, height);
    unsigned char* bytes = static_cast<unsigned char*>(buffer);
    // An empty window may come with a null buffer, which memset must not be given.
    if (needed > 0)
        std::memset(bytes, 0, needed);
    writeWindow(x, y, width, height, precision, [&](std::uint64_t k) { std::memset(bytes + k * 3, 255, 3); });
}

void CollisionMask::writeMono(void* buffer, std::size_t byteCount, int x, int y, int width, int height,
                              bool precision) const
{
    std::size_t const needed = getMonoImgSize(width, height);
    checkBuffer(buffer, byteCount, needed, width, height);
    unsigned char* bytes = static_cast<unsigned char*>(buffer);
    if (needed > 0)
        std::memset(bytes, 0, needed);
    // Bits are only ever added with |=, so the buffer has to be zeroed first. Adding the same bit
    // twice does no harm.
    writeWindow(x, y, width, height, precision, [&](std::uint64_t k) { bytes[k / 8] |= monoBit(k); });
}

// The caller owns the returned array and must free it with delete[]. An empty window gives an
// array of length zero, not null.
unsigned char* CollisionMask::createRGBImg(int x, int y, int width, int height) const
{
    std::size_t const n = getRGBImgSize(width, height);
    // n is also passed on as the buffer size, so the size check in the writer is bound to hold.
    unsigned char* bytes = new unsigned char[n];
    writeRGBImg(bytes, n, x, y, width, height);
    return bytes;
}

unsigned char* CollisionMask::createMonoImg(int x, int y, int width, int height) const
{
    std::size_t const n = getMonoImgSize(width, height);
    unsigned char* bytes = new unsigned char[n];
    writeMonoImg(bytes, n, x, y, width, height);
    return bytes;
}

unsigned char* CollisionMask::createPrecisionRGBImg(int x, int y, int width, int height) const
{
    std::size_t const n = getRGBImgSize(width, height);
    unsigned char* bytes = new unsigned char[n];
    writePrecisionRGBImg(bytes, n, x, y, width, height);
    return bytes;
}

// As with the other create methods, ownership of the new[] array passes to the caller.
unsigned char* CollisionMask::createPrecisionMonoImg(int x, int y, int width, int height) const
{
    std::size_t const n = getMonoImgSize(width, height);
    unsigned char* bytes = new unsigned char[n];
    writePrecisionMonoImg(bytes, n, x, y, width, height);
    return bytes;
}

namespace {

std::string stringImg(int width, int height, char emptyChar)
{
    if (height <= 0)
        return std::string();
    // One more character per row for the line break. With a width of zero or less each row is just
    // that break.
    std::size_t const line = static_cast<std::size_t>(width > 0 ? width : 0) + 1;
    std::uint64_t const total = static_cast<std::uint64_t>(line) * static_cast<std::uint64_t>(height);
    if (total > std::string().max_size())
        throw Exception("Picture of " + toString<int>(width) + " x " + toString<int>(height) +
                        " pixels is too large!");
    std::string s(static_cast<std::size_t>(total), emptyChar);
    // Ends every row, the last one included, with a line break: for 3 x 2 the string has 8
    // characters, with breaks at 3 and 7.
    for (std::uint64_t k = line - 1; k < total; k += line)
        s[static_cast<std::size_t>(k)] = '\n';
    return s;
}

} // namespace

std::string CollisionMask::getStringImg(int x, int y, int width, int height, char setChar,
                                        char emptyChar) const
{
    std::string s = stringImg(width, height, emptyChar);
    std::uint64_t const line = static_cast<std::uint64_t>(width) + 1;
    writeWindow(x, y, width, height, false, [&](std::uint64_t k) {
        // Turns a pixel index into a string position by counting one line break per row above it:
        // at width 3, pixel 4 is row 1, column 1, which is position 5. writeWindow makes no call
        // for a width of zero, so the division is never reached with it.
        s[static_cast<std::size_t>(k / width * line + k % width)] = setChar;
    });
    return s;
}

std::string CollisionMask::getPrecisionStringImg(int x, int y, int width, int height, char setChar,
                                                 char emptyChar) const
{
    std::string s = stringImg(width, height, emptyChar);
    std::uint64_t const line = static_cast<std::uint64_t>(width) + 1;
    // Same mapping as in getStringImg, but the pixels come from the cells, so the text shows the
    // shape at the mask's precision.
    writeWindow(x, y, width, height, true, [&](std::uint64_t k) {
        s[static_cast<std::size_t>(k / width * line + k % width)] = setChar;
    });
    return s;
}

} // namespace My
