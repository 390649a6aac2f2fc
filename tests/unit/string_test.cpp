#include <gtest/gtest.h>

#include "core/string.h"

TEST(String, ThreeByteTextHasCapacityTwenty) {
    String s("abc");
    EXPECT_EQ(s.Length(), 3);
    EXPECT_EQ(s.Capacity(), 20u);
}
