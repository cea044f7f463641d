/*
 * Adds one int to a list and expects size one.
 */
#include "foundation/List.h"
#include <gtest/gtest.h>
TEST(Smoke, Builds) { My::List<int> l; l.add(1); EXPECT_EQ(l.getSize(), 1u); }
