/*
 * Writes numbers as text with the user's decimal symbol, either with fixed decimals or in the form
 * used for operands and results.
 */
#include "figure_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "float_chars.h"
#include "number_text.h"

std::string FixedText(double value, int decimals, char decimalSeparator)
{
    // The largest double has 309 digits before the point; a longer text than fits falls back to
    // the display form.
    char buf[400];
    const auto [end, error] = float_chars::Fixed(buf, buf + sizeof buf, value, decimals);
    if (error != std::errc())
        return NumberToDisplayText(value, decimalSeparator);
    std::string text(buf, end);
    // At two decimals -0.001 gives "-0.00", which becomes "0.00". Done before the point is
    // replaced, as the search looks for a point.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

std::string OperandText(double value, char decimalSeparator)
{
    std::string text = NumberToDisplayText(value, decimalSeparator);
    if (!text.empty() && text.front() == '-')
        return "(" + text + ")";
    return text;
}

std::string WithUnit(std::string text, std::string_view unit)
{
    if (!unit.empty())
        text += " " + std::string(unit);
    return text;
}
