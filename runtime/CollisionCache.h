#ifndef TAVIK_COLLISIONCACHE_H
#define TAVIK_COLLISIONCACHE_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tavik {

class CollisionMaskRunner;
class ObjectInstance;

// The results of the collision tests of one interaction phase, keyed on the
// unordered pair of (instance, mask) pairs, so that both runs of a pair and all
// interaction instances share one test. Open addressing with a generation
// stamp: clearing costs nothing and a warmed-up table allocates nothing.
class CollisionCache
{
public:
    struct Side
    {
        ObjectInstance* instance;
        CollisionMaskRunner* mask;
    };

    CollisionCache() = default;

    // Forgets every entry.
    void clear();
    // The stored result, or null when the pair has not been tested.
    bool const* find(Side a, Side b) const;
    void store(Side a, Side b, bool colliding);

    std::size_t getSize() const { return count; }
    // Number of results stored over the cache's whole life: one per test made.
    unsigned long getStoreCount() const { return storeCount; }

private:
    struct Key
    {
        std::uintptr_t a1, a2, b1, b2;
        bool operator==(Key const& o) const { return a1 == o.a1 && a2 == o.a2 && b1 == o.b1 && b2 == o.b2; }
    };
    struct Slot
    {
        Key key;
        std::uint32_t generation;
        bool value;
    };

    static Key makeKey(Side a, Side b);
    static std::size_t hash(Key const& key);
    std::size_t findSlot(Key const& key) const;
    void grow();

    std::vector<Slot> slots;
    std::uint32_t generation = 1;
    std::size_t count = 0;
    unsigned long storeCount = 0;
};

} // namespace Tavik

#endif
