/*
 * Checks rounding to a number of significant digits in fixed notation with the caller's decimal
 * symbol, to the nearest figure and away from zero.
 */
#include <gtest/gtest.h>

#include "significant_text.h"

namespace {

TEST(SignificantText, ThreeDigitsInFixedNotation)
{
    // A carry keeps the digit count: 0.99996 gives "1,00", not "1,000". Zeros fill the places
    // before the point, so 4803.3 gives "4800".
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

// What is cut or bought to a shown figure must not come out thinner than the
// figure worked out.
TEST(SignificantText, RoundedUpNeverShowsLess)
{
    // 0.252 stays as it is, though a double cannot hold it exactly, while 0.2520001 moves up;
    // -2.341 grows in size to "-2,35".
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.25183, "0,252"},       {0.125915, "0,126"}, {0.252, "0,252"},  {0.2520001, "0,253"},
        {0.2511, "0,252"},        {9.991, "10,0"},     {123.01, "124"},   {999.01, "1000"},
        {0.000999949, "0,00100"}, {25.0, "25,0"},      {-2.341, "-2,35"}, {0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, SignificantTextUp(c.value, 3, ',')) << c.value;
    EXPECT_EQ("0.253", SignificantTextUp(0.2521, 3, '.'));
}

} // namespace
