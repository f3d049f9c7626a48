#pragma once

#include <optional>
#include <string>

// The wire a builder can buy for a computed diameter (mm).

// The smallest nominal diameter of the R20 preferred series for round winding
// wire, 0.020 mm to 5.00 mm, that is not below the diameter; none for a diameter
// that is not positive, not finite or above the series.
std::optional<double> R20Diameter(double diameter);

// The thinnest AWG wire whose diameter is not below the given one; none for a
// diameter that is not positive, not finite or above gauge 0000.
std::optional<int> AwgGauge(double diameter);

// "0,200 мм (R20), AWG 32 (0,202 мм)"; a part the diameter has none of is
// named as missing.
std::string StandardWireText(double diameter, char decimalSeparator);
