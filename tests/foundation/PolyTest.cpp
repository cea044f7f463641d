/*
 * Checks how the holders Poly, PolyCloneable and Owner copy, assign, hand over and destroy the
 * object they own. Base counts its living objects in liveBases, which constructors raise and the
 * destructor lowers. Tests that use an inner block let their holders die there and then expect a
 * count of zero, so a leak or a second delete shows. Derived reveals whether a copy keeps the
 * exact class, and Bomb throws while it is being copied.
 */
#include "foundation/Poly.h"
#include "foundation/Owner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int liveBases = 0;

struct Base
{
    Base() { ++liveBases; }
    // Written out because an implicit copy constructor would not raise the count, while the
    // destructor would still lower it.
    Base(Base const& o) : value(o.value) { ++liveBases; }
    Base& operator=(Base const&) = default;
    virtual ~Base() { --liveBases; }
    virtual std::string kind() const { return "base"; }
    int value = 0;
};

struct Derived : Base
{
    std::string kind() const override { return "derived"; }
    std::string extra = "x";
};

struct Bomb : Base
{
    Bomb() = default;
    // Base is already built and counted when this throws, so its destructor runs and the count is
    // level again.
    Bomb(Bomb const& o) : Base(o) { throw 1; }
    Bomb& operator=(Bomb const&) = default;
};

using Handle = My::IPoly<Base>;

} // namespace

TEST(Poly, CopyKeepsTheExactClassAndIsIndependent)
{
    {
        Handle* original = new My::Poly<Base, Derived>(new Derived);
        original->get()->value = 5;
        Handle copy(*original);
        // A copy of a copy shows that the knowledge of the exact class is itself copied and not
        // lost after the first step.
        Handle copyOfCopy(copy);
        EXPECT_EQ(copy.get()->kind(), "derived");
        EXPECT_EQ(copyOfCopy.get()->kind(), "derived");
        EXPECT_NE(copy.get(), original->get());
        EXPECT_EQ(copy.get()->value, 5);
        copy.get()->value = 6;
        EXPECT_EQ(original->get()->value, 5);
        delete original; // through the base handle: Derived dies whole
        EXPECT_EQ(copy.get()->value, 6);
    }
    EXPECT_EQ(liveBases, 0);
}

TEST(Poly, AssignmentReplacesAndSelfAssignmentKeeps)
{
    {
        My::Poly<Base, Base> madeA(new Base);
        My::Poly<Base, Derived> madeB(new Derived);
        // The two holders have different types, so the assignment has to go through their common
        // base. Afterwards a holds a Derived although it was made for Base.
        Handle& a = madeA;
        Handle& b = madeB;
        Base* held = a.get();
        a = a;
        EXPECT_EQ(a.get(), held);
        a = b;
        EXPECT_EQ(a.get()->kind(), "derived");
        EXPECT_NE(a.get(), b.get());
        // One Derived in b and its clone in a; the Base that a held before is gone.
        EXPECT_EQ(liveBases, 2);
        Handle const& ca = a;
        EXPECT_EQ(ca.get(), a.get());
    }
    EXPECT_EQ(liveBases, 0);
}

TEST(Poly, FailedCloneLeaksNothingAndKeepsTheTarget)
{
    {
        Handle* bomb = new My::Poly<Base, Bomb>(new Bomb);
        EXPECT_THROW(Handle copy(*bomb), int);
        Handle* target = new My::Poly<Base, Base>(new Base);
        Base* held = target->get();
        // The held pointer must stay the same, so the clone has to succeed before the old object
        // is given up.
        EXPECT_THROW(*target = *bomb, int);
        EXPECT_EQ(target->get(), held);
        delete bomb;
        delete target;
    }
    EXPECT_EQ(liveBases, 0);
}

TEST(PolyCloneable, HolderStates)
{
    {
        My::PolyCloneable<Base, Derived> empty(nullptr);
        My::IPolyCloneable<Base>* emptyClone = empty.clone();
        EXPECT_EQ(emptyClone->get(), nullptr);
        delete emptyClone;

        My::PolyCloneable<Base, Derived> holder(new Derived);
        My::IPolyCloneable<Base>* clone = holder.clone();
        EXPECT_EQ(static_cast<My::IPolyCloneable<Base> const*>(clone)->get()->kind(), "derived");
        delete clone; // through the interface: the held Derived dies too
        EXPECT_EQ(liveBases, 1);

        // let() hands the object to the caller and leaves the holder empty. A second let() then
        // gives null, clean() has nothing to destroy, and the object must be deleted by hand.
        Base* given = holder.let();
        EXPECT_EQ(holder.get(), nullptr);
        EXPECT_EQ(holder.let(), nullptr);
        holder.clean();
        EXPECT_EQ(liveBases, 1);
        delete given;
    }
    EXPECT_EQ(liveBases, 0);
}

TEST(Owner, CopyAndAssignmentFollowTheirRules)
{
    {
        My::Owner<Base> empty;
        EXPECT_EQ(empty.get(), nullptr);
        EXPECT_EQ(empty.let(), nullptr);
        My::Owner<Base> emptyCopy(empty);
        EXPECT_EQ(emptyCopy.get(), nullptr);

        My::Owner<Base> a;
        a.set(new Base);
        a.get()->value = 1;
        My::Owner<Base> b(a);
        EXPECT_NE(b.get(), a.get());
        EXPECT_EQ(b.get()->value, 1);

        // holding = holding assigns in place: same address, no new object
        b.get()->value = 2;
        Base* bHeld = b.get();
        // Two objects live here, those of a and b. Assigning between them keeps 2; c later adds
        // one and gives it up again.
        int const before = liveBases;
        b = a;
        EXPECT_EQ(b.get(), bHeld);
        EXPECT_EQ(b.get()->value, 1);
        EXPECT_EQ(liveBases, before);

        b = b;
        EXPECT_EQ(b.get(), bHeld);

        // empty = holding makes a copy; holding = empty deletes
        My::Owner<Base> c;
        c = a;
        EXPECT_NE(c.get(), a.get());
        c = empty;
        EXPECT_EQ(c.get(), nullptr);
        EXPECT_EQ(liveBases, before);

        Base* taken = a.let();
        EXPECT_EQ(a.get(), nullptr);
        delete taken;
        a.clean();
        a.clean();
    }
    EXPECT_EQ(liveBases, 0);
}

TEST(Owner, ObjectIsStillHeldWhileItDies)
{
    struct Watcher : Base
    {
        My::Owner<Base>* owner = nullptr;
        Base** out = nullptr;
        ~Watcher() override { *out = owner->get(); }
    };
    Base* seenDuringDeath = nullptr;
    My::Owner<Base> owner;
    auto* w = new Watcher;
    w->owner = &owner;
    w->out = &seenDuringDeath;
    owner.set(w);
    // The destructor of Watcher asks the owner for its pointer, so clean() must delete first and
    // set null afterwards; the other order would record null.
    owner.clean();
    EXPECT_EQ(seenDuringDeath, w);
    EXPECT_EQ(owner.get(), nullptr);
}

TEST(Owner, FailedCopyLeavesAnEmptyTargetEmpty)
{
    My::Owner<Bomb> source;
    source.set(new Bomb);
    My::Owner<Bomb> target;
    // An empty target has to create its object with the copy constructor, which throws. A target
    // that already held a Bomb would use the assignment operator, which does not.
    EXPECT_THROW(target = source, int);
    EXPECT_EQ(target.get(), nullptr);
    source.clean();
    EXPECT_EQ(liveBases, 0);
}

// set is for an empty holder: on one that owns an object it would leak it.
TEST(OwnerDeathTest, SetOnAHolderThatOwnsIsRefused)
{
    My::Owner<Base> owner;
    owner.set(new Base);
    owner.set(owner.get()); // the same object again is no change
#ifndef NDEBUG
    Base* other = new Base;
    // The refusal depends on an assertion, hence the NDEBUG guard. The statement dies in a child
    // process, so here the owner still holds its first object and other is still ours to delete.
    EXPECT_DEATH(owner.set(other), "Owner::set on a holder that owns an object");
    delete other;
#endif
}
