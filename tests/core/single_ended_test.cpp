#include <gtest/gtest.h>

#include <fenv.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "calculation.h"
#include "significant_text.h"
#include "single_ended.h"
#include "worked_core_example.h"
#include "worked_example.h"
#include "wound_windings.h"

namespace {

TransformerDesign WorkedExample()
{
    return Calculated(WorkedExampleEntries());
}

CoreParameters Parameters(double a, double lm, double muDelta, double bmax, double ri, double c, int k)
{
    CoreParameters p;
    p.a = a;
    p.lm = lm;
    p.muDelta = muDelta;
    p.bmax = bmax;
    p.ri = ri;
    p.c = c;
    p.k = k;
    return p;
}

CoreParameters WorkedParameters()
{
    return ReadCoreParameters(WorkedCoreTexts('.'), '.');
}

using Member = Figure SingleEndedFigures::*;

struct Named {
    const char* name;
    Member member;
};

const std::vector<Named> kShownFigures{
    {"R1", &SingleEndedFigures::resistance1}, {"R2", &SingleEndedFigures::resistance2},
    {"B~", &SingleEndedFigures::acFlux},      {"headroom", &SingleEndedFigures::headroom},
    {"gap", &SingleEndedFigures::gap},        {"spacer", &SingleEndedFigures::spacer},
    {"F", &SingleEndedFigures::fringing},     {"B=", &SingleEndedFigures::dcFlux},
    {"L1", &SingleEndedFigures::inductance1}, {"fн", &SingleEndedFigures::lowCutoff},
};

TEST(SingleEnded, WorkedExample)
{
    const SingleEndedFigures s = SingleEndedFiguresOf(WorkedExample(), WorkedParameters(), {});
    // Worked out apart from the code, from the record.
    const struct {
        Member member;
        double expected;
    } cases[] = {
        // The windings as wound, warm: 190.304 and 0.940911 at 20 °C, times 1 + 0.00393 × 50.
        {&SingleEndedFigures::resistance1, 227.6988},
        {&SingleEndedFigures::resistance2, 1.125800},
        {&SingleEndedFigures::acFlux, 0.530516},
        {&SingleEndedFigures::headroom, 0.669484},
        {&SingleEndedFigures::ampereTurns, 134.1641},
        // F lз ÷ lз0 with lз0 = 0.251829, the gap without fringing; a = 25,
        // b = 40, Lк = 50.
        {&SingleEndedFigures::gap, 0.2809646},
        {&SingleEndedFigures::fringing, 1.115695},
        {&SingleEndedFigures::spacer, 0.1404823},
        {&SingleEndedFigures::dcFlux, 0.669484},
        // The sized gap acts as lз ÷ F = lз0, so L1 and fн are those of lз0.
        {&SingleEndedFigures::inductance1, 15.6365},
        {&SingleEndedFigures::lowCutoff, 12.8686},
    };
    for (const auto& c : cases) {
        const Figure& figure = s.*c.member;
        ASSERT_TRUE(figure.value) << c.expected;
        EXPECT_NEAR(*figure.value, c.expected, c.expected * 2e-5);
    }
}

TEST(SingleEnded, WithoutHeadroomOnlyTheGapFiguresAreMissing)
{
    CoreParameters p = WorkedParameters();
    p.bmax = 0.5;
    const SingleEndedFigures s = SingleEndedFiguresOf(WorkedExample(), p, {});
    for (const Named& figure : kShownFigures) {
        const Figure& f = s.*figure.member;
        const std::string name = figure.name;
        const bool needsHeadroom = name == "headroom" || name == "gap" || name == "spacer" || name == "F"
                                   || name == "B=" || name == "L1" || name == "fн";
        EXPECT_EQ(!f.value, needsHeadroom) << name;
        EXPECT_EQ(std::holds_alternative<NoHeadroom>(f.shortfall) && !f.value, needsHeadroom) << name;
    }
    // Exactly at the limit there is no headroom either.
    p.bmax = *s.acFlux.value;
    EXPECT_TRUE(std::holds_alternative<NoHeadroom>(SingleEndedFiguresOf(WorkedExample(), p, {}).headroom.shortfall));
}

// The gap holds the quiescent flux alone, whatever the steel; the steel's
// response to the audio swing sets only the inductance.
TEST(SingleEnded, GapAloneHoldsTheFluxAndTheIncrementalPermeabilitySetsTheInductance)
{
    const TransformerDesign d = WorkedExample();
    CoreParameters p = WorkedParameters();
    p.muDelta = 500;
    const SingleEndedFigures cautious = SingleEndedFiguresOf(d, p, {});
    EXPECT_NEAR(*cautious.gap.value, 0.2809646, 1e-6);
    EXPECT_NEAR(*cautious.inductance1.value, 11.3861, 1e-4);

    // A small anode current still gets its gap.
    TransformerDesign small = WorkedExampleEntries();
    small.AnodeCurrent = 0.002;
    const SingleEndedFigures s = SingleEndedFiguresOf(Calculated(small), WorkedParameters(), {});
    ASSERT_TRUE(s.gap.value);
    EXPECT_GT(*s.gap.value, 0);
    EXPECT_NEAR(*s.dcFlux.value, *s.headroom.value, 1e-12);
}

TEST(SingleEnded, AGivenGapIsAnalysedInPlaceOfASizedOne)
{
    const TransformerDesign d = WorkedExample();
    CoreParameters p = WorkedParameters();
    p.givenGap = 0.1;
    const SingleEndedFigures s = SingleEndedFiguresOf(d, p, {});
    EXPECT_EQ(*s.gap.value, 0.1);
    EXPECT_EQ(*s.spacer.value, 0.05);
    EXPECT_NEAR(*s.neededGap.value, 0.2809646, 1e-6);
    EXPECT_NEAR(*s.fringing.value, 1.046751, 1e-6);
    EXPECT_NEAR(*s.dcFlux.value, 1.76478, 1e-5);
    EXPECT_NEAR(*s.peakFlux.value, 2.29529, 1e-5);
    EXPECT_NEAR(*s.inductance1.value, 25.5899, 1e-4);

    // Without headroom a given gap is still worked through.
    p.bmax = 0.5;
    const SingleEndedFigures saturated = SingleEndedFiguresOf(d, p, {});
    EXPECT_TRUE(std::holds_alternative<NoHeadroom>(saturated.neededGap.shortfall));
    EXPECT_NEAR(*saturated.peakFlux.value, 2.29529, 1e-5);

    // A refused given gap is not sized over.
    p = WorkedParameters();
    p.givenGapRefused = true;
    const SingleEndedFigures none = SingleEndedFiguresOf(d, p, {});
    for (const Member m : {&SingleEndedFigures::gap, &SingleEndedFigures::spacer, &SingleEndedFigures::dcFlux,
                           &SingleEndedFigures::inductance1, &SingleEndedFigures::lowCutoff}) {
        ASSERT_FALSE((none.*m).value);
        EXPECT_EQ(std::get<EntryNeeded>((none.*m).shortfall), CoreNeeds(CoreEntry::GivenGap));
    }
}

// A stated design: a nickel-iron cut core of 2837 turns on 4.03 cm², a path of
// 176.2 mm and a total gap of 0.35 mm, stated as 10 H at 0.1 A, the gap's own
// length counted as it is: 9.97 H. Its field bulging round the gap, taken on
// a 19 mm tongue, a 22 mm stack and a 30 mm bobbin, makes the gap act as
// 0.35 ÷ 1.1967 mm, and the inductance 11.6 H.
TEST(SingleEnded, PublishedDesignWithItsGivenGap)
{
    TransformerDesign d;
    d.Turns1 = 2837;
    d.CoreArea = 4.03;
    d.AnodeCurrent = 0.1;
    d.BobbinLength = 30;
    CoreParameters p;
    p.a = 19;
    p.stack = 22;
    p.lm = 176.2;
    p.muDelta = 3000;
    p.givenGap = 0.35;
    const SingleEndedFigures s = SingleEndedFiguresOf(d, p, {});
    EXPECT_NEAR(*s.fringing.value, 1.196666, 1e-6);
    EXPECT_NEAR(*s.inductance1.value, 11.6055, 1e-4);
}

// F grows with the gap, so the gap is found by steps: it must hold B= at the
// headroom with F worked at the gap itself, and the gap as shown, rounded up,
// must not let B= + B~ pass Bmax, from a whisker of a gap to one far past a
// tenth of the tongue.
TEST(SingleEnded, TheSizedGapAndTheGapAsShownHoldTheFluxWithItsFringing)
{
    const TransformerDesign worked = WorkedExample();
    for (const double current : {0.0005, 0.01, 0.06, 0.3, 1.0, 5.0})
        for (const double bmax : {0.6, 0.8, 1.2, 2.0})
            for (const double a : {3.0, 25.0, 200.0}) {
                TransformerDesign d = worked;
                d.AnodeCurrent = current;
                CoreParameters p = WorkedParameters();
                p.a = a;
                p.bmax = bmax;
                const std::string what =
                    std::to_string(current) + " A, " + std::to_string(bmax) + " T, a " + std::to_string(a) + " mm";
                const SingleEndedFigures s = SingleEndedFiguresOf(d, p, {});
                if (!s.gap.value) {
                    EXPECT_TRUE(std::holds_alternative<NoHeadroom>(s.gap.shortfall)) << what;
                    continue;
                }
                ASSERT_TRUE(s.fringing.value && s.dcFlux.value) << what;
                EXPECT_GT(*s.fringing.value, 1) << what;
                EXPECT_LE(*s.dcFlux.value, *s.headroom.value) << what;
                EXPECT_NEAR(*s.dcFlux.value, *s.headroom.value, *s.headroom.value * 1e-12) << what;

                p.givenGap = std::stod(SignificantTextUp(*s.gap.value, 3, '.'));
                const SingleEndedFigures shown = SingleEndedFiguresOf(d, p, {});
                ASSERT_TRUE(shown.peakFlux.value) << what;
                EXPECT_LE(*shown.peakFlux.value, bmax) << what;
            }
}

// Each entry left out takes away exactly the figures that use it, each saying so.
TEST(SingleEnded, EachFigureNeedsOnlyItsEntries)
{
    const std::vector<std::string> copper{"R1", "R2", "fн"};
    const std::vector<std::string> steel{"L1", "fн"};
    // F rests on the tongue and the stack, and the gap on F.
    const std::vector<std::string> shape{"R1", "R2", "gap", "spacer", "F", "B=", "L1", "fн"};
    const struct {
        CoreEntry entry;
        std::optional<double> CoreParameters::*parameter;
        std::vector<std::string> missing;
    } cases[] = {
        {CoreEntry::TongueWidth, &CoreParameters::a, shape},
        {CoreEntry::StackingFactor, &CoreParameters::stackingFactor, shape},
        {CoreEntry::MagneticPathLength, &CoreParameters::lm, steel},
        {CoreEntry::Permeability, &CoreParameters::muDelta, steel},
        {CoreEntry::MaxFluxDensity, &CoreParameters::bmax, {"headroom", "gap", "spacer", "F", "B=", "L1", "fн"}},
        {CoreEntry::ValveResistance, &CoreParameters::ri, {"fн"}},
        {CoreEntry::InterWindingInsulation, &CoreParameters::c, copper},
        {CoreEntry::Interfaces, nullptr, copper},
    };
    const TransformerDesign d = WorkedExample();
    for (const auto& c : cases) {
        CoreParameters p = WorkedParameters();
        if (c.parameter)
            p.*c.parameter = std::nullopt;
        else
            p.k = std::nullopt;
        const SingleEndedFigures s = SingleEndedFiguresOf(d, p, {});
        for (const Named& figure : kShownFigures) {
            const Figure& f = s.*figure.member;
            const bool expectMissing = std::find(c.missing.begin(), c.missing.end(), figure.name) != c.missing.end();
            EXPECT_EQ(!f.value, expectMissing) << figure.name << " without entry " << static_cast<int>(c.entry);
            if (expectMissing) {
                const EntryNeeded* waitsFor = std::get_if<EntryNeeded>(&f.shortfall);
                EXPECT_TRUE(waitsFor && *waitsFor == CoreNeeds(c.entry)) << figure.name;
            }
        }
    }
}

// Any trap of division by zero, invalid operation or overflow ends the test run.
// Only the GNU C library can turn the traps on; elsewhere the figures'
// finiteness is all that is checked.
class FloatingPointTraps {
public:
    FloatingPointTraps()
    {
#ifdef __GLIBC__
        feclearexcept(FE_ALL_EXCEPT);
        feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
#endif
    }
    ~FloatingPointTraps()
    {
#ifdef __GLIBC__
        fedisableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
#endif
    }
    FloatingPointTraps(const FloatingPointTraps&) = delete;
    FloatingPointTraps& operator=(const FloatingPointTraps&) = delete;
};

void ExpectOnlyUsableFigures(const SingleEndedFigures& s, const std::string& what)
{
    for (const Named& figure : kShownFigures) {
        const Figure& f = s.*figure.member;
        if (!f.value)
            continue;
        const std::string name = figure.name;
        const bool mayBeZero = name == "gap" || name == "spacer" || name == "loss";
        EXPECT_TRUE(std::isfinite(*f.value)) << name << ", " << what;
        EXPECT_TRUE(mayBeZero ? *f.value >= 0 : *f.value > 0) << name << " = " << *f.value << ", " << what;
    }
}

TEST(SingleEnded, BrokenRecordsAndExtremeEntriesLeaveFiguresOutRatherThanWrong)
{
    // A bobbin of 5 mm leaves -2 mm for a layer: the build heights turn negative.
    TransformerDesign shortBobbin = WorkedExampleEntries();
    shortBobbin.BobbinLength = 5;
    const TransformerDesign broken = Calculated(shortBobbin);
    {
        const FloatingPointTraps traps;
        const SingleEndedFigures s = SingleEndedFiguresOf(broken, WorkedParameters(), {});
        ExpectOnlyUsableFigures(s, "short bobbin");
        for (const Member m :
             {&SingleEndedFigures::resistance1, &SingleEndedFigures::resistance2, &SingleEndedFigures::lowCutoff}) {
            ASSERT_FALSE((s.*m).value);
            EXPECT_EQ(std::get<RecordValue>((s.*m).shortfall), RecordValue::WindingLength);
        }
        EXPECT_TRUE(s.inductance1.value);
    }

    TransformerDesign zeros; // the record before any calculation
    const double tiny = 4.9e-324;
    const double huge = 1.7e308;
    // A gap past any double, or past 11,6 bobbin lengths where F has no meaning;
    // and one below the least double.
    TransformerDesign hugeCurrent = WorkedExample();
    hugeCurrent.AnodeCurrent = huge;
    TransformerDesign largeCurrent = WorkedExample();
    largeCurrent.AnodeCurrent = 1e6;
    TransformerDesign tinyCurrent = WorkedExample();
    tinyCurrent.AnodeCurrent = tiny;
    const struct {
        const char* what;
        TransformerDesign design;
        CoreParameters parameters;
    } cases[] = {
        {"empty record", zeros, WorkedParameters()},
        {"tiny tongue", WorkedExample(), Parameters(tiny, 150, 1000, 1.2, 1500, 0.1, 1)},
        {"huge tongue", WorkedExample(), Parameters(huge, 150, 1000, 1.2, 1500, 0.1, 8)},
        {"huge path of plain iron", WorkedExample(), Parameters(25, huge, 1, 1.2, 1500, 0.1, 1)},
        {"huge permeability", WorkedExample(), Parameters(25, 150, huge, huge, huge, huge, 1)},
        {"tiny everything", WorkedExample(), Parameters(tiny, tiny, 1, tiny, tiny, 0, 1)},
        {"huge anode current", hugeCurrent, WorkedParameters()},
        {"large anode current", largeCurrent, WorkedParameters()},
        {"tiny anode current", tinyCurrent, WorkedParameters()},
    };
    for (const auto& c : cases) {
        const FloatingPointTraps traps;
        ExpectOnlyUsableFigures(SingleEndedFiguresOf(c.design, c.parameters, {}), c.what);
    }
    const SingleEndedFigures tinyTongue = SingleEndedFiguresOf(WorkedExample(), cases[1].parameters, {});
    EXPECT_TRUE(std::holds_alternative<OutOfRange>(tinyTongue.resistance1.shortfall));
    for (const TransformerDesign& d : {hugeCurrent, largeCurrent, tinyCurrent})
        EXPECT_TRUE(std::holds_alternative<OutOfRange>(SingleEndedFiguresOf(d, WorkedParameters(), {}).gap.shortfall));

    // Without a bobbin length F, and all that rests on the gap, waits for it.
    TransformerDesign noBobbin = WorkedExample();
    noBobbin.BobbinLength = 0;
    const SingleEndedFigures s = SingleEndedFiguresOf(noBobbin, WorkedParameters(), {});
    for (const Member m : {&SingleEndedFigures::gap, &SingleEndedFigures::fringing, &SingleEndedFigures::dcFlux,
                           &SingleEndedFigures::inductance1}) {
        ASSERT_FALSE((s.*m).value);
        EXPECT_EQ(std::get<RecordValue>((s.*m).shortfall), RecordValue::BobbinLength);
    }
}

} // namespace
