#pragma once

#include <string>

#include "figure.h"
#include "transformer_design.h"

// Why a figure is not formed, for what the figure's own page does not ask:
// a value of the record (the winding length with the formula it is worked
// by), no headroom, or a number beyond the range. An entry's words are its
// page's.
std::string NotFormedWords(const Shortfall& why, const TransformerDesign& design, const Formula& windingLength,
                           char decimalSeparator);
