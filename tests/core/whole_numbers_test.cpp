/*
 * Checks how calculated turns become whole ones: turns to wind go to the nearest whole number,
 * turns per layer go down, and layers are counted up from those two whole figures.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "whole_numbers.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(WholeNumbers, TurnsRoundedLayersFilled)
{
    const struct {
        const char* name;
        double turns, turnsPerLayer;
        // Empty means the figure has no sense: its input is zero, negative or not finite. A
        // positive 0.4 still rounds to 0, but layers need both whole figures above zero.
        std::optional<double> toWind, perLayer, layers;
    } cases[] = {
        {"worked example, winding 1", 2236.06797749979, 175.546764899461, 2236, 175, 13},
        {"worked example, winding 2", 98.3869910099908, 62.8069532030779, 98, 62, 2},
        {"half a turn rounds up", 2.5, 1, 3, 1, 3},
        {"just below half a turn rounds down", 2.4999999, 1.9999, 2, 1, 2},
        {"full layers only", 350.2, 175.9, 350, 175, 2},
        {"one turn over full layers", 351, 175, 351, 175, 3},
        {"less than a turn to wind", 0.4, 10, 0, 10, std::nullopt},
        {"less than a turn per layer", 100, 0.5, 100, 0, std::nullopt},
        {"negative turns", -5, 10, std::nullopt, 10, std::nullopt},
        {"negative turns per layer", 5, -10, 5, std::nullopt, std::nullopt},
        {"zero", 0, 0, std::nullopt, std::nullopt, std::nullopt},
        {"not finite", kNaN, kInf, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Layers must come from the rounded figures. 350.2 turns at 175.9 a layer are wound as 350
        // at 175, exactly 2 layers; dividing 350.2 by 175 would ask for a third.
        const WholeNumbers whole = WholeNumbersFor(c.turns, c.turnsPerLayer);
        EXPECT_EQ(whole.turnsToWind, c.toWind);
        EXPECT_EQ(whole.turnsPerLayer, c.perLayer);
        EXPECT_EQ(whole.layers, c.layers);
    }
}

} // namespace
