#include "runtime/CollisionCache.h"

namespace Tavik {

CollisionCache::Key CollisionCache::makeKey(Side a, Side b)
{
    std::uintptr_t ai = reinterpret_cast<std::uintptr_t>(a.instance);
    std::uintptr_t am = reinterpret_cast<std::uintptr_t>(a.mask);
    std::uintptr_t bi = reinterpret_cast<std::uintptr_t>(b.instance);
    std::uintptr_t bm = reinterpret_cast<std::uintptr_t>(b.mask);
    // Either order of the two sides gives the same key.
    if (bi < ai || (bi == ai && bm < am))
        return Key{bi, bm, ai, am};
    return Key{ai, am, bi, bm};
}

std::size_t CollisionCache::hash(Key const& key)
{
    std::uint64_t h = 0x9e3779b97f4a7c15ULL;
    std::uint64_t const parts[4] = {key.a1, key.a2, key.b1, key.b2};
    for (std::uint64_t part : parts) {
        h ^= part + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
    }
    return static_cast<std::size_t>(h);
}

void CollisionCache::clear()
{
    count = 0;
    if (++generation == 0) {
        // after 2^32 clears the stamps could repeat: start afresh
        for (Slot& slot : slots)
            slot.generation = 0;
        generation = 1;
    }
}

std::size_t CollisionCache::findSlot(Key const& key) const
{
    std::size_t const mask = slots.size() - 1;
    std::size_t i = hash(key) & mask;
    while (slots[i].generation == generation && !(slots[i].key == key))
        i = (i + 1) & mask;
    return i;
}

bool const* CollisionCache::find(Side a, Side b) const
{
    if (count == 0)
        return nullptr;
    Key const key = makeKey(a, b);
    std::size_t const i = findSlot(key);
    if (slots[i].generation != generation)
        return nullptr;
    return &slots[i].value;
}

void CollisionCache::grow()
{
    std::vector<Slot> old;
    old.swap(slots);
    std::uint32_t const oldGeneration = generation;
    slots.assign(old.empty() ? 64 : old.size() * 2, Slot{Key{0, 0, 0, 0}, 0, false});
    generation = 1;
    count = 0;
    for (Slot const& slot : old)
        if (slot.generation == oldGeneration) {
            std::size_t const i = findSlot(slot.key);
            slots[i] = Slot{slot.key, generation, slot.value};
            ++count;
        }
}

void CollisionCache::store(Side a, Side b, bool colliding)
{
    if ((count + 1) * 2 > slots.size())
        grow();
    Key const key = makeKey(a, b);
    std::size_t const i = findSlot(key);
    if (slots[i].generation != generation)
        ++count;
    slots[i] = Slot{key, generation, colliding};
    ++storeCount;
}

} // namespace Tavik
