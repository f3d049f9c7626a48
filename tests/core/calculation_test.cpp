/*
 * Runs the whole transformer calculation on the worked example, sometimes with an entry or two
 * changed, and checks both what it announces and what it leaves in the record. A recorder turns
 * the announcements into strings, so order, values and verdicts are compared together, while
 * figures that are not announced are read from the record itself. A run that goes wrong is
 * expected to return a failure, having announced and stored just what came before the faulting
 * step. The pitch factor lookup is tested directly at its range edges and again through anode
 * currents that land on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "calculation.h"
#include "detail/pitch_factor.h"
#include "extended.h"
#include "number_text.h"
#include "worked_example.h"

namespace {

// Records each announcement as the window would show it.
struct Recorder : DesignObserver {
    std::vector<std::string> events;
    void ResultReady(ShownResult which, double value) override
    {
        // The number before the equals sign is the enumerator's value, so reordering ShownResult
        // changes the expected strings even if the calculation is the same.
        events.push_back(std::to_string(static_cast<int>(which)) + "=" + NumberToDisplayText(value, ','));
    }
    void VerdictDecided(Winding winding, bool fits) override
    {
        events.push_back("verdict" + std::to_string(WindingNumber(winding)) + (fits ? "=fits" : "=too big"));
    }
};

std::string SixDigits(double value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", value);
    return buf;
}

TEST(CalculateDesign, WorkedExampleToEveryShownDigit)
{
    TransformerDesign d = WorkedExampleEntries();
    Recorder r;
    EXPECT_FALSE(CalculateDesign(d, r));
    // The first winding's verdict comes before the second winding's layer figures, so verdicts sit
    // at indexes 9 and 12 of a complete run. Other tests here rely on those two positions.
    const std::vector<std::string> expected{"0=0,044",
                                            "1=223,606797749979",
                                            "2=2236,06797749979",
                                            "3=98,3869910099908",
                                            "4=0,790569415042095",
                                            "5=0,195959179422654",
                                            "6=0,622397793513623",
                                            "7=175,546764899461",
                                            "8=12,737733895469",
                                            "verdict1=fits",
                                            "9=62,8069532030779",
                                            "10=1,56649838898998",
                                            "verdict2=fits"};
    EXPECT_EQ(expected, r.events);
    // Pitch factors and heights are stored without being announced, so only the record can show
    // them.
    EXPECT_EQ(1.25, d.PitchFactor1);
    EXPECT_EQ(1.1, d.PitchFactor2);
    EXPECT_EQ("3.13296", SixDigits(d.BuildHeight1));
    EXPECT_EQ("0.636887", SixDigits(d.InsulationHeight1));
    EXPECT_EQ("1.05331", SixDigits(d.BuildHeight2));
    EXPECT_EQ("0.0783249", SixDigits(d.InsulationHeight2));
}

// The winding length is the bobbin length less 7, so a length of 5 leaves -2. Divided by the pitch
// 1.25 * 0.195959 = 0.244949, this gives -8.165 turns per layer, and 2236.07 turns then make
// -273.86 layers. The run treats this as no failure, and the negative heights stay under the
// window height.
TEST(CalculateDesign, ShortBobbinGivesNegativeFiguresThatFit)
{
    TransformerDesign d = WorkedExampleEntries();
    d.BobbinLength = 5;
    Recorder r;
    EXPECT_FALSE(CalculateDesign(d, r));
    EXPECT_EQ("-8,16496580927726", NumberToDisplayText(d.TurnsPerLayer1, ','));
    EXPECT_EQ("-273,861278752583", NumberToDisplayText(d.Layers1, ','));
    EXPECT_EQ("verdict1=fits", r.events[9]);
    EXPECT_EQ("verdict2=fits", r.events[12]);
}

TEST(CalculateDesign, WindowHeightDecidesTheVerdictWithAnEqualTotalFitting)
{
    TransformerDesign d = WorkedExampleEntries();
    d.WindowHeight = 5;
    Recorder r;
    ASSERT_FALSE(CalculateDesign(d, r));
    EXPECT_EQ("verdict1=too big", r.events[9]);
    EXPECT_EQ("verdict2=fits", r.events[12]);

    // The total is summed in the extended format and compared with the stored height.
    const Extended total = static_cast<Extended>(d.BobbinWall) + d.BuildHeight1 + d.InsulationHeight1;
    double atOrAbove = static_cast<double>(total);
    // Conversion to double may round the total down. Stepping up once then gives the smallest
    // double that is not below it, the lowest window height that must still fit.
    if (atOrAbove < total)
        atOrAbove = std::nextafter(atOrAbove, 1e9);
    const double below = std::nextafter(atOrAbove, 0.0);
    ASSERT_LT(static_cast<Extended>(below), total);
    for (auto [height, verdict] : {std::pair{atOrAbove, "verdict1=fits"}, std::pair{below, "verdict1=too big"}}) {
        d.WindowHeight = height;
        // A new recorder for each run keeps index 9 pointing at this run's verdict. The total does
        // not depend on WindowHeight, so it stays valid for both heights.
        Recorder again;
        ASSERT_FALSE(CalculateDesign(d, again));
        EXPECT_EQ(verdict, again.events[9]);
    }
}

struct FaultCase {
    const char* name;
    std::function<void(TransformerDesign&)> change;
    const char* message;
    size_t announced;                                // events before the fault
    std::vector<double TransformerDesign::*> stored; // result fields the run wrote
};

using D = TransformerDesign;
const std::vector<double D::*> kUpToDiameters{&D::TurnsRatio, &D::AmplitudeVoltage, &D::Turns1,       &D::Turns2,
                                              &D::Current2,   &D::WireDiameter1,    &D::WireDiameter2};

// Takes the list by value, so the shared constant passed in stays unchanged and each case gets its
// own extended copy.
std::vector<double D::*> Plus(std::vector<double D::*> fields, std::initializer_list<double D::*> more)
{
    fields.insert(fields.end(), more);
    return fields;
}

// A field left out of this list is neither preset nor checked in the fault tests, so a new result
// field has to be added here as well.
const std::vector<double D::*> kResults{
    &D::TurnsRatio,    &D::AmplitudeVoltage,  &D::Turns1,       &D::Turns2,         &D::Current2,
    &D::WireDiameter1, &D::WireDiameter2,     &D::PitchFactor1, &D::TurnsPerLayer1, &D::Layers1,
    &D::BuildHeight1,  &D::InsulationHeight1, &D::PitchFactor2, &D::TurnsPerLayer2, &D::Layers2,
    &D::BuildHeight2,  &D::InsulationHeight2};

// GoogleTest finds this by argument-dependent lookup and shows the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class Faults : public testing::TestWithParam<FaultCase> {};

TEST_P(Faults, StopTheRunAtTheFaultingStep)
{
    const FaultCase& c = GetParam();
    TransformerDesign d = WorkedExampleEntries();
    // The change comes before the presets because it may replace the whole record, as
    // AllEntriesZero does, which would wipe them out.
    c.change(d);
    // Values of an earlier run, which every field after the fault must keep.
    for (auto field : kResults)
        d.*field = -777.25;
    const TransformerDesign before = d;

    Recorder r;
    const MaybeFailure fault = CalculateDesign(d, r);
    ASSERT_TRUE(fault);
    EXPECT_EQ(c.message, fault->message);
    EXPECT_EQ(c.announced, r.events.size());
    for (auto field : kResults) {
        // A field counts as stored when it no longer holds -777.25, so no case may produce that
        // very number as a result.
        const bool expectStored = std::find(c.stored.begin(), c.stored.end(), field) != c.stored.end();
        EXPECT_EQ(expectStored, d.*field != before.*field) << "result field #" << (&(d.*field) - &d.TurnsRatio);
    }
}

// Announced and stored counts differ because some fields are stored silently. With no power, nine
// results and the first verdict make 10 announcements, while 13 fields are written: those nine
// results, both pitch factors and the first winding's two heights. The second wire's diameter is
// then 0, and dividing by it ends the run.
INSTANTIATE_TEST_SUITE_P(
    Steps, Faults,
    testing::Values(
        FaultCase{"AllEntriesZero", [](D& d) { d = D{}; }, "Invalid floating point operation", 0, {}},
        FaultCase{"NoAnodeLoad", [](D& d) { d.AnodeLoadResistance = 0; }, "Floating point division by zero", 0, {}},
        FaultCase{"NegativeLoad", [](D& d) { d.LoadResistance = -8; }, "Invalid floating point operation", 0, {}},
        FaultCase{
            "NegativePower", [](D& d) { d.OutputPower = -5; }, "Invalid floating point operation", 1, {&D::TurnsRatio}},
        FaultCase{"NoFrequency",
                  [](D& d) { d.LowestFrequency = 0; },
                  "Floating point division by zero",
                  2,
                  {&D::TurnsRatio, &D::AmplitudeVoltage}},
        FaultCase{"TurnsBeyondTheDoubleRange",
                  [](D& d) {
                      // The product of these two is 1e-400, which a double would flush to zero,
                      // giving a division by zero instead. The extended format holds it, so the
                      // fault arises only when the huge turns count has to fit a double.
                      d.LowestFrequency = 1e-300;
                      d.CoreArea = 1e-100;
                  },
                  "Floating point overflow",
                  2,
                  {&D::TurnsRatio, &D::AmplitudeVoltage}},
        FaultCase{"NegativeAnodeCurrent",
                  [](D& d) { d.AnodeCurrent = -0.06; },
                  "Invalid floating point operation",
                  5,
                  {&D::TurnsRatio, &D::AmplitudeVoltage, &D::Turns1, &D::Turns2, &D::Current2}},
        FaultCase{"NoAnodeCurrent", [](D& d) { d.AnodeCurrent = 0; }, "Floating point division by zero", 7,
                  Plus(kUpToDiameters, {&D::PitchFactor1})},
        FaultCase{"NoAnodeCurrentNoUsableLength",
                  [](D& d) {
                      // With both changed, the turns per layer become 0 / 0, an invalid operation,
                      // whereas a zero current alone gives 43 / 0, a division by zero.
                      d.AnodeCurrent = 0;
                      d.BobbinLength = 7;
                  },
                  "Invalid floating point operation", 7, Plus(kUpToDiameters, {&D::PitchFactor1})},
        FaultCase{"NoUsableLength", [](D& d) { d.BobbinLength = 7; }, "Floating point division by zero", 8,
                  Plus(kUpToDiameters, {&D::PitchFactor1, &D::TurnsPerLayer1})},
        FaultCase{"NoPower", [](D& d) { d.OutputPower = 0; }, "Floating point division by zero", 10,
                  Plus(kUpToDiameters, {&D::PitchFactor1, &D::TurnsPerLayer1, &D::Layers1, &D::BuildHeight1,
                                        &D::InsulationHeight1, &D::PitchFactor2})}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// The edges are not alike: 0.14 and 1.0 already take the factor of the range above, while 0.3 and
// 0.48 keep that of the range below, and the next double after each of those moves on. Diameters
// between rows, such as 0.135 or 0.995, go with the smaller neighbour.
TEST(PitchFactor, EveryDiameterHasARowAndInRowFactorsStand)
{
    const std::pair<double, double> cases[] = {
        {0.0, 1.3},
        {0.05, 1.3},
        {0.08, 1.3},
        {0.1, 1.3},
        {0.13, 1.3},
        {0.135, 1.3},
        {0.14, 1.25},
        {0.29, 1.25},
        {0.295, 1.25},
        {0.3, 1.25},
        {0.30000000000000005, 1.2},
        {0.47, 1.2},
        {0.475, 1.2},
        {0.48, 1.2},
        {0.48000000000000004, 1.1},
        {0.99, 1.1},
        {0.995, 1.1},
        {1.0, 1.05},
        {25.0, 1.05},
        {std::nextafter(0.14, 0.0), 1.3},
    };
    for (auto [diameter, factor] : cases)
        EXPECT_EQ(factor, PitchFactor(diameter)) << diameter;
}

// The first wire's diameter is 0.8 times the root of the current, so 0.36 gives 0.8 * 0.6 = 0.48.
// It has to come out as exactly that double, since one step higher would turn factor 1.2 into 1.1,
// hence the exact comparisons below.
TEST(PitchFactor, AnodeCurrentsGivingTheBoundaryDiameters)
{
    const std::pair<double, double> cases[] = {{0.01, 1.3}, {0.36, 1.2}, {1.5625, 1.05}};
    for (auto [current, factor] : cases) {
        TransformerDesign d = WorkedExampleEntries();
        d.AnodeCurrent = current;
        Recorder r;
        ASSERT_FALSE(CalculateDesign(d, r));
        EXPECT_EQ(factor, d.PitchFactor1) << current;
    }
    TransformerDesign d = WorkedExampleEntries();
    d.AnodeCurrent = 0.01;
    Recorder r;
    ASSERT_FALSE(CalculateDesign(d, r));
    EXPECT_EQ(0.08, d.WireDiameter1);
    d.AnodeCurrent = 0.36;
    ASSERT_FALSE(CalculateDesign(d, r));
    EXPECT_EQ(0.48, d.WireDiameter1);
    d.AnodeCurrent = 1.5625;
    ASSERT_FALSE(CalculateDesign(d, r));
    EXPECT_EQ(1.0, d.WireDiameter1);
}

// The same record serves both runs, so a lookup that found no row and left the field alone would
// show the earlier 1.05 instead of 1.3.
TEST(PitchFactor, AGapDiameterDoesNotDependOnTheRunBefore)
{
    TransformerDesign d = WorkedExampleEntries();
    d.AnodeCurrent = 4; // diameter 1.6, factor 1.05
    Recorder r;
    ASSERT_FALSE(CalculateDesign(d, r));
    ASSERT_EQ(1.05, d.PitchFactor1);
    d.AnodeCurrent = 0.0049; // diameter 0.056, below the table's first row
    ASSERT_FALSE(CalculateDesign(d, r));
    EXPECT_EQ(1.3, d.PitchFactor1);
}

} // namespace
