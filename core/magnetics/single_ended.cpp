#include "single_ended.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "extended.h"
#include "figure_forms.h"
#include "symbols.h"

namespace {

// The extended format holds any product or quotient of a few doubles, so no
// step below can overflow or divide by zero once its inputs are checked; only
// storing a figure as a double needs a range check.
namespace sym = symbol;

const Extended kPi = ExactExtended(0xC90FDAA22168C235, -62);
const Extended kMu0 = ExactExtended(0xD6BF94D5E57A42BC, -85) * kPi; // 4e-7 pi H/m
const Extended kCopperConductivity = 58;                            // m/(Ohm mm^2), annealed copper at 20 degrees C

// μ0 and ρ as the workings write them.
constexpr Operand kMu0Written{sym::kMu0, "4π·10⁻⁷"};
constexpr Operand kResistivityWritten{sym::kCopperResistivity, "(1 ÷ 58)"};

// The entries and the record's values the figures rest on, each checked,
// with the operands the workings write for them.
struct Inputs {
    Figure a;
    Figure lm;
    Figure mu;
    Figure bmax;
    Figure ri;
    Figure c;
    Figure k;
    Figure w1;
    Figure w2;
    Figure d1;
    Figure d2;
    Figure h1;
    Figure h2;
    Figure wall;
    Figure area;
    Figure ia;
    Figure rl;
    Figure n;
    Figure ua;
    Figure f;
    const sym::WindingSymbols& one;
    const sym::WindingSymbols& two;
    Operand oa;
    Operand olm;
    Operand omu;
    Operand obmax;
    Operand ori;
    Operand oc;
    Operand ok;
    Operand ow1;
    Operand oh1;
    Operand oh2;
    Operand owall;
    Operand oarea;
    Operand oia;
    Operand orl;
    Operand on;
};

Inputs InputsOf(const TransformerDesign& d, const CoreParameters& p)
{
    const Figure a = Given(p.a, CoreNeeds(CoreEntry::TongueWidth));
    const Figure lm = Given(p.lm, CoreNeeds(CoreEntry::MagneticPathLength));
    const Figure mu = Given(p.muDelta, CoreNeeds(CoreEntry::Permeability));
    const Figure bmax = Given(p.bmax, CoreNeeds(CoreEntry::MaxFluxDensity));
    const Figure ri = Given(p.ri, CoreNeeds(CoreEntry::ValveResistance));
    const Figure c = Given(p.c, CoreNeeds(CoreEntry::InterWindingInsulation), true);
    const Figure k =
        p.k && *p.k >= 1 ? Figure{static_cast<double>(*p.k), {}, {}} : Missing(CoreNeeds(CoreEntry::Interfaces));

    const Figure w1 = Positive(d.Turns1, RecordValue::Turns1);
    const Figure w2 = Positive(d.Turns2, RecordValue::Turns2);
    const Figure d1 = Positive(d.WireDiameter1, RecordValue::WireDiameter1);
    const Figure d2 = Positive(d.WireDiameter2, RecordValue::WireDiameter2);
    const Figure h1 = Positive(d.BuildHeight1, RecordValue::BuildHeight1);
    const Figure h2 = Positive(d.BuildHeight2, RecordValue::BuildHeight2);
    const Figure wall = NotNegative(d.BobbinWall, RecordValue::BobbinWall);
    const Figure area = Positive(d.CoreArea, RecordValue::CoreArea);
    const Figure ia = Positive(d.AnodeCurrent, RecordValue::AnodeCurrent);
    const Figure rl = Positive(d.LoadResistance, RecordValue::LoadResistance);
    const Figure n = Positive(d.TurnsRatio, RecordValue::TurnsRatio);
    const Figure ua = Positive(d.AmplitudeVoltage, RecordValue::AmplitudeVoltage);
    const Figure f = Positive(d.LowestFrequency, RecordValue::LowestFrequency);

    const sym::WindingSymbols& one = sym::kWinding[Winding::First];
    const sym::WindingSymbols& two = sym::kWinding[Winding::Second];
    const Operand oa = Of(sym::kTongueWidth, a);
    const Operand olm = Of(sym::kMagneticPathLength, lm);
    const Operand omu = Of(sym::kPermeability, mu);
    const Operand obmax = Of(sym::kMaxFluxDensity, bmax);
    const Operand ori = Of(sym::kValveResistance, ri);
    const Operand oc = Of(sym::kInterWindingInsulation, c);
    const Operand ok = Of(sym::kInterfaces, k);
    const Operand ow1{one.turns, d.Turns1};
    const Operand oh1{one.buildHeight, d.BuildHeight1};
    const Operand oh2{two.buildHeight, d.BuildHeight2};
    const Operand owall{sym::kBobbinWall, d.BobbinWall};
    const Operand oarea{sym::kCoreArea, d.CoreArea};
    const Operand oia{sym::kAnodeCurrent, d.AnodeCurrent};
    const Operand orl{sym::kLoadResistance, d.LoadResistance};
    const Operand on{sym::kTurnsRatio, d.TurnsRatio};

    return {a, lm,  mu,  bmax, ri,  c,   k,     w1,  w2, d1, d2,  h1,  h2,  wall,  area,  ia,  rl,  n, ua,
            f, one, two, oa,   olm, omu, obmax, ori, oc, ok, ow1, oh1, oh2, owall, oarea, oia, orl, on};
}

void CopperFigures(SingleEndedFigures& s, const Inputs& in, const TransformerDesign& d, const CoreParameters& p)
{
    // Copper. The bobbin is a rectangle round the tongue and the stack; each
    // turn at a height x above the bobbin is longer by 2 pi x for its rounded
    // corners, so a winding's mean turn is taken at the middle of its build.
    // The stack in mm from the area in cm²: 100 mm² to the cm².
    s.stack = Form({&in.a, &in.area}, {sym::kStack, "100 × {} ÷ {}", {in.oarea, in.oa}},
                   [&] { return 100 * X(in.area) / X(in.a); });
    const Operand ob = Of(sym::kStack, s.stack);
    const std::initializer_list<const Figure*> turnNeeds{&in.a, &in.c, &in.k, &s.stack, &in.wall, &in.h1, &in.h2};
    const auto bobbinRound = [&] { return 2 * (X(in.a) + X(s.stack)) + 8 * X(in.wall); };
    if (p.k && *p.k >= 2) {
        // Sections spread over the whole build share one mean turn.
        s.meanTurn1 = Form(turnNeeds,
                           {sym::kMeanTurn1,
                            "2 × ({} + {}) + 8 × {} + π × ({} + {} + {} × {})",
                            {in.oa, ob, in.owall, in.oh1, in.oh2, in.ok, in.oc}},
                           [&] { return bobbinRound() + kPi * (X(in.h1) + X(in.h2) + X(in.k) * X(in.c)); });
        s.meanTurn2 = s.meanTurn1;
        s.meanTurn2.formula.name = sym::kMeanTurn2;
    } else {
        s.meanTurn1 =
            Form(turnNeeds, {sym::kMeanTurn1, "2 × ({} + {}) + 8 × {} + π × {}", {in.oa, ob, in.owall, in.oh1}},
                 [&] { return bobbinRound() + kPi * X(in.h1); });
        s.meanTurn2 = Form(turnNeeds,
                           {sym::kMeanTurn2,
                            "2 × ({} + {}) + 8 × {} + 2 × π × ({} + {}) + π × {}",
                            {in.oa, ob, in.owall, in.oh1, in.oc, in.oh2}},
                           [&] { return bobbinRound() + 2 * kPi * (X(in.h1) + X(in.c)) + kPi * X(in.h2); });
    }
    s.meanTurn =
        Form({&s.meanTurn1, &s.meanTurn2},
             {sym::kMeanTurn, "({} + {}) ÷ 2", {Of(sym::kMeanTurn1, s.meanTurn1), Of(sym::kMeanTurn2, s.meanTurn2)}},
             [&] { return (X(s.meanTurn1) + X(s.meanTurn2)) / 2; });

    // Turns times the mean turn in mm, over 1000 for metres.
    const auto copper = [](std::string_view name, const Operand& turnsSymbol, const Figure& turns,
                           std::string_view meanTurnSymbol, const Figure& meanTurn, const Operand& diameterSymbol,
                           const Figure& diameter) {
        return Form({&meanTurn, &turns, &diameter},
                    {name,
                     "{} × {} × {} ÷ 1000 ÷ (π × {}² ÷ 4)",
                     {kResistivityWritten, turnsSymbol, Of(meanTurnSymbol, meanTurn), diameterSymbol}},
                    [&] {
                        const Extended section = kPi * X(diameter) * X(diameter) / 4;
                        return X(turns) * X(meanTurn) / 1000 / section / kCopperConductivity;
                    });
    };
    s.resistance1 = copper(sym::kResistance1, in.ow1, in.w1, sym::kMeanTurn1, s.meanTurn1,
                           {in.one.diameter, d.WireDiameter1}, in.d1);
    s.resistance2 = copper(sym::kResistance2, {in.two.turns, d.Turns2}, in.w2, sym::kMeanTurn2, s.meanTurn2,
                           {in.two.diameter, d.WireDiameter2}, in.d2);
    const Operand or1 = Of(sym::kResistance1, s.resistance1);
    const Operand or2 = Of(sym::kResistance2, s.resistance2);
    s.drop1 = Form({&s.resistance1, &in.ia}, {sym::kDrop1, "{} × {}", {in.oia, or1}},
                   [&] { return X(in.ia) * X(s.resistance1); });
    s.reflectedLoad =
        Form({&s.resistance2, &in.rl, &in.n}, {sym::kReflectedLoad, "({} + {}) ÷ {}²", {or2, in.orl, in.on}},
             [&] { return (X(s.resistance2) + X(in.rl)) / (X(in.n) * X(in.n)); });
    s.anodeLoadSeen = Form({&s.resistance1, &s.reflectedLoad},
                           {sym::kAnodeLoadSeen, "{} + ({} + {}) ÷ {}²", {or1, or2, in.orl, in.on}},
                           [&] { return X(s.resistance1) + X(s.reflectedLoad); });
    s.efficiency =
        Form({&s.resistance1, &s.resistance2, &in.rl, &in.n},
             {sym::kEfficiency, "{} ÷ ({} + {} + {}² × {}) × 100", {in.orl, in.orl, or2, in.on, or1}},
             [&] { return X(in.rl) / (X(in.rl) + X(s.resistance2) + X(in.n) * X(in.n) * X(s.resistance1)) * 100; });
    const Formula copperLoss{sym::kCopperLoss, "−10 × lg({} ÷ 100)", {Of(sym::kEfficiency, s.efficiency)}};
    if (s.efficiency.value)
        s.copperLoss = StoredOrZero(-10 * Log10(X(s.efficiency) / 100), copperLoss);
    else
        s.copperLoss = Missing(s.efficiency.shortfall, copperLoss);
}

void FluxAndGapFigures(SingleEndedFigures& s, const Inputs& in, const TransformerDesign& d, const CoreParameters& p)
{
    // The flux at the lowest frequency and full power, and what is left of
    // the steel's limit for the anode current. The area in cm² is 10⁴ of the m².
    s.acFlux = Form(
        {&in.ua, &in.f, &in.w1, &in.area},
        {sym::kAcFlux,
         "{} ÷ (2 × π × {} × {} × {}) × 10000",
         {{sym::kAmplitudeVoltage, d.AmplitudeVoltage}, {sym::kLowestFrequency, d.LowestFrequency}, in.ow1, in.oarea}},
        [&] { return X(in.ua) / (2 * kPi * X(in.f) * X(in.w1) * X(in.area) / 10000); });
    const Operand oac = Of(sym::kAcFlux, s.acFlux);
    const Formula headroom{{}, "{} − {}", {in.obmax, oac}};
    if (const Figure* missing = FirstMissing({&in.bmax, &s.acFlux})) {
        s.headroom = Missing(missing->shortfall, headroom);
    } else {
        const Extended left = X(in.bmax) - X(s.acFlux);
        s.headroom = left > 0 ? Stored(left, headroom) : Missing(NoHeadroom{}, headroom);
    }

    // The gap alone holds the anode current's flux within the headroom. Real
    // steel carries part of that magnetic drop too and only lowers B=, so the
    // gap is safe whatever the steel; but the steel is far less permeable to
    // the audio swing riding on that flux, which is what sets the inductance.
    // Lengths in m come out as mm times 1000.
    s.neededGap = Form({&s.headroom, &in.w1, &in.ia},
                       {sym::kGap, "{} × {} × {} ÷ ({} − {}) × 1000", {kMu0Written, in.ow1, in.oia, in.obmax, oac}},
                       [&] { return kMu0 * X(in.w1) * X(in.ia) / X(s.headroom) * 1000; });
    if (p.givenGapRefused)
        s.gap = Missing(CoreNeeds(CoreEntry::GivenGap));
    else if (p.givenGap)
        s.gap = Given(p.givenGap, CoreNeeds(CoreEntry::GivenGap));
    else
        s.gap = s.neededGap;
    const Operand ogap = Of(sym::kGap, s.gap);
    // An E-I core butted through a spacer: the magnetic path crosses it twice.
    s.spacer = Form({&s.gap}, {sym::kSpacer, "{} ÷ 2", {ogap}}, [&] { return X(s.gap) / 2; });
    s.ironPath = Form({&in.lm, &in.mu}, {{}, "{} ÷ {}", {in.olm, in.omu}}, [&] { return X(in.lm) / X(in.mu); });
    s.dcFlux =
        Form({&s.gap, &in.w1, &in.ia}, {sym::kDcFlux, "{} × {} × {} ÷ {} × 1000", {kMu0Written, in.ow1, in.oia, ogap}},
             [&] { return kMu0 * X(in.w1) * X(in.ia) / (X(s.gap) / 1000); });
    s.peakFlux = Form({&s.dcFlux, &s.acFlux}, {{}, "{} + {}", {Of(sym::kDcFlux, s.dcFlux), oac}},
                      [&] { return X(s.dcFlux) + X(s.acFlux); });
    // The air the audio swing crosses, in m; the area in cm² is 10⁴ of the m².
    s.inductance1 =
        Form({&s.gap, &s.ironPath, &in.w1, &in.area},
             {sym::kInductance1,
              "{} × {}² × {} ÷ ({} + {} ÷ {}) ÷ 10",
              {kMu0Written, in.ow1, in.oarea, ogap, in.olm, in.omu}},
             [&] { return kMu0 * X(in.w1) * X(in.w1) * (X(in.area) / 10000) / ((X(s.gap) + X(s.ironPath)) / 1000); });
}

void LowFrequencyFigures(SingleEndedFigures& s, const Inputs& in)
{
    // At low frequencies the primary inductance shunts the valve, with winding
    // 1's copper, in parallel with the reflected load.
    const Operand or1 = Of(sym::kResistance1, s.resistance1);
    const Operand oreflected = Of(sym::kReflectedLoad, s.reflectedLoad);
    s.lowSideResistance = Form({&in.ri, &s.resistance1, &s.reflectedLoad},
                               {sym::kLowSideResistance,
                                "({} + {}) × {} ÷ ({} + {} + {})",
                                {in.ori, or1, oreflected, in.ori, or1, oreflected}},
                               [&] {
                                   const Extended source = X(in.ri) + X(s.resistance1);
                                   return source * X(s.reflectedLoad) / (source + X(s.reflectedLoad));
                               });
    s.lowCutoff = Form({&s.inductance1, &s.lowSideResistance},
                       {sym::kLowCutoff,
                        "{} ÷ (2 × π × {})",
                        {Of(sym::kLowSideResistance, s.lowSideResistance), Of(sym::kInductance1, s.inductance1)}},
                       [&] { return X(s.lowSideResistance) / (2 * kPi * X(s.inductance1)); });
}

void HighFrequencyFigures(SingleEndedFigures& s, const Inputs& in, const TransformerDesign& d)
{
    // At high frequencies the leakage inductance stands in series between the
    // valve and the load. Each interface carries 1/k of the ampere-turns.
    const Formula windingLengthFormula{
        sym::kWindingLength, "{} − 2 × ({} + 2)", {{sym::kBobbinLength, d.BobbinLength}, in.owall}};
    const Extended windingLength =
        static_cast<Extended>(d.BobbinLength) - 2 * (static_cast<Extended>(d.BobbinWall) + 2);
    if (!std::isfinite(d.BobbinLength) || !std::isfinite(d.BobbinWall) || !(windingLength > 0))
        s.windingLength = Missing(RecordValue::WindingLength, windingLengthFormula);
    else
        s.windingLength = Stored(windingLength, windingLengthFormula);
    // μ0 in H/m times mm × mm ÷ mm leaves H per thousand, the mH shown; Ω over
    // mH below gives kHz.
    s.leakageInductance =
        Form({&s.meanTurn, &s.windingLength, &in.w1},
             {sym::kLeakageInductance,
              "{} × {}² × {} × ({} × {} + ({} + {}) ÷ 3) ÷ ({}² × {})",
              {kMu0Written, in.ow1, Of(sym::kMeanTurn, s.meanTurn), in.ok, in.oc, in.oh1, in.oh2, in.ok,
               Of(sym::kWindingLength, s.windingLength)}},
             [&] {
                 const Extended spread = X(in.k) * X(in.c) + (X(in.h1) + X(in.h2)) / 3;
                 return kMu0 * X(in.w1) * X(in.w1) * X(s.meanTurn) * spread / (X(in.k) * X(in.k) * X(s.windingLength));
             });
    s.highCutoff =
        Form({&s.leakageInductance, &in.ri, &s.anodeLoadSeen},
             {sym::kHighCutoff,
              "({} + {}) ÷ (2 × π × {})",
              {in.ori, Of(sym::kAnodeLoadSeen, s.anodeLoadSeen), Of(sym::kLeakageInductance, s.leakageInductance)}},
             [&] { return (X(in.ri) + X(s.anodeLoadSeen)) / (2 * kPi * X(s.leakageInductance)); });
}

} // namespace

SingleEndedFigures SingleEndedFiguresOf(const TransformerDesign& d, const CoreParameters& p)
{
    const Inputs in = InputsOf(d, p);
    SingleEndedFigures s;
    CopperFigures(s, in, d, p);
    FluxAndGapFigures(s, in, d, p);
    LowFrequencyFigures(s, in);
    HighFrequencyFigures(s, in, d);
    return s;
}
