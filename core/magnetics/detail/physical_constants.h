#pragma once

#include "extended.h"
#include "formula_text.h"
#include "symbols.h"

// The constants the magnetics are worked out with, exact in the extended
// format where they can be, and as the workings write them.

inline const Extended kPi = ExactExtended(0xC90FDAA22168C235, -62);
inline const Extended kMu0 = ExactExtended(0xD6BF94D5E57A42BC, -85) * kPi; // 4e-7 pi H/m
inline const Extended kCopperConductivity = 58; // m/(Ohm mm^2), annealed copper at 20 degrees C

inline constexpr Operand kMu0Written{symbol::kMu0, "4π·10⁻⁷"};
inline constexpr Operand kResistivityWritten{symbol::kCopperResistivity, "(1 ÷ 58)"};
