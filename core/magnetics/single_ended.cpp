#include "single_ended.h"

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
    Operand olm;
    Operand omu;
    Operand obmax;
    Operand ori;
    Operand ow1;
    Operand oarea;
    Operand oia;
    Operand orl;
    Operand on;
};

Inputs InputsOf(const TransformerDesign& d, const CoreParameters& p)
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
    in.olm = Of(sym::kMagneticPathLength, in.lm);
    in.omu = Of(sym::kPermeability, in.mu);
    in.obmax = Of(sym::kMaxFluxDensity, in.bmax);
    in.ori = Of(sym::kValveResistance, in.ri);
    in.ow1 = {sym::kWinding[Winding::First].turns, d.Turns1};
    in.oarea = {sym::kCoreArea, d.CoreArea};
    in.oia = {sym::kAnodeCurrent, d.AnodeCurrent};
    in.orl = {sym::kLoadResistance, d.LoadResistance};
    in.on = {sym::kTurnsRatio, d.TurnsRatio};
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

} // namespace

SingleEndedFigures SingleEndedFiguresOf(const TransformerDesign& d, const CoreParameters& p, const WoundParameters& w)
{
    return SingleEndedFiguresWith(d, p, WoundFiguresOf(d, p, w));
}

SingleEndedFigures SingleEndedFiguresWith(const TransformerDesign& d, const CoreParameters& p,
                                          const WoundFigures& wound)
{
    const Inputs in = InputsOf(d, p);
    SingleEndedFigures s;
    CopperFigures(s, in, wound);
    FluxAndGapFigures(s, in, d, p);
    LowFrequencyFigures(s, in);
    return s;
}
