#include "decimal_extended.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using boost::multiprecision::cpp_int;

constexpr int kSignificandBits = 64;
constexpr int kMaxExponent = 16383;  // of the leading bit of the largest finite value
constexpr int kMinExponent = -16382; // of the smallest normal value

// A point halfway between two neighbouring values in the range read has at
// most 11,520 significant digits. A value cut after more digits than that, with
// a 1 after them for the non-zero rest, lies between the same two halfway
// points as the whole value: it rounds alike, and a long text costs no more
// than this many digits.
constexpr std::size_t kDecidingDigits = 12000;

cpp_int DigitsValue(std::string_view digits)
{
    // Nineteen digits at a time keep a long text from costing a multiplication per digit.
    constexpr size_t kChunk = 19;
    cpp_int value = 0;
    for (size_t at = 0; at < digits.size(); at += kChunk) {
        const std::string_view chunk = digits.substr(at, kChunk);
        std::uint64_t part = 0;
        std::uint64_t scale = 1;
        for (const char c : chunk) {
            part = part * 10 + static_cast<std::uint64_t>(c - '0');
            scale *= 10;
        }
        value = value * scale + part;
    }
    return value;
}

cpp_int Power(unsigned base, unsigned exponent)
{
    cpp_int power = 1;
    cpp_int square = base;
    for (; exponent != 0; exponent >>= 1) {
        if ((exponent & 1) != 0)
            power *= square;
        if (exponent > 1)
            square *= square;
    }
    return power;
}

Extended Signed(bool negative, const Extended& magnitude)
{
    return negative ? Extended(-magnitude) : magnitude;
}

} // namespace

Extended DecimalToExtended(bool negative, std::string_view digits, int exponent)
{
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos)
        return Signed(negative, Extended(0));
    digits.remove_prefix(first);
    const size_t last = digits.find_last_not_of('0');
    exponent += static_cast<int>(digits.size() - 1 - last);
    digits.remove_suffix(digits.size() - 1 - last);

    // The value lies below 10^decade; far outside the format's range no
    // arithmetic is needed.
    const long decade = static_cast<long>(digits.size()) + exponent;
    if (decade > 4933)
        return Signed(negative, Extended(std::numeric_limits<double>::infinity()));
    if (decade < -4932)
        return Signed(negative, Extended(0));

    std::string cut;
    if (digits.size() > kDecidingDigits) {
        // The last digit is not zero, so neither is the rest.
        cut.reserve(kDecidingDigits + 1);
        cut.append(digits.substr(0, kDecidingDigits)).push_back('1');
        exponent += static_cast<int>(digits.size() - cut.size());
        digits = cut;
    }

    // value = quotient × 2^binaryExponent, less than one unit of the quotient's
    // last place above it when `inexact`.
    cpp_int quotient = DigitsValue(digits);
    int binaryExponent = 0;
    bool inexact = false;
    if (exponent >= 0) {
        quotient *= Power(10, static_cast<unsigned>(exponent));
    } else {
        // n / 10^k = n / 5^k × 2^-k; the dividend is widened until the quotient
        // has two bits more than the significand, for rounding.
        const cpp_int divisor = Power(5, static_cast<unsigned>(-exponent));
        binaryExponent = exponent;
        const int shift = kSignificandBits + 2 + static_cast<int>(msb(divisor)) - static_cast<int>(msb(quotient));
        if (shift > 0) {
            quotient <<= shift;
            binaryExponent -= shift;
        }
        cpp_int remainder;
        divide_qr(cpp_int(quotient), divisor, quotient, remainder);
        inexact = remainder != 0;
    }

    const int excess = static_cast<int>(msb(quotient)) + 1 - kSignificandBits;
    if (excess > 0) {
        const auto roundingBit = static_cast<unsigned>(excess - 1);
        const bool up = bit_test(quotient, roundingBit);
        const bool beyondHalf = inexact || lsb(quotient) < roundingBit;
        quotient >>= excess;
        binaryExponent += excess;
        if (up && (beyondHalf || bit_test(quotient, 0)))
            ++quotient;
        if (msb(quotient) == kSignificandBits) {
            quotient >>= 1;
            ++binaryExponent;
        }
    }

    const int leadingExponent = binaryExponent + static_cast<int>(msb(quotient));
    if (leadingExponent > kMaxExponent)
        return Signed(negative, Extended(std::numeric_limits<double>::infinity()));
    if (leadingExponent < kMinExponent)
        return Signed(negative, Extended(0));
    return Signed(negative, ExactExtended(quotient.convert_to<std::uint64_t>(), binaryExponent));
}
