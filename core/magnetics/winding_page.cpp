/*
 * Works the page on how a transformer's windings are wound: it reads the entries, weighs them
 * against the calculated design, has WoundFiguresOf work out the figures and words each one as a
 * row with a tooltip. The tables of entries, results and verdicts are indexed by the enums, so
 * their order ties the declaration, the readings and the view together. Wording turns figures into
 * text and says why one is missing; Plot runs last, because it reuses the rows already worded.
 * ReadWoundParameters gives out the same entries, read and weighed the same way, without the rows.
 */
#include "winding_page.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core_page.h"
#include "extended.h"
#include "figure_text.h"
#include "formula_text.h"
#include "number_text.h"
#include "page_reasons.h"
#include "significant_text.h"
#include "symbols.h"
#include "window_fill.h"

namespace {

namespace sym = symbol;

// The rows stand in the order of WindingEntry: a reading is looked up by the enum's number, so a
// row moved here without its enumerator would hand one entry's value to another.
constexpr auto kEntries = std::to_array<EntryRow>({
    {"EnamelGrade",
     "Класс изоляции провода",
     "",
     "",
     {1, 2, true, "1 или 2"},
     kDefaultEnamelGrade,
     "",
     "Класс изоляции провода не принят",
     "Толщина эмали по IEC 60317-0-1: 1 — тонкая, 2 — толстая (ПЭТВ-2, ПЭВ-2).\n"
     "Пусто — класс 2: с толстой эмалью слой не окажется шире расчетного.",
     "не задан класс изоляции провода",
     true},
    {"LayFactor",
     "Коэффициент укладки",
     "",
     sym::kLayFactor,
     {1, 1.5, false, "от 1.00 до 1.50"},
     kDefaultLayFactor,
     "",
     "Коэффициент укладки не принят",
     "Шаг витков в слое к диаметру провода в изоляции: 1,05 — ровные слои на станке, около 1,10 — вручную.",
     "не задан коэффициент укладки",
     true},
    {"WorkingTemperature",
     "Температура обмоток в работе",
     "°C",
     sym::kWorkingTemperature,
     {20, 155, false, "от 20 до 155 °C"},
     kDefaultWorkingTemperature,
     "",
     "Температура обмоток в работе не принята",
     "Медь теплее — сопротивление больше: R(T) = R20 × (1 + 0,00393 × (T − 20)).",
     "не задана температура обмоток в работе",
     true},
    {"SecondaryTaps",
     "Отводы вторичной обмотки",
     "Ом",
     "Zотв",
     {1, 600, false, "от 1 до 600 Ом"},
     std::nullopt,
     "",
     "Отводы вторичной обмотки не приняты",
     "До трех сопротивлений нагрузки кроме заданного на странице «Расчет», через «;»: 4; 16.\n"
     "Пусто — без отводов.",
     "не заданы отводы вторичной обмотки",
     false,
     kMostSecondaryTaps},
    {"ScreenTap",
     "Отвод экранной сетки",
     "% витков от B+",
     "x",
     {10, 60, false, "от 10 до 60 %"},
     std::nullopt,
     "",
     "Отвод экранной сетки не принят",
     "Ультралинейное включение: доля витков 1 об-ки от конца B+. Обычно 43 % витков — 18,5 % сопротивления.\n"
     "Пусто — без отвода.",
     "не задан отвод экранной сетки"},
    {"ScreenCurrent",
     "Ток экранной сетки",
     "мА",
     "Ig2",
     {0, 10000, false, "от 0 до 10000 мА"},
     std::nullopt,
     "",
     "Ток экранной сетки не принят",
     "Ток покоя экранной сетки; идет от B+ до отвода вместе с током анода.\n"
     "Пусто — 10 % тока анода.",
     "не задан ток экранной сетки"},
});

// In the order of WindingResult: WorkWindingPage casts a row's position to the enum, and Result
// takes the unit of a plain figure from the row at that same position.
constexpr auto kResults = std::to_array<ResultRow>({
    {"Wire1", "Провод 1 об-ки", "мм"},
    {"TurnsPerLayer1", "Витков в слое 1 об-ки", ""},
    {"Layers1", "Слоёв 1 об-ки", ""},
    {"Build1", "Высота 1 об-ки", "мм"},
    {"ScreenTapPlace", "Отвод экранной сетки", ""},
    {"ScreenWire", "Провод от B+ до отвода", "мм"},
    {"Wire2", "Провод 2 об-ки", "мм"},
    {"TurnsPerLayer2", "Витков в слое 2 об-ки", ""},
    {"Layers2", "Слоёв 2 об-ки", ""},
    {"Build2", "Высота 2 об-ки", "мм"},
    {"SecondaryTapTurns", "Отводы 2 об-ки", "вит."},
    {"SegmentWires2", "Провод участков 2 об-ки", "мм"},
    {"ColdResistance1", "Сопр. 1 об-ки при 20 °C", "Ом"},
    {"ColdResistance2", "Сопр. 2 об-ки при 20 °C", "Ом"},
    {"Resistance1", "Сопр. 1 об-ки в работе", "Ом"},
    {"Resistance2", "Сопр. 2 об-ки в работе", "Ом"},
    {"Drop1", "Падение напр. на 1 об-ке", "В"},
    {"AnodeLoadSeen", "Фактическая нагрузка анода", "Ом"},
    {"Efficiency", "КПД", "%"},
    {"CopperLoss", "Потери в меди", "дБ"},
    {"LeakageInductance", "Индуктивность рассеяния", "мГн"},
    {"Capacitance1", "Емкость 1 об-ки", "пФ"},
    {"HighCutoff", "Верхняя частота −3 дБ", "кГц"},
    {"CopperMass", "Масса меди", "кг"},
});

// In the order of WindingVerdict, which WorkWindingPage casts the position to.
constexpr auto kVerdicts = std::to_array<VerdictRow>({
    {"Fits1", "1 об-ка"},
    {"Fits2", "2 об-ка"},
    {"FitTogether", "Обе обмотки"},
});

// Each check compares a table's length with its enum's last member, so a row added on one side
// alone stops the build. The length says nothing of the order, which has to be kept by hand. A new
// last member must be named here too.
static_assert(kEntries.size() == static_cast<std::size_t>(WindingEntry::ScreenCurrent) + 1);
static_assert(kResults.size() == static_cast<std::size_t>(WindingResult::CopperMass) + 1);
static_assert(kVerdicts.size() == static_cast<std::size_t>(WindingVerdict::FitTogether) + 1);

// This page rests on the core page twice: its entries go into the wound figures, and its low
// cutoff is one end of the frequency response.
constexpr std::array<const PageDeclaration*, 1> kReads{&kCorePage};

template <typename Enum> constexpr std::size_t Index(Enum value)
{
    return static_cast<std::size_t>(value);
}

// Turns the readings into what WoundFiguresOf takes, with the taps brought to its units: 43 %
// becomes a share of 0.43 and 25 mA becomes 0.025 A. The readings must be one for each row of
// kEntries, as ReadEntries returns them.
WoundParameters ParametersOf(const std::vector<EntryValue>& readings)
{
    const EntryValue& secondary = readings[Index(WindingEntry::SecondaryTaps)];
    const EntryValue& share = readings[Index(WindingEntry::ScreenTap)];
    const EntryValue& current = readings[Index(WindingEntry::ScreenCurrent)];
    // The last flag marks the screen tap as refused. A refused current counts towards it only when
    // a share is given, since without a tap the current has nothing to act on.
    TapParameters taps{secondary.values, std::nullopt, std::nullopt, secondary.mark.refused,
                       share.mark.refused || (share.value && current.mark.refused)};
    // An empty entry leaves the optional unset rather than 0, so no tap stays distinct from a
    // number.
    if (share.value)
        taps.screenShare = *share.value / 100;
    // A typed 0 is kept as a current of zero, while an empty field stays unset.
    if (current.value)
        taps.screenCurrent = *current.value / 1000;
    return {readings[Index(WindingEntry::EnamelGrade)].value, readings[Index(WindingEntry::LayFactor)].value,
            readings[Index(WindingEntry::WorkingTemperature)].value, std::move(taps)};
}

// The taps weighed against page 1: its own load has its tap already, and the
// screen grid draws no more than the anode.
void WeighAgainstDesign(std::vector<EntryValue>& readings, const TransformerDesign* d, char separator)
{
    // Before the first calculation there is no design to weigh against, and the readings stay as
    // typed.
    if (d == nullptr)
        return;
    EntryValue& taps = readings[Index(WindingEntry::SecondaryTaps)];
    // The match is exact: with a load of 8 Ohm, an 8 in the list is caught and 8,1 is not. The
    // whole reading is then replaced by a refusal, so "4; 8" is turned down as one entry instead
    // of losing its 8.
    if (std::find(taps.values.begin(), taps.values.end(), d->LoadResistance) != taps.values.end()) {
        const std::string words = WithUnit(NumberToDisplayText(d->LoadResistance, separator), "Ом")
                                  + " — нагрузка со страницы «Расчет»: ее отвод есть всегда";
        taps = RefusedSaying(words, words);
    }
    EntryValue& current = readings[Index(WindingEntry::ScreenCurrent)];
    // The entry is in mA and the record in A. The product is taken in the extended format and
    // rounded once on storing, so 0.07 A gives a limit of 70 mA, at which 70 is still accepted.
    const double most = static_cast<double>(static_cast<Extended>(d->AnodeCurrent) * 1000);
    // A limit that is negative or not a number fails the middle test, so such a record refuses no
    // current.
    if (current.value && most >= 0 && *current.value > most)
        current = RefusedAs("от 0 до тока анода, " + WithUnit(NumberToDisplayText(most, separator), "мА"));
}

// A winding's rows, in the order the page shows them.
struct WindingRows {
    // The turns per layer need no wording of their own: Result picks out the other three members
    // and lets this one go the common way.
    WindingResult wire, turnsPerLayer, layers, build;
};

// Indexed by winding, first then second, so that one method serves the same row of both windings.
constexpr PerWinding<WindingRows> kWindingRows{{{
    {WindingResult::Wire1, WindingResult::TurnsPerLayer1, WindingResult::Layers1, WindingResult::Build1},
    {WindingResult::Wire2, WindingResult::TurnsPerLayer2, WindingResult::Layers2, WindingResult::Build2},
}}};

// Words one page's results and verdicts from figures already worked out; nothing here changes
// them. It keeps references to the input, the design, the figures and the readings, so it must not
// outlive them, and WorkWindingPage makes one for the length of a single call.
class Wording {
public:
    Wording(const PageInput& input, const TransformerDesign& design, const WoundFigures& figures,
            const std::vector<EntryValue>& readings) :
        input_(input),
        d_(design),
        s_(figures),
        readings_(readings),
        separator_(input.decimalSeparator)
    {
    }

    // The words for a missing figure may depend on the entries, the design or another page, which
    // is why all of them are handed on with the shortfall.
    std::string Reason(const Shortfall& why) const
    {
        return ShortfallWords(why, input_, kWindingPage, readings_, d_, separator_);
    }
    std::string Shown(double value, std::string_view unit) const
    {
        return WithUnit(SignificantText(value, 3, separator_), unit);
    }
    // A height the window must hold is never shown below what it is.
    std::string ShownUp(double value, std::string_view unit) const
    {
        return WithUnit(SignificantTextUp(value, 3, separator_), unit);
    }
    // Rounds nothing itself, whatever its name: besides counts of turns it writes heights,
    // diameters and loads that may have a fraction.
    std::string Whole(double value) const { return NumberToDisplayText(value, separator_); }

    ShownFigure Result(WindingResult which) const;
    ShownFigure Verdict(WindingVerdict which) const;
    std::optional<double> FigureOf(WindingResult which) const;

private:
    // The stored figure behind a row. The four tap rows have none, so callers have to sort them
    // out before asking.
    const Figure& FigureRow(WindingResult which) const;
    ShownFigure Wire(Winding winding) const;
    ShownFigure Layers(Winding winding) const;
    ShownFigure Build(Winding winding) const;
    ShownFigure HighCutoff() const;
    ShownFigure ScreenTapShown() const;
    ShownFigure ScreenWire() const;
    ShownFigure SecondaryTaps() const;
    ShownFigure SegmentWires() const;
    // The row to show instead when the tap can't be worded, or nothing when the caller may go on
    // and read the tap's figures.
    std::optional<ShownFigure> TapNotTaken(WindingEntry entry, bool tapped) const;
    std::string SegmentWire(const WoundSegment& segment) const;
    ShownFigure Fits(Winding winding) const;
    ShownFigure FitTogether() const;
    std::string SectionText(const WoundSection& section) const;
    // A figure without a value would be written as 0, so this is called for the supporting lines
    // of a tooltip after the row's own figure has been found present.
    std::string Line(const Figure& figure, std::string_view unit) const
    {
        // A figure given rather than worked out, as a stack the builder measured.
        if (figure.formula.pattern.empty())
            return std::string(figure.formula.name) + " = "
                   + WithUnit(NumberToDisplayText(figure.value.value_or(0), separator_), unit) + ", задано";
        return WorkingLine(figure.formula, WithUnit(NumberToDisplayText(figure.value.value_or(0), separator_), unit),
                           separator_);
    }
    // The lines that follow the working in a plain row's tooltip, each starting with its own line
    // break, or nothing.
    std::string After(WindingResult which) const;

    const PageInput& input_;
    const TransformerDesign& d_;
    const WoundFigures& s_;
    const std::vector<EntryValue>& readings_;
    char separator_;
};

// The switch names each enumerator and has no default, so a compiler that warns of unhandled ones
// will point here when a row is added.
const Figure& Wording::FigureRow(WindingResult which) const
{
    const WoundWinding& one = s_.windings[Winding::First];
    const WoundWinding& two = s_.windings[Winding::Second];
    switch (which) {
    case WindingResult::Wire1: return one.boughtDiameter;
    case WindingResult::TurnsPerLayer1: return one.turnsPerLayer;
    case WindingResult::Layers1: return one.layers;
    case WindingResult::Build1: return one.build;
    case WindingResult::Wire2: return two.boughtDiameter;
    case WindingResult::TurnsPerLayer2: return two.turnsPerLayer;
    case WindingResult::Layers2: return two.layers;
    case WindingResult::Build2: return two.build;
    case WindingResult::ColdResistance1: return one.coldResistance;
    case WindingResult::ColdResistance2: return two.coldResistance;
    case WindingResult::Resistance1: return one.resistance;
    case WindingResult::Resistance2: return two.resistance;
    case WindingResult::Drop1: return s_.drop1;
    case WindingResult::AnodeLoadSeen: return s_.anodeLoadSeen;
    case WindingResult::Efficiency: return s_.efficiency;
    case WindingResult::CopperLoss: return s_.copperLoss;
    case WindingResult::LeakageInductance: return s_.leakageInductance;
    case WindingResult::Capacitance1: return s_.capacitance1;
    case WindingResult::CopperMass: return s_.copperMass;
    // These leave the switch and end at the high cutoff below, which is right for HighCutoff
    // alone; FigureOf and Result both turn the four tap rows away before calling.
    case WindingResult::ScreenTapPlace:
    case WindingResult::ScreenWire:
    case WindingResult::SecondaryTapTurns:
    case WindingResult::SegmentWires2:
    case WindingResult::HighCutoff: break;
    }
    return s_.highCutoff;
}

// The bare number behind a row, for use beside its text. The tap rows say several things at once,
// such as a list of turns, so they give no number.
std::optional<double> Wording::FigureOf(WindingResult which) const
{
    switch (which) {
    case WindingResult::ScreenTapPlace:
    case WindingResult::ScreenWire:
    case WindingResult::SecondaryTapTurns:
    case WindingResult::SegmentWires2: return std::nullopt;
    default: return FigureRow(which).value;
    }
}

// Three outcomes: no wire at all gives the reason; a bought wire without a known diameter over its
// enamel still shows the copper, with a caution; otherwise both diameters are shown. Diameters
// have three fixed decimals, so 0.8 reads 0,800.
ShownFigure Wording::Wire(Winding winding) const
{
    const WoundWinding& w = s_.windings[winding];
    const sym::WoundSymbols& ws = sym::kWound[winding];
    if (!w.boughtDiameter.value)
        return {std::string(kNoFigure), Reason(w.boughtDiameter.shortfall), Concern::None};
    // The diameter the design asks for, quoted beside the bought one so that the step up to a
    // standard wire can be seen.
    const std::string computed =
        std::string(sym::kWinding[winding].diameter) + " = "
        + WithUnit(Whole(winding == Winding::First ? d_.WireDiameter1 : d_.WireDiameter2), "мм");
    std::string toolTip = std::string(ws.bought) + " = "
                          + WithUnit(FixedText(*w.boughtDiameter.value, 3, separator_), "мм")
                          + "\nНаименьший провод ряда R20 не тоньше расчетного: " + computed;
    // The bought size is still useful here, so the row keeps it and the tooltip explains the dash.
    if (!w.overallDiameter.value)
        return {WithUnit(FixedText(*w.boughtDiameter.value, 3, separator_), "мм") + ", в изоляции —",
                toolTip + "\nВ изоляции: " + Reason(w.overallDiameter.shortfall), Concern::Caution};
    const std::string overall = WithUnit(FixedText(*w.overallDiameter.value, 3, separator_), "мм");
    // The grade is read straight from its entry: a diameter over the enamel rests on a grade that
    // was accepted or left at its default.
    toolTip += "\n" + std::string(ws.overall) + " = " + overall
               + ": наибольший диаметр в изоляции по IEC 60317-0-1, класс "
               + Whole(*readings_[Index(WindingEntry::EnamelGrade)].value)
               + "\nСлои считаются по наибольшему диаметру: укладка не окажется плотнее расчетной";
    return {WithUnit(FixedText(*w.boughtDiameter.value, 3, separator_), "мм") + ", в изоляции " + overall,
            std::move(toolTip), Concern::None};
}

// "13 по 171 + 13 вит.": the full layers and the last; one layer is its turns.
std::string Wording::SectionText(const WoundSection& section) const
{
    // A section without a layout holds no turns to lay.
    if (!section.layout)
        return "0 вит.";
    const LayerLayout& l = *section.layout;
    const auto whole = [&](long long n) { return Whole(static_cast<double>(n)); };
    // With one layer the last layer is also the first, so its turns are the whole section, full or
    // not.
    if (l.layers == 1)
        return "1 по " + whole(l.lastLayer) + " вит.";
    // The last layer came out full, so it is counted with the others: 342 turns at 171 a layer
    // read "2 по 171 вит."
    if (l.lastLayer == l.turnsPerLayer)
        return whole(l.layers) + " по " + whole(l.turnsPerLayer) + " вит.";
    // The partly filled last layer is taken off the count and written apart: 2236 turns at 171
    // make 14 layers, shown as 13 full ones and 13 turns over.
    return whole(l.layers - 1) + " по " + whole(l.turnsPerLayer) + " + " + whole(l.lastLayer) + " вит.";
}

// Shows the total of layers and, in brackets, how each part of the winding is laid. The tooltip
// repeats the parts with labels when there are several sections or when taps change the wire.
ShownFigure Wording::Layers(Winding winding) const
{
    const WoundWinding& w = s_.windings[winding];
    if (!w.layers.value)
        return {std::string(kNoFigure), Reason(w.layers.shortfall), Concern::None};
    // Split and tapped are separate matters: a split winding has the other one between its
    // sections, while a tapped one has parts that continue the section before them.
    const bool split = InterfaceSections(s_.sections, winding) > 1;
    const bool tapped = std::any_of(s_.sections.begin(), s_.sections.end(), [&](const WoundSection& part) {
        return part.winding == winding && part.continues;
    });
    std::string text = Whole(*w.layers.value) + " (";
    std::string toolTip;
    std::size_t section = 0;
    bool first = true;
    // The list mixes the parts of both windings, so those of the other one are passed over and the
    // numbering counts this winding alone.
    for (const WoundSection& part : s_.sections) {
        if (part.winding != winding)
            continue;
        // A continuing part keeps its section's number: parts that start, continue and start again
        // are numbered 1, 1, 2.
        section += part.continues ? 0 : 1;
        text += (first ? "" : "; ") + SectionText(part);
        first = false;
        std::string label = split ? "Секция " + std::to_string(section) : std::string();
        // Each part names the wire of its own segment, found by the index the part carries,
        // because the wire may change at a tap.
        if (tapped)
            label += (label.empty() ? "" : ", ") + WithUnit(SegmentWire(s_.segments[part.segment]), "мм");
        // Without sections or taps there is no label, and the single part is already in the row's
        // text.
        if (!label.empty())
            toolTip += label + ": " + SectionText(part) + "\n";
    }
    text += ")";
    const sym::WoundSymbols& ws = sym::kWound[winding];
    toolTip += std::string(ws.layers) + " = ⌈" + std::string(ws.turns) + " ÷ " + std::string(ws.turnsPerLayer)
               + "⌉: полные слои и последний с остатком витков";
    if (split)
        toolTip += "\nКаждая секция начинается с нового слоя";
    if (tapped)
        toolTip += "\nКаждый участок между отводами начинается с нового слоя";
    return {std::move(text), std::move(toolTip), Concern::None};
}

// The height is rounded up in the row and in its working alike, so the two show the same number
// and neither is below the figure the fit is judged by.
ShownFigure Wording::Build(Winding winding) const
{
    const WoundWinding& w = s_.windings[winding];
    if (!w.build.value)
        return {std::string(kNoFigure), Reason(w.build.shortfall), Concern::None};
    const std::string shown = ShownUp(*w.build.value, "мм");
    std::string toolTip = WorkingLine(w.build.formula, shown, separator_);
    if (InterfaceSections(s_.sections, winding) > 1)
        toolTip += "\nСумма по секциям: в каждой своя межслоевая изоляция";
    // Fewer sections than parts means that some part continues a section, that is, the winding is
    // tapped. A winding that is merely split has as many parts as sections and gets no such line.
    if (InterfaceSections(s_.sections, winding) < static_cast<std::size_t>(std::count_if(
            s_.sections.begin(), s_.sections.end(), [&](const WoundSection& part) { return part.winding == winding; })))
        toolTip += "\nУчастки между отводами — каждый своим проводом, с нового слоя поверх межслоевой изоляции";
    toolTip += "\nОкруглено вверх: высота не меньше расчетной";
    return {shown, std::move(toolTip), Concern::None};
}

// Adds what a reader needs to follow a plain row: the figures its formula rests on, or how to take
// the result. Rows that have their own method in Result never come here.
std::string Wording::After(WindingResult which) const
{
    const WoundWinding& one = s_.windings[Winding::First];
    const WoundWinding& two = s_.windings[Winding::Second];
    switch (which) {
    case WindingResult::TurnsPerLayer1:
    case WindingResult::TurnsPerLayer2:
        return "\n" + Line(s_.windingLength, "мм") + "\nОкруглено вниз: слой не вместит витка больше";
    case WindingResult::ColdResistance1:
    case WindingResult::ColdResistance2:
        // Both windings share this text and differ in the mean turn alone, so the row decides
        // which one is written.
        return "\nСредний виток: " + Line(which == WindingResult::ColdResistance1 ? one.meanTurn : two.meanTurn, "мм")
               + "\nТолщина набора: " + Line(s_.stack, "мм")
               + "\nρ = 1/58 Ом·мм²/м: отожжённая медь при 20 °C; так покажет омметр на столе";
    case WindingResult::Resistance1:
    case WindingResult::Resistance2: return "\nМедь в работе теплее: сопротивление больше, чем на столе";
    case WindingResult::Drop1: return "\nНа столько напряжение на аноде ниже напряжения питания";
    case WindingResult::AnodeLoadSeen:
        return "\nЗадано: " + std::string(sym::kAnodeLoadResistance) + " = "
               + WithUnit(NumberToDisplayText(d_.AnodeLoadResistance, separator_), "Ом");
    case WindingResult::LeakageInductance:
        return "\n" + Line(s_.meanTurn, "мм") + "\n" + Line(s_.windingLength, "мм")
               + "\nВысоты обмоток — по купленному проводу";
    case WindingResult::Capacitance1:
        // Two sections are the plain case, one for each winding, so the remark on sections in
        // series is added from three up.
        return "\n" + Line(s_.layerCapacitance, "пФ") + "\n" + Line(s_.effectiveGap, "мм")
               + "\nЕмкость соседних слоев по Дёрдоту, εr = 3 для эмали и пленки; слои туда и обратно"
                 "\nНачните 1 об-ку анодным концом у каркаса: конец +B (сигнальная земля) обращен ко 2 об-ке; C1 — "
                 "для такого порядка"
                 "\nОценка с запасом: с ней fв не завышена"
               + std::string(InterfaceSections(s_.sections) > 2
                                 ? "\nС секциями — по всем слоям 1 об-ки подряд: секции, "
                                   "соединенные последовательно, дают емкость меньше"
                                 : "");
    default: return {};
    }
}

// The cutoff that takes the capacitance into account is the one shown; the one without it is given
// in the tooltip for comparison. A peak before the fall is added to both texts and raises the row
// to a caution.
ShownFigure Wording::HighCutoff() const
{
    if (!s_.highCutoff.value)
        return {std::string(kNoFigure), Reason(s_.highCutoff.shortfall), Concern::None};
    std::string shown = Shown(*s_.highCutoff.value, "кГц");
    std::string toolTip = "fв = " + shown
                          + ": по передаточной функции: лампа с ri, C1 от анода к сигнальной земле, R1 и Ls "
                            "последовательно к нагрузке Rн′";
    toolTip += "\nБез емкости: " + Line(s_.highCutoffAlone, "кГц");
    if (s_.rise) {
        // The gain has two significant digits and its frequency three, and the same words go into
        // the row and the tooltip.
        const std::string rise = "подъем " + WithUnit(SignificantText(s_.rise->gain, 2, separator_), "дБ") + " на "
                                 + Shown(s_.rise->frequency, "кГц");
        shown += ", " + rise;
        toolTip += "\nПеред спадом АЧХ поднимается над средними частотами: " + rise;
    }
    return {std::move(shown), std::move(toolTip), s_.rise ? Concern::Caution : Concern::None};
}

std::optional<ShownFigure> Wording::TapNotTaken(WindingEntry entry, bool tapped) const
{
    const EntryValue& reading = readings_[Index(entry)];
    // A refusal is looked at first, because a refused entry leaves no tap either and would
    // otherwise read "нет", as if the field had been empty.
    if (reading.mark.refused)
        return ShownFigure{std::string(kNoFigure), NotGivenWords(kEntries[Index(entry)], reading), Concern::None};
    if (!tapped)
        return ShownFigure{"нет", "Отвод не задан", Concern::None};
    return std::nullopt;
}

// Gives the number without its unit, since SegmentWires joins several with slashes and adds the
// unit once at the end.
std::string Wording::SegmentWire(const WoundSegment& segment) const
{
    if (!segment.boughtDiameter.value)
        return std::string(kNoFigure);
    return FixedText(*segment.boughtDiameter.value, 3, separator_);
}

// "0–70 вит.: I = 1,12 А, d = 0,740 мм → 0,800 мм, в изоляции 0,884 мм"
std::string SegmentLine(const WoundSegment& segment, double factor, std::string_view root, char separator)
{
    // One segment's line for a tooltip. The factor and the root serve to spell the formula out;
    // the diameter after them comes ready from the segment and is not worked out here, so both
    // must match the rule it was worked out by.
    const auto whole = [&](long long n) { return NumberToDisplayText(static_cast<double>(n), separator); };
    std::string line = whole(segment.from) + "–" + whole(segment.to) + " вит.";
    // The load is named just for a segment that carries one.
    if (segment.impedance)
        line += " (" + WithUnit(NumberToDisplayText(*segment.impedance, separator), "Ом") + ")";
    line += ": I = " + WithUnit(SignificantText(segment.current, 3, separator), "А")
            + ", d = " + NumberToDisplayText(factor, separator) + " × " + std::string(root) + " = "
            + WithUnit(SignificantText(segment.computedDiameter, 3, separator), "мм");
    // Without a bought wire the line stops at the computed diameter, as there is no enamel to
    // speak of.
    if (!segment.boughtDiameter.value)
        return line + ": нет стандартного провода";
    line += " → " + WithUnit(FixedText(*segment.boughtDiameter.value, 3, separator), "мм");
    if (segment.overallDiameter.value)
        line += ", в изоляции " + WithUnit(FixedText(*segment.overallDiameter.value, 3, separator), "мм");
    return line;
}

// Gives the tap's place counted from both ends, B+ and the start at the bobbin, because the
// builder winds from the start while the share is counted from B+.
ShownFigure Wording::ScreenTapShown() const
{
    // The share itself was accepted here, so the check below could not name the cause: the fault
    // lies in the current. TapNotTaken returns a row for any refused entry, so its result can be
    // dereferenced.
    if (readings_[Index(WindingEntry::ScreenTap)].value && readings_[Index(WindingEntry::ScreenCurrent)].mark.refused)
        return *TapNotTaken(WindingEntry::ScreenCurrent, true);
    if (auto shown = TapNotTaken(WindingEntry::ScreenTap, s_.screenTap.has_value()))
        return *shown;
    const ScreenTap& tap = *s_.screenTap;
    const auto whole = [&](long long n) { return Whole(static_cast<double>(n)); };
    std::string text =
        "виток " + whole(tap.fromSupply) + " от B+ = виток " + whole(tap.fromStart) + " от начала (анод у каркаса)";
    // The layer and the turn in it are added when both are known, and the section's number when
    // there is one to tell.
    if (tap.layer && tap.turnInLayer)
        text += std::string(": ") + (tap.section ? "секция " + whole(*tap.section) + ", " : std::string()) + "слой "
                + whole(*tap.layer) + ", виток " + whole(*tap.turnInLayer);
    // A tap exists at this point, so a share was given and its reading holds a value.
    const double share = *readings_[Index(WindingEntry::ScreenTap)].value / 100;
    const double turns = *s_.windings[Winding::First].turns.value;
    // Both the exact product and the whole turn are written, so the rounding is in plain view: 43
    // % of 2236 turns is 961,48, and the tap's own whole number follows it.
    std::string toolTip = "x × N1 = " + Whole(share) + " × " + Whole(turns) + " = "
                          + Whole(static_cast<double>(static_cast<Extended>(share) * turns)) + ", целое "
                          + whole(tap.fromSupply) + "\nОт B+ до отвода идут ток анода и ток экранной сетки "
                          + WithUnit(Whole(tap.screenCurrent * 1000), "мА")
                          + "\nСлой и виток — при намотке от анодного конца у каркаса; от отвода к B+ — с нового "
                            "слоя своим проводом";
    return {std::move(text), std::move(toolTip), Concern::None};
}

// The stretch from B+ to the tap carries the screen current besides the anode current, so it has a
// wire of its own, apart from the one in the first winding's row.
ShownFigure Wording::ScreenWire() const
{
    if (readings_[Index(WindingEntry::ScreenTap)].value && readings_[Index(WindingEntry::ScreenCurrent)].mark.refused)
        return *TapNotTaken(WindingEntry::ScreenCurrent, true);
    if (auto shown = TapNotTaken(WindingEntry::ScreenTap, s_.screenTap.has_value()))
        return *shown;
    // The first winding is wound from the anode end, so its last segment is the one at B+. The
    // loop has no break and lets a later segment replace an earlier one; stopping at the first
    // would give the wire on the anode side.
    const WoundSegment* supply = nullptr;
    for (const WoundSegment& segment : s_.segments)
        if (segment.winding == Winding::First)
            supply = &segment;
    if (!supply->boughtDiameter.value)
        return {std::string(kNoFigure), Reason(supply->boughtDiameter.shortfall), Concern::None};
    std::string text = WithUnit(SegmentWire(*supply), "мм");
    if (supply->overallDiameter.value)
        text += ", в изоляции " + WithUnit(FixedText(*supply->overallDiameter.value, 3, separator_), "мм");
    const WoundWinding& one = s_.windings[Winding::First];
    std::string toolTip =
        SegmentLine(*supply, 0.8, "√(Iа + Ig2)", separator_) + "\nНаименьший провод ряда R20 не тоньше расчетного";
    // The winding's own bought wire is the one on the anode side of the tap, named here so that
    // the two aren't mixed up.
    if (one.boughtDiameter.value)
        toolTip += "\nОт анода до отвода — " + WithUnit(FixedText(*one.boughtDiameter.value, 3, separator_), "мм");
    return {std::move(text), std::move(toolTip), Concern::None};
}

// Turns and loads are gathered in one loop, so they pair up by position: "70 / 140 вит. от общего
// (4 / 16 Ом)" puts 70 turns to 4 Ohm and 140 to 16.
ShownFigure Wording::SecondaryTaps() const
{
    if (auto shown = TapNotTaken(WindingEntry::SecondaryTaps, !s_.secondaryTaps.empty()))
        return *shown;
    std::string turns;
    std::string loads;
    std::string toolTip;
    for (const SecondaryTap& tap : s_.secondaryTaps) {
        turns += (turns.empty() ? "" : " / ") + Whole(static_cast<double>(tap.turns));
        loads += (loads.empty() ? "" : " / ") + Whole(tap.impedance);
        toolTip += (toolTip.empty() ? "" : "\n") + WithUnit(Whole(tap.impedance), "Ом") + ": "
                   + WorkingLine(tap.formula, Whole(static_cast<double>(tap.turns)), separator_);
    }
    toolTip += "\nЦелые витки от общего конца; коэффициент страницы «Расчет» сохранен"
               "\nКаждое сопротивление — только между общим концом и своим отводом; медь выше отвода при нагрузке "
               "на нижний отвод не работает";
    return {turns + " вит. от общего (" + loads + " Ом)", std::move(toolTip), Concern::None};
}

// Shows the wires of the second winding's segments in their stored order, with one tooltip line
// for each.
ShownFigure Wording::SegmentWires() const
{
    if (auto shown = TapNotTaken(WindingEntry::SecondaryTaps, !s_.secondaryTaps.empty()))
        return *shown;
    std::string text;
    std::string toolTip;
    for (const WoundSegment& segment : s_.segments)
        if (segment.winding == Winding::Second) {
            // A segment with no standard wire leaves the no-figure mark in its place, so the
            // others keep their positions in the list.
            text += (text.empty() ? "" : " / ") + SegmentWire(segment);
            toolTip += SegmentLine(segment, 0.7, "√I", separator_) + "\n";
        }
    toolTip += "I = √(P ÷ Z) для наименьшего сопротивления, чей отвод включает участок"
               "\nНаименьший провод ряда R20 не тоньше расчетного; каждый участок — с нового слоя";
    return {WithUnit(text, "мм"), std::move(toolTip), Concern::None};
}

// Sends a row to the method that words it. What remains after both dispatches is a plain figure,
// shown with its unit, its working and the lines from After.
ShownFigure Wording::Result(WindingResult which) const
{
    const std::size_t i = Index(which);
    // Wire, layers and build are matched against both windings, which spares the switch below six
    // cases.
    for (const Winding winding : kWindings) {
        const WindingRows& rows = kWindingRows[winding];
        if (which == rows.wire)
            return Wire(winding);
        if (which == rows.layers)
            return Layers(winding);
        if (which == rows.build)
            return Build(winding);
    }
    switch (which) {
    case WindingResult::HighCutoff: return HighCutoff();
    case WindingResult::ScreenTapPlace: return ScreenTapShown();
    case WindingResult::ScreenWire: return ScreenWire();
    case WindingResult::SecondaryTapTurns: return SecondaryTaps();
    case WindingResult::SegmentWires2: return SegmentWires();
    default: break;
    }
    const Figure& figure = FigureRow(which);
    if (!figure.value)
        return {std::string(kNoFigure), Reason(figure.shortfall), Concern::None};
    // Turns in a layer are a count and are written in full; three significant digits would turn
    // 1234 into 1230.
    const bool whole = which == WindingResult::TurnsPerLayer1 || which == WindingResult::TurnsPerLayer2;
    std::string shown = whole ? Whole(*figure.value) : Shown(*figure.value, kResults[i].unit);
    std::string toolTip = WorkingLine(figure.formula, shown, separator_) + After(which);
    return {std::move(shown), std::move(toolTip), Concern::None};
}

// Judges one winding as if it were alone on the bobbin: its build and the bobbin's wall against
// the window's height.
ShownFigure Wording::Fits(Winding winding) const
{
    const WoundWinding& w = s_.windings[winding];
    if (!w.build.value)
        return {std::string(kNoFigure), Reason(w.build.shortfall), Concern::None};
    const double height = HeightWithWall(d_.BobbinWall, {*w.layers.value, *w.build.value, 0});
    const std::string with =
        "С каркасом " + ShownUp(height, "мм") + " из " + WithUnit(Whole(d_.WindowHeight), "мм") + " высоты окна";
    // The unrounded height decides, and one exactly equal to the window still fits.
    if (!(height > d_.WindowHeight))
        return {"Поместится", with, Concern::None};
    // The lack is rounded up as well, so 0,2521 мм reads as 0,253 and making up what is shown is
    // enough.
    return {"Не поместится: не хватает " + ShownUp(height - d_.WindowHeight, "мм"), with, Concern::Alarm};
}

// Judges both windings on one bobbin, from the joint height already worked out with the sections
// and the insulation between them. The share of the window is added when it can be formed.
ShownFigure Wording::FitTogether() const
{
    if (!s_.jointHeight.value)
        return {std::string(kNoFigure), Reason(s_.jointHeight.shortfall), Concern::None};
    const double height = *s_.jointHeight.value;
    const std::optional<double> share = ShareOfWindow(height, d_.WindowHeight);
    std::string fill = ShownUp(height, "мм") + " из " + WithUnit(Whole(d_.WindowHeight), "мм");
    if (share)
        fill += ": " + Whole(WholePerCent(*share)) + " %";
    const std::string toolTip = WorkingLine(s_.jointHeight.formula, ShownUp(height, "мм"), separator_)
                                + "\nСтенка каркаса, обмотки всех секций и изоляция на каждом переходе";
    // Compared unrounded, as for a single winding: a height equal to the window passes, though the
    // text shows it rounded up.
    if (!(height > d_.WindowHeight))
        return {"Поместятся: " + fill, toolTip, Concern::None};
    return {"Не поместятся: " + fill, toolTip, Concern::Alarm};
}

ShownFigure Wording::Verdict(WindingVerdict which) const
{
    switch (which) {
    case WindingVerdict::Fits1: return Fits(Winding::First);
    case WindingVerdict::Fits2: return Fits(Winding::Second);
    // Leaves the switch for the return below, so the function returns on every path.
    case WindingVerdict::FitTogether: break;
    }
    return FitTogether();
}

std::vector<EntryValue> ReadEntries(std::span<const std::string> texts, char separator)
{
    // There is one reading for each declared entry however many texts arrive, which is what makes
    // lookups by Index valid.
    std::vector<EntryValue> readings(kEntries.size());
    // A text that was not handed over is read as an empty field, so the entry's default or its
    // absence applies.
    for (std::size_t i = 0; i < readings.size(); ++i)
        readings[i] = ReadEntry(kEntries[i], i < texts.size() ? texts[i] : std::string(), separator);
    return readings;
}

// Fills in the response curve, or the words on why there is none. It must run after the results
// are worded, since it borrows their texts and tooltips.
void Plot(PageView& view, const PageInput& input, const WoundFigures& figures, const TransformerDesign& design)
{
    const ShownFigure* low = input.ResultOf(kCorePageKey, "LowCutoff");
    const std::optional<double> lowCutoff = input.FigureOf(kCorePageKey, "LowCutoff");
    const std::size_t high = Index(WindingResult::HighCutoff);
    const std::size_t loss = Index(WindingResult::CopperLoss);
    // The first figure found missing gives the reason, in the order low cutoff, high cutoff,
    // copper loss. An empty text at the end means that the curve can be drawn.
    std::string missing;
    if (!lowCutoff)
        missing = low != nullptr ? low->toolTip : std::string("Нет данных");
    else if (!figures.highCutoff.value)
        missing = view.results[high].toolTip;
    else if (!figures.copperLoss.value)
        missing = view.results[loss].toolTip;
    if (!missing.empty()) {
        view.responseDescription = "Частотная характеристика не строится. " + missing;
        return;
    }
    // The high cutoff is held in kHz and goes out in Hz like the low one: 45 becomes 45000.
    view.response = FrequencyResponse{*lowCutoff, *figures.highCutoff.value * 1000, design.LowestFrequency,
                                      *figures.copperLoss.value};
    view.responseDescription =
        "Нижняя частота −3 дБ: " + low->text + ", верхняя частота −3 дБ: " + view.results[high].text;
}

// Works the whole page from the input alone and returns it as a new view. Entries are read,
// weighed and marked even without a design; the rows and the curve need one.
PageView WorkWindingPage(const PageInput& input)
{
    PageView view;
    // Sized before the early return, so a view without a design still has a slot for each declared
    // row.
    view.results.resize(kResults.size());
    view.figures.resize(kResults.size());
    view.verdicts.resize(kVerdicts.size());
    std::vector<EntryValue> readings = ReadEntries(input.TextsOf(kWindingPage), input.decimalSeparator);
    // Weighed before the marks are copied, so a tap or a current refused on account of the design
    // is marked at its field as well.
    WeighAgainstDesign(readings, input.design, input.decimalSeparator);
    for (const EntryValue& reading : readings)
        view.entries.push_back(reading.mark);
    if (!input.design) {
        view.notice = "Сначала выполните расчет на странице «Расчет».";
        return view;
    }
    // The rows are still worked out, from the last calculated design; the notice tells that it no
    // longer matches the entries on the first page.
    if (input.entriesChanged)
        view.notice = "Данные на странице «Расчет» изменены: нажмите «Рассчитать»";

    const CoreParameters core = ReadCoreParameters(input.TextsOf(kCorePage), input.decimalSeparator);
    // The same weighed readings go into the figures and into the wording, so a reason given in a
    // row agrees with the mark at the field.
    const WoundFigures figures = WoundFiguresOf(*input.design, core, ParametersOf(readings));
    const Wording wording(input, *input.design, figures, readings);
    // The position becomes the enum's value, which holds as long as the table and the enum keep
    // one order.
    for (std::size_t i = 0; i < view.results.size(); ++i) {
        view.results[i] = wording.Result(static_cast<WindingResult>(i));
        view.figures[i] = wording.FigureOf(static_cast<WindingResult>(i));
    }
    for (std::size_t i = 0; i < view.verdicts.size(); ++i)
        view.verdicts[i] = wording.Verdict(static_cast<WindingVerdict>(i));
    Plot(view, input, figures, *input.design);
    return view;
}

} // namespace

// Ties the tables to the functions that work them. WeighAgainstDesign is handed over as well as
// being called by WorkWindingPage, so a change to it reaches both uses.
const PageDeclaration kWindingPage{kWindingPageKey, "Намотка",        kEntries,           kResults, kVerdicts, true,
                                   kReads,          &WorkWindingPage, &WeighAgainstDesign};

// Gives the winding entries to a caller that needs them without this page's rows. They go through
// the same reading and weighing as in WorkWindingPage, so both work from equal values.
WoundParameters ReadWoundParameters(const PageInput& input)
{
    // Where the input has no winding page, the parameters come back empty and no texts are asked
    // for.
    if (FindPage(input.pages, kWindingPageKey) == nullptr)
        return {};
    std::vector<EntryValue> readings = ReadEntries(input.TextsOf(kWindingPage), input.decimalSeparator);
    WeighAgainstDesign(readings, input.design, input.decimalSeparator);
    return ParametersOf(readings);
}
