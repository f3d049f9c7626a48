/*
 * Writes out how the design's results are worked out, as a formula in symbols, the same formula in
 * numbers, and the result. Fill expands one pattern twice, Write bundles both texts with the
 * result, and WorkingLine joins them with equals signs. The formulas are text only: WorkingOf
 * prints figures already in the record and evaluates nothing, so a pattern has to change together
 * with the calculation it describes. The tooltip functions put a second line under the working
 * where there is more to tell, such as whole numbers, a standard wire or the share of the window.
 */
#include "working.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "figure_text.h"
#include "number_text.h"
#include "standard_wire.h"
#include "whole_numbers.h"
#include "window_fill.h"

namespace {

// A symbol and its value; a constant has no symbol and is written as its number.
struct Operand {
    // A view, not a copy: the symbols used here are string literals, which outlive the call to
    // Write.
    std::string_view symbol;
    double value;
};

Operand Constant(double value)
{
    return {{}, value};
}

// The pattern with each "{}" replaced by the next operand, as its symbol or as
// its number.
std::string Fill(std::string_view pattern, std::initializer_list<Operand> operands, bool symbols, char separator)
{
    std::string out;
    auto operand = operands.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Operands are taken strictly in order, so the list must follow the pattern from left to
        // right. A placeholder with no operand left is copied as it stands. Copying the rest byte
        // by byte keeps signs such as ÷ whole, since no byte of a multi-byte UTF-8 character
        // equals a brace.
        if (pattern.compare(i, 2, "{}") == 0 && operand != operands.end()) {
            out += symbols && !operand->symbol.empty() ? std::string(operand->symbol)
                                                       : OperandText(operand->value, separator);
            ++operand;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// The result is passed in, not derived from the operands, so a wrong pattern or operand order
// shows up only as a line whose sides disagree.
Working Write(std::string_view name, std::string_view pattern, std::initializer_list<Operand> operands, double result,
              char separator)
{
    return {std::string(name), Fill(pattern, operands, true, separator), Fill(pattern, operands, false, separator),
            NumberToDisplayText(result, separator)};
}

// The symbols of one winding's figures.
struct WindingSymbols {
    std::string_view turns, diameter, pitchFactor, turnsPerLayer, layers, buildHeight, insulationHeight;
};

// Rows follow the slots of PerWinding and columns the field order of WindingSymbols. They are all
// string views, so a swap would still compile and mislabel the figures.
constexpr PerWinding<WindingSymbols> kWindingSymbols{{{
    {"w1", "d1", "kу1", "n1", "m1", "h1", "hиз1"},
    {"w2", "d2", "kу2", "n2", "m2", "h2", "hиз2"},
}}};

// The usable length of the bobbin over the pitch, as the turns per layer are worked out.
Working TurnsPerLayerWorking(Winding winding, const TransformerDesign& d, char separator)
{
    // The wall plus 2 mm is taken off at both ends: length 44, wall 1, pitch factor 1 and wire 0.5
    // read (44 − (1 + 2) × 2) ÷ (1 × 0.5), which is 76 turns.
    const WindingSymbols& s = kWindingSymbols[winding];
    const WindingFigures w = FiguresOf(d, winding);
    return Write(s.turnsPerLayer, "({} − ({} + {}) × {}) ÷ ({} × {})",
                 {{"Lк", d.BobbinLength},
                  {"δк", d.BobbinWall},
                  Constant(2),
                  Constant(2),
                  {s.pitchFactor, w.pitchFactor},
                  {s.diameter, w.wireDiameter}},
                 w.turnsPerLayer, separator);
}

Working LayersWorking(Winding winding, const TransformerDesign& d, char separator)
{
    // Shows the record's turns per layer unrounded; the whole layers that ResultToolTip adds are
    // worked out separately and may differ from this quotient.
    const WindingSymbols& s = kWindingSymbols[winding];
    const WindingFigures w = FiguresOf(d, winding);
    return Write(s.layers, "{} ÷ {}", {{s.turns, w.turns}, {s.turnsPerLayer, w.turnsPerLayer}}, w.layers, separator);
}

std::string WholeText(const std::optional<double>& figure, char separator)
{
    return figure ? NumberToDisplayText(*figure, separator) : std::string("не определено");
}

} // namespace

// Later formulas use earlier results, so the record must be fully calculated first. With 4 W, 8
// and 3200 Ohm, 50 Hz and 10 cm², the ratio is √(8 ÷ 3200) × 1.1 = 0.055, the amplitude √(2 × 4 ×
// 3200) = 160 V, the first winding 160 ÷ (50 × 10) × 3000 = 960 turns and the second 960 × 0.055 =
// 52.8.
Working WorkingOf(ShownResult which, const TransformerDesign& d, char separator)
{
    switch (which) {
    case ShownResult::TurnsRatio:
        return Write("Kтр", "√({} ÷ {}) × {}", {{"Rн", d.LoadResistance}, {"Rа", d.AnodeLoadResistance}, Constant(1.1)},
                     d.TurnsRatio, separator);
    case ShownResult::AmplitudeVoltage:
        return Write("Uа", "√({} × {} × {})", {Constant(2), {"P", d.OutputPower}, {"Rа", d.AnodeLoadResistance}},
                     d.AmplitudeVoltage, separator);
    case ShownResult::Turns1:
        return Write("w1", "{} ÷ ({} × {}) × {}",
                     {{"Uа", d.AmplitudeVoltage}, {"f", d.LowestFrequency}, {"S", d.CoreArea}, Constant(3000)},
                     d.Turns1, separator);
    case ShownResult::Turns2:
        return Write("w2", "{} × {}", {{"w1", d.Turns1}, {"Kтр", d.TurnsRatio}}, d.Turns2, separator);
    case ShownResult::Current2:
        return Write("I2", "√({} ÷ {})", {{"P", d.OutputPower}, {"Rн", d.LoadResistance}}, d.Current2, separator);
    case ShownResult::WireDiameter1:
        // The root covers the current alone: 0.04 A gives 0.2 × 0.8 = 0.16 mm.
        return Write("d1", "√{} × {}", {{"Iа", d.AnodeCurrent}, Constant(0.8)}, d.WireDiameter1, separator);
    case ShownResult::WireDiameter2:
        return Write("d2", "√{} × {}", {{"I2", d.Current2}, Constant(0.7)}, d.WireDiameter2, separator);
    case ShownResult::TurnsPerLayer1: return TurnsPerLayerWorking(Winding::First, d, separator);
    case ShownResult::Layers1: return LayersWorking(Winding::First, d, separator);
    case ShownResult::TurnsPerLayer2: return TurnsPerLayerWorking(Winding::Second, d, separator);
    case ShownResult::Layers2: return LayersWorking(Winding::Second, d, separator);
    }
    return {};
}

// The name stays empty because this height has no symbol of its own; WorkingLine then starts
// straight with the formula.
Working FitWorking(Winding winding, const TransformerDesign& d, char separator)
{
    const WindingSymbols& s = kWindingSymbols[winding];
    const WindingStack stack = StackOf(d, winding);
    return Write(
        {}, "{} + {} + {}",
        {{"δк", d.BobbinWall}, {s.buildHeight, stack.buildHeight}, {s.insulationHeight, stack.insulationHeight}},
        HeightWithWall(d.BobbinWall, stack), separator);
}

std::string WorkingLine(const Working& working)
{
    std::string line;
    if (!working.name.empty())
        line = working.name + " = ";
    return line + working.formula + " = " + working.numbers + " = " + working.result;
}

std::string ResultToolTip(ShownResult which, const TransformerDesign& d, char separator)
{
    std::string tip = WorkingLine(WorkingOf(which, d, separator));
    // Results that belong to no winding also fall to the second one here, harmlessly, because the
    // switch reads the figures only for results of a winding. A new result of the first winding
    // must be added to this test.
    const bool first = which == ShownResult::Turns1 || which == ShownResult::WireDiameter1
                       || which == ShownResult::TurnsPerLayer1 || which == ShownResult::Layers1;
    const WindingFigures w = FiguresOf(d, first ? Winding::First : Winding::Second);
    switch (which) {
    case ShownResult::Turns1:
    case ShownResult::Turns2:
        // Only the turns matter for this figure, so the turns per layer are passed as 0 and
        // nothing but turnsToWind is read.
        tip += "\nНаматывать витков: " + WholeText(WholeNumbersFor(w.turns, 0).turnsToWind, separator);
        break;
    case ShownResult::WireDiameter1:
    case ShownResult::WireDiameter2:
        tip += "\nСтандартный провод: " + StandardWireText(w.wireDiameter, separator);
        break;
    case ShownResult::TurnsPerLayer1:
    case ShownResult::TurnsPerLayer2:
        tip += "\nЦелых витков в слое: " + WholeText(WholeNumbersFor(0, w.turnsPerLayer).turnsPerLayer, separator);
        break;
    case ShownResult::Layers1:
    case ShownResult::Layers2: {
        const WholeNumbers whole = WholeNumbersFor(w.turns, w.turnsPerLayer);
        tip += "\nЦелых слоёв: " + WholeText(whole.layers, separator);
        // This one test guards all three figures: it relies on WholeNumbersFor filling turnsToWind
        // and turnsPerLayer whenever it fills layers.
        if (whole.layers)
            tip += " (" + NumberToDisplayText(*whole.turnsToWind, separator) + " витков по "
                   + NumberToDisplayText(*whole.turnsPerLayer, separator) + " в слое)";
        break;
    }
    default: break;
    }
    return tip;
}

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
    // Without a share the line ends after the two heights. WholePerCent keeps a slight overrun
    // visible: 15.03 mm of 15 mm is 100.2 % and reads 101 %.
    if (const std::optional<double> share = ShareOfWindow(height, windowHeight))
        text += ": " + FixedText(WholePerCent(*share), 0, separator) + " %";
    return text;
}

} // namespace

// Both lines take their height from HeightWithWall, so they differ only in how the number is
// written: up to 15 significant digits above, two decimals below.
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

// The joint height is not the sum of the two single ones, which would count the wall twice: wall 1
// with 3 + 0.5 and 2 + 0.4 makes 6.9 mm, not 4.5 + 3.4 = 7.9.
std::string JointVerdictToolTip(const TransformerDesign& d, char separator)
{
    const WindingStack first = StackOf(d, Winding::First);
    const WindingStack second = StackOf(d, Winding::Second);
    const double height = HeightTogether(d.BobbinWall, first, second);
    const Working working = Write({}, "{} + {} + {} + {} + {}",
                                  {{"δк", d.BobbinWall},
                                   {"h1", first.buildHeight},
                                   {"hиз1", first.insulationHeight},
                                   {"h2", second.buildHeight},
                                   {"hиз2", second.insulationHeight}},
                                  height, separator);
    return WorkingLine(working) + "\n" + HeightAgainstWindow(height, d.WindowHeight, separator);
}

// The caller supplies the value still in use; the refused text itself is not repeated.
std::string RefusedEntryToolTip(double keptValue, char separator)
{
    return "Не принято: в расчете использовано прежнее значение " + NumberToDisplayText(keptValue, separator);
}
