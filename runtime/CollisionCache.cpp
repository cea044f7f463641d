/*
 * Turns a pair of sides into an index in two stages: a hash table gives each side a small number,
 * and the two numbers select an entry in the results table. Both tables are judged by the same
 * stamp, so a slot or entry with another stamp counts as absent. Placements are computed when a
 * side gets its number and not refreshed afterwards, so the cache has to be cleared once instances
 * move or change masks.
 */
#include "runtime/CollisionCache.h"

#include "runtime/CollisionMaskRunner.h"
#include "runtime/ObjectInstance.h"

namespace Tavik {

namespace {

// Pointers are aligned, so their low bits vary little; the multiplication carries the differences
// upward and the upper half is kept.
std::size_t mix(std::uintptr_t instance, std::uintptr_t mask)
{
    std::uint64_t const h = (static_cast<std::uint64_t>(instance) ^ (static_cast<std::uint64_t>(mask) << 7)) *
                            0x9e3779b97f4a7c15ULL;
    return static_cast<std::size_t>(h >> 32);
}

// Stamps keep 31 bits in a pair entry.
constexpr std::uint32_t maxStamp = 0x7fffffffu;

} // namespace

void CollisionCache::clear()
{
    count = 0;
    sideCount = 0;
    if (++stamp > maxStamp) {
        // the stamps would repeat: start afresh
        for (SideSlot& slot : sides)
            slot.stamp = 0;
        for (std::uint32_t& entry : pairs)
            entry = 0;
        // Zero is the mark of a slot or entry never written, so the count restarts at 1.
        stamp = 1;
    }
}

// Probes linearly and returns the side's slot or the first stale one, where it can be inserted.
// The table must not be empty, its size must be a power of two for the mask to work, and a stale
// slot must exist or the loop would not end; sideNumber keeps at least half of them stale.
std::size_t CollisionCache::sideSlot(std::uintptr_t instance, std::uintptr_t mask) const
{
    std::size_t const wrap = sides.size() - 1;
    std::size_t i = mix(instance, mask) & wrap;
    while (sides[i].stamp == stamp && !(sides[i].instance == instance && sides[i].mask == mask))
        i = (i + 1) & wrap;
    return i;
}

void CollisionCache::growSides()
{
    std::vector<SideSlot> old;
    old.swap(sides);
    sides.assign(old.empty() ? 64 : old.size() * 2, SideSlot{0, 0, 0, 0});
    // Slots from earlier phases are dropped here. Current ones keep their numbers, so stored pairs
    // and placements stay valid.
    for (SideSlot const& slot : old)
        if (slot.stamp == stamp)
            sides[sideSlot(slot.instance, slot.mask)] = slot;
}

long CollisionCache::sideNumber(Side side, bool add)
{
    std::uintptr_t const instance = reinterpret_cast<std::uintptr_t>(side.instance);
    std::uintptr_t const mask = reinterpret_cast<std::uintptr_t>(side.mask);
    if (!sides.empty()) {
        std::size_t const i = sideSlot(instance, mask);
        if (sides[i].stamp == stamp)
            return sides[i].number;
    }
    if (!add)
        return -1;
    // With 64 slots the 33rd side triggers growth, as 33 * 2 = 66 exceeds 64.
    if ((sideCount + 1) * 2 > sides.size())
        growSides();
    // Searched again because growing moves the slots.
    std::size_t const i = sideSlot(instance, mask);
    sides[i] = SideSlot{instance, mask, stamp, sideCount};
    // The mask's picture is centred on the instance's display position and
    // turns about it.
    ObjectInstance const& o = *side.instance;
    CollisionMaskRunner const& m = *side.mask;
    My::CollisionMask::Placement const placed =
        My::CollisionMask::place(&m.mask, o.displayX - m.width / 2.0, o.displayY - m.height / 2.0,
                                 o.displayXScale, o.displayYScale, o.displayRotation, o.displayX, o.displayY);
    if (placements.size() <= sideCount)
        placements.push_back(placed);
    else
        placements[sideCount] = placed;
    return sideCount++;
}

// Sorting the numbers first makes (a, b) and (b, a) share an entry. For 70 and 3, low is 3 in
// block 0 and high is 70 in block 1, so the block is 1 * 2 / 2 + 0 = 1 and the index is 4096 + 3 *
// 64 + 6 = 4294.
std::size_t CollisionCache::pairEntry(long a, long b)
{
    std::size_t const low = static_cast<std::size_t>(a < b ? a : b);
    std::size_t const high = static_cast<std::size_t>(a < b ? b : a);
    std::size_t const lowBlock = low >> blockBits;
    std::size_t const highBlock = high >> blockBits;
    std::size_t const block = highBlock * (highBlock + 1) / 2 + lowBlock;
    return (block << (2 * blockBits)) + ((low & blockMask) << blockBits) + (high & blockMask);
}

bool const* CollisionCache::find(Side a, Side b)
{
    long const na = sideNumber(a, false);
    if (na < 0)
        return nullptr;
    long const nb = sideNumber(b, false);
    if (nb < 0)
        return nullptr;
    std::size_t const e = pairEntry(na, nb);
    if (e >= pairs.size() || pairs[e] >> 1 != stamp)
        return nullptr;
    // The result lives in a member that the next successful find overwrites, so read it before
    // asking again.
    answer = (pairs[e] & 1u) != 0;
    return &answer;
}

CollisionCache::Entry CollisionCache::locate(Side a, Side b)
{
    // A separate statement fixes the order: a is numbered before b, which argument evaluation
    // would not guarantee.
    long const na = sideNumber(a, true);
    return locate(na, sideNumber(b, true));
}

CollisionCache::Entry CollisionCache::locate(long na, long nb)
{
    std::size_t const e = pairEntry(na, nb);
    if (e >= pairs.size()) {
        // blocks of new numbers only append to the triangle
        std::size_t const highBlock = static_cast<std::size_t>(na < nb ? nb : na) >> blockBits;
        std::size_t needed = ((highBlock + 1) * (highBlock + 2) / 2) << (2 * blockBits);
        if (needed < pairs.size() * 2)
            needed = pairs.size() * 2;
        // Existing entries keep their indices, and the added zeros match no stamp, so they read as
        // unknown.
        pairs.resize(needed, 0);
    }
    std::uint32_t const value = pairs[e];
    return Entry{e, value >> 1 == stamp, (value & 1u) != 0};
}

// An overwritten result raises storeCount but not count. The entry must come from the current
// phase, because clearing reassigns the side numbers behind its index.
void CollisionCache::store(Entry const& entry, bool colliding)
{
    if (pairs[entry.index] >> 1 != stamp)
        ++count;
    pairs[entry.index] = (stamp << 1) | (colliding ? 1u : 0u);
    ++storeCount;
}

void CollisionCache::store(Side a, Side b, bool colliding) { store(locate(a, b), colliding); }

} // namespace Tavik
