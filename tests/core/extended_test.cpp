// Where long double is the x87 format, the software type and the exact decimal
// reader are checked against the hardware and the C library bit for bit, so a
// platform that has only the software type computes the same figures.
#include <gtest/gtest.h>

#include "decimal_extended.h"
#include "extended.h"

#ifdef OTCALC_NATIVE_EXTENDED

#include <boost/multiprecision/cpp_int.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "portable_extended.h"

namespace {

// The ten bytes of the x87 format; the rest of a long double is padding.
bool SameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

long double Native(const PortableExtended& x)
{
    return static_cast<long double>(x);
}

// Significands of 64 random bits, scaled across the range the figures reach and
// to where a double runs out at both ends.
class RandomExtended {
public:
    long double Next()
    {
        const std::uint64_t significand = bits_(engine_) | (std::uint64_t{1} << 63);
        int exponent = 0;
        switch (engine_() % 4) {
        case 0: exponent = static_cast<int>(engine_() % 80) - 40; break;
        case 1: exponent = static_cast<int>(engine_() % 2200) - 1100; break;
        case 2: exponent = -1140 + static_cast<int>(engine_() % 80); break; // below the normal doubles
        default: exponent = 1000 + static_cast<int>(engine_() % 30); break; // near the largest double
        }
        const long double x = std::ldexp(static_cast<long double>(significand), exponent - 63);
        return engine_() % 2 ? -x : x;
    }

    // Values that hold only a double's bits, as the record's fields do.
    double NextDouble()
    {
        double x = 0;
        do
            x = static_cast<double>(Next());
        while (!std::isfinite(x));
        return x;
    }

private:
    std::mt19937_64 engine_{20261215};
    std::uniform_int_distribution<std::uint64_t> bits_;
};

TEST(PortableExtended, EveryOperationRoundsAsTheHardwareDoes)
{
    RandomExtended random;
    for (int i = 0; i < 200000; ++i) {
        const long double a = i % 2 ? random.Next() : random.NextDouble();
        const long double b = i % 3 ? random.Next() : random.NextDouble();
        const PortableExtended pa(a);
        const PortableExtended pb(b);
        ASSERT_TRUE(SameBits(a + b, Native(pa + pb))) << a << " + " << b;
        ASSERT_TRUE(SameBits(a - b, Native(pa - pb))) << a << " - " << b;
        ASSERT_TRUE(SameBits(a * b, Native(pa * pb))) << a << " * " << b;
        // The figures never divide by zero: that stops the run first.
        if (b != 0) {
            ASSERT_TRUE(SameBits(a / b, Native(pa / pb))) << a << " / " << b;
        }
        ASSERT_TRUE(SameBits(std::sqrt(std::fabs(a)), Native(sqrt(abs(pa))))) << "sqrt " << a;
        ASSERT_EQ(a < b, pa < pb);
        ASSERT_EQ(a == b, pa == pb);
    }
}

TEST(PortableExtended, DifferencesAroundTheLastBitRoundAsTheHardwareDoes)
{
    // A power of two has a closer neighbour below than above, and a tie at
    // half of that neighbour's distance.
    for (const long double large : {1.0L, 0x1.8p3L, 0x1.fffffffffffffffep-2L})
        for (int gap = 62; gap <= 68; ++gap)
            for (const long double significand : {1.0L, 0x1.0000000000000002p0L, 1.5L, 0x1.fffffffffffffffep0L})
                for (const long double sign : {1.0L, -1.0L}) {
                    const long double small = sign * std::ldexp(significand, -gap);
                    const PortableExtended pl(large);
                    const PortableExtended ps(small);
                    EXPECT_TRUE(SameBits(large - small, Native(pl - ps))) << large << " - " << small;
                    EXPECT_TRUE(SameBits(small - large, Native(ps - pl))) << small << " - " << large;
                    EXPECT_TRUE(SameBits(large + small, Native(pl + ps))) << large << " + " << small;
                }
}

TEST(PortableExtended, StoringAsADoubleRoundsAsTheHardwareDoes)
{
    RandomExtended random;
    for (int i = 0; i < 200000; ++i) {
        const long double x = random.Next();
        ASSERT_TRUE(SameBits(static_cast<double>(x), static_cast<double>(PortableExtended(x)))) << x;
    }
    // Halfway between two doubles, at both ends of the range and at the smallest subnormal.
    for (const long double x : {0x1.00000000000008p0L, 0x1.00000000000018p0L, 0x1.fffffffffffff8p1023L, 0x1p-1075L,
                                0x1.8p-1075L, 0x1.8p-1074L, 0x1.00000000000008p-1022L, 0x1p-1076L})
        for (const long double signedX : {x, -x})
            EXPECT_TRUE(SameBits(static_cast<double>(signedX), static_cast<double>(PortableExtended(signedX))))
                << signedX;
}

// The hardware takes log10(x) as log10(2) × log2(x), and ln(x) as
// ln(2) × log2(x), rounded once, but its own working of that is not exact,
// and not the same on every make of processor: some arguments differ in the
// last bit, none by more, and far fewer than Boost's log10 gave (three in
// four, a third of them by more). Efficiencies lie near 1, where the hardware
// works log2(1 + t) instead.
TEST(PortableExtended, LogarithmAsTheHardwareWorksIt)
{
    const struct {
        const char* name;
        long double (*native)(long double);
        PortableExtended (*portable)(const PortableExtended&);
    } logarithms[] = {
        {"log10", [](long double x) { return std::log10(x); }, [](const PortableExtended& x) { return log10(x); }},
        {"ln", [](long double x) { return std::log(x); }, [](const PortableExtended& x) { return log(x); }},
    };
    for (const auto& logarithm : logarithms) {
        RandomExtended random;
        constexpr int kArguments = 30000;
        int differing = 0;
        for (int i = 0; i < kArguments; ++i) {
            const long double any = std::fabs(random.Next());
            const long double x = i % 2 ? any : 0.71L + std::fmod(any, 0.58L);
            const long double native = logarithm.native(x);
            const long double portable = Native(logarithm.portable(PortableExtended(x)));
            if (!SameBits(native, portable)) {
                ++differing;
                ASSERT_TRUE(SameBits(std::nextafter(native, portable), portable)) << logarithm.name << " " << x;
            }
        }
        EXPECT_LT(differing, kArguments / 20) << logarithm.name;
    }
}

// Decimal texts near values the format cannot tell apart, where reading digit
// by digit or cutting the text short rounds the wrong way.
class RandomDecimal {
public:
    std::string Digits(size_t count)
    {
        std::string digits;
        for (size_t i = 0; i < count; ++i)
            digits += static_cast<char>('0' + engine_() % 10);
        return digits;
    }

    std::pair<std::string, int> NearHalfway() { return NearHalfway(static_cast<int>(engine_() % 400) - 260, 23); }

    // The exact decimal of a point halfway between two neighbouring values of
    // 64 bits, odd × 2^exponentOfTwo, nudged by a unit `far` digits after its
    // last one or not at all.
    std::pair<std::string, int> NearHalfway(int exponentOfTwo, std::size_t far)
    {
        using boost::multiprecision::cpp_int;
        const cpp_int odd = (cpp_int(engine_() | (std::uint64_t{1} << 63)) << 1) | 1; // 65 bits
        cpp_int digits = odd;
        int exponentOfTen = 0;
        if (exponentOfTwo >= 0)
            digits <<= exponentOfTwo;
        else {
            digits *= boost::multiprecision::pow(cpp_int(5), static_cast<unsigned>(-exponentOfTwo));
            exponentOfTen = exponentOfTwo;
        }
        std::string text = digits.str();
        const auto way = engine_() % 3;
        if (way == 1)
            text += std::string(far - 1, '0') + '1';
        else if (way == 2) // just below: one less in the last digit, then nines
            text = cpp_int(digits - 1).str() + std::string(far, '9');
        if (way != 0)
            exponentOfTen -= static_cast<int>(far);
        return {text, exponentOfTen};
    }

    unsigned Next() { return static_cast<unsigned>(engine_()); }

private:
    std::mt19937_64 engine_{4932};
};

long double LibraryReading(bool negative, const std::string& digits, int exponent)
{
    const std::string text = (negative ? "-" : "") + digits + "e" + std::to_string(exponent);
    return std::strtold(text.c_str(), nullptr);
}

TEST(DecimalToExtended, AgreesWithTheCLibraryOnTextsThatAreHardToRound)
{
    RandomDecimal random;
    for (int i = 0; i < 20000; ++i) {
        const auto [digits, exponent] = random.NearHalfway();
        const bool negative = random.Next() % 2;
        const long double expected = LibraryReading(negative, digits, exponent);
        ASSERT_TRUE(SameBits(expected, DecimalToExtended(negative, digits, exponent))) << digits << "e" << exponent;
    }
}

// The halfway points with the most digits lie at the ends of the range; a
// nudge far beyond them is where a reader that reads only so many digits
// must still round the right way.
TEST(DecimalToExtended, AgreesWithTheCLibraryOnLongTexts)
{
#ifdef _WIN32
    // MinGW-w64's strtold is no reference for texts of tens of thousands of
    // digits; the reader's code is the same everywhere, and glibc's correctly
    // rounded strtold checks it on the other builds.
    GTEST_SKIP() << "no correctly rounded strtold for texts this long";
#endif
    RandomDecimal random;
    for (int i = 0; i < 300; ++i) {
        // The smallest are normal: 2^64 × 2^-16446 = 2^-16382.
        const int exponentOfTwo =
            i % 2 ? -16446 + static_cast<int>(random.Next() % 100) : 16319 - static_cast<int>(random.Next() % 100);
        const auto [digits, exponent] = random.NearHalfway(exponentOfTwo, i % 3 ? 30000 : 1);
        const long double expected = LibraryReading(false, digits, exponent);
        ASSERT_TRUE(SameBits(expected, DecimalToExtended(false, digits, exponent)))
            << digits.substr(0, 40) << "… (" << digits.size() << " digits) e" << exponent;
    }
}

TEST(DecimalToExtended, AgreesWithTheCLibraryAcrossTheRange)
{
    RandomDecimal random;
    for (int i = 0; i < 20000; ++i) {
        const std::string digits = random.Digits(1 + random.Next() % 40);
        const int exponent = static_cast<int>(random.Next() % 9900) - 4950;
        const long double expected = LibraryReading(false, digits, exponent);
        const long double read = DecimalToExtended(false, digits, exponent);
        // Below the normal range the reader gives zero, which is that value as a double.
        if (std::fabs(expected) < 0x1p-16382L)
            ASSERT_EQ(0.0, static_cast<double>(read)) << digits << "e" << exponent;
        else
            ASSERT_TRUE(SameBits(expected, read)) << digits << "e" << exponent;
    }
}

} // namespace

#endif
