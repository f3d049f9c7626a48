/*
 * Words the calculation's results for tooltips: the formula with its numbers, advice on what to
 * wind or buy, and the fit verdicts. WorkingOf picks a symbol, a template with {} slots and the
 * operands for a result, and Write hands them on with the finished value. That value comes from
 * the design or from window_fill and is not evaluated from the template, so a change to the
 * calculation's arithmetic has to be repeated here by hand. ResultToolTip and the verdict tooltips
 * add further lines below the working.
 */
#include "working.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "figure_text.h"
#include "formula_text.h"
#include "number_text.h"
#include "standard_wire.h"
#include "symbols.h"
#include "whole_numbers.h"
#include "window_fill.h"

namespace {

namespace sym = symbol;

// The result is turned into text here, while the formula's operands go on as numbers; both get the
// same separator.
Working Write(const Formula& formula, double result, char separator)
{
    return WorkingOf(formula, NumberToDisplayText(result, separator), separator);
}

// The usable length of the bobbin over the pitch, as the turns per layer are worked out.
Working TurnsPerLayerWorking(Winding winding, const TransformerDesign& d, char separator)
{
    const sym::WindingSymbols& s = sym::kWinding[winding];
    const WindingFigures w = FiguresOf(d, winding);
    // The operands fill the slots from left to right, so their order must follow the template. A
    // bobbin length of 50, a wall of 1, a pitch factor of 1.1 and a wire of 0.2 read (50 − (1 + 2)
    // × 2) ÷ (1.1 × 0.2), which is 200.
    return Write({s.turnsPerLayer,
                  "({} − ({} + {}) × {}) ÷ ({} × {})",
                  {{sym::kBobbinLength, d.BobbinLength},
                   {sym::kBobbinWall, d.BobbinWall},
                   Constant(2),
                   Constant(2),
                   {s.pitchFactor, w.pitchFactor},
                   {s.diameter, w.wireDiameter}}},
                 w.turnsPerLayer, separator);
}

// The quotient is not a whole number in general: 2500 turns at 200 per layer stand for 12.5. The
// whole layers are a separate line in ResultToolTip.
Working LayersWorking(Winding winding, const TransformerDesign& d, char separator)
{
    const sym::WindingSymbols& s = sym::kWinding[winding];
    const WindingFigures w = FiguresOf(d, winding);
    return Write({s.layers, "{} ÷ {}", {{s.turns, w.turns}, {s.turnsPerLayer, w.turnsPerLayer}}}, w.layers, separator);
}

// The fit test of a winding: the wall, the build height and the insulation
// height added up.
Working FitWorking(Winding winding, const TransformerDesign& d, char separator)
{
    const sym::WindingSymbols& s = sym::kWinding[winding];
    const WindingStack stack = StackOf(d, winding);
    // The empty first field leaves the sum without a symbol of its own. The operands follow the
    // order in which HeightWithWall adds them.
    return Write({{},
                  "{} + {} + {}",
                  {{sym::kBobbinWall, d.BobbinWall},
                   {s.buildHeight, stack.buildHeight},
                   {s.insulationHeight, stack.insulationHeight}}},
                 HeightWithWall(d.BobbinWall, stack), separator);
}

// An empty figure means WholeNumbersFor had an input that was not finite and positive, or less
// than one whole turn or turn per layer to make layers from.
std::string WholeText(const std::optional<double>& figure, char separator)
{
    return figure ? NumberToDisplayText(*figure, separator) : std::string("не определено");
}

} // namespace

// The switch has no default label, so a compiler that checks enum switches can point out a newly
// added result. A value that matches no case gets an empty Working.
Working WorkingOf(ShownResult which, const TransformerDesign& d, char separator)
{
    const sym::WindingSymbols& first = sym::kWinding[Winding::First];
    switch (which) {
    // A load of 8 and an anode load of 5000 give √0.0016 × 1.1 = 0.044.
    case ShownResult::TurnsRatio:
        return Write({sym::kTurnsRatio,
                      "√({} ÷ {}) × {}",
                      {{sym::kLoadResistance, d.LoadResistance},
                       {sym::kAnodeLoadResistance, d.AnodeLoadResistance},
                       Constant(1.1)}},
                     d.TurnsRatio, separator);
    // The root spans the whole product: a power of 4 into 5000 gives √40000 = 200.
    case ShownResult::AmplitudeVoltage:
        return Write(
            {sym::kAmplitudeVoltage,
             "√({} × {} × {})",
             {Constant(2), {sym::kOutputPower, d.OutputPower}, {sym::kAnodeLoadResistance, d.AnodeLoadResistance}}},
            d.AmplitudeVoltage, separator);
    // The factor 3000 stands outside the brackets and multiplies the quotient: 200 ÷ (50 × 10) ×
    // 3000 = 1200.
    case ShownResult::Turns1:
        return Write({first.turns,
                      "{} ÷ ({} × {}) × {}",
                      {{sym::kAmplitudeVoltage, d.AmplitudeVoltage},
                       {sym::kLowestFrequency, d.LowestFrequency},
                       {sym::kCoreArea, d.CoreArea},
                       Constant(3000)}},
                     d.Turns1, separator);
    // Built on two earlier results, so their values appear as operands: 1200 × 0.044 = 52.8.
    case ShownResult::Turns2:
        return Write({sym::kWinding[Winding::Second].turns,
                      "{} × {}",
                      {{first.turns, d.Turns1}, {sym::kTurnsRatio, d.TurnsRatio}}},
                     d.Turns2, separator);
    case ShownResult::Current2:
        return Write({sym::kCurrent2,
                      "√({} ÷ {})",
                      {{sym::kOutputPower, d.OutputPower}, {sym::kLoadResistance, d.LoadResistance}}},
                     d.Current2, separator);
    // The root covers only the current: 0.04 gives 0.2 × 0.8 = 0.16. Winding 2 has the same form
    // with its own current and the factor 0.7.
    case ShownResult::WireDiameter1:
        return Write({first.diameter, "√{} × {}", {{sym::kAnodeCurrent, d.AnodeCurrent}, Constant(0.8)}},
                     d.WireDiameter1, separator);
    case ShownResult::WireDiameter2:
        return Write(
            {sym::kWinding[Winding::Second].diameter, "√{} × {}", {{sym::kCurrent2, d.Current2}, Constant(0.7)}},
            d.WireDiameter2, separator);
    case ShownResult::TurnsPerLayer1: return TurnsPerLayerWorking(Winding::First, d, separator);
    case ShownResult::Layers1: return LayersWorking(Winding::First, d, separator);
    case ShownResult::TurnsPerLayer2: return TurnsPerLayerWorking(Winding::Second, d, separator);
    case ShownResult::Layers2: return LayersWorking(Winding::Second, d, separator);
    }
    return {};
}

std::string ResultToolTip(ShownResult which, const TransformerDesign& d, char separator)
{
    std::string tip = WorkingLine(WorkingOf(which, d, separator));
    // Results that belong to neither list, such as the turns ratio, also load winding 2's figures,
    // but they reach the default case below and do not use them.
    const bool first = which == ShownResult::Turns1 || which == ShownResult::WireDiameter1
                       || which == ShownResult::TurnsPerLayer1 || which == ShownResult::Layers1;
    const WindingFigures w = FiguresOf(d, first ? Winding::First : Winding::Second);
    switch (which) {
    case ShownResult::Turns1:
    case ShownResult::Turns2:
        // The 0 stands for a turns-per-layer figure that is not needed; it leaves that field empty
        // and does not affect the rounding of the turns. 52.8 turns become 53.
        tip += "\nНаматывать витков: " + WholeText(WholeNumbersFor(w.turns, 0).turnsToWind, separator);
        break;
    case ShownResult::WireDiameter1:
    case ShownResult::WireDiameter2:
        // The standard sizes are looked up from the calculated diameter and are not below it: 0.15
        // leads to 0.160 in the R20 series.
        tip += "\nСтандартный провод: " + StandardWireText(w.wireDiameter, separator);
        break;
    case ShownResult::TurnsPerLayer1:
    case ShownResult::TurnsPerLayer2:
        // Here the turns are the input left at 0. The figure is rounded down, so 200.7 gives 200.
        tip += "\nЦелых витков в слое: " + WholeText(WholeNumbersFor(0, w.turnsPerLayer).turnsPerLayer, separator);
        break;
    case ShownResult::Layers1:
    case ShownResult::Layers2: {
        // Works from the whole figures, not from the quotient in the line above: 1250 turns at
        // 200.7 per layer become 1250 ÷ 200 = 6.25, hence 7 layers.
        const WholeNumbers whole = WholeNumbersFor(w.turns, w.turnsPerLayer);
        tip += "\nЦелых слоёв: " + WholeText(whole.layers, separator);
        // Layers exist only when both other figures do, so this one check covers the two
        // dereferences below.
        if (whole.layers)
            tip += " (" + NumberToDisplayText(*whole.turnsToWind, separator) + " витков по "
                   + NumberToDisplayText(*whole.turnsPerLayer, separator) + " в слое)";
        break;
    }
    default: break;
    }
    return tip;
}

// Returns string literals, so the caller has nothing to free and may keep the pointer.
const char* FitVerdictText(bool fits)
{
    return fits ? "Поместится" : "Нет. Поменяйте сердечник";
}

namespace {

// "С каркасом 5,27 мм из 15,00 мм высоты окна: 35 %"
std::string HeightAgainstWindow(double height, double windowHeight, char separator)
{
    std::string text = "С каркасом " + FixedText(height, 2, separator) + " мм из "
                       + FixedText(windowHeight, 2, separator) + " мм высоты окна";
    // The share is left out when the window height is not finite and positive, and the sentence
    // then ends after the heights. WholePerCent keeps a stack just above the window from reading
    // 100.
    if (const std::optional<double> share = ShareOfWindow(height, windowHeight))
        text += ": " + FixedText(WholePerCent(*share), 0, separator) + " %";
    return text;
}

} // namespace

// Both lines use HeightWithWall, so they describe the same height; the second rounds it to two
// decimals.
std::string VerdictToolTip(Winding winding, const TransformerDesign& d, char separator)
{
    const Working working = FitWorking(winding, d, separator);
    const double height = HeightWithWall(d.BobbinWall, StackOf(d, winding));
    return WorkingLine(working) + "\n" + HeightAgainstWindow(height, d.WindowHeight, separator);
}

const char* JointVerdictText(bool fits)
{
    // Both windings that do not fit call for the same remedy as one.
    return fits ? "Поместятся" : FitVerdictText(false);
}

// The wall stands once in the sum, and the operands run in the order HeightTogether adds them:
// wall, winding 1, winding 2. The result shown is that function's own total.
std::string JointVerdictToolTip(const TransformerDesign& d, char separator)
{
    const WindingStack first = StackOf(d, Winding::First);
    const WindingStack second = StackOf(d, Winding::Second);
    const double height = HeightTogether(d.BobbinWall, first, second);
    const sym::WindingSymbols& one = sym::kWinding[Winding::First];
    const sym::WindingSymbols& two = sym::kWinding[Winding::Second];
    const Working working = Write({{},
                                   "{} + {} + {} + {} + {}",
                                   {{sym::kBobbinWall, d.BobbinWall},
                                    {one.buildHeight, first.buildHeight},
                                    {one.insulationHeight, first.insulationHeight},
                                    {two.buildHeight, second.buildHeight},
                                    {two.insulationHeight, second.insulationHeight}}},
                                  height, separator);
    return WorkingLine(working) + "\n" + HeightAgainstWindow(height, d.WindowHeight, separator);
}

// Names the value the calculation went on using, not the text that was refused.
std::string RefusedEntryToolTip(double keptValue, char separator)
{
    return "Не принято: в расчете использовано прежнее значение " + NumberToDisplayText(keptValue, separator);
}

// An empty keptValue means there is no refusal to report, and the hint stands alone. Otherwise the
// refusal comes first and the hint follows on its own line. The hint's decimal symbol is adapted
// in both cases.
std::string CalculationEntryToolTip(const CalculationEntry& entry, std::optional<double> keptValue, char separator)
{
    std::string hint = WithDecimalSymbol(entry.hint, separator);
    if (!keptValue)
        return hint;
    return RefusedEntryToolTip(*keptValue, separator) + "\n" + hint;
}
