/*
 * Checks that small value types keep their contents apart from their copies and sources. Blob is
 * tested for who owns the byte array, by comparing pointers as well as bytes. IAny is tested with
 * the IntHolder defined here, whose clone() supplies the separate int that a copied IAny holds.
 */
#include "foundation/Any.h"
#include "foundation/Blob.h"
#include "foundation/Color.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Color, ComponentsAndCopies)
{
    My::Color black;
    EXPECT_EQ(black.getR() + black.getG() + black.getB() + black.getA(), 0);
    My::Color c(255, 255, 255, 0);
    EXPECT_EQ(c.getR(), 255);
    EXPECT_EQ(c.getA(), 0);
    c.set(1, 2, 3, 4);
    EXPECT_EQ(c.getR(), 1);
    EXPECT_EQ(c.getG(), 2);
    EXPECT_EQ(c.getB(), 3);
    EXPECT_EQ(c.getA(), 4);
    My::Color copy(c);
    copy.setG(9);
    EXPECT_EQ(c.getG(), 2);
}

TEST(Blob, CopiesOwnTheirBytes)
{
    unsigned char source[6] = {1, 2, 3, 4, 5, 6};
    My::Blob blob(source, 6);
    source[0] = 99;
    EXPECT_EQ(blob.getByte(0), 1);

    My::Blob copy(blob);
    EXPECT_NE(copy.getData(), blob.getData());
    EXPECT_EQ(std::memcmp(copy.getData(), blob.getData(), 6), 0);
    // getByte() gives a reference, so this writes into the copy's own array.
    copy.getByte(1) = 42;
    EXPECT_EQ(blob.getByte(1), 2);

    unsigned char* before = blob.getData();
    // Self-assignment must keep the very same array, not just equal bytes.
    blob = blob;
    EXPECT_EQ(blob.getData(), before);

    blob = My::Blob();
    EXPECT_EQ(blob.getSize(), 0u);
    EXPECT_EQ(blob.getData(), nullptr);
}

TEST(Blob, ReadAndCopyFromOwnArrayAreSafe)
{
    unsigned char source[6] = {1, 2, 3, 4, 5, 6};
    My::Blob blob(source, 6);
    // The bytes 3, 4, 5 lie in the array being replaced, so they must be copied before it is
    // freed.
    blob.read(blob.getData() + 2, 3); // from inside its own array
    ASSERT_EQ(blob.getSize(), 3u);
    EXPECT_EQ(blob.getByte(0), 3);
    EXPECT_EQ(blob.getByte(2), 5);
    blob.copy(blob);
    EXPECT_EQ(blob.getByte(1), 4);
}

TEST(Blob, RenewOwnAndRelease)
{
    unsigned char source[6] = {1, 2, 3, 4, 5, 6};
    My::Blob blob(source, 6);
    blob.renew(12);
    ASSERT_EQ(blob.getSize(), 12u);
    for (unsigned long i = 0; i < 12; ++i)
        EXPECT_EQ(blob.getByte(i), 0);

    unsigned char* array = new unsigned char[5];
    // The blob takes the array itself, without copying. releaseData() hands it back and leaves the
    // blob empty, so the test has to delete it.
    blob.ownData(array, 5);
    EXPECT_EQ(blob.getData(), array);
    EXPECT_EQ(blob.getSize(), 5u);

    void* given = blob.releaseData();
    EXPECT_EQ(given, array);
    EXPECT_EQ(blob.getSize(), 0u);
    EXPECT_EQ(blob.getData(), nullptr);
    delete[] static_cast<unsigned char*>(given);
}

namespace {

// Owns one heap int. clone() reads through the pointer, so it must not be called once let() has
// emptied the holder.
struct IntHolder : My::IAnyCloneable
{
    explicit IntHolder(int* v) : value(v) {}
    IAnyCloneable* clone() const override { return new IntHolder(new int(*value)); }
    void const* get() const override { return value; }
    void* get() override { return value; }
    void* let() override
    {
        // Clearing the member passes ownership to the caller: the destructor then deletes a null
        // pointer, which does nothing.
        int* v = value;
        value = nullptr;
        return v;
    }
    ~IntHolder() override { delete value; }
    int* value;
};

} // namespace

TEST(Any, CopiesThroughItsHolder)
{
    My::IAny a(new IntHolder(new int(3)));
    My::IAny b(a);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(*static_cast<int*>(b.get()), 3);
    My::IAny c(new IntHolder(new int(5)));
    c = a;
    EXPECT_EQ(*static_cast<int*>(c.get()), 3);
    int* taken = static_cast<int*>(c.let());
    EXPECT_EQ(*taken, 3);
    delete taken;
}
