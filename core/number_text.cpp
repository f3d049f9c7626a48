#include "number_text.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "entries are read through the 80-bit extended format");

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

// Rounds the decimal digit string half up at position `keep` (digits before it
// stay). Returns true when the carry ran out of the front, i.e. the kept digits
// became 1 followed by zeros and one more digit is needed in front.
bool RoundHalfUp(std::string& digits, size_t keep)
{
    bool up = keep < digits.size() && digits[keep] >= '5';
    digits.resize(keep);
    if (!up)
        return false;
    for (size_t i = keep; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

// The magnitude's significant digits, correctly rounded (ties to even) to
// `significant` digits, and the decimal exponent of the first one.
void SignificantDigits(double magnitude, int significant, std::string& digits, int& exponent)
{
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%.*e", significant - 1, magnitude);
    digits.clear();
    int i = 0;
    for (; i < n && buf[i] != 'e'; ++i)
        if (IsDigit(buf[i]))
            digits += buf[i];
    exponent = std::atoi(buf + i + 1);
}

std::string NonFiniteText(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

} // namespace

EntryReading EntryToNumber(std::string_view text, char decimalSeparator)
{
    const size_t size = text.size();
    size_t i = 0;
    while (i < size && text[i] == ' ')
        ++i;

    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    const size_t intStart = i;
    while (i < size && IsDigit(text[i]))
        ++i;
    const std::string_view intDigits = text.substr(intStart, i - intStart);

    bool separator = false;
    std::string_view fracDigits;
    if (i < size && text[i] == decimalSeparator) {
        separator = true;
        const size_t fracStart = ++i;
        while (i < size && IsDigit(text[i]))
            ++i;
        fracDigits = text.substr(fracStart, i - fracStart);
    }
    if (intDigits.empty() && !separator)
        return EntryNotANumber{};

    // Exponent digits are taken only while the exponent is below 500, so that at
    // most 4999 can be written and a further digit is left over.
    int exponent = 0;
    if (i < size && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < size && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        while (i < size && IsDigit(text[i]) && exponent < 500) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }

    while (i < size && text[i] == ' ')
        ++i;
    if (i != size)
        return EntryNotANumber{};

    // The C library does the decimal conversion, into the extended format first:
    // rounding there and again to a double is the arithmetic the program follows.
    std::string normal;
    normal.reserve(intDigits.size() + fracDigits.size() + 12);
    if (negative)
        normal += '-';
    if (intDigits.empty())
        normal += '0';
    else
        normal += intDigits;
    if (!fracDigits.empty()) {
        normal += '.';
        normal += fracDigits;
    }
    if (exponent != 0) {
        normal += 'e';
        normal += std::to_string(exponent);
    }
    const long double extended = strtold_l(normal.c_str(), nullptr, CLocale());
    if (std::isinf(extended))
        return EntryNotANumber{};
    const double value = static_cast<double>(extended);
    if (std::isinf(value))
        return Failure{std::string(kFloatingPointOverflow)};
    return value;
}

std::string NumberToDisplayText(double value, char decimalSeparator)
{
    if (value == 0)
        return "0";
    if (!std::isfinite(value))
        return NonFiniteText(value);

    std::string digits;
    int exponent = 0; // of the first digit: value is about d.ddd × 10^exponent
    SignificantDigits(std::fabs(value), 18, digits, exponent);
    if (RoundHalfUp(digits, 15)) {
        digits.pop_back();
        ++exponent;
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text;
    if (value < 0)
        text += '-';
    const int e = exponent + 1; // digits before the decimal mark
    const int count = static_cast<int>(digits.size());
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            text += '0';
            text += decimalSeparator;
            text.append(static_cast<size_t>(-e), '0');
            text += digits;
        } else if (count <= e) {
            text += digits;
            text.append(static_cast<size_t>(e - count), '0');
        } else {
            text.append(digits, 0, static_cast<size_t>(e));
            text += decimalSeparator;
            text.append(digits, static_cast<size_t>(e));
        }
    } else {
        text += digits[0];
        if (count > 1) {
            text += decimalSeparator;
            text.append(digits, 1);
        }
        text += 'E';
        text += std::to_string(exponent);
    }
    return text;
}

namespace {

unsigned __int128 PowerOfTen(int n)
{
    unsigned __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Keeps four decimals of integer.fraction, rounding half up on the fifth, and
// writes the fixed form.
std::string FixedFourDecimals(bool negative, std::string integer, std::string fraction)
{
    fraction.resize(std::max<size_t>(fraction.size(), 5), '0');
    std::string all = integer + fraction;
    const size_t keep = integer.size() + 4;
    if (RoundHalfUp(all, keep))
        integer.insert(integer.begin(), '0'); // the carry added one integer digit
    const size_t intLen = integer.size();
    std::string text;
    if (negative)
        text += '-';
    text.append(all, 0, intLen);
    text += '.';
    text.append(all, intLen, 4);
    if (text.size() < 6)
        text.insert(0, 6 - text.size(), ' ');
    return text;
}

} // namespace

std::string NumberToReportText(double value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);

    if (magnitude >= 0x1p120) {
        std::string digits;
        int exponent = 0;
        SignificantDigits(magnitude, 18, digits, exponent);
        if (RoundHalfUp(digits, 2)) {
            digits.pop_back();
            ++exponent;
        }
        char buf[32];
        std::snprintf(buf, sizeof buf, "%c%c.%cE%c%04d", negative ? '-' : ' ', digits[0], digits[1],
                      exponent < 0 ? '-' : '+', std::abs(exponent));
        return buf;
    }

    if (magnitude < 10) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.17f", magnitude);
        std::string_view s(buf);
        const size_t point = s.find('.');
        return FixedFourDecimals(negative, std::string(s.substr(0, point)), std::string(s.substr(point + 1)));
    }

    // 18 significant digits, or 19 when scaling by the power of ten that the binary
    // exponent suggests leaves a mantissa of 10 or more; earlier reports were
    // written that way and must read the same.
    const int binaryExponent = std::ilogb(magnitude);
    const int k = static_cast<int>(std::floor(binaryExponent * 0.30102999566398119521L));
    const auto integerPart = static_cast<unsigned __int128>(magnitude);
    const int significant = integerPart >= PowerOfTen(k + 1) ? 19 : 18;

    std::string digits;
    int exponent = 0;
    SignificantDigits(magnitude, significant, digits, exponent);
    const size_t intLen = static_cast<size_t>(exponent) + 1;
    if (intLen >= digits.size()) {
        digits.resize(intLen, '0');
        return FixedFourDecimals(negative, digits, "");
    }
    return FixedFourDecimals(negative, digits.substr(0, intLen), digits.substr(intLen));
}
