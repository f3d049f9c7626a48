#include "single_ended.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "detail/physical_constants.h"
#include "extended.h"
#include "figure_forms.h"
#include "symbols.h"
#include "wound_windings.h"

namespace {

// The extended format holds any product or quotient of a few doubles, so no
// step below can overflow or divide by zero once its inputs are checked; only
// storing a figure as a double needs a range check.
namespace sym = symbol;

// The entries and the record's values the figures rest on, each checked,
// with the operands the workings write for them.
struct Inputs {
    Figure lm;
    Figure mu;
    Figure bmax;
    Figure ri;
    Figure w1;
    Figure area;
    Figure ia;
    Figure rl;
    Figure n;
    Figure ua;
    Figure f;
    Figure a;
    Figure stack;
    Figure bobbin;
    Operand olm;
    Operand omu;
    Operand obmax;
    Operand ori;
    Operand ow1;
    Operand oarea;
    Operand oia;
    Operand orl;
    Operand on;
    Operand oa;
    Operand ob;
    Operand obobbin;
};

Inputs InputsOf(const TransformerDesign& d, const CoreParameters& p, const WoundFigures& wound)
{
    Inputs in;
    in.lm = Given(p.lm, CoreNeeds(CoreEntry::MagneticPathLength));
    in.mu = Given(p.muDelta, CoreNeeds(CoreEntry::Permeability));
    in.bmax = Given(p.bmax, CoreNeeds(CoreEntry::MaxFluxDensity));
    in.ri = Given(p.ri, CoreNeeds(CoreEntry::ValveResistance));
    in.w1 = Positive(d.Turns1, RecordValue::Turns1);
    in.area = Positive(d.CoreArea, RecordValue::CoreArea);
    in.ia = Positive(d.AnodeCurrent, RecordValue::AnodeCurrent);
    in.rl = Positive(d.LoadResistance, RecordValue::LoadResistance);
    in.n = Positive(d.TurnsRatio, RecordValue::TurnsRatio);
    in.ua = Positive(d.AmplitudeVoltage, RecordValue::AmplitudeVoltage);
    in.f = Positive(d.LowestFrequency, RecordValue::LowestFrequency);
    in.a = Given(p.a, CoreNeeds(CoreEntry::TongueWidth));
    in.stack = wound.stack;
    in.bobbin = Positive(d.BobbinLength, RecordValue::BobbinLength);
    in.olm = Of(sym::kMagneticPathLength, in.lm);
    in.omu = Of(sym::kPermeability, in.mu);
    in.obmax = Of(sym::kMaxFluxDensity, in.bmax);
    in.ori = Of(sym::kValveResistance, in.ri);
    in.ow1 = {sym::kWinding[Winding::First].turns, d.Turns1};
    in.oarea = {sym::kCoreArea, d.CoreArea};
    in.oia = {sym::kAnodeCurrent, d.AnodeCurrent};
    in.orl = {sym::kLoadResistance, d.LoadResistance};
    in.on = {sym::kTurnsRatio, d.TurnsRatio};
    in.oa = Of(sym::kTongueWidth, in.a);
    in.ob = Of(sym::kStack, in.stack);
    in.obobbin = {sym::kBobbinLength, d.BobbinLength};
    return in;
}

void CopperFigures(SingleEndedFigures& s, const Inputs& in, const WoundFigures& wound)
{
    s.resistance1 = wound.windings[Winding::First].resistance;
    s.resistance2 = wound.windings[Winding::Second].resistance;
    s.steelMass = wound.steelMass;
    s.reflectedLoad =
        Form({&s.resistance2, &in.rl, &in.n},
             {sym::kReflectedLoad, "({} + {}) ÷ {}²", {Of(sym::kResistance2, s.resistance2), in.orl, in.on}},
             [&] { return (X(s.resistance2) + X(in.rl)) / (X(in.n) * X(in.n)); });
}

// The field bulges round the gap into the window, so the gap acts as a
// shorter one, gap / F: F = 1 + 0.83 gap (a + b) / (a b) ln(11.6 Lк / gap), all
// in mm, fitted to the field worked out for E-I cores.
constexpr double kFringingSpread = 0.83;
constexpr double kFringingReach = 11.6;

Extended FringingAt(const Extended& gap, const Inputs& in)
{
    const Extended a = X(in.a);
    const Extended b = X(in.stack);
    return 1
           + static_cast<Extended>(kFringingSpread) * gap * (a + b) / (a * b)
                 * NaturalLog(static_cast<Extended>(kFringingReach) * X(in.bobbin) / gap);
}

Extended DcFluxAt(const Extended& gap, const Extended& fringing, const Figure& ampereTurns)
{
    return fringing * kMu0 * X(ampereTurns) / (gap / 1000);
}

// F at a gap, B= through it and B= + B~, as the page shows them.
struct FluxThrough {
    Figure fringing;
    Figure dcFlux;
    Figure peakFlux;
};

FluxThrough FluxThroughGap(const Figure& gap, const Inputs& in, const Figure& ampereTurns, const Figure& acFlux)
{
    FluxThrough t;
    const Operand ogap = Of(sym::kGap, gap);
    const Formula fringing{
        sym::kFringing,
        "1 + {} × {} × ({} + {}) ÷ ({} × {}) × ln({} × {} ÷ {})",
        {Constant(kFringingSpread), ogap, in.oa, in.ob, in.oa, in.ob, Constant(kFringingReach), in.obobbin, ogap}};
    if (const Figure* missing = FirstMissing({&gap, &in.a, &in.stack, &in.bobbin}))
        t.fringing = Missing(missing->shortfall, fringing);
    else if (!(X(gap) < static_cast<Extended>(kFringingReach) * X(in.bobbin)))
        t.fringing = Missing(OutOfRange{}, fringing); // far beyond any core the fit was made for
    else
        t.fringing = Stored(FringingAt(X(gap), in), fringing);
    t.dcFlux = Form({&gap, &t.fringing, &ampereTurns},
                    {sym::kDcFlux,
                     "{} × {} × {} ÷ {} × 1000",
                     {Of(sym::kFringing, t.fringing), kMu0Written, Of(sym::kAmpereTurns, ampereTurns), ogap}},
                    [&] { return DcFluxAt(X(gap), X(t.fringing), ampereTurns); });
    t.peakFlux = Form({&t.dcFlux, &acFlux}, {{}, "{} + {}", {Of(sym::kDcFlux, t.dcFlux), Of(sym::kAcFlux, acFlux)}},
                      [&] { return X(t.dcFlux) + X(acFlux); });
    return t;
}

// The gap where F mu0 Iw / gap falls to the headroom, in mm. With g0 the gap
// that would do without fringing and k = 0.83 (a + b) / (a b), that is the
// root of g0 / g + g0 k ln(11.6 Lк / g) - 1, which falls and is convex, so
// Newton's steps from g0 rise to it without passing it, fast where plain
// steps g = g0 F(g) slow down as F grows with the gap. The gap is
// then stored as the nearest double above, and made longer still while B=, or
// B= + B~, as the page works them through that gap come out above the
// headroom, or Bmax.
Figure SolvedGap(const Inputs& in, const Figure& ampereTurns, const Figure& headroom, const Figure& acFlux)
{
    const Extended alone = kMu0 * X(ampereTurns) / X(headroom) * 1000;
    const Extended reach = static_cast<Extended>(kFringingReach) * X(in.bobbin);
    if (!(alone >= DBL_MIN && alone < reach))
        return Missing(OutOfRange{});
    const Extended spread = static_cast<Extended>(kFringingSpread) * (X(in.a) + X(in.stack)) / (X(in.a) * X(in.stack));
    Extended gap = alone;
    for (int step = 0; step < 100; ++step) {
        const Extended excess = alone / gap + alone * spread * NaturalLog(reach / gap) - 1;
        const Extended rise = excess / (alone / (gap * gap) + alone * spread / gap);
        if (!(rise > 0) || gap + rise == gap)
            break;
        gap = gap + rise;
    }
    if (!(gap <= DBL_MAX))
        return Missing(OutOfRange{});
    double stored = static_cast<double>(gap);
    if (stored < gap)
        stored = std::nextafter(stored, DBL_MAX);
    const auto saturates = [&](double tried) {
        const FluxThrough t = FluxThroughGap({tried, {}, {}}, in, ampereTurns, acFlux);
        return !t.peakFlux.value || *t.dcFlux.value > *headroom.value || *t.peakFlux.value > *in.bmax.value;
    };
    for (int widen = 0; widen < 64 && saturates(stored); ++widen)
        stored += std::ldexp(stored, widen + 1 - DBL_MANT_DIG);
    if (saturates(stored))
        return Missing(OutOfRange{});
    return {stored, {}, {}};
}

void FluxAndGapFigures(SingleEndedFigures& s, const Inputs& in, const TransformerDesign& d, const CoreParameters& p,
                       const WoundFigures& wound)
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
    // An ultralinear primary's screen current runs from B+ to its tap too.
    if (const std::optional<ScreenTap>& screen = wound.screenTap) {
        const Operand tapTurns{"wэс", static_cast<double>(screen->fromSupply)};
        s.ampereTurns =
            Form({&in.w1, &in.ia, &wound.screenTapGiven},
                 {sym::kAmpereTurns, "{} × {} + {} × {}", {in.ow1, in.oia, tapTurns, {"Ig2", screen->screenCurrent}}},
                 [&] { return X(in.w1) * X(in.ia) + static_cast<Extended>(tapTurns.value) * screen->screenCurrent; });
    } else {
        s.ampereTurns = Form({&in.w1, &in.ia, &wound.screenTapGiven}, {sym::kAmpereTurns, "{} × {}", {in.ow1, in.oia}},
                             [&] { return X(in.w1) * X(in.ia); });
    }
    const Operand oiw = Of(sym::kAmpereTurns, s.ampereTurns);

    // The gap alone holds the anode current's flux within the headroom. Real
    // steel carries part of that magnetic drop too and only lowers B=, so the
    // gap is safe whatever the steel; but the steel is far less permeable to
    // the audio swing riding on that flux, which is what sets the inductance.
    // Lengths in m come out as mm times 1000.
    if (const Figure* missing = FirstMissing({&s.headroom, &s.ampereTurns, &in.a, &in.stack, &in.bobbin}))
        s.neededGap = Missing(missing->shortfall);
    else
        s.neededGap = SolvedGap(in, s.ampereTurns, s.headroom, s.acFlux);
    s.neededFringing = FluxThroughGap(s.neededGap, in, s.ampereTurns, s.acFlux).fringing;
    s.neededGap.formula = {sym::kGap,
                           "{} × {} × {} ÷ ({} − {}) × 1000",
                           {Of(sym::kFringing, s.neededFringing), kMu0Written, oiw, in.obmax, oac}};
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
    FluxThrough through = FluxThroughGap(s.gap, in, s.ampereTurns, s.acFlux);
    s.fringing = through.fringing;
    s.dcFlux = through.dcFlux;
    s.peakFlux = through.peakFlux;
    // The air the audio swing crosses, in m; the area in cm² is 10⁴ of the m².
    s.inductance1 = Form({&s.gap, &s.fringing, &s.ironPath, &in.w1, &in.area},
                         {sym::kInductance1,
                          "{} × {}² × {} ÷ ({} ÷ {} + {} ÷ {}) ÷ 10",
                          {kMu0Written, in.ow1, in.oarea, ogap, Of(sym::kFringing, s.fringing), in.olm, in.omu}},
                         [&] {
                             return kMu0 * X(in.w1) * X(in.w1) * (X(in.area) / 10000)
                                    / ((X(s.gap) / X(s.fringing) + X(s.ironPath)) / 1000);
                         });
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

} // namespace

SingleEndedFigures SingleEndedFiguresOf(const TransformerDesign& d, const CoreParameters& p, const WoundParameters& w)
{
    return SingleEndedFiguresWith(d, p, WoundFiguresOf(d, p, w));
}

SingleEndedFigures SingleEndedFiguresWith(const TransformerDesign& d, const CoreParameters& p,
                                          const WoundFigures& wound)
{
    const Inputs in = InputsOf(d, p, wound);
    SingleEndedFigures s;
    CopperFigures(s, in, wound);
    FluxAndGapFigures(s, in, d, p, wound);
    LowFrequencyFigures(s, in);
    return s;
}
