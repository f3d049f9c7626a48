/*
 * Checks the float_chars writers and reader, and their portable counterparts, against fixed tables
 * of texts and values. Text picks a writer from a WriterSet by Form, and Written runs it on a
 * local buffer and returns a string, so one table serves both sets. Where OTCALC_STD_FLOAT_CHARS
 * is defined, a further test compares the portable functions with the library's on random doubles,
 * using the library's text as the input for both readers.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "float_chars.h"

namespace {

enum class Form { kScientific, kFixed, kShortestFixed };

using Writer = std::to_chars_result (*)(char*, char*, double, int);

// A to_chars style writer adds no terminating NUL, so the string is built from the returned end. A
// failure becomes "(too long)", which matches no text in the table and so shows up as an ordinary
// mismatch.
std::string Written(Writer write, double value, int precision)
{
    // Ample for every form used here: the largest double in fixed form takes a sign, 309 digits, a
    // point and at most 17 decimals, 328 characters, and the shortest fixed text of a tiny double
    // is about as long.
    char buf[800];
    const auto [end, error] = write(buf, buf + sizeof buf, value, precision);
    return error == std::errc() ? std::string(buf, end) : "(too long)";
}

// The texts the program's writers must give, wherever they run: the library's
// own writers where it has them, the portable ones everywhere.
struct WriterSet {
    Writer scientific;
    Writer fixed;
    Writer shortestFixed;
};

// ShortestFixed takes no precision. The lambda drops that argument so that all three members share
// the Writer signature, and having no capture it converts to a plain function pointer.
const WriterSet kInUse = {
    float_chars::Scientific,
    float_chars::Fixed,
    [](char* first, char* last, double value, int) { return float_chars::ShortestFixed(first, last, value); },
};
const WriterSet kPortable = {
    portable_float_chars::Scientific,
    portable_float_chars::Fixed,
    [](char* first, char* last, double value, int) { return portable_float_chars::ShortestFixed(first, last, value); },
};

std::string Text(const WriterSet& writers, Form form, double value, int precision)
{
    switch (form) {
    case Form::kScientific: return Written(writers.scientific, value, precision);
    case Form::kFixed: return Written(writers.fixed, value, precision);
    case Form::kShortestFixed: return Written(writers.shortestFixed, value, 0);
    }
    // Reached only by a value outside the enumerators. With no default label in the switch, a
    // compiler can still warn about a Form left unhandled.
    return {};
}

TEST(FloatChars, WritesAsTheStandardLibraryDoes)
{
    // Rounding goes by the exact binary value, and to even only on a true tie. 0.125 and 0.375 are
    // exact, so two decimals give 0.12 and 0.38; 1.005 is stored slightly below the tie and gives
    // 1.00. A carry can lengthen the number, as 9.9996 does to 10.000, or raise the exponent, as
    // 9.5 does to 1e+01. 2^60 must show all its exact digits, not its shortest digits padded with
    // zeros, 1152921504606847000.
    const struct {
        const char* name;
        Form form;
        double value;
        int precision;
        const char* text;
    } cases[] = {
        {"tie down to even", Form::kFixed, 0.125, 2, "0.12"},
        {"tie up to even", Form::kFixed, 0.375, 2, "0.38"},
        {"half to even zero", Form::kFixed, 0.5, 0, "0"},
        {"half up to even", Form::kFixed, 1.5, 0, "2"},
        {"literal just below a tie", Form::kFixed, 1.005, 2, "1.00"},
        {"literal just above a tie", Form::kFixed, 5e-5, 4, "0.0001"},
        {"carry through nines", Form::kFixed, 9.9996, 3, "10.000"},
        {"negative rounded to zero", Form::kFixed, -0.001, 2, "-0.00"},
        {"negative zero", Form::kFixed, -0.0, 1, "-0.0"},
        {"whole number", Form::kFixed, 4803.0, 0, "4803"},
        {"seventeen decimals", Form::kFixed, 0.1, 17, "0.10000000000000001"},
        {"seventeen decimals of a third", Form::kFixed, 1.0 / 3, 17, "0.33333333333333331"},
        {"fixed of a huge value", Form::kFixed, 1e21, 1, "1000000000000000000000.0"},
        {"scientific tie to even up", Form::kScientific, 9.5, 0, "1e+01"},
        {"scientific tie to even down", Form::kScientific, 8.5, 0, "8e+00"},
        {"scientific carry", Form::kScientific, 0.99999999, 2, "1.00e+00"},
        {"scientific zero", Form::kScientific, 0.0, 3, "0.000e+00"},
        {"three exponent digits", Form::kScientific, 1e-100, 2, "1.00e-100"},
        {"smallest subnormal", Form::kScientific, 4.9406564584124654e-324, 16, "4.9406564584124654e-324"},
        {"largest double", Form::kScientific, DBL_MAX, 16, "1.7976931348623157e+308"},
        {"smallest normal", Form::kScientific, DBL_MIN, 16, "2.2250738585072014e-308"},
        {"negative scientific", Form::kScientific, -2.346, 2, "-2.35e+00"},
        {"infinity", Form::kScientific, -HUGE_VAL, 3, "-inf"},
        {"shortest wire diameter", Form::kShortestFixed, 0.355, 0, "0.355"},
        {"shortest of a sum", Form::kShortestFixed, 0.1 + 0.2, 0, "0.30000000000000004"},
        {"shortest small", Form::kShortestFixed, 1e-7, 0, "0.0000001"},
        {"shortest whole", Form::kShortestFixed, 123456.0, 0, "123456"},
        {"shortest above two to the 53", Form::kShortestFixed, 0x1p60, 0, "1152921504606846976"},
        {"shortest negative", Form::kShortestFixed, -2.5, 0, "-2.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(kInUse, c.form, c.value, c.precision), c.text) << c.name;
        EXPECT_EQ(Text(kPortable, c.form, c.value, c.precision), c.text) << c.name;
    }
    // "123.25" needs six characters and the buffer holds four, so the writer must report the error
    // instead of writing past the end.
    char small[4];
    EXPECT_EQ(portable_float_chars::Fixed(small, small + sizeof small, 123.25, 2).ec, std::errc::value_too_large);
}

TEST(FloatChars, ReadsAsTheStandardLibraryDoes)
{
    // The used field counts the characters consumed: "25e" stops after 2, leaving the e unread.
    // 9007199254740993 is 2^53 + 1, halfway between doubles ending in 992 and 994, and goes to the
    // even 992; the one ending in 995 goes up to 996. 2.4703282292062328e-324 is barely more than
    // half the smallest subnormal, so it must round up to it, not down to zero.
    const struct {
        const char* name;
        const char* text;
        double value;
        std::size_t used;
    } cases[] = {
        {"plain", "0.0509", 0.0509, 6},
        {"negative with exponent", "-1.5e3", -1500.0, 6},
        {"sum's shortest text", "0.30000000000000004", 0.1 + 0.2, 19},
        {"tie to even below", "9007199254740993", 9007199254740992.0, 16},
        {"tie to even above", "9007199254740995", 9007199254740996.0, 16},
        {"hard smallest normal", "2.2250738585072011e-308", 2.2250738585072009e-308, 23},
        {"just above half the smallest subnormal", "2.4703282292062328e-324", 4.9406564584124654e-324, 23},
        {"leading and trailing zeros", "000120.500000", 120.5, 13},
        {"exponent without digits is not read", "25e", 25.0, 2},
        {"a comma ends the number", "3,5", 3.0, 1},
    };
    for (const auto& c : cases) {
        for (const auto read : {float_chars::Read, portable_float_chars::Read}) {
            double value = 0;
            const auto [end, error] = read(c.text, c.text + std::strlen(c.text), value);
            EXPECT_EQ(error, std::errc()) << c.name;
            EXPECT_EQ(value, c.value) << c.name;
            EXPECT_EQ(static_cast<std::size_t>(end - c.text), c.used) << c.name;
        }
    }
    // The 7 is a marker: a result out of range must leave the caller's variable as it was.
    double untouched = 7;
    const std::string_view tooLarge = "1e400";
    EXPECT_EQ(portable_float_chars::Read(tooLarge.data(), tooLarge.data() + tooLarge.size(), untouched).ec,
              std::errc::result_out_of_range);
    EXPECT_EQ(untouched, 7);
    // A sign, a point and an exponent without a single digit make no number.
    const std::string_view none = "-.e5";
    EXPECT_EQ(portable_float_chars::Read(none.data(), none.data() + none.size(), untouched).ec,
              std::errc::invalid_argument);
}

#ifdef OTCALC_STD_FLOAT_CHARS
// Random doubles of every size, and binary fractions whose decimals end in a
// 5 where the rounding falls, against the library's own writers and reader.
TEST(FloatChars, PortableMatchesTheLibraryOnRandomValues)
{
    // The fixed seed repeats the same sequence on every run, so a failure can be reproduced.
    std::mt19937_64 random(20261218);
    const WriterSet library = {
        library_float_chars::Scientific,
        library_float_chars::Fixed,
        [](char* first, char* last, double value, int) {
            return library_float_chars::ShortestFixed(first, last, value);
        },
    };
    int differing = 0;
    // EXPECT_EQ lets the loop carry on after a mismatch; the count ends it once ten texts have
    // differed, which keeps a broken writer from flooding the log.
    for (int i = 0; i < 20000 && differing < 10; ++i) {
        double value = 0;
        if (i % 2 == 0) {
            do {
                // Raw bit patterns spread the values over all exponents, subnormals included.
                // Infinities and NaNs are drawn again.
                const std::uint64_t bits = random();
                std::memcpy(&value, &bits, sizeof value);
            } while (!std::isfinite(value));
        } else {
            // A whole number below 2,000,000 divided by a power of two up to 2^11 has a short
            // exact decimal, so ties do occur: 1/8 = 0.125 at two decimals is one.
            value = std::ldexp(static_cast<double>(random() % 2000000), -static_cast<int>(random() % 12));
        }
        const int precision = static_cast<int>(random() % 18);
        for (const Form form : {Form::kScientific, Form::kFixed, Form::kShortestFixed}) {
            // Scientific form gets 0 to 16 decimals, with 17 wrapping to 0. Sixteen plus the
            // leading digit make 17 significant digits, enough to tell any two doubles apart.
            const int used = form == Form::kScientific ? precision % 17 : precision;
            const std::string expected = Text(library, form, value, used);
            const std::string portable = Text(kPortable, form, value, used);
            if (portable != expected)
                ++differing;
            EXPECT_EQ(portable, expected) << value << " at " << used;

            // The text may be rounded, 0.125 written as "0.12" for instance, so the two readings
            // are compared with each other and not with the original value.
            double read = 0;
            double readByLibrary = 0;
            portable_float_chars::Read(expected.data(), expected.data() + expected.size(), read);
            library_float_chars::Read(expected.data(), expected.data() + expected.size(), readByLibrary);
            EXPECT_EQ(read, readByLibrary) << expected;
        }
    }
}
#endif

} // namespace
