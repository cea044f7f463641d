#ifndef MY_COLLISIONMASK_H
#define MY_COLLISIONMASK_H

#include "foundation/Color.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace My {

// The solid pixels of a picture, a coarser grid of cells derived from them (the
// precision mask) and the collision test of two placed, scaled and rotated masks.
// Coordinates: x grows to the right, y upward; pixel (x, y) is the unit square
// from (x, y) to (x + 1, y + 1). Pictures are exchanged top row first.
class CollisionMask
{
public:
    struct pixel_t
    {
        int x = 0;
        int y = 0;
        bool operator==(pixel_t const& o) const { return x == o.x && y == o.y; }
        bool operator!=(pixel_t const& o) const { return !(*this == o); }
        bool operator<(pixel_t const& o) const { return y != o.y ? y < o.y : x < o.x; }
    };

    // Pixels xFirst to xLast, both included, of row y (inclusive, so that the
    // last int column needs no one-past value).
    struct run_t
    {
        int y = 0;
        int xFirst = 0;
        int xLast = 0;
        bool operator==(run_t const& o) const { return y == o.y && xFirst == o.xFirst && xLast == o.xLast; }
    };

    // A set of distinct pixels ordered by y, then x. Kept as maximal runs of
    // neighbouring pixels in one flat array, so that large solid areas cost a
    // few bytes per row and copying is one block copy.
    class mask_t
    {
    public:
        bool contains(int x, int y) const;
        // Each returns whether the set changed.
        bool insert(int x, int y);
        bool erase(int x, int y);
        bool setRect(int x1, int y1, int x2, int y2, bool value);
        void clear() { runs.clear(); }

        bool empty() const { return runs.empty(); }
        // Number of pixels.
        std::uint64_t size() const;

        // The runs in order; no two of them overlap or touch within a row.
        std::vector<run_t> const& getRuns() const { return runs; }
        // Takes any runs (unordered, overlapping, empty ones) and keeps their union.
        void setRuns(std::vector<run_t> newRuns);

        // Calls f(x, y) for every pixel, in order.
        template <class F> void forEachPixel(F f) const
        {
            for (run_t const& r : runs)
                for (std::int64_t x = r.xFirst; x <= r.xLast; ++x)
                    f(static_cast<int>(x), r.y);
        }

        // Index range [first, last) of the runs of row y.
        void rowRange(int y, std::size_t& first, std::size_t& last) const;

        bool operator==(mask_t const& o) const { return runs == o.runs; }
        bool operator!=(mask_t const& o) const { return !(*this == o); }

    private:
        friend class CollisionMask;
        std::vector<run_t> runs;
    };

    // One cell of a cell grid; edges in mask pixels.
    struct precision_pixel_t
    {
        int column = 0;
        int row = 0;
        double left = 0;
        double bottom = 0;
        bool operator==(precision_pixel_t const& o) const { return column == o.column && row == o.row; }
        bool operator!=(precision_pixel_t const& o) const { return !(*this == o); }
        bool operator<(precision_pixel_t const& o) const
        {
            return row != o.row ? row < o.row : column < o.column;
        }
    };

    struct precision_mask_t
    {
        double cellWidth = 1.0;
        double cellHeight = 1.0;
        std::vector<precision_pixel_t> cells;
    };

    struct _Vector2D
    {
        double x = 0;
        double y = 0;
    };

    // A rectangle rotated anticlockwise by angle about its centre; halfSize is
    // never negative.
    struct _RotRect
    {
        _Vector2D centre;
        _Vector2D halfSize;
        double angle = 0;
    };

    // A mask as placed for the collision test, with what depends on the
    // placement alone: the cosine and sine of its angle, its rotated bounding
    // rectangle and the scene-aligned box around that. A caller that tests one
    // placed mask against many others places it once.
    struct Placement
    {
        CollisionMask const* mask = nullptr;
        double x = 0, y = 0, xScale = 1, yScale = 1, angle = 0, centreX = 0, centreY = 0;
        double cosAngle = 1, sinAngle = 0;
        _RotRect bounds;
        double boxX0 = 0, boxY0 = 0, boxX1 = 0, boxY1 = 0;
        // The largest distance of the box's sides from the origin.
        double reach = 0;
        // False for a missing or empty mask and for NaN or infinite values:
        // such a mask collides with nothing.
        bool testable = false;
    };

    static constexpr double defaultPrecision = 1.0;
    static constexpr double defaultThreshold = 0.5;
    static constexpr double minPrecision = 0.001;
    static constexpr double maxPrecision = 1.0;

    CollisionMask();
    CollisionMask(CollisionMask const& other) = default;
    CollisionMask& operator=(CollisionMask const& other) = default;
    virtual ~CollisionMask() = default;

    // Same pixels, precisions and threshold (so also the same precision mask).
    bool operator==(CollisionMask const& o) const;
    bool operator!=(CollisionMask const& o) const { return !(*this == o); }

    // Picture readers. Each empties the mask first; a width or height of 0 or
    // less leaves it empty. The forms with a byte count throw My::Exception
    // when the picture does not fit in that many bytes; the forms without trust
    // the buffer to hold the whole picture.
    void readRGBImg(void const* data, int width, int height, Color key, Color mask);
    void readRGBImg(void const* data, std::size_t byteCount, int width, int height, Color key, Color mask);
    void readRGBAImgAlpha(void const* data, int width, int height, unsigned char key, unsigned char mask);
    void readRGBAImgAlpha(void const* data, std::size_t byteCount, int width, int height, unsigned char key,
                          unsigned char mask);
    void readMonoImg(void const* data, int width, int height);
    void readMonoImg(void const* data, std::size_t byteCount, int width, int height);

    // Picture writers of the window of width x height pixels whose lower-left
    // pixel is (x, y). Same checking rule as the readers.
    void writeRGBImg(void* buffer, int x, int y, int width, int height) const;
    void writeRGBImg(void* buffer, std::size_t byteCount, int x, int y, int width, int height) const;
    void writeMonoImg(void* buffer, int x, int y, int width, int height) const;
    void writeMonoImg(void* buffer, std::size_t byteCount, int x, int y, int width, int height) const;
    void writePrecisionRGBImg(void* buffer, int x, int y, int width, int height) const;
    void writePrecisionRGBImg(void* buffer, std::size_t byteCount, int x, int y, int width, int height) const;
    void writePrecisionMonoImg(void* buffer, int x, int y, int width, int height) const;
    void writePrecisionMonoImg(void* buffer, std::size_t byteCount, int x, int y, int width,
                               int height) const;

    // New arrays (free with delete[]) of the format's size, filled by the writers.
    unsigned char* createRGBImg(int x, int y, int width, int height) const;
    unsigned char* createMonoImg(int x, int y, int width, int height) const;
    unsigned char* createPrecisionRGBImg(int x, int y, int width, int height) const;
    unsigned char* createPrecisionMonoImg(int x, int y, int width, int height) const;

    std::string getStringImg(int x, int y, int width, int height, char setChar, char emptyChar) const;
    std::string getPrecisionStringImg(int x, int y, int width, int height, char setChar,
                                      char emptyChar) const;

    // Byte counts of the formats; 0 when a side is 0 or less. Throw My::Exception
    // when the count does not fit in memory addresses.
    static std::size_t getRGBImgSize(int width, int height);
    static std::size_t getRGBAImgSize(int width, int height);
    static std::size_t getMonoImgSize(int width, int height);

    void set(int x, int y, bool value);
    void setRect(int x1, int y1, int x2, int y2, bool value);
    bool isSet(int x, int y) const;
    bool isPrecisionSet(int x, int y) const;
    bool isEmpty() const;
    int getMinX() const { return minX; }
    int getMaxX() const { return maxX; }
    int getMinY() const { return minY; }
    int getMaxY() const { return maxY; }

    // The whole pixel set, for archives; setPixels rebuilds bounds and cells.
    mask_t const& getPixels() const { return pixels; }
    void setPixels(mask_t const& newPixels);
    precision_mask_t const& getPrecisionMask() const { return precisionMask; }

    double getXPrecision() const { return xPrecision; }
    double getYPrecision() const { return yPrecision; }
    void setXPrecision(double precision);
    void setYPrecision(double precision);
    void setPrecision(double newXPrecision, double newYPrecision);
    double getPrecisionPixelWidth() const { return 1.0 / xPrecision; }
    double getPrecisionPixelHeight() const { return 1.0 / yPrecision; }
    void setThreshold(double newThreshold);
    double getThreshold() const { return threshold; }

    // The value a precision setter stores.
    static double clampPrecision(double precision);

    static void changeResolution(precision_mask_t const& source, precision_mask_t& target, double xFactor,
                                 double yFactor, double threshold);
    static double inter_rects_surface(double left1, double bottom1, double width1, double height1,
                                      double left2, double bottom2, double width2, double height2);

    static bool detect(CollisionMask const* mask1, double x1, double y1, double xScale1, double yScale1,
                       double angle1, double centreX1, double centreY1, CollisionMask const* mask2, double x2,
                       double y2, double xScale2, double yScale2, double angle2, double centreX2,
                       double centreY2);
    static Placement place(CollisionMask const* mask, double x, double y, double xScale, double yScale,
                           double angle, double centreX, double centreY);
    // The same answer as the detect above for the two placements.
    static bool detect(Placement const& placed1, Placement const& placed2);
    static _RotRect get_RotRect(double x, double y, double width, double height, double xScale, double yScale,
                                double angle, double centreX, double centreY);
    static int RotRectsCollision(_RotRect* r1, _RotRect* r2);
    static void AddVectors2D(_Vector2D* v1, _Vector2D* v2);
    static void SubVectors2D(_Vector2D* v1, _Vector2D* v2);
    static void RotateVector2DClockwise(_Vector2D* v, double angle);
    static void RotateVector2DAnticlockwiseAroundCenter(_Vector2D* v, double angle, double centreX,
                                                        double centreY);

private:
    void init();
    void updateBounds();
    void updatePrecisionMask();
    void pixelsChanged();
    // The expanded precision mask at one pixel.
    bool precisionPixelAt(int x, int y) const;
    template <class Put> void writeWindow(int x, int y, int width, int height, bool precision, Put put) const;
    // The RGB or mono picture of the pixels (precision false) or of the cells.
    void writeRGB(void* buffer, std::size_t byteCount, int x, int y, int width, int height,
                  bool precision) const;
    void writeMono(void* buffer, std::size_t byteCount, int x, int y, int width, int height,
                   bool precision) const;

    int maxX;
    int minX;
    int maxY;
    int minY;
    mask_t pixels;
    precision_mask_t precisionMask;
    // Column range of the cells, so that the collision test can bound its search.
    int cellMinColumn = 0;
    int cellMaxColumn = -1;
    // The cells again as one bit each over their bounds, row after row (rows
    // of cellBitsRowWords words), so that the collision test looks a cell up
    // by its place; empty when the bounds would take more than 8 MiB.
    std::vector<std::uint64_t> cellBits;
    // The same for the cells that miss one of their eight neighbours.
    std::vector<std::uint64_t> cellEdgeBits;
    std::size_t cellBitsRowWords = 0;
    void updateCellBits();
    double xPrecision;
    double yPrecision;
    double threshold;
};

} // namespace My

#endif
