/*
 * Writes a number with a fixed count of significant digits and no exponent. The value is first
 * formatted in scientific form, which does the rounding; its bare digits and its power of ten are
 * then laid out again round the decimal symbol. The upward variant reads that nearest text back
 * and, when it fell short, formats once more from one last-digit step further from zero.
 */
#include "significant_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "float_chars.h"
#include "number_text.h"

std::string SignificantText(double value, int significantDigits, char decimalSeparator)
{
    if (value == 0)
        return "0";
    if (!std::isfinite(value) || significantDigits < 1 || significantDigits > 17)
        return NumberToDisplayText(value, decimalSeparator);

    char buf[48];
    const char* end = float_chars::Scientific(buf, buf + sizeof buf, std::fabs(value), significantDigits - 1).ptr;
    const std::string_view scientific(buf, static_cast<std::size_t>(end - buf));
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (const char c : scientific.substr(0, e))
        if (c != '.')
            digits += c;
    // The power is read after the rounding, so a carry is already in it: 9.996 with three digits
    // comes as 1.00e+01 and ends as 10,0.
    int exponent = 0;
    std::string_view power = scientific.substr(e + 1);
    // from_chars accepts a minus but no plus, so the plus has to go first.
    if (power.front() == '+')
        power.remove_prefix(1);
    std::from_chars(power.data(), power.data() + power.size(), exponent);

    std::string text = value < 0 ? "-" : "";
    const int integerDigits = exponent + 1;
    if (integerDigits <= 0) {
        text += '0';
        text += decimalSeparator;
        text.append(static_cast<std::size_t>(-integerDigits), '0');
        text += digits;
    } else if (integerDigits >= significantDigits) {
        text += digits;
        text.append(static_cast<std::size_t>(integerDigits - significantDigits), '0');
    } else {
        text.append(digits, 0, static_cast<std::size_t>(integerDigits));
        text += decimalSeparator;
        text.append(digits, static_cast<std::size_t>(integerDigits));
    }
    return text;
}

std::string SignificantTextUp(double value, int significantDigits, char decimalSeparator)
{
    std::string text = SignificantText(value, significantDigits, decimalSeparator);
    if (value == 0 || !std::isfinite(value) || significantDigits < 1 || significantDigits > 17)
        return text;
    // The nearest text read back: when it fell short, the next one up in its
    // last digit.
    std::string plain = text;
    for (char& c : plain)
        if (c == decimalSeparator)
            c = '.';
    double shown = 0;
    float_chars::Read(plain.data(), plain.data() + plain.size(), shown);
    if (std::fabs(shown) >= std::fabs(value))
        return text;
    // Power of ten of the last digit shown: 0,2521 with three digits shows 0,252, whose log10
    // floors to -1, so lastDigit is -3 and the step of 0.001 leads to 0,253.
    const int lastDigit = static_cast<int>(std::floor(std::log10(std::fabs(shown)))) - (significantDigits - 1);
    const double step = std::copysign(std::pow(10.0, lastDigit), value);
    return SignificantText(shown + step, significantDigits, decimalSeparator);
}
