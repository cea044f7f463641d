/*
 * Checks a list that owns its elements through what can be seen from outside: element order,
 * addresses, copy counts and the moment at which elements are destroyed. Several tests compare a
 * snapshot of strings taken by contents, while the lifetime tests use Tracked objects that write
 * to a shared Tracker from their copy constructor and destructor. When the Tracker knows its
 * owner, a dying element also asks that list for its size and its own index, which shows the
 * list's state in the middle of a removal. The Tracker has to outlive the lists, so it is declared
 * first.
 */
#include "foundation/List.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records, in order, which tracked objects die and what their owner looked like then.
struct Tracker
{
    std::vector<int> deaths;
    std::vector<unsigned int> sizesAtDeath;
    std::vector<unsigned int> indexAtDeath;
    // Null means that only ids are recorded; otherwise the list is queried from inside the
    // element's destructor, so it must be usable at that point.
    My::List<struct Tracked>* owner = nullptr;
    int copies = 0;
};

struct Tracked
{
    Tracked(int id, Tracker* t) : id(id), tracker(t) {}
    // A copy reports to the same tracker as its source, so deaths of originals and copies end up
    // in one sequence.
    Tracked(Tracked const& o) : id(o.id), tracker(o.tracker) { ++tracker->copies; }
    virtual ~Tracked()
    {
        tracker->deaths.push_back(id);
        if (tracker->owner) {
            tracker->sizesAtDeath.push_back(tracker->owner->getSize());
            // Looks the element up by address, which gives its index only if the list still holds
            // it while it is being destroyed.
            tracker->indexAtDeath.push_back(tracker->owner->findIndex(this));
        }
    }
    int id;
    Tracker* tracker;
};

std::vector<std::string> contents(My::List<std::string> const& l)
{
    std::vector<std::string> v;
    for (unsigned int i = 0; i < l.getSize(); ++i)
        v.push_back(l[i]);
    return v;
}

using Strings = std::vector<std::string>;

} // namespace

TEST(List, NewListIsEmptyAndSearchesFindNothing)
{
    My::List<std::string> l;
    EXPECT_EQ(l.getSize(), 0u);
    EXPECT_TRUE(l.isEmpty());
    EXPECT_EQ(l.findFirst("a"), My::List<std::string>::notFound);
    EXPECT_EQ(l.findFirst("a"), static_cast<unsigned int>(-1));
    EXPECT_FALSE(l.hasCopy("a"));
    EXPECT_EQ(l.removeCopies("a"), 0u);
    l.removeDuplicateItems();
    l.clear();
    EXPECT_TRUE(l.isEmpty());
}

TEST(List, InsertPositionsAndRelease)
{
    My::List<std::string> l;
    l.add("b");
    l.insert(l.getSize(), "c");
    l.insert(0, "a");
    EXPECT_EQ(contents(l), (Strings{"a", "b", "c"}));

    std::string* b = &l[1];
    std::string* released = l.release(1);
    EXPECT_EQ(released, b);
    EXPECT_EQ(contents(l), (Strings{"a", "c"}));
    l.insertOwn(0, released); // moving an element keeps its address
    EXPECT_EQ(&l[0], b);
    EXPECT_EQ(contents(l), (Strings{"b", "a", "c"}));
}

TEST(List, AddingOwnElementCopiesIt)
{
    My::List<std::string> l;
    l.add("x");
    // The argument refers to an element of the list being changed, so it must stay readable while
    // room is made for the copy.
    l.add(l[0]);
    l.insert(0, l[1]);
    EXPECT_EQ(contents(l), (Strings{"x", "x", "x"}));
}

TEST(List, AppendToItselfCopiesEachElementOnce)
{
    My::List<std::string> l;
    l.add("a");
    l.add("b");
    // The number of elements to copy has to be settled before appending starts: two become four,
    // whereas a loop checking the growing size would not end.
    l.append(l);
    EXPECT_EQ(contents(l), (Strings{"a", "b", "a", "b"}));
    EXPECT_NE(&l[0], &l[2]);
}

TEST(List, CopyIsDeepAndAssignmentReplaces)
{
    Tracker t;
    My::List<Tracked> source;
    source.addOwn(new Tracked(1, &t));
    source.addOwn(new Tracked(2, &t));
    source.addOwn(new Tracked(3, &t));
    {
        My::List<Tracked> copy(source);
        EXPECT_EQ(t.copies, 3);
        for (unsigned int i = 0; i < 3; ++i) {
            EXPECT_NE(&copy[i], &source[i]);
            EXPECT_EQ(copy[i].id, source[i].id);
        }
        copy[0].id = 10;
        EXPECT_EQ(source[0].id, 1);

        copy = copy; // self-assignment destroys and copies nothing
        EXPECT_EQ(t.copies, 3);
        EXPECT_TRUE(t.deaths.empty());

        My::List<Tracked> target;
        target.addOwn(new Tracked(7, &t));
        target.addOwn(new Tracked(8, &t));
        int const copiesBefore = t.copies;
        target = source;
        // the old elements die before the first copy is made
        EXPECT_EQ(t.deaths, (std::vector<int>{7, 8}));
        EXPECT_EQ(t.copies, copiesBefore + 3);
    }
    // Both inner lists are gone here: 7 and 8 from the assignment, three copies in target and
    // three in copy make 8, while the source's own three still live.
    EXPECT_EQ(t.deaths.size(), 2u + 3u + 3u);
}

TEST(List, ClearDestroysFrontToBackWhileStillInTheList)
{
    Tracker t;
    My::List<Tracked> l;
    t.owner = &l;
    for (int id = 1; id <= 4; ++id)
        l.addOwn(new Tracked(id, &t));
    l.clear();
    EXPECT_EQ(t.deaths, (std::vector<int>{1, 2, 3, 4}));
    // each dies as the first element, still counted with those that follow
    EXPECT_EQ(t.sizesAtDeath, (std::vector<unsigned int>{4, 3, 2, 1}));
    EXPECT_EQ(t.indexAtDeath, (std::vector<unsigned int>{0, 0, 0, 0}));
    t.owner = nullptr;
}

TEST(List, RemoveDestroysAtItsIndexThenCloses)
{
    Tracker t;
    My::List<Tracked> l;
    for (int id = 1; id <= 3; ++id)
        l.addOwn(new Tracked(id, &t));
    t.owner = &l;
    l.remove(1);
    EXPECT_EQ(t.sizesAtDeath, (std::vector<unsigned int>{3}));
    EXPECT_EQ(t.indexAtDeath, (std::vector<unsigned int>{1}));
    ASSERT_EQ(l.getSize(), 2u);
    EXPECT_EQ(l[1].id, 3);
    // Two elements remain, and the list is destroyed before the tracker; with the owner still set,
    // their destructors would query a list under destruction.
    t.owner = nullptr;
}

TEST(List, DestructorDestroysEachElementOnceInOrder)
{
    Tracker t;
    {
        My::List<Tracked> l;
        for (int id = 1; id <= 3; ++id)
            l.addOwn(new Tracked(id, &t));
    }
    EXPECT_EQ(t.deaths, (std::vector<int>{1, 2, 3}));
}

TEST(List, FrontRemovalMixedWithInsertionsKeepsOrder)
{
    // A queue-like use exercises the free gap at the front.
    My::List<int> l;
    int next = 0, expectFront = 0;
    // Each round adds two and removes one, so round r sees r at the front; after 500 rounds the
    // list holds 500 to 999.
    for (int round = 0; round < 500; ++round) {
        l.add(next++);
        l.add(next++);
        EXPECT_EQ(l[0], expectFront);
        l.remove(0);
        ++expectFront;
    }
    l.insert(0, -1);
    EXPECT_EQ(l[0], -1);
    EXPECT_EQ(l[1], expectFront);
    for (unsigned int i = 2; i < l.getSize(); ++i)
        EXPECT_EQ(l[i], l[i - 1] + 1);
}

TEST(List, PointerListsShareTargets)
{
    std::string a = "a", b = "b";
    {
        My::List<std::string*> refs;
        refs.add(&a);
        refs.add(&b);
        refs.add(&a);
        My::List<std::string*> copy(refs);
        EXPECT_EQ(copy[0], &a);
        // Starting at index 1 skips the match at 0 and finds the one at 2; a start equal to the
        // size finds nothing.
        EXPECT_EQ(refs.findFirst(&a, 1, 3), 2u);
        EXPECT_EQ(refs.findFirst(&a, 3, 3), My::List<std::string*>::notFound);
        refs[1] = nullptr; // a cell can be rewritten through the reference
        EXPECT_EQ(refs[1], nullptr);
    }
    EXPECT_EQ(a, "a"); // pointed-to objects untouched
}

TEST(List, RemovingCopiesAndDuplicates)
{
    struct Case
    {
        Strings in;
        std::string value;
        unsigned int removed;
        Strings afterCopies;
        Strings afterDuplicates;
    };
    std::vector<Case> const cases = {
        {{"a", "b", "a", "a"}, "a", 3, {"b"}, {"a", "b"}},
        {{"a", "b"}, "z", 0, {"a", "b"}, {"a", "b"}},
        {{"a", "b", "a", "c", "b"}, "c", 1, {"a", "b", "a", "b"}, {"a", "b", "c"}},
        {{"A", "a"}, "a", 1, {"A"}, {"A", "a"}}, // letter case counts
    };
    for (Case const& c : cases) {
        // Each operation gets its own list because both change it. For a, b, a, c, b, removing
        // copies of c leaves a, b, a, b, while dropping duplicates keeps the first occurrences: a,
        // b, c.
        My::List<std::string> l1, l2;
        for (auto const& s : c.in) {
            l1.add(s);
            l2.add(s);
        }
        EXPECT_EQ(l1.removeCopies(c.value), c.removed);
        EXPECT_EQ(contents(l1), c.afterCopies);
        l2.removeDuplicateItems();
        EXPECT_EQ(contents(l2), c.afterDuplicates);
    }
}

TEST(List, FindIndexTestsIdentity)
{
    My::List<std::string> l;
    l.add("a");
    l.add("b");
    std::string equal = "b";
    EXPECT_EQ(l.findIndex(&l[1]), 1u);
    EXPECT_EQ(l.findIndex(&equal), My::List<std::string>::notFound);
}

TEST(List, ConstListElementsStayModifiable)
{
    My::List<std::string> l;
    l.add("a");
    My::List<std::string> const& c = l;
    c[0] = "b";
    EXPECT_EQ(l[0], "b");
}

TEST(List, ThrowingCopyLeavesListUnchanged)
{
    struct Bomb
    {
        explicit Bomb(bool armed) : armed(armed) {}
        Bomb(Bomb const& o) : armed(o.armed)
        {
            if (armed)
                throw 42;
        }
        bool armed;
    };
    My::List<Bomb> l;
    l.addOwn(new Bomb(false));
    // Adding copies the argument, and the armed flag makes that copy throw 42; the list must not
    // have grown by a cell for the failed element.
    EXPECT_THROW(l.add(Bomb(true)), int);
    EXPECT_EQ(l.getSize(), 1u);
}
