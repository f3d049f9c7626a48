// The wire a builder buys, at its overall diameter, laid in layers across the
// bobbin: the worked example's windings, the edges of the table, and a walk
// over random windings that no layer is said to hold a turn it cannot.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "enamelled_wire.h"
#include "layer_layout.h"
#include "standard_wire.h"

namespace {

TEST(EnamelledWire, OverallDiametersByGrade)
{
    const struct {
        double nominal;
        EnamelGrade grade;
        std::optional<double> overall;
    } cases[] = {
        {0.200, EnamelGrade::Two, 0.239},
        {0.200, EnamelGrade::One, 0.226},
        {0.630, EnamelGrade::Two, 0.704},
        {1.25, EnamelGrade::Two, 1.349},
        {0.100, EnamelGrade::One, 0.117},
        {2.00, EnamelGrade::Two, 2.112},
        // Beyond the table at either end.
        {0.090, EnamelGrade::Two, std::nullopt},
        {2.24, EnamelGrade::One, std::nullopt},
        // Not a nominal size at all.
        {0.21, EnamelGrade::Two, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EnamelledDiameter(c.nominal, c.grade), c.overall)
            << c.nominal << " grade " << static_cast<int>(c.grade);
}

// Every R20 size the table spans has both grades, the thicker enamel the wider.
TEST(EnamelledWire, EveryR20SizeInTheTableIsThere)
{
    for (double d = 0.1; d <= 2.0;) {
        const double nominal = *R20Diameter(d);
        const std::optional<double> one = EnamelledDiameter(nominal, EnamelGrade::One);
        const std::optional<double> two = EnamelledDiameter(nominal, EnamelGrade::Two);
        ASSERT_TRUE(one && two) << nominal;
        EXPECT_LT(nominal, *one);
        EXPECT_LT(*one, *two);
        d = nominal * 1.01;
    }
}

TEST(LayerLayout, WorkedExampleAsBought)
{
    const struct {
        const char* what;
        long long turns;
        double overall, length, layFactor, insulation;
        long long perLayer, layers, last;
        double build;
    } cases[] = {
        // 0,200 mm wire of grade 2 on the worked example's 43 mm.
        {"winding 1", 2236, 0.239, 43, 1.05, 0.05, 171, 14, 13, 4.1633},
        {"winding 2", 98, 0.704, 43, 1.05, 0.05, 58, 2, 40, 1.5284},
        {"two full layers", 342, 0.239, 43, 1.05, 0.05, 171, 2, 171, 2 * 0.25095 + 0.05},
        {"fewer turns than a layer holds", 5, 0.239, 43, 1.05, 0.05, 5, 1, 5, 0.25095},
        {"no insulation", 98, 0.704, 43, 1.05, 0, 58, 2, 40, 1.4784},
    };
    for (const auto& c : cases) {
        const std::optional<LayerLayout> layout = LayOutLayers(c.turns, c.overall, c.length, c.layFactor, c.insulation);
        ASSERT_TRUE(layout) << c.what;
        EXPECT_EQ(layout->turnsPerLayer, c.perLayer) << c.what;
        EXPECT_EQ(layout->layers, c.layers) << c.what;
        EXPECT_EQ(layout->lastLayer, c.last) << c.what;
        EXPECT_NEAR(layout->build, c.build, 1e-9) << c.what;
    }
}

TEST(LayerLayout, NoneWhereNoTurnLies)
{
    EXPECT_FALSE(LayOutLayers(10, 50, 43, 1.05, 0.05)) << "wire wider than the bobbin";
    EXPECT_FALSE(LayOutLayers(0, 0.239, 43, 1.05, 0.05));
    EXPECT_FALSE(LayOutLayers(10, 0.239, -1, 1.05, 0.05));
    EXPECT_FALSE(LayOutLayers(10, 0.239, 43, 1.05, -0.05));
}

// On the edge a layer is counted against the pitch as worked out, never one
// turn over: 43 mm holds exactly 43 turns of 1 mm, and not 44.
TEST(LayerLayout, AWholeNumberOfTurnsOnTheEdgeFits)
{
    EXPECT_EQ(LayOutLayers(100, 1, 43, 1, 0)->turnsPerLayer, 43);
    EXPECT_EQ(LayOutLayers(100, 0.5, 21.5, 2, 0)->turnsPerLayer, 21);
}

TEST(LayerLayout, NoLayerHoldsMoreThanFitsOverRandomWindings)
{
    std::mt19937_64 random(20261216);
    std::uniform_int_distribution<long long> turns(1, 5000);
    std::uniform_real_distribution<double> overall(0.11, 2.2), length(10, 120), layFactor(1, 1.5), insulation(0, 0.2);
    for (int i = 0; i < 500; ++i) {
        const long long n = turns(random);
        const double d = overall(random), l = length(random), k = layFactor(random), delta = insulation(random);
        const std::optional<LayerLayout> layout = LayOutLayers(n, d, l, k, delta);
        const long double pitch = static_cast<long double>(k) * d;
        if (!layout) {
            EXPECT_GT(pitch, l);
            continue;
        }
        EXPECT_LE(layout->turnsPerLayer * pitch, l) << n << " turns of " << d << " on " << l;
        EXPECT_TRUE(layout->turnsPerLayer == n || (layout->turnsPerLayer + 1) * pitch > l);
        EXPECT_GE(layout->build, static_cast<double>(layout->layers) * d);
        EXPECT_EQ((layout->layers - 1) * layout->turnsPerLayer + layout->lastLayer, n);
        EXPECT_GE(layout->lastLayer, 1);
    }
}

TEST(WindingSections, AlternateFromWindingOneAndShareTheTurns)
{
    using S = WindingSection;
    constexpr Winding one = Winding::First;
    constexpr Winding two = Winding::Second;
    const struct {
        int interfaces;
        std::vector<WindingSection> sections;
    } cases[] = {
        {1, {S{one, 2236}, S{two, 98}}},
        {2, {S{one, 1118}, S{two, 98}, S{one, 1118}}},
        {3, {S{one, 1118}, S{two, 49}, S{one, 1118}, S{two, 49}}},
        // 2236 among three sections: the first takes the turn left over.
        {4, {S{one, 746}, S{two, 49}, S{one, 745}, S{two, 49}, S{one, 745}}},
        {0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SectionsOf(2236, 98, c.interfaces), c.sections) << c.interfaces << " interfaces";
    EXPECT_EQ(SectionsOf(2237, 99, 3),
              (std::vector<WindingSection>{S{one, 1119}, S{two, 50}, S{one, 1118}, S{two, 49}}));
}

} // namespace
