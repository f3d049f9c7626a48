#include "calculation.h"

#include <cmath>

#include "detail/pitch_factor.h"
#include "extended.h"

namespace {

// The constants that no double holds exactly, each the value of 64 significant
// bits nearest to the decimal number.
const Extended kOnePointOne = ExactExtended(0x8CCCCCCCCCCCCCCD, -63);
const Extended kZeroPointEight = ExactExtended(0xCCCCCCCCCCCCCCCD, -64);
const Extended kZeroPointSeven = ExactExtended(0xB333333333333333, -64);
const Extended kZeroPointOneFour = ExactExtended(0x8F5C28F5C28F5C29, -66);
const Extended kZeroPointThree = ExactExtended(0x999999999999999A, -65);
const Extended kZeroPointFourEight = ExactExtended(0xF5C28F5C28F5C28F, -65);

Failure Fault(std::string_view message)
{
    return Failure{std::string(message)};
}

// Each step works in extended precision and rounds to a double only when it
// stores. A fault is detected before its result can reach the record.
class Calculation {
public:
    Calculation(TransformerDesign& design, DesignObserver& observer) : d_(design), observer_(observer) {}

    MaybeFailure Run();

private:
    static MaybeFailure Divide(Extended dividend, Extended divisor, Extended& quotient)
    {
        if (divisor == 0)
            return Fault(dividend == 0 ? kInvalidFloatingPointOperation : kFloatingPointDivisionByZero);
        quotient = dividend / divisor;
        return std::nullopt;
    }

    static MaybeFailure Root(Extended x, Extended& root)
    {
        if (x < 0)
            return Fault(kInvalidFloatingPointOperation);
        root = SquareRoot(x);
        return std::nullopt;
    }

    static MaybeFailure Store(double& field, Extended value)
    {
        const double stored = static_cast<double>(value);
        if (!std::isfinite(stored))
            return Fault(kFloatingPointOverflow);
        field = stored;
        return std::nullopt;
    }

    MaybeFailure Announce(ShownResult which, double& field, Extended value)
    {
        if (auto fault = Store(field, value))
            return fault;
        observer_.ResultReady(which, field);
        return std::nullopt;
    }

    MaybeFailure WorkOutWinding(Winding winding, double turns, double diameter, double& pitchFactor,
                                double& turnsPerLayer, double& layers, double& buildHeight, double& insulationHeight);

    TransformerDesign& d_;
    DesignObserver& observer_;
};

MaybeFailure Calculation::Run()
{
    Extended x = 0;

    // 1: turns ratio
    if (auto f = Divide(d_.LoadResistance, d_.AnodeLoadResistance, x))
        return f;
    if (auto f = Root(x, x))
        return f;
    // A tenth more turns on the load side brings the load to the anode as
    // Rа ÷ 1.21: the copper of both windings makes up the rest of Rа.
    x = x * kOnePointOne;
    if (auto f = Announce(ShownResult::TurnsRatio, d_.TurnsRatio, x))
        return f;

    // 2: amplitude voltage
    x = 2 * static_cast<Extended>(d_.OutputPower);
    x = x * d_.AnodeLoadResistance;
    if (auto f = Root(x, x))
        return f;
    if (auto f = Announce(ShownResult::AmplitudeVoltage, d_.AmplitudeVoltage, x))
        return f;

    // 3: turns of winding 1
    const Extended frequencyArea = static_cast<Extended>(d_.LowestFrequency) * d_.CoreArea;
    if (auto f = Divide(d_.AmplitudeVoltage, frequencyArea, x))
        return f;
    // 3000 sets the AC flux at the lowest frequency and full power:
    // B~ = Uа ÷ (2π f w1 S) × 10⁴ = 10⁴ ÷ (2π × 3000) ≈ 0.53 T for every core.
    x = x * 3000;
    if (auto f = Announce(ShownResult::Turns1, d_.Turns1, x))
        return f;

    // 4: turns of winding 2
    x = static_cast<Extended>(d_.Turns1) * d_.TurnsRatio;
    if (auto f = Announce(ShownResult::Turns2, d_.Turns2, x))
        return f;

    // 5: current of winding 2
    if (auto f = Divide(d_.OutputPower, d_.LoadResistance, x))
        return f;
    if (auto f = Root(x, x))
        return f;
    if (auto f = Announce(ShownResult::Current2, d_.Current2, x))
        return f;

    // 6, 7: wire diameters
    if (auto f = Root(d_.AnodeCurrent, x))
        return f;
    // d = 0.8 √I: a current density of 4 ÷ (π × 0.8²) ≈ 2.0 A/mm².
    x = x * kZeroPointEight;
    if (auto f = Announce(ShownResult::WireDiameter1, d_.WireDiameter1, x))
        return f;
    if (auto f = Root(d_.Current2, x))
        return f;
    // 0.7 √I: 4 ÷ (π × 0.7²) ≈ 2.6 A/mm² for the load winding.
    x = x * kZeroPointSeven;
    if (auto f = Announce(ShownResult::WireDiameter2, d_.WireDiameter2, x))
        return f;

    // 8 to 12, then 13 to 17: winding 1 is finished, verdict included, before winding 2.
    if (auto f = WorkOutWinding(Winding::First, d_.Turns1, d_.WireDiameter1, d_.PitchFactor1, d_.TurnsPerLayer1,
                                d_.Layers1, d_.BuildHeight1, d_.InsulationHeight1))
        return f;
    return WorkOutWinding(Winding::Second, d_.Turns2, d_.WireDiameter2, d_.PitchFactor2, d_.TurnsPerLayer2, d_.Layers2,
                          d_.BuildHeight2, d_.InsulationHeight2);
}

MaybeFailure Calculation::WorkOutWinding(Winding winding, double turns, double diameter, double& pitchFactor,
                                         double& turnsPerLayer, double& layers, double& buildHeight,
                                         double& insulationHeight)
{
    const bool first = winding == Winding::First;
    pitchFactor = PitchFactor(diameter);

    Extended usableLength = static_cast<Extended>(d_.BobbinWall) + 2;
    usableLength = usableLength * 2;
    usableLength = d_.BobbinLength - usableLength;
    const Extended pitch = static_cast<Extended>(pitchFactor) * diameter;
    Extended x = 0;
    if (auto f = Divide(usableLength, pitch, x))
        return f;
    if (auto f = Announce(first ? ShownResult::TurnsPerLayer1 : ShownResult::TurnsPerLayer2, turnsPerLayer, x))
        return f;

    if (auto f = Divide(turns, turnsPerLayer, x))
        return f;
    if (auto f = Announce(first ? ShownResult::Layers1 : ShownResult::Layers2, layers, x))
        return f;

    x = static_cast<Extended>(diameter) + d_.LayerInsulation;
    x = x * layers;
    if (auto f = Store(buildHeight, x))
        return f;
    if (auto f = Store(insulationHeight, static_cast<Extended>(layers) * d_.LayerInsulation))
        return f;

    Extended total = static_cast<Extended>(d_.BobbinWall) + buildHeight;
    total = total + insulationHeight;
    observer_.VerdictDecided(winding, !(total > d_.WindowHeight));
    return std::nullopt;
}

} // namespace

// Every diameter gets a factor: each row reaches up to the next row's lower
// bound, so no result depends on what an earlier run left behind. The bounds are
// compared in the extended format.
double PitchFactor(double diameter)
{
    const Extended d = diameter;
    if (d < kZeroPointOneFour)
        return 1.3;
    if (d < kZeroPointThree)
        return 1.25;
    if (d < kZeroPointFourEight)
        return 1.2;
    if (d < 1)
        return 1.1;
    return 1.05;
}

MaybeFailure CalculateDesign(TransformerDesign& design, DesignObserver& observer)
{
    return Calculation(design, observer).Run();
}

double WireDiameterFor(Winding winding, double current)
{
    return static_cast<double>(SquareRoot(current) * (winding == Winding::First ? kZeroPointEight : kZeroPointSeven));
}

double LoadCurrent(double outputPower, double loadResistance)
{
    return static_cast<double>(SquareRoot(static_cast<Extended>(outputPower) / loadResistance));
}
