/*
 * Turns the reason a figure is missing into a Russian sentence for the user. A reason that names a
 * value of the record is answered with that value's name, symbol, number and unit, read from the
 * design at the time of the call. The winding length is no field of the record, so it is explained
 * by its formula instead. The other reasons have fixed sentences.
 */
#include "figure_reasons.h"

#include <string_view>

#include "figure_text.h"
#include "number_text.h"
#include "symbols.h"

namespace {

namespace sym = symbol;

// The texts are views of literals and symbol constants, so nothing is copied until the sentence is
// put together.
struct RecordWords {
    std::string_view name, symbol, unit;
    double value;
};

// The switch has no default, so a compiler can warn when a new RecordValue lacks its words.
// WindingLength yields empty words here; RecordReason deals with it before calling.
RecordWords WordsOf(RecordValue which, const TransformerDesign& d)
{
    const sym::WindingSymbols& one = sym::kWinding[Winding::First];
    const sym::WindingSymbols& two = sym::kWinding[Winding::Second];
    switch (which) {
    case RecordValue::Turns1: return {"число витков 1 об-ки", one.turns, "", d.Turns1};
    case RecordValue::Turns2: return {"число витков 2 об-ки", two.turns, "", d.Turns2};
    case RecordValue::WireDiameter1: return {"диаметр провода 1 об-ки", one.diameter, "мм", d.WireDiameter1};
    case RecordValue::WireDiameter2: return {"диаметр провода 2 об-ки", two.diameter, "мм", d.WireDiameter2};
    case RecordValue::BuildHeight1: return {"высота намотки 1 об-ки", one.buildHeight, "мм", d.BuildHeight1};
    case RecordValue::BuildHeight2: return {"высота намотки 2 об-ки", two.buildHeight, "мм", d.BuildHeight2};
    case RecordValue::BobbinLength: return {"длина каркаса", sym::kBobbinLength, "мм", d.BobbinLength};
    case RecordValue::BobbinWall: return {"толщина стенки каркаса", sym::kBobbinWall, "мм", d.BobbinWall};
    case RecordValue::CoreArea: return {"сечение сердечника", sym::kCoreArea, "см²", d.CoreArea};
    case RecordValue::AnodeCurrent: return {"ток покоя анода", sym::kAnodeCurrent, "А", d.AnodeCurrent};
    case RecordValue::LoadResistance: return {"сопротивление нагрузки", sym::kLoadResistance, "Ом", d.LoadResistance};
    case RecordValue::TurnsRatio: return {"коэффициент трансформации", sym::kTurnsRatio, "", d.TurnsRatio};
    case RecordValue::AmplitudeVoltage:
        return {"амплитуда напряжения на аноде", sym::kAmplitudeVoltage, "В", d.AmplitudeVoltage};
    case RecordValue::LowestFrequency: return {"нижняя частота", sym::kLowestFrequency, "Гц", d.LowestFrequency};
    case RecordValue::WindingLength: break;
    }
    return {};
}

std::string RecordReason(RecordValue which, const TransformerDesign& d, const Formula& windingLength, char separator)
{
    std::string text = "Не определяется: ";
    // Must come before WordsOf, which has nothing to say of this value. The formula is written in
    // symbols and then in numbers, so the user sees which entry makes the length too small.
    if (which == RecordValue::WindingLength)
        return text + "длина намотки " + std::string(windingLength.name) + " = "
               + FormulaLines(windingLength, separator) + " не больше 0";
    const RecordWords words = WordsOf(which, d);
    text += std::string(words.name) + " " + std::string(words.symbol) + " = "
            + WithUnit(NumberToDisplayText(words.value, separator), words.unit);
    // Mirrors the two checks on record values: a wall may be 0 and fails only below it, as in
    // NotNegative, while the others must be above 0, as in Positive. A wall of -1 ends in "меньше
    // 0", a core area of 0 in "не больше 0".
    return text + (which == RecordValue::BobbinWall ? " меньше 0" : " не больше 0");
}

} // namespace

std::string NotFormedWords(const Shortfall& why, const TransformerDesign& design, const Formula& windingLength,
                           char separator)
{
    if (const RecordValue* value = std::get_if<RecordValue>(&why))
        return RecordReason(*value, design, windingLength, separator);
    if (std::holds_alternative<NoHeadroom>(why))
        return "Нет запаса по индукции: B~ ≥ Bmax";
    if (const WireShortfall* wire = std::get_if<WireShortfall>(&why)) {
        switch (*wire) {
        case WireShortfall::NoStandardSize: return "Не определяется: нет провода R20 не тоньше расчетного";
        case WireShortfall::NoEnamelData: return "Не определяется: нет данных о диаметре в изоляции";
        case WireShortfall::WiderThanBobbin: return "Не определяется: провод шире каркаса";
        }
    }
    // Reached by OutOfRange, and by EntryNeeded too, so a caller that wants an entry named must
    // handle that case before calling.
    return "Не определяется: число слишком велико или слишком мало";
}
