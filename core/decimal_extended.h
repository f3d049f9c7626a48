#pragma once

#include <string_view>

#include "extended.h"

// The number ±digits × 10^exponent (digits: "0" to "9" only, any number, also
// none) rounded once to the nearest Extended, ties to even, by exact integer
// arithmetic, so every platform gets the same bits. Beyond the largest finite
// Extended it is infinite; below the smallest normal one it is zero of the
// given sign, which is what any such value becomes as a double.
Extended DecimalToExtended(bool negative, std::string_view digits, int exponent);
