#pragma once

#include <string>

// A figure rounded to the given number of significant digits and written in
// fixed notation, never with an exponent, in the user's decimal symbol:
// 4803,3 with three digits is "4800", 0,0509146 is "0,0509", 25 is "25,0".
std::string SignificantText(double value, int significantDigits, char decimalSeparator);
