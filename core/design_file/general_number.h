#pragma once

#include <string>

// A number as a short general text: six significant digits, a ".", an
// exponent ("1.23457e+08") only where plain digits would be long, and a half
// in the seventh digit rounded away from zero. For a value the user gave that
// cannot be taken, where its digits matter less than seeing which it was.
std::string GeneralNumberText(double value);
