/*
 * Reads the entries of the core's page and words its results, verdicts and tooltips. In
 * WorkCorePage, ReadAll gives each entry a value, a refusal or neither, ParametersOf passes on the
 * values, SingleEndedFiguresOf calculates from them and the record, and Wording writes each figure
 * with its working or the reason it is missing. The tables are looked up by enum value, so their
 * rows must keep the enums' order, which the static assertions check. No state is kept between
 * calls.
 */
#include "core_page.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <utility>
#include <variant>

#include "figure_text.h"
#include "number_text.h"
#include "significant_text.h"

// A row's place is also the place of its text in entryTexts and of its mark in the view, so
// reordering the rows changes what callers must pass.
constexpr std::array<CoreEntryRow, kCoreEntryCount> kCoreEntryRows{{
    {CoreEntry::TongueWidth, "TongueWidth", "Ширина среднего стержня", "мм", "a"},
    {CoreEntry::MagneticPathLength, "MagneticPathLength", "Средняя длина магнитной линии", "мм", "lm"},
    {CoreEntry::Permeability, "Permeability", "Проницаемость приращения μΔ", "", "μΔ"},
    {CoreEntry::MaxFluxDensity, "MaxFluxDensity", "Допустимая индукция", "Тл", "Bmax"},
    {CoreEntry::ValveResistance, "ValveResistance", "Внутреннее сопр. лампы", "Ом", "ri"},
    {CoreEntry::InterWindingInsulation, "InterWindingInsulation", "Изоляция между обмотками", "мм", "c"},
    {CoreEntry::Interfaces, "Interfaces", "Переходов между обмотками", "", "k"},
    {CoreEntry::GivenGap, "GivenGap", "Заданный зазор", "мм", "lз"},
}};

// The units here are the ones Wording::Result puts after the numbers. A figure's unit must
// therefore agree with the scale factors in its working, such as mH for the leakage inductance and
// kHz for the high cutoff.
constexpr std::array<CoreResultRow, 14> kCoreResultRows{{
    {CoreResult::Resistance1, "Сопр. 1 об-ки", "Ом"},
    {CoreResult::Resistance2, "Сопр. 2 об-ки", "Ом"},
    {CoreResult::Drop1, "Падение напр. на 1 об-ке", "В"},
    {CoreResult::AnodeLoadSeen, "Фактическая нагрузка анода", "Ом"},
    {CoreResult::Efficiency, "КПД", "%"},
    {CoreResult::CopperLoss, "Потери в меди", "дБ"},
    {CoreResult::AcFlux, "Индукция переменная", "Тл"},
    {CoreResult::DcFlux, "Индукция от тока покоя", "Тл"},
    {CoreResult::Gap, "Немагнитный зазор", "мм"},
    {CoreResult::Spacer, "Толщина прокладки", "мм"},
    {CoreResult::Inductance1, "Индуктивность 1 об-ки", "Гн"},
    {CoreResult::LowCutoff, "Нижняя частота −3 дБ", "Гц"},
    {CoreResult::LeakageInductance, "Индуктивность рассеяния", "мГн"},
    {CoreResult::HighCutoff, "Верхняя частота −3 дБ", "кГц"},
}};

constexpr std::array<CoreVerdictRow, 2> kCoreVerdictRows{{
    {CoreVerdict::Core, "Сердечник"},
    {CoreVerdict::Inductance, "Индуктивность"},
}};

namespace {

// Checks while compiling that row i holds the enum's value i. A row left out at the end is caught
// too: it is zero-filled, and so holds the first value in a later place.
template <typename Row, std::size_t N, typename Which>
constexpr bool InEnumOrder(const std::array<Row, N>& rows, Which Row::*which)
{
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].*which != static_cast<Which>(i))
            return false;
    return true;
}

static_assert(InEnumOrder(kCoreEntryRows, &CoreEntryRow::entry));
static_assert(InEnumOrder(kCoreResultRows, &CoreResultRow::result));
static_assert(InEnumOrder(kCoreVerdictRows, &CoreVerdictRow::verdict));

template <typename Enum> constexpr std::size_t Index(Enum value)
{
    return static_cast<std::size_t>(value);
}

constexpr std::string_view kNoFigure = kNoCoreFigure;

// Why an entry is refused, as its mark says it and as a figure's tooltip
// continues after the entry's name.
struct Refusal {
    std::string alone, continued;
};

Refusal NotANumber()
{
    return {"Не число", "не число"};
}

Refusal TooLarge()
{
    return {"Слишком большое число", "слишком большое число"};
}

// words follow "должно быть".
Refusal MustBe(const std::string& words)
{
    return {"Должно быть " + words, "должно быть " + words};
}

// low and high are what Read tests, while range states the same bounds in words, so both must
// change together. The given gap has no placeholder and no request, since leaving it empty is a
// choice: the gap is then worked out.
struct EntryWords {
    CoreEntry entry;
    double low, high; // the values accepted, both included
    bool whole;
    std::optional<double> placeholder;
    std::string_view range;   // after "должно быть", its bounds written with a decimal point
    std::string_view request; // when the entry is empty
    std::string_view refused; // when it is refused, before the reason
};

// Ranges a builder's entry falls in, so that a slip of a digit or a unit is
// caught rather than worked through.
constexpr std::array<EntryWords, kCoreEntryCount> kEntryWords{{
    {CoreEntry::TongueWidth, 3, 200, false, 25, "от 3 до 200 мм", "Введите ширину среднего стержня",
     "Ширина среднего стержня не принята"},
    {CoreEntry::MagneticPathLength, 10, 3000, false, 150, "от 10 до 3000 мм", "Введите среднюю длину магнитной линии",
     "Средняя длина магнитной линии не принята"},
    {CoreEntry::Permeability, 10, 100000, false, 1000, "от 10 до 100 000", "Введите проницаемость приращения",
     "Проницаемость приращения не принята"},
    // No transformer steel goes past 2 T.
    {CoreEntry::MaxFluxDensity, 0.6, 2, false, 1.2, "от 0.6 до 2 Тл", "Введите допустимую индукцию",
     "Допустимая индукция не принята"},
    {CoreEntry::ValveResistance, 10, 1e7, false, 1500, "от 10 Ом до 10 МОм", "Введите внутреннее сопротивление лампы",
     "Внутреннее сопротивление лампы не принято"},
    {CoreEntry::InterWindingInsulation, 0, 10, false, 0.1, "от 0 до 10 мм", "Введите толщину изоляции между обмотками",
     "Изоляция между обмотками не принята"},
    {CoreEntry::Interfaces, 1, 8, true, 1, "целым числом от 1 до 8", "Введите число переходов между обмотками",
     "Число переходов между обмотками не принято"},
    {CoreEntry::GivenGap, 0.001, 20, false, std::nullopt, "от 0.001 до 20 мм", "", "Заданный зазор не принят"},
}};

// Read, Wording::Reason and CoreEntryPlaceholder index this table by the entry; out of order, they
// would use another entry's bounds or words.
static_assert(InEnumOrder(kEntryWords, &EntryWords::entry));

// The range's words with the user's decimal symbol in its bounds.
std::string RangeWords(const EntryWords& words, char separator)
{
    std::string text(words.range);
    // The ranges contain points only as decimal points, so each may be replaced; the space in "100
    // 000" is left as it is.
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

// Has three states: an accepted value, a refusal, or neither when the entry is empty. Read never
// sets both.
struct Reading {
    std::optional<double> value;
    std::optional<Refusal> refusal;
};

Reading Read(CoreEntry entry, std::string_view text, char separator)
{
    // Empty text is not an error: the entry gets no mark, and a figure that needs it asks for it
    // instead.
    if (text.empty())
        return {};
    const EntryReading reading = EntryToNumber(text, separator);
    if (std::holds_alternative<EntryNotANumber>(reading))
        return {std::nullopt, NotANumber()};
    if (std::holds_alternative<Failure>(reading))
        return {std::nullopt, TooLarge()};
    const double value = std::get<double>(reading);
    const EntryWords& words = kEntryWords[Index(entry)];
    // The negated range test also refuses NaN, and the bounds themselves are accepted. For the
    // number of interfaces 2.5 lies between 1 and 8 but is refused because it is not whole.
    if (!(value >= words.low && value <= words.high) || (words.whole && value != std::floor(value)))
        return {std::nullopt, MustBe(RangeWords(words, separator))};
    return {value, std::nullopt};
}

// The magnetic path runs at least up and down the tongue's two sides.
void RefuseAPathShorterThanTheTongue(std::array<Reading, kCoreEntryCount>& readings, char separator)
{
    // With a tongue of 25 mm a path of 49 mm is refused and one of 50 mm accepted. The reading is
    // replaced whole, so the value disappears and later steps see lm as refused. If either entry
    // is missing there is nothing to compare.
    Reading& lm = readings[Index(CoreEntry::MagneticPathLength)];
    const std::optional<double>& a = readings[Index(CoreEntry::TongueWidth)].value;
    if (lm.value && a && *lm.value < 2 * *a)
        lm = {std::nullopt, MustBe("не меньше 2·a = " + NumberToDisplayText(2 * *a, separator) + " мм")};
}

// Every entry as the page reads it, the path checked against the tongue.
std::array<Reading, kCoreEntryCount> ReadAll(const std::array<std::string, kCoreEntryCount>& entryTexts,
                                             char decimalSeparator)
{
    std::array<Reading, kCoreEntryCount> readings;
    for (std::size_t i = 0; i < readings.size(); ++i)
        readings[i] = Read(kCoreEntryRows[i].entry, entryTexts[i], decimalSeparator);
    // Compares two entries, so it must wait until both have been read by the loop.
    RefuseAPathShorterThanTheTongue(readings, decimalSeparator);
    return readings;
}

EntryMark MarkOf(const Reading& reading)
{
    if (!reading.refusal)
        return {};
    return {true, reading.refusal->alone};
}

// An empty entry and a refused one both arrive here without a value. Their difference survives in
// the readings, which Wording::Reason consults to choose between a request and a refusal.
CoreParameters ParametersOf(const std::array<Reading, kCoreEntryCount>& readings)
{
    const auto value = [&](CoreEntry entry) { return readings[Index(entry)].value; };
    CoreParameters p;
    p.a = value(CoreEntry::TongueWidth);
    p.lm = value(CoreEntry::MagneticPathLength);
    p.muDelta = value(CoreEntry::Permeability);
    p.bmax = value(CoreEntry::MaxFluxDensity);
    p.ri = value(CoreEntry::ValveResistance);
    p.c = value(CoreEntry::InterWindingInsulation);
    // Read has already limited k to whole numbers from 1 to 8, so the cast loses nothing.
    if (const std::optional<double> k = value(CoreEntry::Interfaces))
        p.k = static_cast<int>(*k);
    p.givenGap = value(CoreEntry::GivenGap);
    // For the gap alone the parameters must tell refused from empty: empty means that the gap is
    // to be worked out, and a mistyped gap must not pass for that.
    p.givenGapRefused = readings[Index(CoreEntry::GivenGap)].refusal.has_value();
    return p;
}

// A symbol and how its value is written in the formula with numbers.
struct Operand {
    std::string_view symbol;
    std::string number;
};

// The pattern with each "{}" replaced by the next operand's symbol or number.
std::string Fill(std::string_view pattern, std::initializer_list<Operand> operands, bool symbols)
{
    // Operands are taken strictly in order, so a pattern that names a symbol twice needs it twice
    // in the list. "{} ÷ 2" with lз at 0,3 gives "lз ÷ 2" for symbols and "0,3 ÷ 2" for numbers.
    // Once the operands run out, further braces are copied as they stand.
    std::string out;
    const Operand* operand = operands.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 2, "{}") == 0 && operand != operands.end()) {
            out += symbols ? std::string(operand->symbol) : operand->number;
            ++operand;
            // Skips the closing brace; the loop's own step passes the opening one.
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// "formula = formula with numbers"
std::string Formulas(std::string_view pattern, std::initializer_list<Operand> operands)
{
    return Fill(pattern, operands, true) + " = " + Fill(pattern, operands, false);
}

// "formula = formula with numbers = result"
std::string Expression(std::string_view pattern, std::initializer_list<Operand> operands, std::string_view result)
{
    return Formulas(pattern, operands) + " = " + std::string(result);
}

// Builds a full working line, for instance "δп = lз ÷ 2 = 0,3 ÷ 2 = 0,15 мм". The result is passed
// in as text, so nothing is calculated here and the pattern must match the formula that gave the
// figure.
std::string Line(std::string_view name, std::string_view pattern, std::initializer_list<Operand> operands,
                 std::string_view result)
{
    return std::string(name) + " = " + Expression(pattern, operands, result);
}

std::string WithUnit(std::string text, std::string_view unit)
{
    // A dimensionless number has an empty unit and gets no trailing space.
    if (!unit.empty())
        text += " " + std::string(unit);
    return text;
}

struct RecordWords {
    std::string_view name, symbol, unit;
    double value;
};

RecordWords WordsOf(RecordValue which, const TransformerDesign& d)
{
    switch (which) {
    case RecordValue::Turns1: return {"число витков 1 об-ки", "w1", "", d.Turns1};
    case RecordValue::Turns2: return {"число витков 2 об-ки", "w2", "", d.Turns2};
    case RecordValue::WireDiameter1: return {"диаметр провода 1 об-ки", "d1", "мм", d.WireDiameter1};
    case RecordValue::WireDiameter2: return {"диаметр провода 2 об-ки", "d2", "мм", d.WireDiameter2};
    case RecordValue::BuildHeight1: return {"высота намотки 1 об-ки", "h1", "мм", d.BuildHeight1};
    case RecordValue::BuildHeight2: return {"высота намотки 2 об-ки", "h2", "мм", d.BuildHeight2};
    case RecordValue::BobbinWall: return {"толщина стенки каркаса", "δк", "мм", d.BobbinWall};
    case RecordValue::CoreArea: return {"сечение сердечника", "S", "см²", d.CoreArea};
    case RecordValue::AnodeCurrent: return {"ток покоя анода", "Iа", "А", d.AnodeCurrent};
    case RecordValue::LoadResistance: return {"сопротивление нагрузки", "Rн", "Ом", d.LoadResistance};
    case RecordValue::TurnsRatio: return {"коэффициент трансформации", "Kтр", "", d.TurnsRatio};
    case RecordValue::AmplitudeVoltage: return {"амплитуда напряжения на аноде", "Uа", "В", d.AmplitudeVoltage};
    case RecordValue::LowestFrequency: return {"нижняя частота", "f", "Гц", d.LowestFrequency};
    // The winding length is worked out from the bobbin, not read from a field; RecordReason words
    // it before calling here.
    case RecordValue::WindingLength: break;
    }
    return {};
}

constexpr std::string_view kMu0 = "4π·10⁻⁷";

// Words every figure of the page from one calculation and one set of entries.
class Wording {
public:
    // Keeps references to the design, parameters, figures and readings, so all four must outlive
    // the object. WorkCorePage uses it only while they are in scope.
    Wording(const TransformerDesign& design, const CoreParameters& parameters, const SingleEndedFigures& figures,
            const std::array<Reading, kCoreEntryCount>& readings, char separator) :
        d_(design),
        p_(parameters),
        s_(figures),
        readings_(readings),
        separator_(separator),
        w1_(Of("w1", d_.Turns1)),
        ia_(Of("Iа", d_.AnodeCurrent)),
        rl_(Of("Rн", d_.LoadResistance)),
        n_(Of("Kтр", d_.TurnsRatio)),
        r1_(Of("R1", s_.resistance1)),
        r2_(Of("R2", s_.resistance2)),
        lm_(Of("lm", p_.lm)),
        mu_(Of("μΔ", p_.muDelta)),
        gap_(Of("lз", s_.gap)),
        ri_(Of("ri", p_.ri))
    {
    }

    ShownFigure Result(CoreResult which) const;
    ShownFigure Verdict(CoreVerdict which) const;
    std::string Reason(const Shortfall& why) const;
    std::string Shown(double value, std::string_view unit) const
    {
        return WithUnit(SignificantText(value, 3, separator_), unit);
    }
    // A gap or a spacer is cut to what is shown: never thinner than worked out.
    std::string ShownUp(double value, std::string_view unit) const
    {
        return WithUnit(SignificantTextUp(value, 3, separator_), unit);
    }

private:
    const Figure& FigureOf(CoreResult which) const;
    ShownFigure Saturation() const;
    std::string NeededGap() const;
    std::string Working(CoreResult which, const std::string& shown) const;
    std::string MeanTurnLine(int winding) const;
    std::string RecordReason(RecordValue which) const;

    std::string Number(double value) const { return OperandText(value, separator_); }
    Operand Of(std::string_view symbol, double value) const { return {symbol, Number(value)}; }
    // The constructor writes the shared operands whether or not their figures were formed, so a
    // missing value becomes 0 instead of being dereferenced. Result asks for a working only when
    // its own figure has a value.
    Operand Of(std::string_view symbol, const Figure& figure) const { return Of(symbol, figure.value.value_or(0)); }
    Operand Of(std::string_view symbol, const std::optional<double>& entry) const
    {
        return Of(symbol, entry.value_or(0));
    }
    // For intermediate values and a given gap, which are written by NumberToDisplayText and not
    // cut to three significant digits.
    std::string Exact(const Figure& figure, std::string_view unit) const
    {
        return WithUnit(NumberToDisplayText(figure.value.value_or(0), separator_), unit);
    }

    const TransformerDesign& d_;
    const CoreParameters& p_;
    const SingleEndedFigures& s_;
    const std::array<Reading, kCoreEntryCount>& readings_;
    // Must stay declared above the operands: members are initialised in declaration order, and Of
    // reads the separator to write each number.
    char separator_;
    // The operands most workings share, written once for the whole page.
    const Operand w1_, ia_, rl_, n_, r1_, r2_, lm_, mu_, gap_, ri_;
};

const Figure& Wording::FigureOf(CoreResult which) const
{
    switch (which) {
    case CoreResult::Resistance1: return s_.resistance1;
    case CoreResult::Resistance2: return s_.resistance2;
    case CoreResult::Drop1: return s_.drop1;
    case CoreResult::AnodeLoadSeen: return s_.anodeLoadSeen;
    case CoreResult::Efficiency: return s_.efficiency;
    case CoreResult::CopperLoss: return s_.copperLoss;
    case CoreResult::AcFlux: return s_.acFlux;
    case CoreResult::DcFlux: return s_.dcFlux;
    case CoreResult::Gap: return s_.gap;
    case CoreResult::Spacer: return s_.spacer;
    case CoreResult::Inductance1: return s_.inductance1;
    case CoreResult::LowCutoff: return s_.lowCutoff;
    case CoreResult::LeakageInductance: return s_.leakageInductance;
    case CoreResult::HighCutoff: return s_.highCutoff;
    }
    // Not reached for the results in kCoreResultRows, each of which has its case above.
    return s_.resistance1;
}

std::string Wording::RecordReason(RecordValue which) const
{
    std::string text = "Не определяется: ";
    // The cheeks and a further 2 mm at each end are taken from the bobbin length. With a wall of 1
    // mm a bobbin of 37.1 mm leaves 31.1 mm, and one of 6 mm leaves 0, which is refused. The
    // formula is shown because bw itself is not an entry.
    if (which == RecordValue::WindingLength)
        return text + "длина намотки bw = "
               + Formulas("{} − 2 × ({} + 2)", {Of("Lк", d_.BobbinLength), Of("δк", d_.BobbinWall)}) + " не больше 0";
    const RecordWords words = WordsOf(which, d_);
    text += std::string(words.name) + " " + std::string(words.symbol) + " = "
            + WithUnit(NumberToDisplayText(words.value, separator_), words.unit);
    // A wall of 0 is acceptable, so only a negative one is a reason; the other values must be
    // greater than 0.
    return text + (which == RecordValue::BobbinWall ? " меньше 0" : " не больше 0");
}

std::string Wording::Reason(const Shortfall& why) const
{
    if (const CoreEntry* entry = std::get_if<CoreEntry>(&why)) {
        const EntryWords& words = kEntryWords[Index(*entry)];
        // The shortfall names only the entry, and the reading tells whether it was refused or left
        // empty. A refused tongue gives "Ширина среднего стержня не принята: должно быть от 3 до
        // 200 мм", an empty one the request to enter it.
        if (const std::optional<Refusal>& refusal = readings_[Index(*entry)].refusal)
            return std::string(words.refused) + ": " + refusal->continued;
        return std::string(words.request);
    }
    if (const RecordValue* value = std::get_if<RecordValue>(&why))
        return RecordReason(*value);
    if (std::holds_alternative<NoHeadroom>(why))
        return "Нет запаса по индукции: B~ ≥ Bmax";
    // The remaining shortfalls, among them OutOfRange, share this sentence.
    return "Не определяется: число слишком велико или слишком мало";
}

// The straight sides give 2 × (a + b), the wall adds 8 × δк, and the rounded corners add 2π times
// the mean radius of the build. With a = b = 25, δк = 1 and h1 = 3 mm the first winding's turn is
// 100 + 8 + 9.42 = 117.42 mm. The second lies outside h1 and c, so with c = 0.1 and h2 = 2 mm its
// turn is 133.76 mm.
std::string Wording::MeanTurnLine(int winding) const
{
    const Figure& meanTurn = winding == 1 ? s_.meanTurn1 : s_.meanTurn2;
    const std::string_view name = winding == 1 ? "lср1" : "lср2";
    const std::string result = Exact(meanTurn, "мм");
    const Operand a = Of("a", p_.a);
    const Operand b = Of("b", s_.stack);
    const Operand wall = Of("δк", d_.BobbinWall);
    const Operand h1 = Of("h1", d_.BuildHeight1);
    const Operand h2 = Of("h2", d_.BuildHeight2);
    const Operand c = Of("c", p_.c);
    std::string line;
    // From two interfaces on the windings are interleaved, so both use one formula over the whole
    // build with k layers of insulation. A missing k is treated here as not interleaved.
    if (p_.k.value_or(1) >= 2)
        line = Line(name, "2 × ({} + {}) + 8 × {} + π × ({} + {} + {} × {})",
                    {a, b, wall, h1, h2, Of("k", p_.k.value_or(0)), c}, result);
    else if (winding == 1)
        line = Line(name, "2 × ({} + {}) + 8 × {} + π × {}", {a, b, wall, h1}, result);
    else
        line = Line(name, "2 × ({} + {}) + 8 × {} + 2 × π × ({} + {}) + π × {}", {a, b, wall, h1, c, h2}, result);
    return "Средний виток: " + line;
}

// Gives the formula, the same with numbers and the result, followed by notes on lines of their
// own. Call it only for a figure that was formed. The constants in the patterns convert units,
// since lengths are in mm and areas in cm², so they belong to the formula and must change with the
// units.
std::string Wording::Working(CoreResult which, const std::string& shown) const
{
    const Operand& w1 = w1_;
    const Operand& ia = ia_;
    const Operand& rl = rl_;
    const Operand& n = n_;
    const Operand& r1 = r1_;
    const Operand& r2 = r2_;
    const Operand mu0{"μ0", std::string(kMu0)};
    const Operand& lm = lm_;
    const Operand& mu = mu_;
    const Operand& gap = gap_;
    const Operand& ri = ri_;

    switch (which) {
    case CoreResult::Resistance1:
    case CoreResult::Resistance2: {
        // Dividing by 1000 turns the mean turn into metres, while the wire's section stays in mm².
        // For 2236 turns of 150 mm in 0.2 mm wire, 335.4 m ÷ 58 ÷ 0.0314 mm² is about 184 Ом.
        const bool first = which == CoreResult::Resistance1;
        return Line(first ? "R1" : "R2", "{} × {} × {} ÷ 1000 ÷ (π × {}² ÷ 4)",
                    {{"ρ", "(1 ÷ 58)"},
                     first ? w1 : Of("w2", d_.Turns2),
                     Of(first ? "lср1" : "lср2", first ? s_.meanTurn1 : s_.meanTurn2),
                     Of(first ? "d1" : "d2", first ? d_.WireDiameter1 : d_.WireDiameter2)},
                    shown)
               + "\n" + MeanTurnLine(first ? 1 : 2) + "\nТолщина набора: "
               + Line("b", "100 × {} ÷ {}", {Of("S", d_.CoreArea), Of("a", p_.a)}, Exact(s_.stack, "мм"))
               + "\nρ = 1/58 Ом·мм²/м: отожжённая медь при 20 °C";
    }
    case CoreResult::Drop1:
        return Line("ΔU1", "{} × {}", {ia, r1}, shown) + "\nНа столько напряжение на аноде ниже напряжения питания";
    case CoreResult::AnodeLoadSeen:
        // Dividing by Kтр² carries the secondary side over to the primary, so Kтр is the second
        // winding's turns over the first's. At 0.05 a load of 8 Ом counts as 3200 Ом, before the
        // resistances of the windings.
        return Line("Rа′", "{} + ({} + {}) ÷ {}²", {r1, r2, rl, n}, shown)
               + "\nЗадано: Rа = " + WithUnit(NumberToDisplayText(d_.AnodeLoadResistance, separator_), "Ом");
    case CoreResult::Efficiency: return Line("η", "{} ÷ ({} + {} + {}² × {}) × 100", {rl, rl, r2, n, r1}, shown);
    // An efficiency of 90 % is a loss of 0.46 dB; the minus sign makes the loss positive.
    case CoreResult::CopperLoss: return Line("Пм", "−10 × lg({} ÷ 100)", {Of("η", s_.efficiency)}, shown);
    case CoreResult::AcFlux:
        // The factor 10000 turns cm² into m². Uа is already an amplitude, so no √2 appears: 200 В
        // at 30 Гц on 2000 turns and 10 см² gives 0.53 Тл.
        return Line("B~", "{} ÷ (2 × π × {} × {} × {}) × 10000",
                    {Of("Uа", d_.AmplitudeVoltage), Of("f", d_.LowestFrequency), w1, Of("S", d_.CoreArea)}, shown);
    case CoreResult::DcFlux:
        // The factor 1000 is for a gap in mm: 2000 turns at 0.05 А across 0.2 мм give 0.63 Тл. The
        // steel's own path is left out of the formula, which is why the note calls this an upper
        // bound.
        return Line("B=", "{} × {} × {} ÷ {} × 1000", {mu0, w1, ia, gap}, shown)
               + "\nВерхняя граница: сталь сердечника несёт часть магнитного напряжения и немного снижает B=";
    case CoreResult::Gap:
        // A given gap has no formula to show, so the gap that the current would need is worded
        // beneath it for comparison.
        if (p_.givenGap)
            return "Задан: lз = " + shown + "\n" + NeededGap();
        // The formula for B= solved for the gap, with B= set to the headroom. For 2000 turns at
        // 0.05 А and 1.2 − 0.6 Тл it gives 0.2094 мм, shown as 0,21.
        return "lз = "
               + Expression("{} × {} × {} ÷ ({} − {}) × 1000", {mu0, w1, ia, Of("Bmax", p_.bmax), Of("B~", s_.acFlux)},
                            shown)
               + "\nОкруглено вверх: зазор не тоньше нужного"
               + "\nЗазор один держит поток тока покоя в пределах запаса, какой бы ни была сталь: сталь только "
                 "снижает B=\nВыпучивание поля у зазора не учтено: при зазоре не больше a/10 оно меняет расчет на "
                 "несколько процентов";
    case CoreResult::Spacer:
        return Line("δп", "{} ÷ 2", {gap}, shown) + "\nОкруглено вверх: прокладка не тоньше нужной"
               + "\nШ- и I-пластины встык через прокладку: магнитная линия пересекает её дважды";
    case CoreResult::Inductance1:
        // The steel's path shrinks by μΔ to an equivalent gap: 150 ÷ 1000 = 0.15 мм beside a real
        // gap of 0.21. The last division by 10 reconciles cm² with mm, so 2000 turns on 10 см²
        // give about 14 Гн.
        return Line("L1", "{} × {}² × {} ÷ ({} + {} ÷ {}) ÷ 10", {mu0, w1, Of("S", d_.CoreArea), gap, lm, mu}, shown)
               + "\nμΔ меньше, L1 меньше: с осторожной μΔ индуктивность не завышена";
    case CoreResult::LowCutoff: {
        // The load is carried to the first winding before the parallel is taken. With 1700 Ом on
        // the valve's side and 3400 Ом reflected, Rэ is 1133 Ом, and 14 Гн then puts fн near 12.9
        // Гц.
        const Operand reflected = Of("Rн′", s_.reflectedLoad);
        return Line("fн", "{} ÷ (2 × π × {})", {Of("Rэ", s_.lowSideResistance), Of("L1", s_.inductance1)}, shown) + "\n"
               + Line("Rэ", "({} + {}) × {} ÷ ({} + {} + {})", {ri, r1, reflected, ri, r1, reflected},
                      Exact(s_.lowSideResistance, "Ом"))
               + "\n" + Line("Rн′", "({} + {}) ÷ {}²", {r2, rl, n}, Exact(s_.reflectedLoad, "Ом"))
               + "\nRэ: лампа с R1 параллельно нагрузке Rн′, приведённой к 1 об-ке";
    }
    case CoreResult::LeakageInductance: {
        // Dividing by k² is what interleaving gains. With 2000 turns, a mean turn of 125, c = 0.1,
        // builds of 3 and 2 and bw = 31.1 мм, Ls falls from about 35.7 мГн at k = 1 to 9.4 at k =
        // 2. Lengths in mm give mH directly, so no further factor is needed.
        const Operand k = Of("k", p_.k.value_or(0));
        return Line("Ls", "{} × {}² × {} × ({} × {} + ({} + {}) ÷ 3) ÷ ({}² × {})",
                    {mu0, w1, Of("lср", s_.meanTurn), k, Of("c", p_.c), Of("h1", d_.BuildHeight1),
                     Of("h2", d_.BuildHeight2), k, Of("bw", s_.windingLength)},
                    shown)
               + "\n"
               + Line("lср", "({} + {}) ÷ 2", {Of("lср1", s_.meanTurn1), Of("lср2", s_.meanTurn2)},
                      Exact(s_.meanTurn, "мм"))
               + "\n"
               + Line("bw", "{} − 2 × ({} + 2)", {Of("Lк", d_.BobbinLength), Of("δк", d_.BobbinWall)},
                      Exact(s_.windingLength, "мм"));
    }
    case CoreResult::HighCutoff:
        // Ohms divided by mH give kHz without a factor: 5000 Ом over 35.7 мГн is about 22 кГц.
        // Here the valve and the load are in series, unlike in fн, where they are parallel.
        return Line("fв", "({} + {}) ÷ (2 × π × {})", {ri, Of("Rа′", s_.anodeLoadSeen), Of("Ls", s_.leakageInductance)},
                    shown)
               + "\nВерхняя граница: ёмкость обмоток не учтена";
    }
    return {};
}

ShownFigure Wording::Result(CoreResult which) const
{
    const Figure& figure = FigureOf(which);
    // A missing figure is shown as a dash whose tooltip says what to enter or correct; it raises
    // no concern, since nothing has been judged.
    if (!figure.value)
        return {std::string(kNoFigure), Reason(figure.shortfall), Concern::None};
    // A given gap is shown as the builder gave it.
    std::string shown;
    if (which == CoreResult::Gap && p_.givenGap)
        shown = Exact(figure, "мм");
    else if (which == CoreResult::Gap || which == CoreResult::Spacer)
        shown = ShownUp(*figure.value, kCoreResultRows[Index(which)].unit);
    else
        shown = Shown(*figure.value, kCoreResultRows[Index(which)].unit);
    // The tooltip must be made before the return moves the shown text away, because the working
    // ends with that same text.
    std::string toolTip = Working(which, shown);
    return {std::move(shown), std::move(toolTip), Concern::None};
}

std::string Wording::NeededGap() const
{
    // The needed gap can be missing even when a gap is given, for instance when Bmax is empty, so
    // it carries a reason of its own.
    if (!s_.neededGap.value)
        return "Нужный зазор не определяется. " + Reason(s_.neededGap.shortfall);
    return "Нужен зазор не меньше "
           + Expression("{} × {} × {} ÷ ({} − {}) × 1000",
                        {{"μ0", std::string(kMu0)}, w1_, ia_, Of("Bmax", p_.bmax), Of("B~", s_.acFlux)},
                        ShownUp(*s_.neededGap.value, "мм"))
           + "\nОкруглено вверх: зазор не тоньше нужного";
}

// The order of the tests matters. First come the cases that cannot be judged, then saturation,
// then a gap too long for the formulas, and only what passes all of these is called not saturated.
ShownFigure Wording::Saturation() const
{
    // Comes first because a refused gap has no value in the parameters and would otherwise take
    // the path of a gap to be worked out.
    if (p_.givenGapRefused)
        return {std::string(kNoFigure), Reason(s_.gap.shortfall), Concern::None};
    // The flux with a given gap can be formed without Bmax, so its absence has to be caught here;
    // the comparisons below dereference it.
    if (p_.givenGap && !p_.bmax)
        return {std::string(kNoFigure), Reason(CoreEntry::MaxFluxDensity), Concern::None};
    const Operand bmax = Of("Bmax", p_.bmax);
    const Operand ac = Of("B~", s_.acFlux);
    // A peak exactly equal to Bmax still passes. The unrounded peak is compared, and three digits
    // are only for the text.
    if (p_.givenGap && s_.peakFlux.value && *s_.peakFlux.value > *p_.bmax) {
        const std::string peak = Shown(*s_.peakFlux.value, "Тл");
        return {"Насыщается: B= + B~ = " + peak + " > Bmax",
                Expression("{} + {}", {Of("B=", s_.dcFlux), ac}, peak)
                    + " больше Bmax = " + WithUnit(Number(*p_.bmax), "Тл") + "\n" + NeededGap(),
                Concern::Alarm};
    }
    // Only for a gap to be worked out; with a given gap the peak test above decides. NoHeadroom
    // arises from comparing B~ with Bmax, so both have values here and may be dereferenced.
    if (!p_.givenGap && std::holds_alternative<NoHeadroom>(s_.headroom.shortfall))
        return {"Нет запаса: B~ ≥ Bmax",
                "B~ = " + Shown(*s_.acFlux.value, "Тл") + ", Bmax = " + WithUnit(Number(*p_.bmax), "Тл")
                    + ": на ток покоя запаса нет\nБольший сердечник не поможет: w1 рассчитано так, что B~ от "
                      "сечения не зависит. Нужно больше витков 1 об-ки или сталь с большей допустимой индукцией",
                Concern::Alarm};
    // A given gap is judged by the peak flux it leads to. A worked-out gap keeps B= within the
    // headroom by its own formula, so there the headroom is what must exist.
    const Figure& formed = p_.givenGap ? s_.peakFlux : s_.headroom;
    if (!formed.value)
        return {std::string(kNoFigure), Reason(formed.shortfall), Concern::None};
    // Beyond a tenth of the tongue the field bulges round the gap far more
    // than the few per cent the figures allow for.
    if (s_.gap.value && p_.a && *s_.gap.value > *p_.a / 10)
        return {"Зазор велик: расчет приблизителен, возьмите сердечник больше",
                "lз = " + Shown(*s_.gap.value, "мм") + " больше a ÷ 10 = " + WithUnit(Number(*p_.a / 10), "мм")
                    + ": поле у зазора выпучивается, и B= и L1 отличаются от расчета больше чем на несколько процентов",
                Concern::Caution};
    if (p_.givenGap)
        return {"Не насыщается",
                Expression("{} + {}", {Of("B=", s_.dcFlux), ac}, Shown(*s_.peakFlux.value, "Тл"))
                    + " не больше Bmax = " + WithUnit(Number(*p_.bmax), "Тл"),
                Concern::None};
    return {"Не насыщается",
            "Запас для тока покоя: " + Expression("{} − {}", {bmax, ac}, Shown(*s_.headroom.value, "Тл"))
                + "\nЗазор выбран так, чтобы B= не выходила за этот запас",
            Concern::None};
}

ShownFigure Wording::Verdict(CoreVerdict which) const
{
    if (which == CoreVerdict::Core)
        return Saturation();
    if (!s_.lowCutoff.value)
        return {std::string(kNoFigure), Reason(s_.lowCutoff.shortfall), Concern::None};
    const double lowCutoff = *s_.lowCutoff.value;
    const std::string comparison = "fн = " + Shown(lowCutoff, "Гц");
    const std::string lowest = WithUnit(NumberToDisplayText(d_.LowestFrequency, separator_), "Гц");
    // A cutoff equal to the lowest frequency is sufficient. The figures are compared unrounded, so
    // 20.04 Гц is too high for 20 Гц even though three digits do not tell them apart.
    if (lowCutoff <= d_.LowestFrequency)
        return {"Достаточна", comparison + " не выше f = " + lowest, Concern::None};
    return {"Мала для " + lowest, comparison + " выше f = " + lowest + ": индуктивность 1 об-ки мала", Concern::Alarm};
}

} // namespace

std::string CoreEntryPlaceholder(CoreEntry entry, char decimalSeparator)
{
    // An entry without a placeholder, the given gap, yields an empty text.
    const std::optional<double>& placeholder = kEntryWords[Index(entry)].placeholder;
    return placeholder ? NumberToDisplayText(*placeholder, decimalSeparator) : std::string();
}

std::string CoreEntryToolTip(CoreEntry entry, char decimalSeparator)
{
    switch (entry) {
    case CoreEntry::MagneticPathLength:
        // The first piece is made a std::string before the separator is added: a char added to a
        // bare literal would move the pointer instead of joining the text.
        return std::string("Для Ш-образных пластин без отходов (окно a/2 × 1") + decimalSeparator + "5a) lm ≈ 6·a";
    case CoreEntry::Permeability:
        return "Как сталь собранного сердечника отвечает на звуковой сигнал поверх потока тока покоя.\n"
               "Она намного ниже проницаемости стали по каталогу: обычная трансформаторная сталь в Ш-образном "
               "сердечнике со стыком встык дает примерно от 300 до 3000.\n"
               "Меньшее значение осторожнее: индуктивность 1 об-ки не окажется завышенной.";
    case CoreEntry::GivenGap:
        return "Общий немагнитный зазор готового сердечника; для пластин встык через прокладку это две её "
               "толщины.\nЗаполните, чтобы проверить готовый сердечник или имеющийся трансформатор; оставьте пустым, "
               "чтобы зазор был рассчитан.";
    default: return {};
    }
}

// Judges one entry by itself, so a path shorter than twice the tongue is accepted here. That check
// needs both entries and is made where the whole page is read.
CoreEntryReading ReadCoreEntry(CoreEntry entry, std::string_view text, char decimalSeparator)
{
    const Reading reading = Read(entry, text, decimalSeparator);
    return {reading.value, MarkOf(reading)};
}

CoreParameters ReadCoreParameters(const std::array<std::string, kCoreEntryCount>& entryTexts, char decimalSeparator)
{
    return ParametersOf(ReadAll(entryTexts, decimalSeparator));
}

// Adds in dB a first-order fall below the low cutoff, another above the high cutoff and the
// constant copper loss. At the low cutoff the first term is −10 × lg 2 = −3.01 dB, and far between
// the cutoffs only the loss remains.
double ResponseDb(const FrequencyResponse& response, double frequency)
{
    // std::isgreater is false for NaN, so an unusable frequency or cutoff gives minus infinity, as
    // do zero and negative values, and the divisions below have positive divisors.
    if (!std::isgreater(frequency, 0.0) || !std::isgreater(response.highCutoff, 0.0))
        return -std::numeric_limits<double>::infinity();
    // A point of the drawn curve: double is finer than any screen, and a ratio
    // whose square overflows lies far below the plot's floor either way.
    const double low = response.lowCutoff / frequency;
    const double high = frequency / response.highCutoff;
    return -10 * std::log10(1 + low * low) - 10 * std::log10(1 + high * high) - response.copperLossDb;
}

CorePageView WorkCorePage(const TransformerDesign* design, const std::array<std::string, kCoreEntryCount>& entryTexts,
                          char decimalSeparator, bool entriesChanged)
{
    CorePageView view;
    // Read and marked before the design is looked at, so refused entries show their marks even
    // when no calculation has been made.
    const std::array<Reading, kCoreEntryCount> readings = ReadAll(entryTexts, decimalSeparator);
    for (std::size_t i = 0; i < readings.size(); ++i)
        view.entries[i] = MarkOf(readings[i]);
    // Without a design the results, verdicts and response stay as the view was created, and only
    // the marks and the notice are set.
    if (!design) {
        view.notice = "Сначала выполните расчет на странице «Расчет».";
        return view;
    }
    // The figures are still worked from the stored design; the notice tells the user that it no
    // longer matches the entries of the calculation page.
    if (entriesChanged)
        view.notice = "Данные на странице «Расчет» изменены: нажмите «Рассчитать»";

    const CoreParameters parameters = ParametersOf(readings);
    const SingleEndedFigures figures = SingleEndedFiguresOf(*design, parameters);
    const Wording wording(*design, parameters, figures, readings, decimalSeparator);
    for (std::size_t i = 0; i < view.results.size(); ++i)
        view.results[i] = wording.Result(kCoreResultRows[i].result);
    for (std::size_t i = 0; i < view.verdicts.size(); ++i)
        view.verdicts[i] = wording.Verdict(kCoreVerdictRows[i].verdict);

    // The window draws the response in Hz; a high cutoff beyond that range has no curve.
    Figure highCutoffHz = figures.highCutoff;
    // Tested before the conversion to Hz below, because multiplying a larger number of kHz by 1000
    // would overflow to infinity. The shown result in kHz is unaffected: only this copy is marked
    // out of range.
    if (highCutoffHz.value && *highCutoffHz.value > std::numeric_limits<double>::max() / 1000)
        highCutoffHz = {std::nullopt, OutOfRange{}};
    // The curve needs all three figures. The first one missing, in this order, supplies the
    // reason, and the response is left unset so that no curve is offered.
    for (const Figure* needed :
         std::initializer_list<const Figure*>{&figures.lowCutoff, &highCutoffHz, &figures.copperLoss})
        if (!needed->value) {
            view.responseDescription = "Частотная характеристика не строится. " + wording.Reason(needed->shortfall);
            return view;
        }
    // The high cutoff is converted from kHz so that ResponseDb can divide the frequency by it in
    // the same unit as the low one.
    view.response = FrequencyResponse{*figures.lowCutoff.value, *figures.highCutoff.value * 1000,
                                      design->LowestFrequency, *figures.copperLoss.value};
    // Words the two cutoffs for someone who cannot see the curve, rounded as the results are, with
    // the high one left in kHz.
    view.responseDescription = "Нижняя частота −3 дБ: " + wording.Shown(*figures.lowCutoff.value, "Гц")
                               + ", верхняя частота −3 дБ: " + wording.Shown(*figures.highCutoff.value, "кГц");
    return view;
}
