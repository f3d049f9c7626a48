#include "number_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include "decimal_extended.h"
#include "float_chars.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A short run of decimal digits, kept off the heap: the writers run once per
// label and line.
struct Digits {
    char digit[24];
    size_t size = 0;
};

// Rounds the digits half up at position `keep` (digits before it stay). When the
// carry runs out of the front the digits become 1 followed by zeros, one longer
// than `keep`, and true is returned.
bool RoundHalfUp(char* digits, size_t& size, size_t keep)
{
    const bool up = keep < size && digits[keep] >= '5';
    size = std::min(size, keep);
    if (!up)
        return false;
    for (size_t i = keep; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits[0] = '1';
    digits[keep] = '0';
    size = keep + 1;
    return true;
}

// Writes an integer in decimal; std::to_chars never looks at the locale.
char* WriteInteger(char* first, char* last, int value)
{
    return std::to_chars(first, last, value).ptr;
}

// The magnitude's significant digits, correctly rounded (ties to even) to
// `significant` digits, and the decimal exponent of the first one.
Digits SignificantDigits(double magnitude, int significant, int& exponent)
{
    char buf[48];
    const auto [end, ec] = float_chars::Scientific(buf, buf + sizeof buf, magnitude, significant - 1);
    Digits digits;
    const char* p = buf;
    for (; p != end && *p != 'e'; ++p)
        if (IsDigit(*p))
            digits.digit[digits.size++] = *p;
    exponent = 0;
    if (p != end && ++p != end && *p == '+')
        ++p;
    std::from_chars(p, end, exponent);
    return digits;
}

std::string NonFiniteText(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// The entry grammar's reading; a text beyond even the extended range is not a
// number, or the overflow when `beyondIsOverflow`.
EntryReading ReadEntryText(std::string_view text, char decimalSeparator, bool beyondIsOverflow)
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

    // Rounded into the extended format first, then again to a double: the
    // arithmetic the program follows.
    std::string digits;
    digits.reserve(intDigits.size() + fracDigits.size());
    digits += intDigits;
    digits += fracDigits;
    const Extended extended = DecimalToExtended(negative, digits, exponent - static_cast<int>(fracDigits.size()));
    if (!IsFinite(extended) && !beyondIsOverflow)
        return EntryNotANumber{};
    const double value = static_cast<double>(extended);
    if (std::isinf(value))
        return Failure{std::string(kFloatingPointOverflow)};
    return value;
}

} // namespace

EntryReading EntryToNumber(std::string_view text, char decimalSeparator)
{
    return ReadEntryText(text, decimalSeparator, false);
}

EntryReading EntryToNumberOrOverflow(std::string_view text, char decimalSeparator)
{
    return ReadEntryText(text, decimalSeparator, true);
}

std::string NumberToDisplayText(double value, char decimalSeparator)
{
    if (value == 0)
        return "0";
    if (!std::isfinite(value))
        return NonFiniteText(value);

    int exponent = 0; // of the first digit: the value is about d.ddd × 10^exponent
    Digits digits = SignificantDigits(std::fabs(value), 18, exponent);
    if (RoundHalfUp(digits.digit, digits.size, 15)) {
        --digits.size;
        ++exponent;
    }
    while (digits.size > 1 && digits.digit[digits.size - 1] == '0')
        --digits.size;

    char text[40];
    size_t n = 0;
    if (value < 0)
        text[n++] = '-';
    const int e = exponent + 1; // digits before the decimal mark
    const int count = static_cast<int>(digits.size);
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            text[n++] = '0';
            text[n++] = decimalSeparator;
            for (int z = 0; z < -e; ++z)
                text[n++] = '0';
            for (int i = 0; i < count; ++i)
                text[n++] = digits.digit[i];
        } else {
            for (int i = 0; i < e; ++i)
                text[n++] = i < count ? digits.digit[i] : '0';
            if (count > e) {
                text[n++] = decimalSeparator;
                for (int i = e; i < count; ++i)
                    text[n++] = digits.digit[i];
            }
        }
    } else {
        text[n++] = digits.digit[0];
        if (count > 1) {
            text[n++] = decimalSeparator;
            for (int i = 1; i < count; ++i)
                text[n++] = digits.digit[i];
        }
        text[n++] = 'E';
        n = static_cast<size_t>(WriteInteger(text + n, text + sizeof text, exponent) - text);
    }
    return std::string(text, n);
}

namespace {

unsigned __int128 PowerOfTen(int n)
{
    unsigned __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Keeps four decimals of the digit string whose first `intLen` digits are the
// integer part, rounding half up on the fifth, and writes the fixed form.
std::string FixedFourDecimals(bool negative, std::string digits, size_t intLen)
{
    digits.resize(std::max(digits.size(), intLen + 5), '0');
    size_t size = digits.size();
    if (RoundHalfUp(digits.data(), size, intLen + 4))
        ++intLen; // the carry added one integer digit
    std::string text;
    if (negative)
        text += '-';
    text.append(digits, 0, intLen);
    text += '.';
    text.append(digits, intLen, 4);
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
        int exponent = 0;
        Digits digits = SignificantDigits(magnitude, 18, exponent);
        if (RoundHalfUp(digits.digit, digits.size, 2))
            ++exponent;
        // The exponent of a double has at most three digits; four are written.
        const int e = std::abs(exponent);
        const char text[] = {negative ? '-' : ' ',
                             digits.digit[0],
                             '.',
                             digits.digit[1],
                             'E',
                             exponent < 0 ? '-' : '+',
                             static_cast<char>('0' + e / 1000),
                             static_cast<char>('0' + e / 100 % 10),
                             static_cast<char>('0' + e / 10 % 10),
                             static_cast<char>('0' + e % 10)};
        return std::string(text, sizeof text);
    }

    if (magnitude < 10) {
        // One integer digit, then the 17 decimals of the expansion.
        char buf[32];
        char* end = float_chars::Fixed(buf, buf + sizeof buf, magnitude, 17).ptr;
        std::string digits(buf, end);
        digits.erase(1, 1);
        return FixedFourDecimals(negative, std::move(digits), 1);
    }

    // 18 significant digits, or 19 when scaling by the power of ten that the binary
    // exponent suggests leaves a mantissa of 10 or more; earlier reports were
    // written that way and must read the same.
    const int binaryExponent = std::ilogb(magnitude);
    const int k = static_cast<int>(std::floor(binaryExponent * 0.30102999566398119521L));
    const auto integerPart = static_cast<unsigned __int128>(magnitude);
    const int significant = integerPart >= PowerOfTen(k + 1) ? 19 : 18;

    int exponent = 0;
    const Digits significantDigits = SignificantDigits(magnitude, significant, exponent);
    // Integer digits beyond the significant ones are zeros.
    return FixedFourDecimals(negative, std::string(significantDigits.digit, significantDigits.size),
                             static_cast<size_t>(exponent) + 1);
}

std::string WithDecimalSymbol(std::string_view text, char decimalSeparator)
{
    std::string out(text);
    const auto digit = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(out[i])) != 0; };
    for (std::size_t i = 1; i + 1 < out.size(); ++i)
        if (out[i] == ',' && digit(i - 1) && digit(i + 1))
            out[i] = decimalSeparator;
    return out;
}

char DecimalSeparatorOf(std::string_view symbol)
{
    // Entries reach the number rules as UTF-8, so only an ASCII symbol stays
    // a single byte there.
    if (symbol.size() == 1 && symbol.front() > ' ' && symbol.front() < '\x7f')
        return symbol.front();
    return '.';
}
