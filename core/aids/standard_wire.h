#pragma once

#include <optional>
#include <string>

// The wire a builder can buy for a computed diameter (mm).

// The smallest nominal diameter of the R20 preferred series for round winding
// wire, 0.020 mm to 5.00 mm, that is not below the diameter; none for a diameter
// that is not positive, not finite or above the series.
std::optional<double> R20Diameter(double diameter);

// Gauges run from 0000 (-3) to 40.
inline constexpr int kThickestAwg = -3;
inline constexpr int kThinnestAwg = 40;

// Diameter (mm) of an American Wire Gauge wire.
double AwgDiameter(int gauge);

// The thinnest AWG wire whose diameter is not below the given one; none for a
// diameter that is not positive, not finite or above gauge 0000.
std::optional<int> AwgGauge(double diameter);

// "32", or "0", "00", "000", "0000" for the thick gauges, as the trade writes them.
std::string AwgName(int gauge);

// A nominal diameter with at least three decimals and every decimal it has
// (0.2 -> "0,200", 0.0224 -> "0,0224"), so a size is never shown below its value.
std::string NominalDiameterText(double nominal, char decimalSeparator);

// "0,200 мм (R20), AWG 32 (0,202 мм)"; a part the diameter has none of is
// named as missing.
std::string StandardWireText(double diameter, char decimalSeparator);
