/*
 * Turns a finished transformer calculation into a winding sheet made of display-ready text: the
 * entries, the windings in the order they are wound, the core, the expected figures, the verdicts,
 * a sketch and a response plot. WindingSheetOf works the core page and the winding page into
 * views, and separately works the wound figures from the same source. Lines are then worded either
 * from a view's finished text or from those numbers. The core side has to be built before the
 * winding side, which takes its line about the insulation between the windings from it. A figure
 * that cannot be formed keeps its line, with the reason as its note. Nothing is kept between
 * calls.
 */
#include "winding_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <string_view>
#include <variant>

#include "calculation_entries.h"
#include "core_page.h"
#include "figure_text.h"
#include "number_text.h"
#include "significant_text.h"
#include "single_ended.h"
#include "sketch_figures.h"
#include "standard_wire.h"
#include "whole_numbers.h"
#include "winding_page.h"
#include "window_fill.h"
#include "working.h"
#include "wound_windings.h"

namespace {

// Puts the kNoFigure marker where the value would stand and the reason in the note, so a line that
// has no figure still shows its caption and says why.
SheetLine Missing(std::string caption, std::string why)
{
    return {std::move(caption), std::string(kNoFigure), std::move(why)};
}

// The last line of a tooltip: the height against the window, for a verdict.
std::string LastLine(const std::string& text)
{
    // Text without a newline is returned whole, so a one-line reason passes through unchanged;
    // "a\nb" gives "b".
    const std::size_t newline = text.rfind('\n');
    return newline == std::string::npos ? text : text.substr(newline + 1);
}

// Page 1's entries as the calculation took them; one whose text it refused
// is the number it kept from before, said as such.
SheetSection EntriesOf(const SheetSource& source, char separator)
{
    // The page may have no texts at all, or fewer than there are entries; an entry without a text
    // does not count as refused.
    const auto texts = source.texts.find(kCalculationPageKey);
    const auto refused = [&](std::size_t i) {
        // The index ties the texts to kCalculationEntries, so both must keep one order. The text
        // is parsed with calculationSeparator, while the separator argument is for wording the
        // output; swapping them could mark a good decimal as refused.
        return texts != source.texts.end() && i < texts->second.size()
               && !std::holds_alternative<double>(EntryToNumber(texts->second[i], source.calculationSeparator));
    };
    SheetSection section{"Исходные данные", {}};
    for (std::size_t i = 0; i < kCalculationEntries.size(); ++i) {
        const CalculationEntry& entry = kCalculationEntries[i];
        // The number comes from the design through the entry's member pointer, refused or not, so
        // the sheet shows what the calculation really used and not the text in the field.
        std::string value = WithUnit(NumberToDisplayText(source.design.*(entry.member), separator), entry.fullUnit);
        if (refused(i))
            section.lines.push_back({std::string(entry.fullCaption), "не принято: в расчете " + value,
                                     "на странице «Расчет» не число; взято прежнее значение"});
        else
            section.lines.push_back({std::string(entry.fullCaption), std::move(value), {}});
    }
    return section;
}

// The pages the sheet reads, worked together.
constexpr std::array<const PageDeclaration*, 2> kSheetPages{&kCorePage, &kWindingPage};

// Does no rounding of its own; callers pass values that are already whole, mostly integer counts
// cast to double.
std::string Whole(double value, char separator)
{
    return NumberToDisplayText(value, separator);
}

// A figure of a page as the page shows it, with the page's reason where it is
// not formed.
SheetLine PageLine(const PageView& view, const PageDeclaration& page, std::string_view key, std::string caption,
                   std::string note = {})
{
    // The index is found in the page's declared rows and then used in the view's results, so the
    // view must have been worked from this same page.
    const ShownFigure& figure = view.results[RowIndex(page.results, key)];
    // When the figure is not formed, the caller's note is dropped and the last line of the tooltip
    // takes its place as the reason.
    if (figure.text == kNoFigure)
        return Missing(std::move(caption), LastLine(figure.toolTip));
    return {std::move(caption), figure.text, std::move(note)};
}

// A verdict on paper: its words, what its colour in the window means, and the
// last line of its working.
SheetLine VerdictLine(std::string caption, const ShownFigure& verdict)
{
    if (verdict.text == kNoFigure)
        return Missing(std::move(caption), LastLine(verdict.toolTip));
    // Paper has no colour, so Alarm and Caution are put into words ahead of the last tooltip line;
    // any other concern leaves that line alone.
    std::string note;
    if (verdict.concern == Concern::Alarm)
        note = "в окне красным: так трансформатор работать не будет; ";
    else if (verdict.concern == Concern::Caution)
        note = "в окне желтым: расчет здесь приблизителен; ";
    return {std::move(caption), verdict.text, note + LastLine(verdict.toolTip)};
}

// The verdicts of the page "Расчет", as its calculation decided them, then
// every verdict of the declared pages the sheet reads.
SheetSection VerdictsOf(const TransformerDesign& d, std::span<const PageView> views, char separator)
{
    SheetSection section{"Выводы", {}};
    const auto onPage = [](std::string_view title, std::string_view caption) {
        return "«" + std::string(title) + "»: " + std::string(caption);
    };
    // The verdicts of this page are either fine or an alarm; Caution can reach the section only
    // through the declared pages' verdicts below.
    const auto concern = [](bool fits) { return fits ? Concern::None : Concern::Alarm; };
    for (const Winding winding : kWindings) {
        const bool fits = FitsAlone(d, winding);
        section.lines.push_back(
            VerdictLine(onPage("Расчет", winding == Winding::First ? "Для 1 об-ки" : "Для 2 об-ки"),
                        {FitVerdictText(fits), VerdictToolTip(winding, d, separator), concern(fits)}));
    }
    const bool together = FitTogether(d);
    section.lines.push_back(
        VerdictLine(onPage("Расчет", "Для обеих об-ок"),
                    {JointVerdictText(together), JointVerdictToolTip(d, separator), concern(together)}));
    // views must be in the order of kSheetPages, since i picks both the declaration and its view;
    // j likewise pairs a declared caption with the worked verdict.
    for (std::size_t i = 0; i < kSheetPages.size(); ++i)
        for (std::size_t j = 0; j < kSheetPages[i]->verdicts.size(); ++j)
            section.lines.push_back(
                VerdictLine(onPage(kSheetPages[i]->title, kSheetPages[i]->verdicts[j].caption), views[i].verdicts[j]));
    return section;
}

std::string WindingTitle(Winding winding)
{
    return winding == Winding::First ? "1 об-ка (анодная)" : "2 об-ка (нагрузки)";
}

// The wire to buy, as the standard sizes name it, and its overall diameter.
void AddWire(SheetSection& section, double computed, const Figure& bought, const Figure& overall,
             const WoundParameters& parameters, char separator)
{
    // Without a standard size there is no overall diameter to speak of, so the section gets this
    // one line and the second is skipped.
    if (!bought.value) {
        section.lines.push_back(Missing("Провод купить", "Нет стандартного провода для такого диаметра"));
        return;
    }
    // The bought figure is only tested for a value; the size is worded from the computed diameter,
    // so the two arguments must belong to the same wire.
    section.lines.push_back({"Провод купить", StandardWireText(computed, separator),
                             "не тоньше расчетного " + WithUnit(SignificantText(computed, 3, separator), "мм")});
    // Tested apart from the bought wire, because a size can be found while its insulated diameter
    // is not. The note names the default grade when none was entered.
    if (overall.value)
        section.lines.push_back({"Диаметр в изоляции", WithUnit(FixedText(*overall.value, 3, separator), "мм"),
                                 "наибольший по IEC 60317-0-1, класс "
                                     + Whole(parameters.enamelGrade.value_or(kDefaultEnamelGrade), separator)});
    else
        section.lines.push_back(Missing("Диаметр в изоляции", "Нет данных о диаметре в изоляции"));
}

// Whole turns per layer and the layers they make: every layer full but the
// last, which takes what is left.
void AddLayers(SheetSection& section, const LayerLayout& l, const WoundParameters& parameters, char separator)
{
    // The layout counts in long long; the cast lets counts go through the same number wording as
    // everything else on the sheet.
    const auto whole = [&](long long n) { return Whole(static_cast<double>(n), separator); };
    section.lines.push_back({"Витков в слое", whole(l.turnsPerLayer),
                             "провод в изоляции, коэффициент укладки "
                                 + NumberToDisplayText(parameters.layFactor.value_or(kDefaultLayFactor), separator)});
    section.lines.push_back({"Слоёв", whole(l.layers), {}});
    // With 1000 turns at 120 per layer there are 9 layers: this line reads "8 по 120 вит." and the
    // next one gives the remaining 40. A single layer is reported as no full layers, even if it
    // happens to be full, and its turns stand on the last-layer line.
    section.lines.push_back(
        {"Полных слоёв",
         l.layers > 1 ? whole(l.layers - 1) + " по " + whole(l.turnsPerLayer) + " вит." : std::string("нет"),
         {}});
    section.lines.push_back({"Последний слой", whole(l.lastLayer) + " вит.", {}});
}

// The windings as wound, from the entries of the pages the sheet reads,
// worked once for every part of the sheet that shows them.
struct Wound {
    // The raw texts stay beside the parsed core parameters because EntryOf reads single entries
    // again to word them with their units.
    std::vector<std::string> coreTexts;
    CoreParameters core;
    WoundParameters parameters;
    WoundFigures figures;
};

// Works the entries without a view: the texts come first, the core parameters are parsed from
// them, and the figures need both parameter sets, so the steps cannot be reordered.
Wound WoundOf(const SheetSource& source, char separator)
{
    // No page results are handed over here, so the map given to PageInput is empty.
    const std::map<std::string_view, PageView, std::less<>> worked;
    const PageInput input{&source.design, source.texts, separator, false, kSheetPages, worked};
    // The core parameters and the figures start empty and are filled by the next two statements.
    Wound wound{input.TextsOf(kCorePage), {}, ReadWoundParameters(input), {}};
    wound.core = ReadCoreParameters(wound.coreTexts, separator);
    wound.figures = WoundFiguresOf(source.design, wound.core, wound.parameters);
    return wound;
}

// What stands in the window as wound: every section in its order, with what
// lies between the windings, and whether it all fits.
struct WoundSide {
    // Holds the wound sections and the "Между обмотками" entries together, in the order the work
    // is done.
    std::vector<SheetSection> winding;
    SketchFigures sketch;
};

// Where a tapped winding's part ends in a tap: the screen grid's on winding 1,
// a load's on winding 2, with the whole turns from the end wound first.
std::optional<SheetLine> TapLine(const WoundFigures& wound, const WoundSegment& segment, char separator)
{
    const auto whole = [&](long long n) { return Whole(static_cast<double>(n), separator); };
    if (segment.winding == Winding::First) {
        // On winding 1 the tap belongs to the segment that ends at its turn; a segment ending
        // elsewhere, such as the one that runs on to the B+ end, gets no line.
        if (!wound.screenTap || segment.to != wound.screenTap->fromStart)
            return std::nullopt;
        const ScreenTap& tap = *wound.screenTap;
        std::string where = "виток " + whole(tap.fromStart) + " от начала = " + whole(tap.fromSupply) + " от B+";
        // The place by layer is added when both the layer and the turn in it are known; the
        // section is optional even then.
        if (tap.layer && tap.turnInLayer)
            where += std::string(", ") + (tap.section ? "секция " + whole(*tap.section) + ", " : std::string())
                     + "слой " + whole(*tap.layer) + ", виток " + whole(*tap.turnInLayer);
        return SheetLine{"Отвод экранной сетки", std::move(where), "далее к B+ — с нового слоя своим проводом"};
    }
    // A load's line needs both a tapped secondary and an impedance on this segment; otherwise
    // nothing is returned and the caller adds no line.
    if (wound.secondaryTaps.empty() || !segment.impedance)
        return std::nullopt;
    return SheetLine{"Отвод " + WithUnit(NumberToDisplayText(*segment.impedance, separator), "Ом"),
                     "виток " + whole(segment.to) + " от общего конца",
                     "нагрузка " + WithUnit(NumberToDisplayText(*segment.impedance, separator), "Ом")
                         + " — между общим концом и этим отводом"};
}

// The number counts from 1 and is shared by a section and those that continue it, so number 1
// alone does not mean the very start; the continues flag is checked with it.
SheetSection SectionOf(const TransformerDesign& d, const WoundFigures& wound, const WoundParameters& parameters,
                       const WoundSection& section, std::size_t number, char separator)
{
    // Two interface sections are simply one winding over the other; from three on the windings
    // interleave and the titles get section numbers.
    const bool split = InterfaceSections(wound.sections) > 2;
    const WoundSegment& segment = wound.segments[section.segment];
    // A winding is tapped when it is made of more than one segment, each of which may have its own
    // wire.
    const bool tapped = std::count_if(wound.segments.begin(), wound.segments.end(),
                                      [&](const WoundSegment& s) { return s.winding == section.winding; })
                        > 1;
    std::string title =
        (split ? "Секция " + std::to_string(number) + ": " : std::string()) + WindingTitle(section.winding);
    // from is the number of turns already wound, so the printed range starts one later: from 1200
    // with 800 turns gives "1201–2000".
    if (tapped)
        title += ", витки " + Whole(static_cast<double>(section.from + 1), separator) + "–"
                 + Whole(static_cast<double>(section.from + section.turns), separator);
    if (number == 1 && !section.continues)
        title += ", наматывается первой";
    else if (section.continues)
        title += ", с нового слоя";
    SheetSection out{std::move(title), {}};
    const double turns = section.winding == Winding::First ? d.Turns1 : d.Turns2;
    // Interleaving takes precedence over a tap in the note. The plain "nearest whole number" note
    // is for a winding laid in one piece, where the design's fractional turns can be compared
    // directly.
    out.lines.push_back(
        {"Витков намотать", Whole(static_cast<double>(section.turns), separator),
         split || tapped ? std::string(split ? "секции одной обмотки соединяются последовательно" : "участок до отвода")
                         : "ближайшее целое к " + NumberToDisplayText(turns, separator)});
    if (number == 1 && !section.continues)
        out.lines.push_back({"Начало", "анодный конец у каркаса", "конец +B (сигнальная земля) обращен ко 2 об-ке"});
    AddWire(out, segment.computedDiameter, segment.boughtDiameter, segment.overallDiameter, parameters, separator);
    // The wire lines are already in place by now; without a layout there is no height, layer count
    // or tap to print, so the section ends with the reason.
    if (!section.layout) {
        out.lines.push_back(Missing("Слоёв", "Секция без витков"));
        return out;
    }
    AddLayers(out, *section.layout, parameters, separator);
    out.lines.push_back(
        {"Изоляция между слоями", WithUnit(NumberToDisplayText(d.LayerInsulation, separator), "мм"), {}});
    // Worded with the upward variant to agree with the note "не меньше": a height printed too
    // small would mislead the check against the window.
    out.lines.push_back({"Высота намотки", WithUnit(SignificantTextUp(section.layout->build, 3, separator), "мм"),
                         "провод в изоляции и изоляция между слоями; не меньше"});
    // One segment can be spread over several sections, and the tap comes out at its last turn.
    // With a segment ending at 1200 and sections of 0 + 600 and 600 + 600 turns, only the second
    // reaches 1200 and gets the line.
    if (tapped && section.from + section.turns == segment.to)
        if (std::optional<SheetLine> tap = TapLine(wound, segment, separator))
            out.lines.push_back(std::move(*tap));
    return out;
}

// A winding that cannot be laid out says why in place of its layers.
SheetSection UnlaidOf(const TransformerDesign& d, const WoundFigures& wound, const WoundParameters& parameters,
                      const PageView& view, Winding winding, char separator)
{
    SheetSection out{WindingTitle(winding) + (winding == Winding::First ? ", наматывается первой" : ""), {}};
    const Figure& turns = wound.windings[winding].turns;
    if (turns.value)
        out.lines.push_back(
            {"Витков намотать", Whole(*turns.value, separator),
             "ближайшее целое к " + NumberToDisplayText(winding == Winding::First ? d.Turns1 : d.Turns2, separator)});
    else
        out.lines.push_back(Missing("Витков намотать", "Не определяется: число витков не больше 0"));
    // There are no sections here to lead to a segment, so the computed diameter is taken from the
    // design and the bought wire from the winding as a whole.
    const WoundWinding& w = wound.windings[winding];
    AddWire(out, winding == Winding::First ? d.WireDiameter1 : d.WireDiameter2, w.boughtDiameter, w.overallDiameter,
            parameters, separator);
    // Taken from the page's view and not from the figures, because the view carries the worded
    // reason when the layers cannot be formed.
    out.lines.push_back(PageLine(view, kWindingPage, winding == Winding::First ? "Layers1" : "Layers2", "Слоёв"));
    return out;
}

WoundSide WoundSideOf(const SheetSource& source, const Wound& basis, const PageView& view, const SheetLine& between,
                      char separator)
{
    const TransformerDesign& d = source.design;
    const WoundParameters& parameters = basis.parameters;
    const WoundFigures& wound = basis.figures;

    WoundSide side;
    // Counts the transitions between windings, one fewer than the interface sections. With no
    // sections, the two windings are still described with one transition between them.
    const std::size_t interfaces = wound.sections.empty() ? 1 : InterfaceSections(wound.sections) - 1;
    // The section count is stated once, at the first transition, and only for interleaved
    // windings: three sections give "3" and two transitions.
    const auto addBetween = [&](std::size_t at) {
        SheetSection section{"Между обмотками", {between}};
        if (at == 0 && interfaces >= 2)
            section.lines.push_back({"Секций", std::to_string(interfaces + 1),
                                     "обмотки чередуются; изоляция между обмотками на каждом из "
                                         + std::to_string(interfaces) + " переходов"});
        side.winding.push_back(std::move(section));
    };
    if (wound.sections.empty()) {
        side.winding.push_back(UnlaidOf(d, wound, parameters, view, Winding::First, separator));
        addBetween(0);
        side.winding.push_back(UnlaidOf(d, wound, parameters, view, Winding::Second, separator));
    }
    std::size_t number = 0;
    for (const WoundSection& section : wound.sections) {
        // A continuing section stays in the same winding, so no insulation entry goes before it
        // and the number does not advance. Sections first, second, second continued, third are
        // numbered 1, 2, 2, 3, with entries before the second and the third.
        if (!section.continues && number > 0)
            addBetween(number - 1);
        number += section.continues ? 0 : 1;
        side.winding.push_back(SectionOf(d, wound, parameters, section, number, separator));
    }
    SketchedWindow sketched;
    sketched.contents.windowHeight = d.WindowHeight;
    sketched.contents.bobbinWall = d.BobbinWall;
    // The insulation between the windings stands under winding 2, so that the
    // sketch adds up to the joint verdict's height.
    const double insulation = wound.jointHeight.value ? *wound.jointHeight.value - d.BobbinWall
                                                            - *wound.windings[Winding::First].build.value
                                                            - *wound.windings[Winding::Second].build.value
                                                      : 0;
    // The insulation above is the rest of the joint height: 20 mm less a wall of 1 and builds of
    // 10 and 8.5 leaves 0.5. That subtraction relies on the joint height having a value only when
    // both builds do.
    for (const Winding winding : kWindings) {
        const WoundWinding& w = wound.windings[winding];
        // A winding without layers or build is left out of the sketch, and the second loop then
        // finds no stack for it and records no breaks.
        if (w.layers.value && w.build.value) {
            // Winding 1 gets no insulation of its own, and a negative remainder for winding 2 is
            // drawn as zero.
            sketched.contents.windings[winding] = WindingStack{
                *w.layers.value, *w.build.value, winding == Winding::Second ? std::max(insulation, 0.0) : 0};
            // Judges the winding by itself with the bobbin wall, without the other winding; a
            // height exactly equal to the window counts as fitting.
            sketched.fits[winding] = !(d.BobbinWall + *w.build.value > d.WindowHeight);
        }
    }
    for (const Winding winding : kWindings) {
        const std::optional<WindingStack>& stack = sketched.contents.windings[winding];
        // Height of this winding's sections passed so far, leaving out the other winding's, since
        // the sketch shows each winding as one stack even when they interleave.
        double below = 0;
        for (const WoundSection& section : wound.sections) {
            if (section.winding != winding || !section.layout || !stack)
                continue;
            // The break is a fraction of the whole stack: with insulation 0.5, a first section of
            // 4 and a WindingHeight of 10 it lies at 0.45.
            if (section.continues) {
                // The insulation between the windings stands under winding 2.
                sketched.segmentBreaks[winding].push_back((stack->insulationHeight + below) / WindingHeight(*stack));
                // Added after the break is recorded, so the break marks the top of the earlier
                // part. A continuing section starts on a new layer, hence the layer insulation
                // under it.
                below += d.LayerInsulation;
            }
            below += section.layout->build;
        }
    }
    side.sketch = SketchFiguresOf(sketched, separator);
    return side;
}

// An entry of the page of the core as the builder gave it.
SheetLine EntryOf(CoreEntry entry, std::span<const std::string> texts, const PageView& view, std::string caption,
                  char separator)
{
    // The enum value serves as index into the marks, the declared rows and the texts, so the three
    // must follow the order of CoreEntry.
    const std::size_t i = static_cast<std::size_t>(entry);
    // The page's own mark, which also weighs the entries against each other.
    if (const EntryMark& mark = view.entries[i]; mark.refused)
        return Missing(std::move(caption), "Не принято на странице «Магнитопровод»: " + mark.reason);
    const EntryRow& row = kCorePage.entries[i];
    // A text beyond the end of the list is read as empty, which ends in the "not given" line
    // unless reading an empty entry yields a value.
    const EntryValue reading = ReadEntry(row, i < texts.size() ? texts[i] : std::string(), separator);
    if (reading.value)
        return {std::move(caption), WithUnit(NumberToDisplayText(*reading.value, separator), row.unit), {}};
    return Missing(std::move(caption), "Не задано на странице «Магнитопровод»");
}

// What the sheet takes from the declared pages: the figures of the core and
// what to expect of the transformer. This is the one place that knows those
// pages' figures.
struct CoreSide {
    std::vector<SheetLine> core, expected;
    SheetLine between;
    std::optional<FrequencyResponse> response;
    std::string responseDescription;
};

// Both views have the same type, so the compiler will not notice them swapped: view is the core
// page and winding is the winding page, and rows are looked up by page.
CoreSide CoreSideOf(const SheetSource& source, const Wound& basis, const PageView& view, const PageView& winding,
                    char separator)
{
    const std::vector<std::string>& texts = basis.coreTexts;
    const CoreParameters& parameters = basis.core;
    const WoundFigures& wound = basis.figures;

    CoreSide side;
    side.between = EntryOf(CoreEntry::InterWindingInsulation, texts, view, "Изоляция между обмотками", separator);
    if (!source.catalogueCore.empty())
        side.core.push_back({"Сердечник из каталога", source.catalogueCore, "Ш-образные пластины встык"});
    side.core.push_back(EntryOf(CoreEntry::TongueWidth, texts, view, "Ширина среднего стержня a", separator));
    // The value comes from the worked figures in either case; the entered parameter only decides
    // whether the note says it was given or shows the formula.
    if (wound.stack.value)
        side.core.push_back({"Толщина набора b", WithUnit(SignificantText(*wound.stack.value, 3, separator), "мм"),
                             parameters.stack ? "задана" : "b = 100 × S ÷ (a × kс)"});
    else
        side.core.push_back(Missing("Толщина набора b", "Не определяется без ширины среднего стержня"));
    side.core.push_back(
        EntryOf(CoreEntry::MagneticPathLength, texts, view, "Средняя длина магнитной линии lm", separator));
    // A given gap describes a finished core, so no spacer line is printed; otherwise the gap is
    // followed by the spacer to cut for it.
    if (parameters.givenGap) {
        side.core.push_back(PageLine(view, kCorePage, "Gap", "Заданный зазор", "зазор готового сердечника"));
    } else {
        side.core.push_back(PageLine(view, kCorePage, "Gap", "Немагнитный зазор"));
        side.core.push_back(PageLine(view, kCorePage, "Spacer", "Прокладка (вырезать)",
                                     "не тоньше; Ш- и I-пластины встык через прокладку"));
    }
    side.core.push_back(PageLine(view, kCorePage, "AcFlux", "Индукция переменная B~"));
    side.core.push_back(PageLine(view, kCorePage, "DcFlux", "Индукция от тока покоя B="));

    // The order here is the order on paper. The notes about measuring and temperature appear only
    // beside figures that were formed, since PageLine replaces them otherwise.
    side.expected = {
        PageLine(winding, kWindingPage, "ColdResistance1", "Сопр. 1 об-ки R1 при 20 °C", "проверить омметром"),
        PageLine(winding, kWindingPage, "ColdResistance2", "Сопр. 2 об-ки R2 при 20 °C", "проверить омметром"),
        PageLine(winding, kWindingPage, "Resistance1", "Сопр. 1 об-ки R1 в работе", "при температуре в работе"),
        PageLine(winding, kWindingPage, "Resistance2", "Сопр. 2 об-ки R2 в работе", "при температуре в работе"),
        PageLine(winding, kWindingPage, "AnodeLoadSeen", "Фактическая нагрузка анода Rа′"),
        PageLine(winding, kWindingPage, "Efficiency", "КПД η"),
        PageLine(winding, kWindingPage, "CopperLoss", "Потери в меди"),
        PageLine(view, kCorePage, "Inductance1", "Индуктивность 1 об-ки L1"),
        PageLine(view, kCorePage, "LowCutoff", "Нижняя частота −3 дБ fн"),
        PageLine(winding, kWindingPage, "LeakageInductance", "Индуктивность рассеяния Ls"),
        PageLine(winding, kWindingPage, "Capacitance1", "Емкость 1 об-ки C1"),
        PageLine(winding, kWindingPage, "HighCutoff", "Верхняя частота −3 дБ fв"),
    };
    // Copied from the winding page's view; the response may be absent, which the caller checks
    // before plotting.
    side.response = winding.response;
    side.responseDescription = winding.responseDescription;
    return side;
}

std::string DateText(const SheetDate& date)
{
    // Pads a single digit to two: day 5 and month 3 of a year print as "05.03." followed by the
    // year unpadded.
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
    sheet.entries = EntriesOf(source, separator);

    // The views come back in the order of kSheetPages, which the two fixed indexes below depend
    // on; reordering that array means changing them too.
    const std::vector<PageView> views = WorkPages(kSheetPages, &d, source.texts, separator, false);
    const PageView& core = views[0];
    const PageView& winding = views[1];
    // Worked once and passed to both sides, so the core lines, the winding sections and the sketch
    // rest on the same figures.
    const Wound basis = WoundOf(source, separator);
    // Must come before WoundSideOf, which puts side.between into its entries between the windings.
    CoreSide side = CoreSideOf(source, basis, core, winding, separator);
    WoundSide wound = WoundSideOf(source, basis, winding, side.between, separator);
    sheet.winding = std::move(wound.winding);
    sheet.sketch = std::move(wound.sketch);

    sheet.core = {"Сердечник", std::move(side.core)};
    sheet.expected = {"Что ожидать", std::move(side.expected)};
    sheet.verdicts = VerdictsOf(d, views, separator);
    // Without a response the plot is left as the sheet was created, while the caption is still set
    // from the page's description.
    if (side.response)
        sheet.plot = ResponsePlotOf(*side.response, separator);
    sheet.plotCaption = side.responseDescription;
    sheet.footer = "Составлено программой otcalc " + source.version;
    return sheet;
}
