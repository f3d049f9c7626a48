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
#include "significant_text.h"
#include "symbols.h"

namespace {

namespace sym = symbol;

constexpr auto kEntries = std::to_array<EntryRow>({
    {"TongueWidth",
     "Ширина среднего стержня",
     "мм",
     sym::kTongueWidth,
     {3, 200, false, "от 3 до 200 мм"},
     25,
     "Введите ширину среднего стержня",
     "Ширина среднего стержня не принята",
     ""},
    {"MagneticPathLength",
     "Средняя длина магнитной линии",
     "мм",
     sym::kMagneticPathLength,
     {10, 3000, false, "от 10 до 3000 мм"},
     150,
     "Введите среднюю длину магнитной линии",
     "Средняя длина магнитной линии не принята",
     "Для Ш-образных пластин без отходов (окно a/2 × 1,5a) lm ≈ 6·a"},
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
     "Меньшее значение осторожнее: индуктивность 1 об-ки не окажется завышенной."},
    // No transformer steel goes past 2 T.
    {"MaxFluxDensity",
     "Допустимая индукция",
     "Тл",
     sym::kMaxFluxDensity,
     {0.6, 2, false, "от 0.6 до 2 Тл"},
     1.2,
     "Введите допустимую индукцию",
     "Допустимая индукция не принята",
     ""},
    {"ValveResistance",
     "Внутреннее сопр. лампы",
     "Ом",
     sym::kValveResistance,
     {10, 1e7, false, "от 10 Ом до 10 МОм"},
     1500,
     "Введите внутреннее сопротивление лампы",
     "Внутреннее сопротивление лампы не принято",
     ""},
    {"InterWindingInsulation",
     "Изоляция между обмотками",
     "мм",
     sym::kInterWindingInsulation,
     {0, 10, false, "от 0 до 10 мм"},
     0.1,
     "Введите толщину изоляции между обмотками",
     "Изоляция между обмотками не принята",
     ""},
    {"Interfaces",
     "Переходов между обмотками",
     "",
     sym::kInterfaces,
     {1, 8, true, "целым числом от 1 до 8"},
     1,
     "Введите число переходов между обмотками",
     "Число переходов между обмотками не принято",
     ""},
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
     "рассчитан."},
});

using F = SingleEndedFigures;

constexpr auto kResults = std::to_array<ResultRow>({
    {"Сопр. 1 об-ки", "Ом", &F::resistance1},
    {"Сопр. 2 об-ки", "Ом", &F::resistance2},
    {"Падение напр. на 1 об-ке", "В", &F::drop1},
    {"Фактическая нагрузка анода", "Ом", &F::anodeLoadSeen},
    {"КПД", "%", &F::efficiency},
    {"Потери в меди", "дБ", &F::copperLoss},
    {"Индукция переменная", "Тл", &F::acFlux},
    {"Индукция от тока покоя", "Тл", &F::dcFlux},
    {"Немагнитный зазор", "мм", &F::gap},
    {"Толщина прокладки", "мм", &F::spacer},
    {"Индуктивность 1 об-ки", "Гн", &F::inductance1},
    {"Нижняя частота −3 дБ", "Гц", &F::lowCutoff},
    {"Индуктивность рассеяния", "мГн", &F::leakageInductance},
    {"Верхняя частота −3 дБ", "кГц", &F::highCutoff},
});

constexpr auto kVerdicts = std::to_array<VerdictRow>({{"Сердечник"}, {"Индуктивность"}});

static_assert(kEntries.size() == static_cast<std::size_t>(CoreEntry::GivenGap) + 1);
static_assert(kResults.size() == static_cast<std::size_t>(CoreResult::HighCutoff) + 1);
static_assert(kVerdicts.size() == static_cast<std::size_t>(CoreVerdict::Inductance) + 1);

template <typename Enum> constexpr std::size_t Index(Enum value)
{
    return static_cast<std::size_t>(value);
}

CoreParameters ParametersOf(const std::vector<EntryValue>& readings)
{
    const auto value = [&](CoreEntry entry) { return readings[Index(entry)].value; };
    CoreParameters p;
    p.a = value(CoreEntry::TongueWidth);
    p.lm = value(CoreEntry::MagneticPathLength);
    p.muDelta = value(CoreEntry::Permeability);
    p.bmax = value(CoreEntry::MaxFluxDensity);
    p.ri = value(CoreEntry::ValveResistance);
    p.c = value(CoreEntry::InterWindingInsulation);
    if (const std::optional<double> k = value(CoreEntry::Interfaces))
        p.k = static_cast<int>(*k);
    p.givenGap = value(CoreEntry::GivenGap);
    p.givenGapRefused = readings[Index(CoreEntry::GivenGap)].mark.refused;
    return p;
}

// The magnetic path runs at least up and down the tongue's two sides.
void RefuseAPathShorterThanTheTongue(std::vector<EntryValue>& readings, char separator)
{
    EntryValue& lm = readings[Index(CoreEntry::MagneticPathLength)];
    const std::optional<double>& a = readings[Index(CoreEntry::TongueWidth)].value;
    if (lm.value && a && *lm.value < 2 * *a)
        lm = RefusedAs("не меньше 2·a = " + NumberToDisplayText(2 * *a, separator) + " мм");
}

std::vector<EntryValue> ReadEntries(std::span<const std::string> entryTexts, char decimalSeparator)
{
    std::vector<EntryValue> readings(kEntries.size());
    for (std::size_t i = 0; i < readings.size(); ++i)
        readings[i] = ReadEntry(kEntries[i], i < entryTexts.size() ? entryTexts[i] : std::string(), decimalSeparator);
    RefuseAPathShorterThanTheTongue(readings, decimalSeparator);
    return readings;
}

struct RecordWords {
    std::string_view name, symbol, unit;
    double value;
};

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

// Words every figure of the page from one calculation and one set of entries.
class Wording {
public:
    Wording(const TransformerDesign& design, const SingleEndedFigures& figures, const std::vector<EntryValue>& readings,
            char separator) :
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
        return WithUnit(SignificantTextUp(value, 3, separator_), unit);
    }

private:
    std::string After(CoreResult which) const;
    std::string NeededGap() const;
    ShownFigure Saturation() const;
    std::optional<double> Given(CoreEntry entry) const { return readings_[Index(entry)].value; }
    std::string RecordReason(RecordValue which) const;

    std::string Exact(const Figure& figure, std::string_view unit) const
    {
        return WithUnit(NumberToDisplayText(figure.value.value_or(0), separator_), unit);
    }
    // A figure's working with its exact value, as a line under another's.
    std::string Line(const Figure& figure, std::string_view unit) const
    {
        return WorkingLine(figure.formula, Exact(figure, unit), separator_);
    }
    // "formula = formula with numbers = exact value", without the figure's name.
    std::string Expression(const Figure& figure, std::string_view unit) const
    {
        return FormulaLines(figure.formula, separator_) + " = " + Exact(figure, unit);
    }

    const TransformerDesign& d_;
    const SingleEndedFigures& s_;
    const std::vector<EntryValue>& readings_;
    char separator_;
};

std::string Wording::RecordReason(RecordValue which) const
{
    std::string text = "Не определяется: ";
    if (which == RecordValue::WindingLength)
        return text + "длина намотки " + std::string(s_.windingLength.formula.name) + " = "
               + FormulaLines(s_.windingLength.formula, separator_) + " не больше 0";
    const RecordWords words = WordsOf(which, d_);
    text += std::string(words.name) + " " + std::string(words.symbol) + " = "
            + WithUnit(NumberToDisplayText(words.value, separator_), words.unit);
    return text + (which == RecordValue::BobbinWall ? " меньше 0" : " не больше 0");
}

std::string Wording::Reason(const Shortfall& why) const
{
    if (const CoreEntry* entry = std::get_if<CoreEntry>(&why)) {
        const EntryRow& row = kEntries[Index(*entry)];
        const EntryValue& reading = readings_[Index(*entry)];
        if (reading.mark.refused)
            return std::string(row.refused) + ": " + std::string(reading.continued);
        return std::string(row.request);
    }
    if (const RecordValue* value = std::get_if<RecordValue>(&why))
        return RecordReason(*value);
    if (std::holds_alternative<NoHeadroom>(why))
        return "Нет запаса по индукции: B~ ≥ Bmax";
    return "Не определяется: число слишком велико или слишком мало";
}

// The lines under a figure's working: the figures it rests on and what it leaves out.
std::string Wording::After(CoreResult which) const
{
    switch (which) {
    case CoreResult::Resistance1:
    case CoreResult::Resistance2:
        return "\nСредний виток: " + Line(which == CoreResult::Resistance1 ? s_.meanTurn1 : s_.meanTurn2, "мм")
               + "\nТолщина набора: " + Line(s_.stack, "мм") + "\nρ = 1/58 Ом·мм²/м: отожжённая медь при 20 °C";
    case CoreResult::Drop1: return "\nНа столько напряжение на аноде ниже напряжения питания";
    case CoreResult::AnodeLoadSeen:
        return "\nЗадано: " + std::string(sym::kAnodeLoadResistance) + " = "
               + WithUnit(NumberToDisplayText(d_.AnodeLoadResistance, separator_), "Ом");
    case CoreResult::DcFlux:
        return "\nВерхняя граница: сталь сердечника несёт часть магнитного напряжения и немного снижает B=";
    case CoreResult::Gap:
        return "\nОкруглено вверх: зазор не тоньше нужного"
               "\nЗазор один держит поток тока покоя в пределах запаса, какой бы ни была сталь: сталь только "
               "снижает B=\nВыпучивание поля у зазора не учтено: при зазоре не больше a/10 оно меняет расчет на "
               "несколько процентов";
    case CoreResult::Spacer:
        return "\nОкруглено вверх: прокладка не тоньше нужной"
               "\nШ- и I-пластины встык через прокладку: магнитная линия пересекает её дважды";
    case CoreResult::Inductance1: return "\nμΔ меньше, L1 меньше: с осторожной μΔ индуктивность не завышена";
    case CoreResult::LowCutoff:
        return "\n" + Line(s_.lowSideResistance, "Ом") + "\n" + Line(s_.reflectedLoad, "Ом")
               + "\nRэ: лампа с R1 параллельно нагрузке Rн′, приведённой к 1 об-ке";
    case CoreResult::LeakageInductance: return "\n" + Line(s_.meanTurn, "мм") + "\n" + Line(s_.windingLength, "мм");
    case CoreResult::HighCutoff: return "\nВерхняя граница: ёмкость обмоток не учтена";
    default: return {};
    }
}

std::string Wording::NeededGap() const
{
    if (!s_.neededGap.value)
        return "Нужный зазор не определяется. " + Reason(s_.neededGap.shortfall);
    return "Нужен зазор не меньше " + FormulaLines(s_.neededGap.formula, separator_) + " = "
           + ShownUp(*s_.neededGap.value, "мм") + "\nОкруглено вверх: зазор не тоньше нужного";
}

ShownFigure Wording::Result(CoreResult which) const
{
    const ResultRow& row = kResults[Index(which)];
    const Figure& figure = s_.*row.figure;
    if (!figure.value)
        return {std::string(kNoFigure), Reason(figure.shortfall), Concern::None};
    // A given gap is shown as the builder gave it.
    if (which == CoreResult::Gap && Given(CoreEntry::GivenGap)) {
        std::string shown = Exact(figure, row.unit);
        std::string toolTip = "Задан: " + std::string(sym::kGap) + " = " + shown + "\n" + NeededGap();
        return {std::move(shown), std::move(toolTip), Concern::None};
    }
    std::string shown = which == CoreResult::Gap || which == CoreResult::Spacer ? ShownUp(*figure.value, row.unit)
                                                                                : Shown(*figure.value, row.unit);
    std::string toolTip = WorkingLine(figure.formula, shown, separator_) + After(which);
    return {std::move(shown), std::move(toolTip), Concern::None};
}

ShownFigure Wording::Saturation() const
{
    const std::optional<double> givenGap = Given(CoreEntry::GivenGap);
    const std::optional<double> bmax = Given(CoreEntry::MaxFluxDensity);
    const std::optional<double> a = Given(CoreEntry::TongueWidth);
    if (readings_[Index(CoreEntry::GivenGap)].mark.refused)
        return {std::string(kNoFigure), Reason(s_.gap.shortfall), Concern::None};
    if (givenGap && !bmax)
        return {std::string(kNoFigure), Reason(CoreEntry::MaxFluxDensity), Concern::None};
    const std::string bmaxText = WithUnit(OperandText(bmax.value_or(0), separator_), "Тл");
    if (givenGap && s_.peakFlux.value && *s_.peakFlux.value > *bmax) {
        const std::string peak = Shown(*s_.peakFlux.value, "Тл");
        return {"Насыщается: B= + B~ = " + peak + " > Bmax",
                FormulaLines(s_.peakFlux.formula, separator_) + " = " + peak + " больше Bmax = " + bmaxText + "\n"
                    + NeededGap(),
                Concern::Alarm};
    }
    if (!givenGap && std::holds_alternative<NoHeadroom>(s_.headroom.shortfall))
        return {"Нет запаса: B~ ≥ Bmax",
                std::string(sym::kAcFlux) + " = " + Shown(*s_.acFlux.value, "Тл") + ", "
                    + std::string(sym::kMaxFluxDensity) + " = " + bmaxText
                    + ": на ток покоя запаса нет\nБольший сердечник не поможет: w1 рассчитано так, что B~ от "
                      "сечения не зависит. Нужно больше витков 1 об-ки или сталь с большей допустимой индукцией",
                Concern::Alarm};
    const Figure& formed = givenGap ? s_.peakFlux : s_.headroom;
    if (!formed.value)
        return {std::string(kNoFigure), Reason(formed.shortfall), Concern::None};
    // Beyond a tenth of the tongue the field bulges round the gap far more
    // than the few per cent the figures allow for.
    if (s_.gap.value && a && *s_.gap.value > *a / 10)
        return {"Зазор велик: расчет приблизителен, возьмите сердечник больше",
                std::string(sym::kGap) + " = " + Shown(*s_.gap.value, "мм")
                    + " больше a ÷ 10 = " + WithUnit(OperandText(*a / 10, separator_), "мм")
                    + ": поле у зазора выпучивается, и B= и L1 отличаются от расчета больше чем на несколько процентов",
                Concern::Caution};
    if (givenGap)
        return {"Не насыщается",
                FormulaLines(s_.peakFlux.formula, separator_) + " = " + Shown(*s_.peakFlux.value, "Тл")
                    + " не больше Bmax = " + bmaxText,
                Concern::None};
    return {"Не насыщается",
            "Запас для тока покоя: " + FormulaLines(s_.headroom.formula, separator_) + " = "
                + Shown(*s_.headroom.value, "Тл") + "\nЗазор выбран так, чтобы B= не выходила за этот запас",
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
    if (lowCutoff <= d_.LowestFrequency)
        return {"Достаточна", comparison + " не выше f = " + lowest, Concern::None};
    return {"Мала для " + lowest, comparison + " выше f = " + lowest + ": индуктивность 1 об-ки мала", Concern::Alarm};
}

PageView WorkCorePage(const TransformerDesign* design, std::span<const std::string> entryTexts, char decimalSeparator,
                      bool entriesChanged)
{
    PageView view;
    view.results.resize(kResults.size());
    view.verdicts.resize(kVerdicts.size());
    const std::vector<EntryValue> readings = ReadEntries(entryTexts, decimalSeparator);
    for (const EntryValue& reading : readings)
        view.entries.push_back(reading.mark);
    if (!design) {
        view.notice = "Сначала выполните расчет на странице «Расчет».";
        return view;
    }
    if (entriesChanged)
        view.notice = "Данные на странице «Расчет» изменены: нажмите «Рассчитать»";

    const SingleEndedFigures figures = SingleEndedFiguresOf(*design, ParametersOf(readings));
    const Wording wording(*design, figures, readings, decimalSeparator);
    for (std::size_t i = 0; i < view.results.size(); ++i)
        view.results[i] = wording.Result(static_cast<CoreResult>(i));
    for (std::size_t i = 0; i < view.verdicts.size(); ++i)
        view.verdicts[i] = wording.Verdict(static_cast<CoreVerdict>(i));

    // The window draws the response in Hz; a high cutoff beyond that range has no curve.
    Figure highCutoffHz = figures.highCutoff;
    if (highCutoffHz.value && *highCutoffHz.value > std::numeric_limits<double>::max() / 1000)
        highCutoffHz = {std::nullopt, OutOfRange{}, {}};
    for (const Figure* needed :
         std::initializer_list<const Figure*>{&figures.lowCutoff, &highCutoffHz, &figures.copperLoss})
        if (!needed->value) {
            view.responseDescription = "Частотная характеристика не строится. " + wording.Reason(needed->shortfall);
            return view;
        }
    view.response = FrequencyResponse{*figures.lowCutoff.value, *figures.highCutoff.value * 1000,
                                      design->LowestFrequency, *figures.copperLoss.value};
    view.responseDescription = "Нижняя частота −3 дБ: " + wording.Shown(*figures.lowCutoff.value, "Гц")
                               + ", верхняя частота −3 дБ: " + wording.Shown(*figures.highCutoff.value, "кГц");
    return view;
}

} // namespace

const PageDeclaration kCorePage{"core", kEntries, kResults, kVerdicts, true, &WorkCorePage};

CoreParameters ReadCoreParameters(std::span<const std::string> entryTexts, char decimalSeparator)
{
    return ParametersOf(ReadEntries(entryTexts, decimalSeparator));
}
