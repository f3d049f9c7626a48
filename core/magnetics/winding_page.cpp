#include "winding_page.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core_page.h"
#include "figure_text.h"
#include "formula_text.h"
#include "number_text.h"
#include "page_reasons.h"
#include "significant_text.h"
#include "symbols.h"
#include "window_fill.h"

namespace {

namespace sym = symbol;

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
});

constexpr auto kResults = std::to_array<ResultRow>({
    {"Wire1", "Провод 1 об-ки", "мм"},
    {"TurnsPerLayer1", "Витков в слое 1 об-ки", ""},
    {"Layers1", "Слоёв 1 об-ки", ""},
    {"Build1", "Высота 1 об-ки", "мм"},
    {"Wire2", "Провод 2 об-ки", "мм"},
    {"TurnsPerLayer2", "Витков в слое 2 об-ки", ""},
    {"Layers2", "Слоёв 2 об-ки", ""},
    {"Build2", "Высота 2 об-ки", "мм"},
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

constexpr auto kVerdicts = std::to_array<VerdictRow>({
    {"Fits1", "1 об-ка"},
    {"Fits2", "2 об-ка"},
    {"FitTogether", "Обе обмотки"},
});

static_assert(kEntries.size() == static_cast<std::size_t>(WindingEntry::WorkingTemperature) + 1);
static_assert(kResults.size() == static_cast<std::size_t>(WindingResult::CopperMass) + 1);
static_assert(kVerdicts.size() == static_cast<std::size_t>(WindingVerdict::FitTogether) + 1);

constexpr std::array<const PageDeclaration*, 1> kReads{&kCorePage};

template <typename Enum> constexpr std::size_t Index(Enum value)
{
    return static_cast<std::size_t>(value);
}

WoundParameters ParametersOf(const std::vector<EntryValue>& readings)
{
    return {readings[Index(WindingEntry::EnamelGrade)].value, readings[Index(WindingEntry::LayFactor)].value,
            readings[Index(WindingEntry::WorkingTemperature)].value};
}

// A winding's rows, in the order the page shows them.
struct WindingRows {
    WindingResult wire, turnsPerLayer, layers, build;
};

constexpr PerWinding<WindingRows> kWindingRows{{{
    {WindingResult::Wire1, WindingResult::TurnsPerLayer1, WindingResult::Layers1, WindingResult::Build1},
    {WindingResult::Wire2, WindingResult::TurnsPerLayer2, WindingResult::Layers2, WindingResult::Build2},
}}};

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
    std::string Whole(double value) const { return NumberToDisplayText(value, separator_); }

    ShownFigure Result(WindingResult which) const;
    ShownFigure Verdict(WindingVerdict which) const;
    std::optional<double> FigureOf(WindingResult which) const;

private:
    const Figure& FigureRow(WindingResult which) const;
    ShownFigure Wire(Winding winding) const;
    ShownFigure Layers(Winding winding) const;
    ShownFigure Build(Winding winding) const;
    ShownFigure HighCutoff() const;
    ShownFigure Fits(Winding winding) const;
    ShownFigure FitTogether() const;
    std::string SectionText(const WoundSection& section) const;
    std::string Line(const Figure& figure, std::string_view unit) const
    {
        // A figure given rather than worked out, as a stack the builder measured.
        if (figure.formula.pattern.empty())
            return std::string(figure.formula.name) + " = "
                   + WithUnit(NumberToDisplayText(figure.value.value_or(0), separator_), unit) + ", задано";
        return WorkingLine(figure.formula, WithUnit(NumberToDisplayText(figure.value.value_or(0), separator_), unit),
                           separator_);
    }
    std::string After(WindingResult which) const;

    const PageInput& input_;
    const TransformerDesign& d_;
    const WoundFigures& s_;
    const std::vector<EntryValue>& readings_;
    char separator_;
};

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
    case WindingResult::HighCutoff: break;
    }
    return s_.highCutoff;
}

std::optional<double> Wording::FigureOf(WindingResult which) const
{
    return FigureRow(which).value;
}

ShownFigure Wording::Wire(Winding winding) const
{
    const WoundWinding& w = s_.windings[winding];
    const sym::WoundSymbols& ws = sym::kWound[winding];
    if (!w.boughtDiameter.value)
        return {std::string(kNoFigure), Reason(w.boughtDiameter.shortfall), Concern::None};
    const std::string computed =
        std::string(sym::kWinding[winding].diameter) + " = "
        + WithUnit(Whole(winding == Winding::First ? d_.WireDiameter1 : d_.WireDiameter2), "мм");
    std::string toolTip = std::string(ws.bought) + " = "
                          + WithUnit(FixedText(*w.boughtDiameter.value, 3, separator_), "мм")
                          + "\nНаименьший провод ряда R20 не тоньше расчетного: " + computed;
    if (!w.overallDiameter.value)
        return {WithUnit(FixedText(*w.boughtDiameter.value, 3, separator_), "мм") + ", в изоляции —",
                toolTip + "\nВ изоляции: " + Reason(w.overallDiameter.shortfall), Concern::Caution};
    const std::string overall = WithUnit(FixedText(*w.overallDiameter.value, 3, separator_), "мм");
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
    if (!section.layout)
        return "0 вит.";
    const LayerLayout& l = *section.layout;
    const auto whole = [&](long long n) { return Whole(static_cast<double>(n)); };
    if (l.layers == 1)
        return "1 по " + whole(l.lastLayer) + " вит.";
    if (l.lastLayer == l.turnsPerLayer)
        return whole(l.layers) + " по " + whole(l.turnsPerLayer) + " вит.";
    return whole(l.layers - 1) + " по " + whole(l.turnsPerLayer) + " + " + whole(l.lastLayer) + " вит.";
}

ShownFigure Wording::Layers(Winding winding) const
{
    const WoundWinding& w = s_.windings[winding];
    if (!w.layers.value)
        return {std::string(kNoFigure), Reason(w.layers.shortfall), Concern::None};
    std::vector<std::string> parts;
    for (const WoundSection& section : s_.sections)
        if (section.winding == winding)
            parts.push_back(SectionText(section));
    std::string text = Whole(*w.layers.value) + " (";
    std::string toolTip;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += (i == 0 ? "" : "; ") + parts[i];
        if (parts.size() > 1)
            toolTip += "Секция " + std::to_string(i + 1) + ": " + parts[i] + "\n";
    }
    text += ")";
    const sym::WoundSymbols& ws = sym::kWound[winding];
    toolTip += std::string(ws.layers) + " = ⌈" + std::string(ws.turns) + " ÷ " + std::string(ws.turnsPerLayer)
               + "⌉: полные слои и последний с остатком витков";
    if (parts.size() > 1)
        toolTip += "\nКаждая секция начинается с нового слоя";
    return {std::move(text), std::move(toolTip), Concern::None};
}

ShownFigure Wording::Build(Winding winding) const
{
    const WoundWinding& w = s_.windings[winding];
    if (!w.build.value)
        return {std::string(kNoFigure), Reason(w.build.shortfall), Concern::None};
    const std::string shown = ShownUp(*w.build.value, "мм");
    std::string toolTip = WorkingLine(w.build.formula, shown, separator_);
    std::size_t count = 0;
    for (const WoundSection& section : s_.sections)
        count += section.winding == winding ? 1 : 0;
    if (count > 1)
        toolTip += "\nСумма по секциям: в каждой своя межслоевая изоляция";
    toolTip += "\nОкруглено вверх: высота не меньше расчетной";
    return {shown, std::move(toolTip), Concern::None};
}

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
        return "\n" + Line(s_.layerCapacitance, "пФ") + "\n" + Line(s_.effectiveGap, "мм")
               + "\nЕмкость соседних слоев по Дёрдоту, εr = 3 для эмали и пленки; слои туда и обратно"
                 "\nНачните 1 об-ку анодным концом у каркаса: конец +B (сигнальная земля) обращен ко 2 об-ке; C1 — "
                 "для такого порядка"
                 "\nОценка с запасом: с ней fв не завышена"
               + std::string(s_.sections.size() > 2 ? "\nС секциями — по всем слоям 1 об-ки подряд: секции, "
                                                      "соединенные последовательно, дают емкость меньше"
                                                    : "");
    default: return {};
    }
}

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
        const std::string rise = "подъем " + WithUnit(SignificantText(s_.rise->gain, 2, separator_), "дБ") + " на "
                                 + Shown(s_.rise->frequency, "кГц");
        shown += ", " + rise;
        toolTip += "\nПеред спадом АЧХ поднимается над средними частотами: " + rise;
    }
    return {std::move(shown), std::move(toolTip), s_.rise ? Concern::Caution : Concern::None};
}

ShownFigure Wording::Result(WindingResult which) const
{
    const std::size_t i = Index(which);
    for (const Winding winding : kWindings) {
        const WindingRows& rows = kWindingRows[winding];
        if (which == rows.wire)
            return Wire(winding);
        if (which == rows.layers)
            return Layers(winding);
        if (which == rows.build)
            return Build(winding);
    }
    if (which == WindingResult::HighCutoff)
        return HighCutoff();
    const Figure& figure = FigureRow(which);
    if (!figure.value)
        return {std::string(kNoFigure), Reason(figure.shortfall), Concern::None};
    const bool whole = which == WindingResult::TurnsPerLayer1 || which == WindingResult::TurnsPerLayer2;
    std::string shown = whole ? Whole(*figure.value) : Shown(*figure.value, kResults[i].unit);
    std::string toolTip = WorkingLine(figure.formula, shown, separator_) + After(which);
    return {std::move(shown), std::move(toolTip), Concern::None};
}

ShownFigure Wording::Fits(Winding winding) const
{
    const WoundWinding& w = s_.windings[winding];
    if (!w.build.value)
        return {std::string(kNoFigure), Reason(w.build.shortfall), Concern::None};
    const double height = HeightWithWall(d_.BobbinWall, {*w.layers.value, *w.build.value, 0});
    const std::string with =
        "С каркасом " + ShownUp(height, "мм") + " из " + WithUnit(Whole(d_.WindowHeight), "мм") + " высоты окна";
    if (!(height > d_.WindowHeight))
        return {"Поместится", with, Concern::None};
    return {"Не поместится: не хватает " + ShownUp(height - d_.WindowHeight, "мм"), with, Concern::Alarm};
}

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
    if (!(height > d_.WindowHeight))
        return {"Поместятся: " + fill, toolTip, Concern::None};
    return {"Не поместятся: " + fill, toolTip, Concern::Alarm};
}

ShownFigure Wording::Verdict(WindingVerdict which) const
{
    switch (which) {
    case WindingVerdict::Fits1: return Fits(Winding::First);
    case WindingVerdict::Fits2: return Fits(Winding::Second);
    case WindingVerdict::FitTogether: break;
    }
    return FitTogether();
}

std::vector<EntryValue> ReadEntries(std::span<const std::string> texts, char separator)
{
    std::vector<EntryValue> readings(kEntries.size());
    for (std::size_t i = 0; i < readings.size(); ++i)
        readings[i] = ReadEntry(kEntries[i], i < texts.size() ? texts[i] : std::string(), separator);
    return readings;
}

void Plot(PageView& view, const PageInput& input, const WoundFigures& figures, const TransformerDesign& design)
{
    const ShownFigure* low = input.ResultOf(kCorePageKey, "LowCutoff");
    const std::optional<double> lowCutoff = input.FigureOf(kCorePageKey, "LowCutoff");
    const std::size_t high = Index(WindingResult::HighCutoff);
    const std::size_t loss = Index(WindingResult::CopperLoss);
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
    view.response = FrequencyResponse{*lowCutoff, *figures.highCutoff.value * 1000, design.LowestFrequency,
                                      *figures.copperLoss.value};
    view.responseDescription =
        "Нижняя частота −3 дБ: " + low->text + ", верхняя частота −3 дБ: " + view.results[high].text;
}

PageView WorkWindingPage(const PageInput& input)
{
    PageView view;
    view.results.resize(kResults.size());
    view.figures.resize(kResults.size());
    view.verdicts.resize(kVerdicts.size());
    const std::vector<EntryValue> readings = ReadEntries(input.TextsOf(kWindingPage), input.decimalSeparator);
    for (const EntryValue& reading : readings)
        view.entries.push_back(reading.mark);
    if (!input.design) {
        view.notice = "Сначала выполните расчет на странице «Расчет».";
        return view;
    }
    if (input.entriesChanged)
        view.notice = "Данные на странице «Расчет» изменены: нажмите «Рассчитать»";

    const CoreParameters core = ReadCoreParameters(input.TextsOf(kCorePage), input.decimalSeparator);
    const WoundFigures figures = WoundFiguresOf(*input.design, core, ParametersOf(readings));
    const Wording wording(input, *input.design, figures, readings);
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

const PageDeclaration kWindingPage{kWindingPageKey, "Намотка", kEntries, kResults,
                                   kVerdicts,       true,      kReads,   &WorkWindingPage};

WoundParameters ReadWoundParameters(const PageInput& input)
{
    WoundParameters parameters;
    const auto read = [&](WindingEntry entry, std::optional<double>& value) {
        const EntryValue reading = input.EntryOf(kWindingPageKey, kEntries[Index(entry)].key);
        if (reading.value)
            value = reading.value;
        else if (reading.mark.refused)
            value.reset();
    };
    read(WindingEntry::EnamelGrade, parameters.enamelGrade);
    read(WindingEntry::LayFactor, parameters.layFactor);
    read(WindingEntry::WorkingTemperature, parameters.temperature);
    return parameters;
}
