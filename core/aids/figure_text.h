#pragma once

#include <string>
#include <string_view>

// Figures for the builder's texts, in the user's decimal symbol and whatever
// the process's C locale.

// A fixed number of decimals, correctly rounded; never "-0".
std::string FixedText(double value, int decimals, char decimalSeparator);

// A figure as the result labels write it, negatives in brackets so that it can
// stand in a formula ("2 × (-5)").
std::string OperandText(double value, char decimalSeparator);

// A figure's text and its unit after a blank; the text alone without a unit.
std::string WithUnit(std::string text, std::string_view unit);
