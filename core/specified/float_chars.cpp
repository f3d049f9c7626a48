/*
 * Writes doubles as decimal text and reads them back through big integers, so that rounding
 * happens once, on an exact value. The writers expand the magnitude into a Decimal, round it and
 * lay out its digits, with the sign handled apart; Put copies the finished text only if it fits
 * whole. The reader gathers digits and a power of ten and leaves the rounding to NearestDouble,
 * which the shortest form also uses to test its candidates.
 */
#include "float_chars.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace portable_float_chars {

namespace {

using boost::multiprecision::cpp_int;

// A non-negative decimal: its significant digits (none for zero, no leading
// zero) and the power of ten of the first. Positions past the last digit hold
// zeros.
struct Decimal {
    std::string digits;
    int exponent = 0;

    char At(int position) const
    {
        // For 12.5 the digits are "125" and the exponent 1: position 1 gives '1', position -1
        // gives '5', and position 2 falls outside and gives '0'.
        const int index = exponent - position;
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)] : '0';
    }
};

// A machine word of factors at a time: for 5^1074 a few dozen multiplications.
cpp_int Power(std::uint64_t base, unsigned exponent)
{
    cpp_int power = 1;
    std::uint64_t word = 1;
    for (unsigned i = 0; i < exponent; ++i) {
        // Dividing the limit tests for overflow without causing it. For base 5, a word takes 27
        // factors before it is flushed.
        if (word > std::numeric_limits<std::uint64_t>::max() / base) {
            power *= word;
            word = 1;
        }
        word *= base;
    }
    return power * word;
}

void DropTrailingZeros(std::string& digits)
{
    const std::size_t last = digits.find_last_not_of('0');
    // A string of zeros becomes empty, which is how Decimal writes zero.
    digits.resize(last == std::string::npos ? 0 : last + 1);
}

// Every double is an integer times a power of two, so its decimal expansion
// ends: for a negative power, significand × 5^k shifted k places.
Decimal ExactDecimal(double magnitude)
{
    Decimal decimal;
    if (magnitude == 0)
        return decimal;
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    // The fraction is below 1 and has at most 53 significant bits, so scaling by 2^53 gives a
    // whole number and the cast loses nothing.
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int power = binaryExponent - 53;
    cpp_int whole = significand;
    int shift = 0;
    if (power >= 0) {
        whole <<= power;
    } else {
        whole *= Power(5, static_cast<unsigned>(-power));
        shift = power;
    }
    decimal.digits = whole.str();
    // For 0.5 the whole number is 2^52 × 5^53 = 5 × 10^52, which has 53 digits; with a shift of
    // -53 the exponent is 53 - 1 - 53 = -1.
    decimal.exponent = static_cast<int>(decimal.digits.size()) - 1 + shift;
    DropTrailingZeros(decimal.digits);
    return decimal;
}

// Adds one in the place of the last digit; a carry out of the first one makes
// a new first digit.
void AddOneInTheLastPlace(Decimal& decimal)
{
    std::size_t i = decimal.digits.size();
    while (i > 0 && decimal.digits[i - 1] == '9')
        decimal.digits[--i] = '0';
    if (i > 0) {
        ++decimal.digits[i - 1];
    } else {
        // "99" has become "00" and now reads "100", one decade higher. An empty string becomes
        // "1", as when 0.6 is rounded to a whole number.
        decimal.digits.insert(decimal.digits.begin(), '1');
        ++decimal.exponent;
    }
}

// Keeps `keep` digits (none or fewer: the value is below the last kept
// place), rounding to nearest with ties to even as printf does.
void RoundTo(Decimal& decimal, int keep)
{
    if (keep >= static_cast<int>(decimal.digits.size()))
        return;
    // The value is less than a tenth of the last kept place, so it can only round to zero.
    if (keep < 0) {
        decimal.digits.clear();
        return;
    }
    const auto at = static_cast<std::size_t>(keep);
    const char next = decimal.digits[at];
    const bool beyondHalf = decimal.digits.find_first_not_of('0', at + 1) != std::string::npos;
    // With no digit before it, the kept part counts as an even 0: to whole numbers 0.5 gives 0,
    // 2.5 gives 2 and 3.5 gives 4.
    const bool oddBefore = at > 0 && (decimal.digits[at - 1] - '0') % 2 == 1;
    const bool up = next > '5' || (next == '5' && (beyondHalf || oddBefore));
    decimal.digits.resize(at);
    if (up)
        AddOneInTheLastPlace(decimal);
    DropTrailingZeros(decimal.digits);
}

// The next decimal up in the last of `count` digits.
Decimal NextUp(Decimal decimal, int count)
{
    // The zeros dropped earlier must return first, or the one lands in the wrong place: "12" with
    // a count of 3 becomes "120", then "121".
    decimal.digits.resize(static_cast<std::size_t>(count), '0');
    AddOneInTheLastPlace(decimal);
    DropTrailingZeros(decimal.digits);
    return decimal;
}

// Underflow means that a non-zero decimal rounds to zero; a subnormal result is still a value.
enum class Reading { kValue, kOverflow, kUnderflow };

// digits × 10^power10 (digits without leading zeros, not all zeros) to the
// nearest double, ties to even.
Reading NearestDouble(const std::string& digits, long power10, double& value)
{
    // The decimal lies from 10^(magnitude - 1) up to 10^magnitude, so the two tests below settle
    // hopeless cases before huge powers are built.
    const long magnitude = static_cast<long>(digits.size()) + power10;
    if (magnitude > 310)
        return Reading::kOverflow;
    if (magnitude < -325)
        return Reading::kUnderflow;
    cpp_int numerator(digits);
    cpp_int denominator = 1;
    if (power10 >= 0)
        numerator *= Power(10, static_cast<unsigned>(power10));
    else
        denominator = Power(10, static_cast<unsigned>(-power10));

    constexpr int kSmallestPower = -1074;
    const auto leading = [](const cpp_int& x) { return static_cast<int>(boost::multiprecision::msb(x)); };
    // With d the difference of the leading bits, the value lies between 2^(d-1) and 2^(d+1).
    // Starting at d - 53 gives a quotient of 53 or 54 bits, so one step up is enough. The floor at
    // -1074 is the spacing of subnormals, which get fewer bits.
    int power = std::max(leading(numerator) - leading(denominator) - 53, kSmallestPower);
    const cpp_int limit = cpp_int(1) << 53;
    cpp_int quotient;
    cpp_int remainder;
    cpp_int divisor;
    for (;;) {
        cpp_int scaled = numerator;
        divisor = denominator;
        if (power < 0)
            scaled <<= -power;
        else
            divisor <<= power;
        boost::multiprecision::divide_qr(scaled, divisor, quotient, remainder);
        if (quotient < limit)
            break;
        ++power;
    }
    // Doubling the remainder compares it with half the divisor without a fraction; on a tie an odd
    // quotient goes up to the even one.
    const cpp_int twice = remainder << 1;
    if (twice > divisor || (twice == divisor && boost::multiprecision::bit_test(quotient, 0)))
        ++quotient;
    // Rounding up has carried into a 54th bit; the number is now a power of two, so halving it is
    // exact.
    if (quotient == limit) {
        quotient >>= 1;
        ++power;
    }
    if (power > 1023 - 52)
        return Reading::kOverflow;
    if (quotient == 0)
        return Reading::kUnderflow;
    value = std::ldexp(static_cast<double>(quotient.convert_to<std::uint64_t>()), power);
    return Reading::kValue;
}

// The digits are taken as a whole number: "125" with exponent 1 is 125 × 10^-1. They must not be
// empty, since NearestDouble needs a non-zero decimal.
bool ReadsBackAs(const Decimal& decimal, double magnitude)
{
    double read = 0;
    return NearestDouble(decimal.digits, decimal.exponent + 1 - static_cast<long>(decimal.digits.size()), read)
               == Reading::kValue
           && read == magnitude;
}

// The sign comes from the sign bit because a comparison with zero is false for every NaN.
std::string NonFinite(double value)
{
    std::string text = std::signbit(value) ? "-" : "";
    return text + (std::isnan(value) ? "nan" : "inf");
}

std::string FixedText(bool negative, const Decimal& decimal, int precision)
{
    std::string text = negative ? "-" : "";
    // The ones place is written even when the value is below 1, so 0.05 starts with "0".
    const int top = decimal.digits.empty() ? 0 : std::max(decimal.exponent, 0);
    for (int position = top; position >= 0; --position)
        text += decimal.At(position);
    if (precision > 0)
        text += '.';
    for (int position = -1; position >= -precision; --position)
        text += decimal.At(position);
    return text;
}

std::to_chars_result Put(char* first, char* last, const std::string& text)
{
    if (static_cast<std::size_t>(last - first) < text.size())
        return {last, std::errc::value_too_large};
    return {std::copy(text.begin(), text.end(), first), std::errc()};
}

} // namespace

std::to_chars_result Scientific(char* first, char* last, double value, int precision)
{
    if (!std::isfinite(value))
        return Put(first, last, NonFinite(value));
    Decimal decimal = ExactDecimal(std::fabs(value));
    // One digit stands before the point. A carry moves the exponent too: 9.99 with precision 1
    // becomes 1.0e+01.
    RoundTo(decimal, precision + 1);
    std::string text = std::signbit(value) ? "-" : "";
    text += decimal.At(decimal.exponent);
    if (precision > 0)
        text += '.';
    for (int i = 1; i <= precision; ++i)
        text += decimal.At(decimal.exponent - i);
    const int exponent = decimal.digits.empty() ? 0 : decimal.exponent;
    text += exponent < 0 ? "e-" : "e+";
    const std::string power = std::to_string(std::abs(exponent));
    // The exponent has at least two digits: 5 gives "05", while 300 stays as it is.
    if (power.size() < 2)
        text += '0';
    text += power;
    return Put(first, last, text);
}

std::to_chars_result Fixed(char* first, char* last, double value, int precision)
{
    if (!std::isfinite(value))
        return Put(first, last, NonFinite(value));
    Decimal decimal = ExactDecimal(std::fabs(value));
    // For 12.345 with precision 1 this keeps 1 + 1 + 1 = 3 digits. For 0.004 it is -1, which
    // leaves zero.
    RoundTo(decimal, decimal.exponent + 1 + precision);
    return Put(first, last, FixedText(std::signbit(value), decimal, precision));
}

std::to_chars_result ShortestFixed(char* first, char* last, double value)
{
    if (!std::isfinite(value))
        return Put(first, last, NonFinite(value));
    const double magnitude = std::fabs(value);
    const Decimal exact = ExactDecimal(magnitude);
    Decimal shortest = exact;
    // From 2^53 on every double is a whole number, written out in full.
    if (magnitude < 0x1p53) {
        // Each count has two candidates, the exact digits cut off and the next decimal up. The
        // nearer is tried first, so it wins when both read back. If no shorter text does, the
        // exact expansion stands.
        for (int count = 1; count < static_cast<int>(exact.digits.size()); ++count) {
            Decimal down = exact;
            down.digits.resize(static_cast<std::size_t>(count));
            DropTrailingZeros(down.digits);
            const Decimal up = NextUp(down, count);
            Decimal nearest = exact;
            RoundTo(nearest, count);
            const bool nearestIsUp = nearest.digits != down.digits || nearest.exponent != down.exponent;
            if (ReadsBackAs(nearest, magnitude)) {
                shortest = nearest;
                break;
            }
            // The farther one can succeed alone: at a power of two the doubles below lie closer
            // together than those above, so a near candidate below may miss where one above fits.
            const Decimal& other = nearestIsUp ? down : up;
            if (ReadsBackAs(other, magnitude)) {
                shortest = other;
                break;
            }
        }
    }
    const int decimals = std::max(0, static_cast<int>(shortest.digits.size()) - 1 - shortest.exponent);
    return Put(first, last, FixedText(std::signbit(value), shortest, decimals));
}

std::from_chars_result Read(const char* first, const char* last, double& value)
{
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative)
        ++p;
    std::string digits;
    long power10 = 0;
    bool anyDigit = false;
    for (; p != last && *p >= '0' && *p <= '9'; ++p) {
        anyDigit = true;
        digits += *p;
    }
    if (p != last && *p == '.') {
        ++p;
        for (; p != last && *p >= '0' && *p <= '9'; ++p) {
            anyDigit = true;
            digits += *p;
            // "12.5" becomes the digits "125" with a power of -1.
            --power10;
        }
    }
    if (!anyDigit)
        return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        // A second pointer looks ahead, so that in "1e+" the number ends before the 'e' unless a
        // digit follows.
        const char* q = p + 1;
        const bool negativePower = q != last && *q == '-';
        if (q != last && (*q == '-' || *q == '+'))
            ++q;
        if (q != last && *q >= '0' && *q <= '9') {
            long power = 0;
            for (; q != last && *q >= '0' && *q <= '9'; ++q)
                power = std::min(power * 10 + (*q - '0'), 100000L);
            power10 += negativePower ? -power : power;
            p = q;
        }
    }

    const std::size_t firstDigit = digits.find_first_not_of('0');
    // Zero is settled here because NearestDouble needs a non-zero digit; the sign is kept, and
    // "0e999" is zero rather than out of range.
    if (firstDigit == std::string::npos) {
        value = negative ? -0.0 : 0.0;
        return {p, std::errc()};
    }
    digits.erase(0, firstDigit);
    const std::size_t lastDigit = digits.find_last_not_of('0');
    // Dropped zeros move into the power: "1500" becomes "15" with a power of 2.
    power10 += static_cast<long>(digits.size() - 1 - lastDigit);
    digits.resize(lastDigit + 1);

    double magnitude = 0;
    // On this failure the caller's value stays untouched, while the pointer returned is already
    // past the number.
    if (NearestDouble(digits, power10, magnitude) != Reading::kValue)
        return {p, std::errc::result_out_of_range};
    value = negative ? -magnitude : magnitude;
    return {p, std::errc()};
}

} // namespace portable_float_chars
