#include "single_ended.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>

#include "extended.h"

namespace {

// The extended format holds any product or quotient of a few doubles, so no
// step below can overflow or divide by zero once its inputs are checked; only
// storing a figure as a double needs a range check.
const Extended kPi = ExactExtended(0xC90FDAA22168C235, -62);
const Extended kMu0 = ExactExtended(0xD6BF94D5E57A42BC, -85) * kPi; // 4e-7 pi H/m
const Extended kCopperConductivity = 58;                            // m/(Ohm mm^2), annealed copper at 20 degrees C

Figure Missing(const Shortfall& why)
{
    return {std::nullopt, why};
}

Figure Stored(const Extended& x)
{
    if (!(x >= DBL_MIN && x <= DBL_MAX))
        return Missing(OutOfRange{});
    return {static_cast<double>(x), {}};
}

Figure StoredOrZero(const Extended& x)
{
    if (x < DBL_MIN)
        return {0.0, {}};
    return Stored(x);
}

Figure Given(const std::optional<double>& entry, CoreEntry which, bool zeroAllowed = false)
{
    if (!entry || !std::isfinite(*entry) || *entry < 0 || (*entry == 0 && !zeroAllowed))
        return Missing(which);
    return {*entry, {}};
}

Figure Positive(double value, RecordValue which)
{
    if (!std::isfinite(value) || !(value > 0))
        return Missing(which);
    return {value, {}};
}

Figure NotNegative(double value, RecordValue which)
{
    if (!std::isfinite(value) || value < 0)
        return Missing(which);
    return {value, {}};
}

const Figure* FirstMissing(std::initializer_list<const Figure*> needs)
{
    for (const Figure* need : needs)
        if (!need->value)
            return need;
    return nullptr;
}

template <typename Formula> Figure Form(std::initializer_list<const Figure*> needs, Formula formula)
{
    if (const Figure* missing = FirstMissing(needs))
        return Missing(missing->shortfall);
    return Stored(formula());
}

Extended X(const Figure& figure)
{
    return *figure.value;
}

} // namespace

SingleEndedFigures SingleEndedFiguresOf(const TransformerDesign& d, const CoreParameters& p)
{
    const Figure a = Given(p.a, CoreEntry::TongueWidth);
    const Figure lm = Given(p.lm, CoreEntry::MagneticPathLength);
    const Figure mu = Given(p.muDelta, CoreEntry::Permeability);
    const Figure bmax = Given(p.bmax, CoreEntry::MaxFluxDensity);
    const Figure ri = Given(p.ri, CoreEntry::ValveResistance);
    const Figure c = Given(p.c, CoreEntry::InterWindingInsulation, true);
    const Figure k = p.k && *p.k >= 1 ? Figure{static_cast<double>(*p.k), {}} : Missing(CoreEntry::Interfaces);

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

    SingleEndedFigures s;

    // Copper. The bobbin is a rectangle round the tongue and the stack; each
    // turn at a height x above the bobbin is longer by 2 pi x for its rounded
    // corners, so a winding's mean turn is taken at the middle of its build.
    s.stack = Form({&a, &area}, [&] { return 100 * X(area) / X(a); });
    const std::initializer_list<const Figure*> turnNeeds{&a, &c, &k, &s.stack, &wall, &h1, &h2};
    const auto bobbinRound = [&] { return 2 * (X(a) + X(s.stack)) + 8 * X(wall); };
    if (p.k && *p.k >= 2) {
        // Sections spread over the whole build share one mean turn.
        s.meanTurn1 = Form(turnNeeds, [&] { return bobbinRound() + kPi * (X(h1) + X(h2) + X(k) * X(c)); });
        s.meanTurn2 = s.meanTurn1;
    } else {
        s.meanTurn1 = Form(turnNeeds, [&] { return bobbinRound() + kPi * X(h1); });
        s.meanTurn2 = Form(turnNeeds, [&] { return bobbinRound() + 2 * kPi * (X(h1) + X(c)) + kPi * X(h2); });
    }
    s.meanTurn = Form({&s.meanTurn1, &s.meanTurn2}, [&] { return (X(s.meanTurn1) + X(s.meanTurn2)) / 2; });

    const auto copper = [](const Figure& turns, const Figure& meanTurn, const Figure& diameter) {
        return Form({&meanTurn, &turns, &diameter}, [&] {
            const Extended section = kPi * X(diameter) * X(diameter) / 4;
            return X(turns) * X(meanTurn) / 1000 / section / kCopperConductivity;
        });
    };
    s.resistance1 = copper(w1, s.meanTurn1, d1);
    s.resistance2 = copper(w2, s.meanTurn2, d2);
    s.drop1 = Form({&s.resistance1, &ia}, [&] { return X(ia) * X(s.resistance1); });
    s.reflectedLoad = Form({&s.resistance2, &rl, &n}, [&] { return (X(s.resistance2) + X(rl)) / (X(n) * X(n)); });
    s.anodeLoadSeen = Form({&s.resistance1, &s.reflectedLoad}, [&] { return X(s.resistance1) + X(s.reflectedLoad); });
    s.efficiency = Form({&s.resistance1, &s.resistance2, &rl, &n},
                        [&] { return X(rl) / (X(rl) + X(s.resistance2) + X(n) * X(n) * X(s.resistance1)) * 100; });
    if (s.efficiency.value)
        s.copperLoss = StoredOrZero(-10 * Log10(X(s.efficiency) / 100));
    else
        s.copperLoss = s.efficiency;

    // The flux at the lowest frequency and full power, and what is left of
    // the steel's limit for the anode current.
    s.acFlux = Form({&ua, &f, &w1, &area}, [&] { return X(ua) / (2 * kPi * X(f) * X(w1) * X(area) / 10000); });
    if (const Figure* missing = FirstMissing({&bmax, &s.acFlux})) {
        s.headroom = Missing(missing->shortfall);
    } else {
        const Extended left = X(bmax) - X(s.acFlux);
        s.headroom = left > 0 ? Stored(left) : Missing(NoHeadroom{});
    }

    // The gap alone holds the anode current's flux within the headroom. Real
    // steel carries part of that magnetic drop too and only lowers B=, so the
    // gap is safe whatever the steel; but the steel is far less permeable to
    // the audio swing riding on that flux, which is what sets the inductance.
    s.neededGap = Form({&s.headroom, &w1, &ia}, [&] { return kMu0 * X(w1) * X(ia) / X(s.headroom) * 1000; });
    if (p.givenGapRefused)
        s.gap = Missing(CoreEntry::GivenGap);
    else if (p.givenGap)
        s.gap = Given(p.givenGap, CoreEntry::GivenGap);
    else
        s.gap = s.neededGap;
    // An E-I core butted through a spacer: the magnetic path crosses it twice.
    s.spacer = Form({&s.gap}, [&] { return X(s.gap) / 2; });
    s.ironPath = Form({&lm, &mu}, [&] { return X(lm) / X(mu); });
    s.dcFlux = Form({&s.gap, &w1, &ia}, [&] { return kMu0 * X(w1) * X(ia) / (X(s.gap) / 1000); });
    s.peakFlux = Form({&s.dcFlux, &s.acFlux}, [&] { return X(s.dcFlux) + X(s.acFlux); });
    s.inductance1 = Form({&s.gap, &s.ironPath, &w1, &area}, [&] {
        return kMu0 * X(w1) * X(w1) * (X(area) / 10000) / ((X(s.gap) + X(s.ironPath)) / 1000);
    });

    // At low frequencies the primary inductance shunts the valve, with winding
    // 1's copper, in parallel with the reflected load.
    s.lowSideResistance = Form({&ri, &s.resistance1, &s.reflectedLoad}, [&] {
        const Extended source = X(ri) + X(s.resistance1);
        return source * X(s.reflectedLoad) / (source + X(s.reflectedLoad));
    });
    s.lowCutoff = Form({&s.inductance1, &s.lowSideResistance},
                       [&] { return X(s.lowSideResistance) / (2 * kPi * X(s.inductance1)); });

    // At high frequencies the leakage inductance stands in series between the
    // valve and the load. Each interface carries 1/k of the ampere-turns.
    const Extended windingLength =
        static_cast<Extended>(d.BobbinLength) - 2 * (static_cast<Extended>(d.BobbinWall) + 2);
    if (!std::isfinite(d.BobbinLength) || !std::isfinite(d.BobbinWall) || !(windingLength > 0))
        s.windingLength = Missing(RecordValue::WindingLength);
    else
        s.windingLength = Stored(windingLength);
    s.leakageInductance = Form({&s.meanTurn, &s.windingLength, &w1}, [&] {
        const Extended spread = X(k) * X(c) + (X(h1) + X(h2)) / 3;
        return kMu0 * X(w1) * X(w1) * X(s.meanTurn) * spread / (X(k) * X(k) * X(s.windingLength));
    });
    s.highCutoff = Form({&s.leakageInductance, &ri, &s.anodeLoadSeen},
                        [&] { return (X(ri) + X(s.anodeLoadSeen)) / (2 * kPi * X(s.leakageInductance)); });
    return s;
}
