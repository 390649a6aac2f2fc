#include <gtest/gtest.h>

#include <string>

#include "core/format.h"

namespace {

// Sizes of files of 4 GB and more are told in full digits.
TEST(FormatDecimal, WritesEverySixtyFourBitValueAndCutsOnlyAtTheBuffersEnd) {
    struct Case {
        unsigned long long value;
        int size;
        const char* text;
    } cases[] = {
        {0, 32, "0"},
        {4294967295ULL, 32, "4294967295"},
        {4300210176ULL, 32, "4300210176"},  // 4 GB and 5 MB
        {18446744073709551615ULL, 32, "18446744073709551615"},
        {123456, 4, "123"},
        {7, 1, ""},
    };
    for (const Case& c : cases) {
        char buffer[32];
        memset(buffer, 'x', sizeof buffer);
        int length = FormatDecimal(buffer, c.size, c.value);
        EXPECT_EQ(std::string(buffer), c.text) << c.value;
        EXPECT_EQ(length, static_cast<int>(strlen(c.text))) << c.value;
    }
}

}  // namespace
