#pragma once

#include <string>

// The parts a standard wire's text is made of.

// Gauges run from 0000 (-3) to 40.
inline constexpr int kThickestAwg = -3;
inline constexpr int kThinnestAwg = 40;

// Diameter (mm) of an American Wire Gauge wire.
double AwgDiameter(int gauge);

// "32", or "0", "00", "000", "0000" for the thick gauges, as the trade writes them.
std::string AwgName(int gauge);

// A nominal diameter with at least three decimals and every decimal it has
// (0.2 -> "0,200", 0.0224 -> "0,0224"), so a size is never shown below its value.
std::string NominalDiameterText(double nominal, char decimalSeparator);
