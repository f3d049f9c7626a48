#pragma once

#include <optional>

// What the builder actually winds: whole turns and whole layers. Each figure
// is there only when its inputs are finite and positive.
struct WholeNumbers {
    std::optional<double> turnsToWind;   // the turns rounded to the nearest whole turn
    std::optional<double> turnsPerLayer; // the whole turns that fit in one layer
    std::optional<double> layers;        // whole layers needed for the turns to wind
};

WholeNumbers WholeNumbersFor(double turns, double turnsPerLayer);
