/*
 * Turns the typed texts of the core page and a finished transformer design into what the page
 * shows: a mark for each entry, the results with their tooltips, and the verdicts on saturation
 * and inductance. WorkCorePage leads the way: ReadEntries reads the texts, ParametersOf packs them
 * for SingleEndedFiguresOf, which does the calculation, and Wording puts the figures into words.
 * Tables and enums are tied by position alone, so a row and its enumerator must move together. No
 * state is kept between calls; each run starts again from the texts and the design.
 */
#include "core_page.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <utility>
#include <variant>
#include <vector>

#include "figure_text.h"
#include "formula_text.h"
#include "number_text.h"
#include "page_reasons.h"
#include "significant_text.h"
#include "symbols.h"
#include "winding_page.h"
#include "wound_windings.h"

namespace {

namespace sym = symbol;

// Rows stand in the order of CoreEntry, because readings are picked by the enumerator's number.
// The given gap and the stack have no starting value: for both, an empty field has a meaning of
// its own, namely that the gap is to be calculated or that the stack follows from the core
// section.
constexpr auto kEntries = std::to_array<EntryRow>({
    {"TongueWidth",
     "Ширина среднего стержня",
     "мм",
     sym::kTongueWidth,
     {3, 200, false, "от 3 до 200 мм"},
     25,
     "Введите ширину среднего стержня",
     "Ширина среднего стержня не принята",
     "Ширина среднего стержня Ш-образной пластины, на котором сидят обмотки: 25,4 мм для EI-76,2, 32 мм для "
     "Ш32.",
     "не задана ширина среднего стержня"},
    {"MagneticPathLength",
     "Средняя длина магнитной линии",
     "мм",
     sym::kMagneticPathLength,
     {10, 3000, false, "от 10 до 3000 мм"},
     150,
     "Введите среднюю длину магнитной линии",
     "Средняя длина магнитной линии не принята",
     "Для Ш-образных пластин без отходов (окно a/2 × 1,5a) сердечник ведёт себя как при lm ≈ 5·a; "
     "по средней линии lm = 6·a — осторожное значение: индуктивность 1 об-ки не окажется завышенной",
     "не задана средняя длина магнитной линии"},
    {"Permeability",
     "Проницаемость приращения μΔ",
     "",
     sym::kPermeability,
     {10, 100000, false, "от 10 до 100 000"},
     1000,
     "Введите проницаемость приращения",
     "Проницаемость приращения не принята",
     "Как сталь собранного сердечника отвечает на звуковой сигнал поверх потока тока покоя.\n"
     "Она намного ниже проницаемости стали по каталогу: обычная трансформаторная сталь в Ш-образном "
     "сердечнике со стыком встык дает примерно от 300 до 3000.\n"
     "Меньшее значение осторожнее: индуктивность 1 об-ки не окажется завышенной.",
     "не задана проницаемость приращения"},
    // No transformer steel goes past 2 T.
    {"MaxFluxDensity",
     "Допустимая индукция",
     "Тл",
     sym::kMaxFluxDensity,
     {0.6, 2, false, "от 0.6 до 2 Тл"},
     1.2,
     "Введите допустимую индукцию",
     "Допустимая индукция не принята",
     "Наибольшая индукция, которую допускает сталь: B= от тока покоя и B~ от сигнала вместе не должны ее превысить.\n"
     "Около 1,2 Тл для холоднокатаной стали, от 0,8 до 1,0 Тл для горячекатаной; меньшее значение осторожнее.",
     "не задана допустимая индукция"},
    {"ValveResistance",
     "Внутреннее сопр. лампы",
     "Ом",
     sym::kValveResistance,
     {10, 1e7, false, "от 10 Ом до 10 МОм"},
     1500,
     "Введите внутреннее сопротивление лампы",
     "Внутреннее сопротивление лампы не принято",
     "Внутреннее сопротивление лампы ri в рабочей точке, по справочнику: около 700 Ом для 300B, около 2 кОм для "
     "6П14П в триодном включении, десятки кОм для пентода.",
     "не задано внутреннее сопротивление лампы"},
    {"InterWindingInsulation",
     "Изоляция между обмотками",
     "мм",
     sym::kInterWindingInsulation,
     {0, 10, false, "от 0 до 10 мм"},
     0.1,
     "Введите толщину изоляции между обмотками",
     "Изоляция между обмотками не принята",
     "Толщина изоляции между 1 и 2 об-кой на каждом переходе (несколько слоев ленты или бумаги): обычно от 0,1 "
     "до 0,5 мм.",
     "не задана изоляция между обмотками"},
    {"Interfaces",
     "Переходов между обмотками",
     "",
     sym::kInterfaces,
     {1, 8, true, "целым числом от 1 до 8"},
     1,
     "Введите число переходов между обмотками",
     "Число переходов между обмотками не принято",
     "Сколько раз одна обмотка сменяется другой: 1 — сначала вся 1 об-ка, затем 2 об-ка; 2 и больше — обмотки "
     "разбиты на чередующиеся секции, и индуктивность рассеяния меньше.",
     "не задано число переходов между обмотками"},
    {"GivenGap",
     "Заданный зазор",
     "мм",
     sym::kGap,
     {0.001, 20, false, "от 0.001 до 20 мм"},
     std::nullopt,
     "",
     "Заданный зазор не принят",
     "Общий немагнитный зазор готового сердечника; для пластин встык через прокладку это две её толщины.\n"
     "Заполните, чтобы проверить готовый сердечник или имеющийся трансформатор; оставьте пустым, чтобы зазор был "
     "рассчитан.",
     "не задан зазор готового сердечника"},
    {"Stack",
     "Толщина набора b",
     "мм",
     sym::kStack,
     {1, 500, false, "от 1 до 500 мм"},
     std::nullopt,
     "",
     "Толщина набора не принята",
     "Пусто — по сечению сердечника: b = 100 × S ÷ (a × kс)",
     "не задана толщина набора"},
    {"StackingFactor",
     "Коэффициент заполнения сталью",
     "",
     sym::kStackingFactor,
     {0.5, 1, false, "от 0.5 до 1.0"},
     kButtStackingFactor,
     "",
     "Коэффициент заполнения сталью не принят",
     "Доля стали в толщине набора: около 0,95 для пластин встык. Пусто — 0,95.",
     "не задан коэффициент заполнения сталью",
     true},
});

using F = SingleEndedFigures;

// Each result row with the figure it shows.
struct CoreResultRow {
    ResultRow row;
    // A pointer to the member of SingleEndedFigures, so that one table gives both the words of a
    // row and the number behind it.
    Figure F::*figure;
};

// Rows stand in the order of CoreResult. Two rows exchanged would still compile, but Result would
// then treat one as the other: the rounding up of gap and spacer and the lines from After are
// chosen by enumerator, while name, unit and figure come from the row.
constexpr auto kResultRows = std::to_array<CoreResultRow>({
    {{"AcFlux", "Индукция переменная", "Тл"}, &F::acFlux},
    {{"DcFlux", "Индукция от тока покоя", "Тл"}, &F::dcFlux},
    {{"Gap", "Немагнитный зазор", "мм"}, &F::gap},
    {{"Spacer", "Толщина прокладки", "мм"}, &F::spacer},
    {{"Inductance1", "Индуктивность 1 об-ки", "Гн"}, &F::inductance1},
    {{"LowCutoff", "Нижняя частота −3 дБ", "Гц"}, &F::lowCutoff},
    {{"SteelMass", "Масса стали", "кг"}, &F::steelMass},
});

// Strips the figure pointers at compile time, leaving the plain rows that the page declaration
// takes. Deriving them from kResultRows keeps both lists equal in length and order, which
// WorkCorePage relies on when it uses one index for both.
template <std::size_t N> constexpr std::array<ResultRow, N> RowsOf(const std::array<CoreResultRow, N>& rows)
{
    std::array<ResultRow, N> plain{};
    for (std::size_t i = 0; i < N; ++i)
        plain[i] = rows[i].row;
    return plain;
}

constexpr auto kResults = RowsOf(kResultRows);

constexpr auto kVerdicts = std::to_array<VerdictRow>({{"Core", "Сердечник"}, {"Inductance", "Индуктивность"}});

// Each check names the last enumerator of its enum: StackingFactor must be number 9 for the ten
// entry rows. Only the count is checked, not the order, and a new last enumerator has to be named
// here in place of the old one.
static_assert(kEntries.size() == static_cast<std::size_t>(CoreEntry::StackingFactor) + 1);
static_assert(kResultRows.size() == static_cast<std::size_t>(CoreResult::SteelMass) + 1);
static_assert(kVerdicts.size() == static_cast<std::size_t>(CoreVerdict::Inductance) + 1);

template <typename Enum> constexpr std::size_t Index(Enum value)
{
    return static_cast<std::size_t>(value);
}

// Needs one reading for every row of kEntries, as ReadEntries returns them. Values are handed on
// as optionals, so an entry without a value stays distinct from one of zero, which the insulation
// between windings may really have.
CoreParameters ParametersOf(const std::vector<EntryValue>& readings)
{
    const auto value = [&](CoreEntry entry) { return readings[Index(entry)].value; };
    CoreParameters p;
    p.a = value(CoreEntry::TongueWidth);
    p.stack = value(CoreEntry::Stack);
    p.stackingFactor = value(CoreEntry::StackingFactor);
    p.lm = value(CoreEntry::MagneticPathLength);
    p.muDelta = value(CoreEntry::Permeability);
    p.bmax = value(CoreEntry::MaxFluxDensity);
    p.ri = value(CoreEntry::ValveResistance);
    p.c = value(CoreEntry::InterWindingInsulation);
    // The entry row asks for a whole number from 1 to 8, so the cast has no fraction to drop.
    // Without a value, k keeps what CoreParameters starts with.
    if (const std::optional<double> k = value(CoreEntry::Interfaces))
        p.k = static_cast<int>(*k);
    p.givenGap = value(CoreEntry::GivenGap);
    // A blank gap asks for one to be calculated, while a refused text does not. The value alone
    // cannot carry that difference, so the refusal travels beside it.
    p.givenGapRefused = readings[Index(CoreEntry::GivenGap)].mark.refused;
    return p;
}

// The magnetic path runs at least up and down the tongue's two sides.
void RefuseAPathShorterThanTheTongue(std::vector<EntryValue>& readings, char separator)
{
    // Both references point into the same vector, so nothing here may resize it. The check
    // compares two entries and therefore cannot be a part of either row's own range.
    EntryValue& lm = readings[Index(CoreEntry::MagneticPathLength)];
    const std::optional<double>& a = readings[Index(CoreEntry::TongueWidth)].value;
    // With a tongue of 32 mm the path must be at least 64 mm: 64 is taken, 60 is refused with that
    // limit in the message. Nothing is compared unless both entries have a value. The whole
    // reading is replaced, so the mark on the field changes along with the value.
    if (lm.value && a && *lm.value < 2 * *a)
        lm = RefusedAs("не меньше 2·a = " + NumberToDisplayText(2 * *a, separator) + " мм");
}

// Returns one reading per entry row whatever the number of texts: a text missing at the end is
// read as an empty one, and texts beyond the last row are ignored.
std::vector<EntryValue> ReadEntries(std::span<const std::string> entryTexts, char decimalSeparator)
{
    std::vector<EntryValue> readings(kEntries.size());
    for (std::size_t i = 0; i < readings.size(); ++i)
        readings[i] = ReadEntry(kEntries[i], i < entryTexts.size() ? entryTexts[i] : std::string(), decimalSeparator);
    // Has to follow the loop, since it needs the path and the tongue width both read.
    RefuseAPathShorterThanTheTongue(readings, decimalSeparator);
    return readings;
}

// Words every figure of the page from one calculation and one set of entries.
class Wording {
public:
    Wording(const PageInput& input, const TransformerDesign& design, const SingleEndedFigures& figures,
            const std::vector<EntryValue>& readings, char separator) :
        input_(input),
        d_(design),
        s_(figures),
        readings_(readings),
        separator_(separator)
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
        // Rounding to the nearest could show 0.1234 as 0.123, less than the calculation asks for;
        // rounded up it is 0.124.
        return WithUnit(SignificantTextUp(value, 3, separator_), unit);
    }

private:
    std::string After(CoreResult which) const;
    std::string NeededGap() const;
    std::string FringingSources() const;
    ShownFigure Saturation() const;
    std::optional<double> Given(CoreEntry entry) const { return readings_[Index(entry)].value; }

    // For numbers that are to be seen as they are, not cut to three digits. A figure without a
    // value would come out as 0, so whether there is one has to be settled before this is called.
    std::string Exact(const Figure& figure, std::string_view unit) const
    {
        return WithUnit(NumberToDisplayText(figure.value.value_or(0), separator_), unit);
    }
    // A figure's working with its exact value, as a line under another's.
    std::string Line(const Figure& figure, std::string_view unit) const
    {
        return WorkingLine(figure.formula, Exact(figure, unit), separator_);
    }
    // The input, design, figures and readings are held by reference, not copied, so they must
    // outlive the Wording. In WorkCorePage they do, being its argument or locals made earlier.
    const PageInput& input_;
    const TransformerDesign& d_;
    const SingleEndedFigures& s_;
    const std::vector<EntryValue>& readings_;
    char separator_;
};

std::string Wording::Reason(const Shortfall& why) const
{
    return ShortfallWords(why, input_, kCorePage, readings_, d_, separator_);
}

// The lines under a figure's working: the figures it rests on and what it leaves out.
std::string Wording::After(CoreResult which) const
{
    // Every text starts with a line break, because Result appends it directly to the working line.
    // Results without a case, the AC flux and the steel mass, get nothing added.
    switch (which) {
    case CoreResult::DcFlux:
        return "\n" + Line(s_.fringing, "") + "\n" + Line(s_.ampereTurns, "А")
               + "\nСталь сердечника несёт ещё часть магнитного напряжения и только снижает B=: B= не занижена"
               + FringingSources();
    // Reached only for a calculated gap: Result answers for a given one before it gets to After.
    // That is why the text can speak of rounding up and of a search in steps.
    case CoreResult::Gap:
        return "\n" + Line(s_.fringing, "") + "\n" + Line(s_.ampereTurns, "А")
               + "\nОкруглено вверх: зазор не тоньше нужного"
                 "\nF растёт с зазором: зазор найден шагами, пока B= с выпучиванием не сошлась с запасом"
                 "\nЗазор один держит поток тока покоя в пределах запаса, какой бы ни была сталь: сталь только "
                 "снижает B="
               + FringingSources();
    // The gap is the total along the magnetic line, which crosses the spacer twice: a spacer of
    // 0.1 mm makes a gap of 0.2 mm.
    case CoreResult::Spacer:
        return "\nОкруглено вверх: прокладка не тоньше нужной"
               "\nШ- и I-пластины встык через прокладку: магнитная линия пересекает её дважды";
    case CoreResult::Inductance1:
        return "\n" + Line(s_.fringing, "") + "\nμΔ меньше, L1 меньше: с осторожной μΔ индуктивность не завышена"
               + FringingSources();
    case CoreResult::LowCutoff:
        return "\n" + Line(s_.lowSideResistance, "Ом") + "\n" + Line(s_.reflectedLoad, "Ом")
               + "\nRэ: лампа с R1 параллельно нагрузке Rн′, приведённой к 1 об-ке"
               + "\nR1 и R2: обмотки из купленного провода при температуре в работе, как на странице «Намотка»";
    default: return {};
    }
}

// What F stands for and why this F: the field bulging round the gap lets it
// act as a shorter one.
std::string Wording::FringingSources() const
{
    // Writes the numbers inside the sentence with the page's decimal symbol, which a plain literal
    // would not follow.
    const auto number = [&](double x) { return NumberToDisplayText(x, separator_); };
    return "\nF — выпучивание поля у зазора: зазор действует как lз ÷ F. Формула F подобрана по расчету поля "
           "Ш-образного сердечника методом конечных элементов, проверенному объемным расчетом: расхождение не "
           "больше "
           + number(1.6) + " % при lз от " + number(0.006) + "·a до " + number(0.2)
           + "·a. По Мак-Лайману (McLyman, Transformer and Inductor Design Handbook) F = 1 + (lз ÷ √S) × ln(2G ÷ "
             "lз), G — высота окна, на 5–25 % меньше: с ним B= вышла бы заниженной, а зазор тоньше нужного";
}

std::string Wording::NeededGap() const
{
    // A gap can be given even when the needed one cannot be worked out. The tooltip then says why,
    // instead of leaving the comparison out.
    if (!s_.neededGap.value)
        return "Нужный зазор не определяется. " + Reason(s_.neededGap.shortfall);
    return "Нужен зазор не меньше " + FormulaLines(s_.neededGap.formula, separator_) + " = "
           + ShownUp(*s_.neededGap.value, "мм") + "\n" + Line(s_.neededFringing, "") + "\n" + Line(s_.ampereTurns, "А")
           + "\nОкруглено вверх: зазор не тоньше нужного";
}

ShownFigure Wording::Result(CoreResult which) const
{
    // The row and the figure are taken by the same index, so the unit always belongs to the value
    // shown.
    const ResultRow& row = kResultRows[Index(which)].row;
    const Figure& figure = s_.*kResultRows[Index(which)].figure;
    // A missing figure is no alarm: the cell shows the placeholder and the tooltip tells what
    // stands in the way. Past this point the value can be dereferenced.
    if (!figure.value)
        return {std::string(kNoFigure), Reason(figure.shortfall), Concern::None};
    // A given gap is shown as the builder gave it.
    if (which == CoreResult::Gap && Given(CoreEntry::GivenGap)) {
        std::string shown = Exact(figure, row.unit);
        // Built before the return, which moves the shown text away. The needed gap stands under
        // the given one so that the two can be compared.
        std::string toolTip = "Задан: " + std::string(sym::kGap) + " = " + shown + "\n" + NeededGap();
        return {std::move(shown), std::move(toolTip), Concern::None};
    }
    std::string shown = which == CoreResult::Gap || which == CoreResult::Spacer ? ShownUp(*figure.value, row.unit)
                                                                                : Shown(*figure.value, row.unit);
    // The working line gets the text already rounded for the cell, so cell and tooltip cannot show
    // different digits.
    std::string toolTip = WorkingLine(figure.formula, shown, separator_) + After(which);
    return {std::move(shown), std::move(toolTip), Concern::None};
}

// Judges a given gap by its peak flux against Bmax, and a calculated one by whether any headroom
// is left for the standing current. The order of the tests matters: each early return settles
// something that the later ones take for granted.
ShownFigure Wording::Saturation() const
{
    const std::optional<double> givenGap = Given(CoreEntry::GivenGap);
    const std::optional<double> bmax = Given(CoreEntry::MaxFluxDensity);
    const std::optional<double> a = Given(CoreEntry::TongueWidth);
    // Comes first because the tests below only ask whether the gap has a value. A refused gap must
    // be answered with its reason, not judged as if the field had been left blank.
    if (readings_[Index(CoreEntry::GivenGap)].mark.refused)
        return {std::string(kNoFigure), Reason(s_.gap.shortfall), Concern::None};
    // Also guards the comparison below, which dereferences Bmax as soon as a gap is given.
    if (givenGap && !bmax)
        return {std::string(kNoFigure), Reason(CoreNeeds(CoreEntry::MaxFluxDensity)), Concern::None};
    // With no gap given, Bmax may still be empty here, hence value_or instead of a dereference.
    const std::string bmaxText = WithUnit(OperandText(bmax.value_or(0), separator_), "Тл");
    // Only a flux above the limit saturates: a peak of exactly 1.2 T with Bmax at 1.2 T passes, as
    // the wording "не больше" further down says. The full value is compared, not the three digits
    // shown.
    if (givenGap && s_.peakFlux.value && *s_.peakFlux.value > *bmax) {
        const std::string peak = Shown(*s_.peakFlux.value, "Тл");
        return {"Насыщается: B= + B~ = " + peak + " > Bmax",
                FormulaLines(s_.peakFlux.formula, separator_) + " = " + peak + " больше Bmax = " + bmaxText + "\n"
                    + NeededGap(),
                Concern::Alarm};
    }
    // Asked only without a given gap, since a given one is judged by its peak flux. The AC flux is
    // dereferenced unchecked, so NoHeadroom must only be reported when that flux is known.
    if (!givenGap && std::holds_alternative<NoHeadroom>(s_.headroom.shortfall))
        return {"Нет запаса: B~ ≥ Bmax",
                std::string(sym::kAcFlux) + " = " + Shown(*s_.acFlux.value, "Тл") + ", "
                    + std::string(sym::kMaxFluxDensity) + " = " + bmaxText
                    + ": на ток покоя запаса нет\nБольший сердечник не поможет: w1 рассчитано так, что B~ от "
                      "сечения не зависит. Нужно больше витков 1 об-ки или сталь с большей допустимой индукцией",
                Concern::Alarm};
    // The figure on which the verdict rests in either case. Once it is known to have a value, the
    // texts below may dereference it.
    const Figure& formed = givenGap ? s_.peakFlux : s_.headroom;
    if (!formed.value)
        return {std::string(kNoFigure), Reason(formed.shortfall), Concern::None};
    const std::string holds =
        givenGap ? FormulaLines(s_.peakFlux.formula, separator_) + " = " + Shown(*s_.peakFlux.value, "Тл")
                       + " не больше Bmax = " + bmaxText
                 : "Запас для тока покоя: " + FormulaLines(s_.headroom.formula, separator_) + " = "
                       + Shown(*s_.headroom.value, "Тл")
                       + "\nЗазор выбран так, чтобы B= с выпучиванием поля у зазора не выходила за этот запас";
    // Past a tenth of the tongue the fringing is counted, but much of the gap
    // only makes up for it, and its field reaches far into the window.
    if (s_.gap.value && s_.fringing.value && a && *s_.gap.value > *a / 10)
        return {"Зазор велик: расчет приблизителен, возьмите сердечник больше",
                (givenGap ? "Не насыщается: " + holds : holds) + "\n" + std::string(sym::kGap) + " = "
                    + (givenGap ? Exact(s_.gap, "мм") : ShownUp(*s_.gap.value, "мм"))
                    + " больше a ÷ 10 = " + WithUnit(OperandText(*a / 10, separator_), "мм")
                    + ": выпучивание поля у зазора учтено (F = " + Shown(*s_.fringing.value, "")
                    + "), но поле далеко выходит из зазора в окно, к обмотке, и сталь используется плохо. У "
                      "сердечника больше зазор выйдет меньше",
                Concern::Caution};
    // Reached when the gap is no more than a tenth of the tongue width; with a = 25 mm, a gap of
    // exactly 2.5 mm still passes. It is also reached when the gap, the fringing or the width has
    // no value, as the caution needs all three.
    return {"Не насыщается", holds, Concern::None};
}

ShownFigure Wording::Verdict(CoreVerdict which) const
{
    if (which == CoreVerdict::Core)
        return Saturation();
    if (!s_.lowCutoff.value)
        return {std::string(kNoFigure), Reason(s_.lowCutoff.shortfall), Concern::None};
    // The verdict compares this full value, while the text shows three digits of it. The design's
    // lowest frequency is written without such rounding.
    const double lowCutoff = *s_.lowCutoff.value;
    const std::string comparison = "fн = " + Shown(lowCutoff, "Гц");
    const std::string lowest = WithUnit(NumberToDisplayText(d_.LowestFrequency, separator_), "Гц");
    // Meeting the limit exactly is enough: for a lowest frequency of 30 Hz a cutoff of 30 Hz
    // passes and one of 31 Hz raises the alarm.
    if (lowCutoff <= d_.LowestFrequency)
        return {"Достаточна", comparison + " не выше f = " + lowest, Concern::None};
    return {"Мала для " + lowest, comparison + " выше f = " + lowest + ": индуктивность 1 об-ки мала", Concern::Alarm};
}

PageView WorkCorePage(const PageInput& input)
{
    const TransformerDesign* design = input.design;
    const char decimalSeparator = input.decimalSeparator;
    PageView view;
    // Sized before anything can return, so a page without a design still has a blank figure for
    // every row.
    view.results.resize(kResults.size());
    view.figures.resize(kResults.size());
    view.verdicts.resize(kVerdicts.size());
    // Read and marked before the design is looked at, so a refused entry shows on its field even
    // when nothing has been calculated yet.
    const std::vector<EntryValue> readings = ReadEntries(input.TextsOf(kCorePage), decimalSeparator);
    for (const EntryValue& reading : readings)
        view.entries.push_back(reading.mark);
    if (!design) {
        view.notice = "Сначала выполните расчет на странице «Расчет».";
        return view;
    }
    // Only a notice: the work goes on, and the figures below still describe the design as last
    // calculated.
    if (input.entriesChanged)
        view.notice = "Данные на странице «Расчет» изменены: нажмите «Рассчитать»";

    // The design, this page's entries and the winding parameters read from the same input meet
    // here. The cutoff needs the winding resistances, so entries about the windings can change
    // results on this page.
    const SingleEndedFigures figures =
        SingleEndedFiguresOf(*design, ParametersOf(readings), ReadWoundParameters(input));
    const Wording wording(input, *design, figures, readings, decimalSeparator);
    for (std::size_t i = 0; i < view.results.size(); ++i) {
        view.results[i] = wording.Result(static_cast<CoreResult>(i));
        // The bare number goes out beside its text, unrounded, and stays empty where the figure
        // has no value.
        view.figures[i] = (figures.*kResultRows[i].figure).value;
    }
    for (std::size_t i = 0; i < view.verdicts.size(); ++i)
        view.verdicts[i] = wording.Verdict(static_cast<CoreVerdict>(i));

    return view;
}

} // namespace

// Stands after the unnamed namespace because it takes the address of WorkCorePage, which in turn
// uses kCorePage to find its texts and word its reasons.
const PageDeclaration kCorePage{kCorePageKey, "Магнитопровод", kEntries, kResults, kVerdicts, false, {}, &WorkCorePage};

// Goes through the same reading as the page itself, including the check of path against tongue, so
// a caller gets the very parameters the page works with. Of the marks, only the refusal of the
// given gap is passed on.
CoreParameters ReadCoreParameters(std::span<const std::string> entryTexts, char decimalSeparator)
{
    return ParametersOf(ReadEntries(entryTexts, decimalSeparator));
}
