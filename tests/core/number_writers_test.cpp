/*
 * Runs one table of doubles through the display writer and the report writer and compares the
 * exact text. The fixture holds a ProcessLocale, which switches the C library before the test body
 * starts and puts the old locale back afterwards. The suite is the product of the locale list and
 * the table, so a new row is checked in each locale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "number_text.h"
#include "process_locale.h"

namespace {

struct Written {
    double value;
    // At most 15 significant digits: 999999999999999.5 needs 16, so it rounds up to "1E15", and
    // negative zero loses its sign.
    const char* display; // with a comma as the decimal symbol
    // Four decimals up to 1e36; 1.5e36 already takes the exponent form, with a leading space where
    // a minus would stand.
    const char* report;
};

const Written kWritten[] = {
    {0.0438178046004133, "0,0438178046004133", "0.0438"},
    {1234.5, "1234,5", "1234.5000"},
    {0.000001, "1E-6", "0.0000"},
    {1e20, "1E20", "100000000000000000000.0000"},
    {-2.5, "-2,5", "-2.5000"},
    {0.0, "0", "0.0000"},
    {-0.0, "0", "-0.0000"},
    {0.0001, "0,0001", "0.0001"},
    {0.00001, "1E-5", "0.0000"},
    {0.00015, "0,00015", "0.0002"},
    {9.99995, "9,99995", "10.0000"},
    {10.630145812734649979, "10,6301458127347", "10.6301"},
    {999999999999999, "999999999999999", "999999999999999.0000"},
    {999999999999999.5, "1E15", "999999999999999.5000"},
    {123456789012345678.0, "1,23456789012346E17", "123456789012345680.0000"},
    {0.00000015, "1,5E-7", "0.0000"},
    {1e35, "1E35", "99999999999999996900000000000000000.0000"},
    {1.5e36, "1,5E36", " 1.5E+0036"},
    {-1e40, "-1E40", "-1.0E+0040"},
    {1e36, "1E36", "1000000000000000042000000000000000000.0000"},
    {0x1p63, "9,22337203685478E18", "9223372036854775810.0000"},
    {0.9999999999999999, "1", "1.0000"},
    {-0.00001, "-1E-5", "-0.0000"},
    {99999.99995, "99999,99995", "99999.9999"},
    {9.96e40, "9,96E40", " 1.0E+0041"},
    {1e-320, "9,99988867182683E-321", "0.0000"},
    {1.7976931348623157e308, "1,79769313486232E308", " 1.8E+0308"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Written.
void PrintTo(const Written& w, std::ostream* os)
{
    *os << w.report;
}

// Every example in every process locale: the texts depend on the decimal
// symbol passed in, never on the locale the desktop set.
class NumberWriters : public testing::TestWithParam<std::tuple<const char*, Written>> {
protected:
    const Written& Example() const { return std::get<1>(GetParam()); }
    ProcessLocale locale_{std::get<0>(GetParam())};
};

TEST_P(NumberWriters, DisplayText)
{
    // The macro returns from the function it stands in, so it belongs in the test body itself,
    // ahead of the comparison.
    OTCALC_ASSERT_LOCALE(locale_);
    EXPECT_EQ(Example().display, NumberToDisplayText(Example().value, ','));
}

TEST_P(NumberWriters, DisplayTextWithAPointHasThePointInPlaceOfTheComma)
{
    OTCALC_ASSERT_LOCALE(locale_);
    std::string expected = Example().display;
    std::replace(expected.begin(), expected.end(), ',', '.');
    EXPECT_EQ(expected, NumberToDisplayText(Example().value, '.'));
}

TEST_P(NumberWriters, ReportText)
{
    OTCALC_ASSERT_LOCALE(locale_);
    EXPECT_EQ(Example().report, NumberToReportText(Example().value));
}

INSTANTIATE_TEST_SUITE_P(Examples, NumberWriters,
                         testing::Combine(testing::ValuesIn(kProcessLocales), testing::ValuesIn(kWritten)),
                         [](const auto& info) {
                             // The index keeps names unique when a locale repeats for each row:
                             // the first is "C_0".
                             return LocaleTestName(std::get<0>(info.param)) + "_" + std::to_string(info.index);
                         });

} // namespace
