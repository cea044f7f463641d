#ifndef TAVIK_COLLISIONCACHE_H
#define TAVIK_COLLISIONCACHE_H

#include "foundation/CollisionMask.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tavik {

class CollisionMaskRunner;
class ObjectInstance;

// The results of the collision tests of one interaction phase, keyed on the
// unordered pair of (instance, mask) sides, so that both runs of a pair and
// all interaction instances share one test.
//
// Each side seen in the phase gets a small number; the results live in a
// triangular table indexed by the two numbers, which stays small enough for
// the processor's caches. Entries carry the phase's stamp, so clearing costs
// nothing and a warmed-up cache allocates nothing.
class CollisionCache
{
public:
    struct Side
    {
        ObjectInstance* instance;
        CollisionMaskRunner* mask;
    };

    CollisionCache() = default;

    // The place of one pair in the cache, with what it holds.
    struct Entry
    {
        std::size_t index;
        bool known;
        bool colliding;
    };

    // Forgets every entry.
    void clear();
    // Finds or makes the pair's place: one lookup serves the question and
    // the answer stored after a test.
    Entry locate(Side a, Side b);
    // The same with side numbers found beforehand.
    Entry locate(long a, long b);
    // The side's number in the current phase, given one on first sight.
    long getSideNumber(Side side) { return sideNumber(side, true); }
    // The mask of a numbered side as placed when it got its number: each
    // side is placed once per phase, whatever the number of its pairs.
    My::CollisionMask::Placement const& getPlacement(long number) const
    {
        return placements[static_cast<std::size_t>(number)];
    }
    void store(Entry const& entry, bool colliding);
    // The stored result, or null when the pair has not been tested.
    bool const* find(Side a, Side b);
    void store(Side a, Side b, bool colliding);

    // Number of results stored since the last clear.
    std::size_t getSize() const { return count; }
    // Number of results stored over the cache's whole life: one per test made.
    unsigned long getStoreCount() const { return storeCount; }

private:
    struct SideSlot
    {
        std::uintptr_t instance;
        std::uintptr_t mask;
        std::uint32_t stamp;
        std::uint32_t number;
    };

    // The number of the side, given one when `add` is set; -1 when unknown.
    long sideNumber(Side side, bool add);
    std::size_t sideSlot(std::uintptr_t instance, std::uintptr_t mask) const;
    void growSides();
    std::size_t pairEntry(long a, long b);

    std::vector<SideSlot> sides;
    std::uint32_t sideCount = 0;
    // By side number.
    std::vector<My::CollisionMask::Placement> placements;
    // Entry (i, j), i <= j: stamp * 2 + result. The triangle is kept in
    // square blocks of 64 x 64 numbers, whole blocks in the order of their
    // larger number, so that new numbers only append; within a block, the
    // entries of one i lie side by side, as a phase that tests i against
    // j = i + 1, i + 2, ... reads them.
    static constexpr unsigned int blockBits = 6;
    static constexpr std::size_t blockMask = (std::size_t(1) << blockBits) - 1;
    std::vector<std::uint32_t> pairs;
    std::uint32_t stamp = 1;
    std::size_t count = 0;
    unsigned long storeCount = 0;
    bool answer = false;
};

} // namespace Tavik

#endif
