#include <gtest/gtest.h>

#include "significant_text.h"

namespace {

TEST(SignificantText, ThreeDigitsInFixedNotation)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {4803.3, "4800"},          {0.0509146, "0,0509"},    {25.0, "25,0"},
        {7.902, "7,90"},           {194.1016, "194"},        {999.6, "1000"},
        {0.99996, "1,00"},         {0.000999949, "0,00100"}, {1e20, "100000000000000000000"},
        {1.234e-7, "0,000000123"}, {-2.346, "-2,35"},        {0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SignificantText(c.value, 3, ','), c.text) << c.value;
    EXPECT_EQ(SignificantText(0.0509146, 3, '.'), "0.0509");
    EXPECT_EQ(SignificantText(123.456, 1, '.'), "100");
}

} // namespace
