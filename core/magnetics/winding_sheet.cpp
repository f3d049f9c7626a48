#include "winding_sheet.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include "calculation_entries.h"
#include "core_page.h"
#include "figure_text.h"
#include "number_text.h"
#include "significant_text.h"
#include "single_ended.h"
#include "standard_wire.h"
#include "whole_numbers.h"
#include "window_fill.h"
#include "working.h"

namespace {

SheetLine Missing(std::string caption, std::string why)
{
    return {std::move(caption), std::string(kNoFigure), std::move(why)};
}

// The last line of a tooltip: the height against the window, for a verdict.
std::string LastLine(const std::string& text)
{
    const std::size_t newline = text.rfind('\n');
    return newline == std::string::npos ? text : text.substr(newline + 1);
}

SheetSection EntriesOf(const TransformerDesign& d, char separator)
{
    SheetSection section{"Исходные данные", {}};
    for (const CalculationEntry& entry : kCalculationEntries)
        section.lines.push_back({std::string(entry.fullCaption),
                                 WithUnit(NumberToDisplayText(d.*(entry.member), separator), entry.fullUnit),
                                 {}});
    return section;
}

bool FitsAlone(const TransformerDesign& d, Winding winding)
{
    return !(HeightWithWall(d.BobbinWall, StackOf(d, winding)) > d.WindowHeight);
}

std::string Whole(double value, char separator)
{
    return NumberToDisplayText(value, separator);
}

SheetLine TurnsLine(const WindingFigures& w, char separator)
{
    const WholeNumbers whole = WholeNumbersFor(w.turns, w.turnsPerLayer);
    if (!whole.turnsToWind)
        return Missing("Витков намотать", "Не определяется: число витков не больше 0");
    return {"Витков намотать", Whole(*whole.turnsToWind, separator),
            "ближайшее целое к " + NumberToDisplayText(w.turns, separator)};
}

void AddWire(SheetSection& section, const WindingFigures& w, char separator)
{
    section.lines.push_back(
        {"Диаметр провода (расчет)", WithUnit(SignificantText(w.wireDiameter, 3, separator), "мм"), {}});
    if (R20Diameter(w.wireDiameter) || AwgGauge(w.wireDiameter))
        section.lines.push_back({"Провод купить", StandardWireText(w.wireDiameter, separator), "не тоньше расчетного"});
    else
        section.lines.push_back(Missing("Провод купить", "Нет стандартного провода для такого диаметра"));
}

// Whole turns per layer and the layers they make: every layer full but the
// last, which takes what is left.
void AddLayers(SheetSection& section, const WindingFigures& w, char separator)
{
    const WholeNumbers whole = WholeNumbersFor(w.turns, w.turnsPerLayer);
    if (whole.turnsPerLayer)
        section.lines.push_back({"Витков в слое", Whole(*whole.turnsPerLayer, separator),
                                 "целых, округлено вниз из " + NumberToDisplayText(w.turnsPerLayer, separator)});
    else
        section.lines.push_back(Missing("Витков в слое", "Не определяется: длина каркаса не вмещает витка"));

    if (!whole.layers) {
        const std::string why = "Не определяется: нужны целые витки и витки в слое";
        section.lines.push_back(Missing("Слоёв", why));
        section.lines.push_back(Missing("Полных слоёв", why));
        section.lines.push_back(Missing("Последний слой", why));
        return;
    }
    const double layers = *whole.layers;
    const double perLayer = *whole.turnsPerLayer;
    const double last = *whole.turnsToWind - (layers - 1) * perLayer;
    section.lines.push_back({"Слоёв", Whole(layers, separator), {}});
    section.lines.push_back(
        {"Полных слоёв",
         layers > 1 ? Whole(layers - 1, separator) + " по " + Whole(perLayer, separator) + " вит." : std::string("нет"),
         {}});
    section.lines.push_back({"Последний слой", Whole(last, separator) + " вит.", {}});
}

SheetSection WindingOf(const TransformerDesign& d, Winding winding, char separator)
{
    const WindingFigures w = FiguresOf(d, winding);
    const std::string number = std::to_string(WindingNumber(winding));
    SheetSection section{
        number + " об-ка" + (winding == Winding::First ? " (анодная), наматывается первой" : " (нагрузки)"), {}};
    section.lines.push_back(TurnsLine(w, separator));
    AddWire(section, w, separator);
    AddLayers(section, w, separator);
    section.lines.push_back(
        {"Изоляция между слоями", WithUnit(NumberToDisplayText(d.LayerInsulation, separator), "мм"), {}});
    section.lines.push_back(
        {"Высота намотки", WithUnit(FixedText(w.buildHeight, 2, separator), "мм"), "провод с изоляцией между слоями"});
    section.lines.push_back({"Для " + number + " об-ки", FitVerdictText(FitsAlone(d, winding)),
                             LastLine(VerdictToolTip(winding, d, separator))});
    return section;
}

SketchFigures SketchOf(const TransformerDesign& d, char separator)
{
    SketchedWindow sketched;
    for (Winding winding : kWindings)
        AddWinding(sketched, d, winding, FitsAlone(d, winding));
    return SketchFiguresOf(sketched, separator);
}

const ShownFigure& ResultOf(const PageView& view, CoreResult which)
{
    return view.results[static_cast<std::size_t>(which)];
}

// A figure of the page of the core as the page shows it, with the page's
// reason where it is not formed.
SheetLine PageLine(const PageView& view, CoreResult which, std::string caption, std::string note = {})
{
    const ShownFigure& figure = ResultOf(view, which);
    if (figure.text == kNoFigure)
        return Missing(std::move(caption), LastLine(figure.toolTip));
    return {std::move(caption), figure.text, std::move(note)};
}

// An entry of the page of the core as the builder gave it.
SheetLine EntryOf(CoreEntry entry, std::span<const std::string> texts, const PageView& view, std::string caption,
                  char separator)
{
    const std::size_t i = static_cast<std::size_t>(entry);
    // The page's own mark, which also weighs the entries against each other.
    if (const EntryMark& mark = view.entries[i]; mark.refused)
        return Missing(std::move(caption), "Не принято на странице «Магнитопровод»: " + mark.reason);
    const EntryRow& row = kCorePage.entries[i];
    const EntryValue reading = ReadEntry(row, i < texts.size() ? texts[i] : std::string(), separator);
    if (reading.value)
        return {std::move(caption), WithUnit(NumberToDisplayText(*reading.value, separator), row.unit), {}};
    return Missing(std::move(caption), "Не задано на странице «Магнитопровод»");
}

// What the sheet takes from the page of the core: the figures of the page
// itself, the lines between the windings, the core and what to expect. This is
// the one place that knows the page's figures.
struct CoreSide {
    std::vector<SheetLine> between, core, expected;
    std::optional<FrequencyResponse> response;
    std::string responseDescription;
};

CoreSide CoreSideOf(const SheetSource& source, char separator)
{
    const TransformerDesign& d = source.design;
    const std::span<const std::string> texts = source.coreTexts;
    const PageView view = kCorePage.Work(&d, texts, separator);
    const CoreParameters parameters = ReadCoreParameters(texts, separator);
    const SingleEndedFigures figures = SingleEndedFiguresOf(d, parameters);

    CoreSide side;
    side.between.push_back(
        EntryOf(CoreEntry::InterWindingInsulation, texts, view, "Изоляция между обмотками", separator));
    if (parameters.k && *parameters.k >= 2)
        side.between.push_back({"Секций", std::to_string(*parameters.k + 1),
                                "обмотки чередуются; изоляция между обмотками на каждом из "
                                    + std::to_string(*parameters.k) + " переходов"});

    side.core.push_back(EntryOf(CoreEntry::TongueWidth, texts, view, "Ширина среднего стержня a", separator));
    if (figures.stack.value)
        side.core.push_back({"Толщина набора b", WithUnit(SignificantText(*figures.stack.value, 3, separator), "мм"),
                             "b = 100 × S ÷ a"});
    else
        side.core.push_back(Missing("Толщина набора b", "Не определяется без ширины среднего стержня"));
    side.core.push_back(
        EntryOf(CoreEntry::MagneticPathLength, texts, view, "Средняя длина магнитной линии lm", separator));
    if (parameters.givenGap) {
        side.core.push_back(PageLine(view, CoreResult::Gap, "Заданный зазор", "зазор готового сердечника"));
    } else {
        side.core.push_back(PageLine(view, CoreResult::Gap, "Немагнитный зазор"));
        side.core.push_back(PageLine(view, CoreResult::Spacer, "Прокладка (вырезать)",
                                     "не тоньше; Ш- и I-пластины встык через прокладку"));
    }
    side.core.push_back(PageLine(view, CoreResult::AcFlux, "Индукция переменная B~"));
    side.core.push_back(PageLine(view, CoreResult::DcFlux, "Индукция от тока покоя B="));
    const ShownFigure& verdict = view.verdicts[static_cast<std::size_t>(CoreVerdict::Core)];
    side.core.push_back({"Сердечник", verdict.text, verdict.text == kNoFigure ? LastLine(verdict.toolTip) : ""});

    side.expected = {
        PageLine(view, CoreResult::Resistance1, "Сопр. 1 об-ки R1", "холодной, при 20 °C"),
        PageLine(view, CoreResult::Resistance2, "Сопр. 2 об-ки R2", "холодной, при 20 °C"),
        PageLine(view, CoreResult::AnodeLoadSeen, "Фактическая нагрузка анода Rа′"),
        PageLine(view, CoreResult::Efficiency, "КПД η"),
        PageLine(view, CoreResult::CopperLoss, "Потери в меди"),
        PageLine(view, CoreResult::Inductance1, "Индуктивность 1 об-ки L1"),
        PageLine(view, CoreResult::LowCutoff, "Нижняя частота −3 дБ fн"),
        PageLine(view, CoreResult::LeakageInductance, "Индуктивность рассеяния Ls"),
        PageLine(view, CoreResult::HighCutoff, "Верхняя частота −3 дБ fв"),
    };
    side.response = view.response;
    side.responseDescription = view.responseDescription;
    return side;
}

std::string DateText(const SheetDate& date)
{
    const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return "Дата: " + two(date.day) + "." + two(date.month) + "." + std::to_string(date.year);
}

} // namespace

WindingSheet WindingSheetOf(const SheetSource& source, char separator)
{
    const TransformerDesign& d = source.design;
    WindingSheet sheet;
    sheet.title = "Лист намотки: " + (source.name.empty() ? std::string("Без имени") : source.name);
    sheet.date = DateText(source.date);
    sheet.entries = EntriesOf(d, separator);

    CoreSide side = CoreSideOf(source, separator);
    sheet.winding.push_back(WindingOf(d, Winding::First, separator));
    sheet.winding.push_back({"Между обмотками", std::move(side.between)});
    sheet.winding.push_back(WindingOf(d, Winding::Second, separator));
    const bool together = FitTogether(d);
    sheet.winding.push_back(
        {"Обе обмотки",
         {{"Для обеих об-ок", JointVerdictText(together), LastLine(JointVerdictToolTip(d, separator))}}});
    sheet.sketch = SketchOf(d, separator);

    sheet.core = {"Сердечник", std::move(side.core)};
    sheet.expected = {"Что ожидать", std::move(side.expected)};
    if (side.response)
        sheet.plot = ResponsePlotOf(*side.response, separator);
    sheet.plotCaption = side.responseDescription;
    sheet.footer = "Составлено программой otcalc " + source.version;
    return sheet;
}
