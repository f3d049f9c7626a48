#pragma once

#include <string>

// A figure rounded to the given number of significant digits and written in
// fixed notation, never with an exponent, in the user's decimal symbol:
// 4803,3 with three digits is "4800", 0,0509146 is "0,0509", 25 is "25,0".
std::string SignificantText(double value, int significantDigits, char decimalSeparator);

// The same, rounded away from zero rather than to nearest, for a figure the
// builder cuts or buys: shown, it is never less than worked out. 0,25183 with
// three digits is "0,252", 0,2521 is "0,253".
std::string SignificantTextUp(double value, int significantDigits, char decimalSeparator);
