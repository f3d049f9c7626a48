#include "whole_numbers.h"

#include <cmath>

namespace {

bool Usable(double x)
{
    return std::isfinite(x) && x > 0;
}

} // namespace

WholeNumbers WholeNumbersFor(double turns, double turnsPerLayer)
{
    WholeNumbers whole;
    if (Usable(turns))
        whole.turnsToWind = std::round(turns);
    if (Usable(turnsPerLayer))
        whole.turnsPerLayer = std::floor(turnsPerLayer);
    // Less than one whole turn, or one whole turn per layer, makes no layer.
    if (whole.turnsToWind && whole.turnsPerLayer && *whole.turnsToWind > 0 && *whole.turnsPerLayer > 0)
        whole.layers = std::ceil(*whole.turnsToWind / *whole.turnsPerLayer);
    return whole;
}
