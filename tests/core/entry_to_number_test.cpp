/*
 * Feeds texts to EntryToNumber and checks which of three outcomes the returned variant holds: a
 * double, EntryNotANumber, or a Failure carrying the overflow message. The accepted texts are
 * crossed with the process locales and their doubles compared as bits; the rejected texts run
 * without a locale. Plain tests then pin the double rounding, the overflow message, million-digit
 * texts and an embedded NUL. Where a test goes on to std::get, it first asserts the alternative,
 * since std::get throws on the wrong one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>

#include "number_text.h"
#include "process_locale.h"

namespace {

// The double's bits, so that -0 and 0 differ (std::bit_cast is not in every
// standard library the tests are built with).
std::uint64_t Bits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

struct Accepted {
    const char* text;
    char separator;
    double value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Accepted. Without it a failing case would be listed as raw bytes.
void PrintTo(const Accepted& c, std::ostream* os)
{
    *os << '"' << c.text << "\" with '" << c.separator << "'";
}

// Every case in every process locale: only the decimal symbol passed in counts.
class EntryAccepted : public testing::TestWithParam<std::tuple<const char*, Accepted>> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() works in this
    // initializer. The locale object then lives through the test body and is destroyed with the
    // fixture, before the next case starts.
    ProcessLocale locale_{std::get<0>(GetParam())};
};

TEST_P(EntryAccepted, ReadsTheValue)
{
    OTCALC_ASSERT_LOCALE(locale_);
    const Accepted& c = std::get<1>(GetParam());
    const EntryReading reading = EntryToNumber(c.text, c.separator);
    ASSERT_TRUE(std::holds_alternative<double>(reading)) << '"' << c.text << '"';
    const double value = std::get<double>(reading);
    // Bitwise, so that the sign of zero and the last bit both count.
    EXPECT_EQ(Bits(value), Bits(c.value)) << '"' << c.text << "\" read as " << value << ", expected " << c.value;
}

// 0.96677172200000005553…, not the nearer …199999994451…: the text is read into the
// extended format first, then rounded again to a double.
const Accepted kWithComma[] = {Accepted{"12,5", ',', 12.5},
                               Accepted{" 12 ", ',', 12},
                               Accepted{"+7", ',', 7},
                               Accepted{",", ',', 0.0},
                               Accepted{"-,", ',', -0.0},
                               Accepted{"-0", ',', -0.0},
                               Accepted{",E5", ',', 0.0},
                               Accepted{",5", ',', 0.5},
                               Accepted{"5,", ',', 5},
                               Accepted{"1e", ',', 1},
                               Accepted{"1e+", ',', 1},
                               Accepted{"1e-", ',', 1},
                               Accepted{"1E-3", ',', 0.001},
                               Accepted{"1e0000000000005", ',', 100000},
                               Accepted{"1e-400", ',', 0.0},
                               Accepted{"-1e-400", ',', -0.0},
                               Accepted{"0e4999", ',', 0.0},
                               Accepted{"4,9e-324", ',', 0x1p-1074},
                               Accepted{"0,966771722", ',', 0.96677172200000005553},
                               Accepted{"1,7976931348623158e308", ',', 1.7976931348623157e308},
                               Accepted{"0,06", ',', 0.06}};

// Spaces may surround the number on both sides: "  -2.5e1  " is -2.5 × 10 = -25. A lone symbol
// counts as zero and keeps its sign, as in the comma table.
const Accepted kWithPoint[] = {Accepted{"12.5", '.', 12.5}, Accepted{"  -2.5e1  ", '.', -25}, Accepted{".", '.', 0.0},
                               Accepted{"-.", '.', -0.0}, Accepted{"0.966771722", '.', 0.96677172200000005553}};

std::string AcceptedName(const testing::TestParamInfo<std::tuple<const char*, Accepted>>& info)
{
    // The index runs over the whole cross product with the texts varying fastest, which keeps
    // names unique within a suite. With the 21 comma texts, index 21 is the second locale with
    // "12,5" again.
    return LocaleTestName(std::get<0>(info.param)) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Comma, EntryAccepted,
                         testing::Combine(testing::ValuesIn(kProcessLocales), testing::ValuesIn(kWithComma)),
                         AcceptedName);
INSTANTIATE_TEST_SUITE_P(Point, EntryAccepted,
                         testing::Combine(testing::ValuesIn(kProcessLocales), testing::ValuesIn(kWithPoint)),
                         AcceptedName);

struct Rejected {
    const char* text;
    char separator;
};

void PrintTo(const Rejected& c, std::ostream* os)
{
    *os << '"' << c.text << "\" with '" << c.separator << "'";
}

class EntryRejected : public testing::TestWithParam<Rejected> {};

TEST_P(EntryRejected, IsNotANumber)
{
    const EntryReading reading = EntryToNumber(GetParam().text, GetParam().separator);
    EXPECT_TRUE(std::holds_alternative<EntryNotANumber>(reading)) << '"' << GetParam().text << '"';
}

// "\xA0" stands apart from "12" because a hex escape takes every hex digit that follows. The
// exponent cases mark a limit separate from the double's range: 1e4999 and 1e-5000 are not numbers
// at all, whereas 1e-400 is accepted as zero, 0e4999 too, and 1e4931 is an overflow.
INSTANTIATE_TEST_SUITE_P(Comma, EntryRejected,
                         testing::Values(Rejected{"", ','}, Rejected{"   ", ','}, Rejected{"12.5", ','},
                                         Rejected{"\t12", ','}, Rejected{"12\t", ','},
                                         Rejected{"\xA0"
                                                  "12",
                                                  ','},
                                         Rejected{"+ 5", ','}, Rejected{"+-5", ','}, Rejected{"-", ','},
                                         Rejected{"1 000", ','}, Rejected{"12a", ','}, Rejected{"1,2,3", ','},
                                         Rejected{"1e5,5", ','}, Rejected{"E5", ','}, Rejected{"abc", ','},
                                         Rejected{"1e5000", ','}, Rejected{"1e4999", ','}, Rejected{"1e-5000", ','},
                                         Rejected{"1ee5", ','}, Rejected{"1e+-5", ','}));

// The symbol not passed in is an ordinary wrong character, so "1,000" is not read as a grouped
// thousand. Spaces are accepted at the ends only, hence the refusal of ". 5".
INSTANTIATE_TEST_SUITE_P(Point, EntryRejected,
                         testing::Values(Rejected{"12,5", '.'}, Rejected{"1.2.3", '.'}, Rejected{"1,000", '.'},
                                         Rejected{". 5", '.'}));

TEST(EntryRounding, TheTextIsRoundedTwiceNotOnce)
{
    // If both literals compiled to one double, the next check would pass however often the text
    // was rounded, so the test stops here in that case.
    ASSERT_NE(0.96677172200000005553, 0.966771722) << "the two candidates must be different doubles";
    EXPECT_EQ(EntryReading(0.96677172200000005553), EntryToNumber("0,966771722", ','));
}

TEST(EntryOverflow, ValidTextBeyondTheDoubleRangeIsTheOverflowFault)
{
    // The texts run from just past the largest double, about 1.7977e308, up to 1e4931, which the
    // extended format can still hold. The fault therefore belongs to the step down to a double,
    // and the sign makes no difference.
    for (const char* text : {"1e500", "1e4931", "-1e309", "1,8e308"}) {
        const EntryReading reading = EntryToNumber(text, ',');
        ASSERT_TRUE(std::holds_alternative<Failure>(reading)) << text;
        EXPECT_EQ("Floating point overflow", std::get<Failure>(reading).message);
    }
}

// Texts as long as a design file may hold, read to the same bits as short ones.
TEST(EntryLongText, ReadsAsAShortTextOfTheSameValue)
{
    const std::string zeros(1'000'000, '0');
    // The exponent and the digits have to be weighed together. In the third case 12.5 × 10^-1
    // gives 1.25 despite a million zeros on each side. In the fourth the 1 stands 1,000,001 places
    // after the comma, so e4999 leaves 10^-995002, which is -0 and not a refusal.
    const struct {
        std::string text; // written with a comma
        double value;
    } cases[] = {
        {"24," + std::string(1'000'000, '9'), 25},
        {"0," + std::string(1'000'000, '3'), 1.0 / 3},
        {zeros + "12,5" + zeros + "e-1", 1.25},
        {"-0," + zeros + "1e4999", -0.0},
        {"0,966771722" + zeros + "1", 0.96677172200000005553},
        // Halfway between 1 and the next double, and a unit beyond it 10^6
        // digits on: in the extended format it is the halfway point itself,
        // which then goes to the even double.
        {"1,00000000000000011102230246251565404236316680908203125" + zeros + "1", 1},
    };
    for (const char separator : {',', '.'})
        for (const auto& c : cases) {
            // The table is const and serves both separators, so each pass changes its own copy.
            // Messages show 40 characters, as a whole text can exceed two million.
            std::string text = c.text;
            std::replace(text.begin(), text.end(), ',', separator);
            const EntryReading reading = EntryToNumber(text, separator);
            ASSERT_TRUE(std::holds_alternative<double>(reading)) << text.substr(0, 40);
            const double value = std::get<double>(reading);
            EXPECT_EQ(Bits(value), Bits(c.value))
                << text.substr(0, 40) << "… read as " << value << ", expected " << c.value;
        }
    // Ten to the millionth is refused as not a number, like 1e4999, and does not count as an
    // overflow.
    EXPECT_TRUE(std::holds_alternative<EntryNotANumber>(EntryToNumber("1" + zeros, ',')));
}

TEST(EntryText, AnEmbeddedNulIsAnOrdinaryCharacter)
{
    // The explicit length 2 keeps the NUL in the view; built from the pointer alone it would end
    // after "1", a valid number.
    EXPECT_TRUE(std::holds_alternative<EntryNotANumber>(EntryToNumber(std::string_view("1\0", 2), ',')));
}

} // namespace
