/*
 * Checks how a calculated bare diameter is matched to wire that can be bought, in the R20 series
 * and in AWG, and how both are written out. Either lookup goes up to the nearest size that is not
 * thinner than asked, and gives nothing when there is no such size or the diameter is not a
 * positive finite number. The tests therefore work at the boundaries, with exact sizes and the
 * next double above them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "detail/wire_sizes.h"
#include "standard_wire.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The smallest step a double can take upwards, so a lookup that used a tolerance or a strict
// comparison at a boundary would be caught.
double Above(double x)
{
    return std::nextafter(x, kInf);
}

// An empty r20 or awg means that no size is expected. The two are independent: just above 5.0 the
// R20 series has ended while AWG 4 still serves.
struct WireCase {
    const char* name;
    double diameter;
    std::optional<double> r20;
    std::optional<int> awg;
};

TEST(StandardWire, NominalAndGaugeAroundTheirBoundaries)
{
    const WireCase cases[] = {
        {"exactly a nominal value", 0.2, 0.2, 32},
        {"just above a nominal value", Above(0.2), 0.224, 32},
        {"a nominal value with four decimals", 0.0224, 0.0224, 40},
        {"worked example, winding 1", 0.195959179422654, 0.2, 32},
        {"worked example, winding 2", 0.622397793513623, 0.63, 22},
        {"bottom of the series", 0.020, 0.020, 40},
        {"below the series", 0.001, 0.020, 40},
        {"smallest positive double", std::numeric_limits<double>::denorm_min(), 0.020, 40},
        {"top of the series", 5.0, 5.0, 4},
        {"just above the series", Above(5.0), std::nullopt, 4},
        {"gauge 36 is exactly 0.127", 0.127, 0.14, 36},
        {"just above gauge 36", Above(0.127), 0.14, 35},
        {"gauge 0000", AwgDiameter(kThickestAwg), std::nullopt, kThickestAwg},
        {"just above gauge 0000", Above(AwgDiameter(kThickestAwg)), std::nullopt, std::nullopt},
        {"gauge 40", AwgDiameter(kThinnestAwg), 0.080, kThinnestAwg},
        {"zero", 0.0, std::nullopt, std::nullopt},
        {"negative zero", -0.0, std::nullopt, std::nullopt},
        {"negative", -0.2, std::nullopt, std::nullopt},
        {"NaN", kNaN, std::nullopt, std::nullopt},
        {"infinity", kInf, std::nullopt, std::nullopt},
        {"minus infinity", -kInf, std::nullopt, std::nullopt},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(R20Diameter(c.diameter), c.r20);
        // A higher gauge is a thinner wire, so the answer is the highest number whose diameter
        // still reaches the one asked for: 0.2 gives 32, which is 0.202 mm.
        EXPECT_EQ(AwgGauge(c.diameter), c.awg);
    }
}

TEST(StandardWire, EveryGaugeOwnsItsDiameterAndNotOneAbove)
{
    for (int gauge = kThickestAwg; gauge <= kThinnestAwg; ++gauge) {
        SCOPED_TRACE(gauge);
        EXPECT_EQ(AwgGauge(AwgDiameter(gauge)), gauge);
        // The thickest gauge has no thicker neighbour to move to; the table above expects no gauge
        // there.
        if (gauge > kThickestAwg) {
            EXPECT_EQ(AwgGauge(Above(AwgDiameter(gauge))), gauge - 1);
        }
    }
}

TEST(StandardWire, GaugeDiametersOfTheTradeTables)
{
    const struct {
        int gauge;
        double millimetres;
    } cases[] = {{-3, 11.684}, {0, 8.251}, {10, 2.588}, {24, 0.511}, {32, 0.202}, {40, 0.0799}};
    // The table values have three or four decimals, so the tolerance is just over half of the
    // third decimal.
    for (const auto& c : cases)
        EXPECT_NEAR(AwgDiameter(c.gauge), c.millimetres, 0.0006) << c.gauge;
}

// Nominal diameters keep at least three decimals and a fourth only when it is needed, as in
// 0.0224. The two systems fail separately: 6.0 is beyond R20 but still has AWG 2, while 12.0 has
// neither.
TEST(StandardWire, Texts)
{
    const struct {
        std::string actual;
        std::string expected;
    } cases[] = {
        {AwgName(-3), "0000"},
        {AwgName(0), "0"},
        {AwgName(7), "7"},
        {NominalDiameterText(0.2, ','), "0,200"},
        {NominalDiameterText(0.0224, ','), "0,0224"},
        {NominalDiameterText(1.12, '.'), "1.120"},
        {NominalDiameterText(5.0, ','), "5,000"},
        {StandardWireText(0.195959179422654, ','), "0,200 мм (R20), AWG 32 (0,202 мм)"},
        {StandardWireText(0.195959179422654, '.'), "0.200 мм (R20), AWG 32 (0.202 мм)"},
        {StandardWireText(6.0, ','), "нет в ряду R20, AWG 2 (6,544 мм)"},
        {StandardWireText(12.0, ','), "нет в ряду R20, нет в AWG"},
        {StandardWireText(0.0, ','), "нет в ряду R20, нет в AWG"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

} // namespace
