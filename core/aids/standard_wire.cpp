#include "standard_wire.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "detail/wire_sizes.h"
#include "figure_text.h"
#include "float_chars.h"

namespace {

// Decimal literals, so a diameter that is exactly a nominal value (as a double)
// gets that value and not the next one up.
constexpr std::array<double, 49> kR20Series{
    0.020, 0.0224, 0.025, 0.028, 0.0315, 0.0355, 0.040, 0.045, 0.050, 0.056, 0.063, 0.071, 0.080,
    0.090, 0.100,  0.112, 0.125, 0.140,  0.160,  0.180, 0.200, 0.224, 0.250, 0.280, 0.315, 0.355,
    0.400, 0.450,  0.500, 0.560, 0.630,  0.710,  0.800, 0.900, 1.00,  1.12,  1.25,  1.40,  1.60,
    1.80,  2.00,   2.24,  2.50,  2.80,   3.15,   3.55,  4.00,  4.50,  5.00,
};

bool Measurable(double diameter)
{
    return std::isfinite(diameter) && diameter > 0;
}

} // namespace

std::optional<double> R20Diameter(double diameter)
{
    if (!Measurable(diameter))
        return std::nullopt;
    const auto found = std::lower_bound(kR20Series.begin(), kR20Series.end(), diameter);
    if (found == kR20Series.end())
        return std::nullopt;
    return *found;
}

double AwgDiameter(int gauge)
{
    return 0.127 * std::pow(92.0, (36 - gauge) / 39.0);
}

std::optional<int> AwgGauge(double diameter)
{
    if (!Measurable(diameter) || diameter > AwgDiameter(kThickestAwg))
        return std::nullopt;
    if (diameter <= AwgDiameter(kThinnestAwg))
        return kThinnestAwg;
    // The inverse of the gauge formula lands on the gauge or next to it; the
    // comparisons against the formula itself decide, so a diameter that is
    // exactly a gauge's gets that gauge.
    const double estimate = 36 - 39 * std::log(diameter / 0.127) / std::log(92.0);
    int gauge = std::clamp(static_cast<int>(std::floor(estimate)), kThickestAwg, kThinnestAwg);
    while (gauge < kThinnestAwg && AwgDiameter(gauge + 1) >= diameter)
        ++gauge;
    while (gauge > kThickestAwg && AwgDiameter(gauge) < diameter)
        --gauge;
    return gauge;
}

std::string AwgName(int gauge)
{
    if (gauge <= 0)
        return std::string(static_cast<std::size_t>(1 - gauge), '0');
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, gauge).ptr;
    return std::string(digits, end);
}

std::string NominalDiameterText(double nominal, char decimalSeparator)
{
    // The shortest text that reads back as the literal is the literal itself.
    char buf[32];
    const auto end = float_chars::ShortestFixed(buf, buf + sizeof buf, nominal).ptr;
    std::string text(buf, end);
    const std::size_t point = text.find('.');
    const std::size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
    if (point == std::string::npos)
        text += '.';
    if (decimals < 3)
        text.append(3 - decimals, '0');
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

std::string StandardWireText(double diameter, char decimalSeparator)
{
    std::string text;
    if (const std::optional<double> nominal = R20Diameter(diameter))
        text = NominalDiameterText(*nominal, decimalSeparator) + " мм (R20)";
    else
        text = "нет в ряду R20";
    text += ", ";
    if (const std::optional<int> gauge = AwgGauge(diameter))
        text += "AWG " + AwgName(*gauge) + " (" + FixedText(AwgDiameter(*gauge), 3, decimalSeparator) + " мм)";
    else
        text += "нет в AWG";
    return text;
}
