#include "general_number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr int kSignificant = 6;

} // namespace

std::string GeneralNumberText(double value)
{
    // A negative zero is written without its sign, as a plain zero.
    if (value == 0)
        return "0";
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");

    // A double's decimal expansion ends within 767 significant digits, so this
    // is exact and the half is told from anything just below or above it. The
    // C library may write a decimal comma: only digits are taken from it.
    char exact[1024];
    const int length = std::snprintf(exact, sizeof exact, "%.770e", std::fabs(value));
    const std::string_view written(exact, length > 0 ? std::size_t(length) : 0);
    const std::size_t e = written.find('e');
    if (e == std::string_view::npos)
        return {};
    std::string digits;
    for (const char c : written.substr(0, e))
        if (c >= '0' && c <= '9')
            digits += c;
    int exponent = 0;
    std::string_view power = written.substr(e + 1);
    const bool negativePower = !power.empty() && power.front() == '-';
    if (!power.empty() && (power.front() == '-' || power.front() == '+'))
        power.remove_prefix(1);
    std::from_chars(power.data(), power.data() + power.size(), exponent);
    if (negativePower)
        exponent = -exponent;

    std::string shown = digits.substr(0, kSignificant);
    if (digits.size() > kSignificant && digits[kSignificant] >= '5') {
        std::size_t i = shown.size();
        while (i > 0 && shown[i - 1] == '9')
            shown[--i] = '0';
        if (i == 0) {
            shown.insert(shown.begin(), '1');
            shown.pop_back();
            ++exponent;
        } else {
            ++shown[i - 1];
        }
    }
    while (shown.size() > 1 && shown.back() == '0')
        shown.pop_back();

    std::string text = value < 0 ? "-" : "";
    if (exponent < -4 || exponent >= kSignificant) {
        text += shown.front();
        if (shown.size() > 1)
            text += "." + shown.substr(1);
        text += exponent < 0 ? "e-" : "e+";
        const std::string power10 = std::to_string(std::abs(exponent));
        text += (power10.size() < 2 ? "0" : "") + power10;
    } else if (exponent >= 0) {
        const auto whole = std::size_t(exponent) + 1;
        if (shown.size() <= whole) {
            text += shown + std::string(whole - shown.size(), '0');
        } else {
            text += shown.substr(0, whole) + "." + shown.substr(whole);
        }
    } else {
        text += "0." + std::string(std::size_t(-exponent - 1), '0') + shown;
    }
    return text;
}
