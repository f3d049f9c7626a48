/*
 * Tries the catalogue's laminations at the usual stacks and keeps the cores on which the whole
 * design works, the least steel first. AdviserInputOf turns the pages' texts into numbers, or into
 * a sentence naming the entry that is not one. AdviseCore hands these numbers to Judge once for
 * each core and stack, then sorts what fits or explains why the largest core fails. CandidateWords
 * and CandidateCells only format what Judge stored, so they calculate no design figures of their
 * own.
 */
#include "core_adviser.h"

#include <algorithm>

#include "calculation.h"
#include "calculation_entries.h"
#include "core_page.h"
#include "figure_text.h"
#include "number_text.h"
#include "significant_text.h"
#include "single_ended.h"
#include "winding_page.h"
#include "window_fill.h"

namespace {

// The adviser hears nothing of the calculation's steps.
class Unheard final : public DesignObserver {
public:
    void ResultReady(ShownResult, double) override {}
    void VerdictDecided(Winding, bool) override {}
};

// The windings may take at most this share of the window height.
constexpr double kMostWindowShare = 0.9;

// Works the design on one core and stops at the first shortfall. A later test may rely on what the
// earlier ones established, and a candidate rejected early keeps the zero defaults of the figures
// not yet stored. The candidate holds the lamination's address, so the lamination must outlive it;
// the catalogue's rows are static.
CoreCandidate Judge(const Lamination& lamination, double stack, const TransformerDesign& electrical,
                    const CoreParameters& given, const WoundParameters& wound)
{
    // One factor serves both the area here and the parameters below, so the stack thickness and
    // the steel area describe the same core.
    const double stackingFactor = given.stackingFactor.value_or(kButtStackingFactor);
    CoreCandidate c{&lamination, stack, FillOf(lamination, stack, stackingFactor), std::nullopt};
    // A copy, so that nothing worked out for one core reaches the next: each candidate starts from
    // the same electrical entries.
    TransformerDesign d = electrical;
    d.CoreArea = c.fill.coreArea;
    d.WindowHeight = c.fill.windowHeight;
    d.BobbinLength = c.fill.bobbinLength;
    d.BobbinWall = c.fill.bobbinWall;
    Unheard unheard;
    // A true result is a fault. The record is then only partly worked, so no further figure is
    // taken from it.
    if (CalculateDesign(d, unheard)) {
        c.shortfall = CoreShortfall::NotCalculated;
        return c;
    }
    CoreParameters p = given;
    p.a = c.fill.tongue;
    p.lm = c.fill.path;
    p.stack = c.fill.stack;
    p.stackingFactor = stackingFactor;
    // A gap typed in belongs to the builder's own core. It and its refusal are both cleared, so
    // that the gap is worked out afresh for this core.
    p.givenGap.reset();
    p.givenGapRefused = false;
    const WoundFigures w = WoundFiguresOf(d, p, wound);
    const SingleEndedFigures s = SingleEndedFiguresWith(d, p, w);
    // Stored before the tests below, so a rejected candidate carries them too; 0 stands for a
    // figure that was not formed.
    c.steelMass = w.steelMass.value.value_or(0);
    c.copperMass = w.copperMass.value.value_or(0);
    c.turns1 = w.windings[Winding::First].turns.value.value_or(0);
    c.wire1 = w.windings[Winding::First].boughtDiameter.value.value_or(0);
    c.wire2 = w.windings[Winding::Second].boughtDiameter.value.value_or(0);
    if (!w.jointHeight.value) {
        c.shortfall = CoreShortfall::NotFormed;
        return c;
    }
    // Set before the test, because WhyNot writes this share when the test fails.
    c.windowShare = ShareOfWindow(*w.jointHeight.value, d.WindowHeight).value_or(0);
    // Written as a negated "not more than", so a NaN height is rejected as well. For a window of
    // 12.7 mm the limit is 11.43 mm.
    if (!(*w.jointHeight.value <= kMostWindowShare * d.WindowHeight)) {
        c.shortfall = CoreShortfall::NoRoomToSpare;
        return c;
    }
    // Asked before the missing figures below, so that the lack of headroom is named as the cause
    // and not merely a figure that is not formed.
    if (std::holds_alternative<NoHeadroom>(s.headroom.shortfall)) {
        c.shortfall = CoreShortfall::Saturates;
        return c;
    }
    // Guards the dereferences that follow: each of these five values is read without another
    // check.
    if (!s.gap.value || !s.lowCutoff.value || !w.highCutoff.value || !w.efficiency.value || !s.inductance1.value) {
        c.shortfall = CoreShortfall::NotFormed;
        return c;
    }
    c.gap = *s.gap.value;
    c.inductance1 = *s.inductance1.value;
    c.lowCutoff = *s.lowCutoff.value;
    c.highCutoff = *w.highCutoff.value;
    c.efficiency = *w.efficiency.value;
    // Both limits are themselves accepted. With a tongue of 25.4 mm a gap of 2.54 mm passes and a
    // longer one does not; when the gap and the cutoff both fail, the gap is the one reported.
    if (c.gap > lamination.a / 10)
        c.shortfall = CoreShortfall::GapTooLong;
    else if (c.lowCutoff > d.LowestFrequency)
        c.shortfall = CoreShortfall::LowCutoffTooHigh;
    return c;
}

std::string Shown(double value, char separator)
{
    return SignificantText(value, 3, separator);
}

// Needs a candidate with a shortfall, since it is dereferenced unchecked. AdviseCore asks only
// when no core fits, and then each candidate has one.
std::string WhyNot(const CoreCandidate& c, const TransformerDesign& electrical, char separator)
{
    switch (*c.shortfall) {
    case CoreShortfall::NotCalculated: return "расчет на нем останавливается на ошибке";
    case CoreShortfall::NotFormed: return "не все величины определяются: проверьте данные страниц";
    case CoreShortfall::NoRoomToSpare:
        return "обмотки из купленного провода занимают " + NumberToDisplayText(WholePerCent(c.windowShare), separator)
               + " % высоты окна, а нужен запас не меньше 10 %";
    case CoreShortfall::Saturates: return "нет запаса по индукции: B~ ≥ Bmax";
    case CoreShortfall::GapTooLong:
        return "зазор " + Shown(c.gap, separator)
               + " мм больше a ÷ 10 = " + NumberToDisplayText(c.lamination->a / 10, separator) + " мм";
    case CoreShortfall::LowCutoffTooHigh:
        return "fн = " + Shown(c.lowCutoff, separator) + " Гц выше нижней частоты "
               + NumberToDisplayText(electrical.LowestFrequency, separator) + " Гц";
    }
    return {};
}

// Page 1's entries the search takes as they are; the core's own are the catalogue's.
constexpr std::string_view kElectricalEntries[] = {"OutputPower",     "LoadResistance", "AnodeLoadResistance",
                                                   "LowestFrequency", "AnodeCurrent",   "LayerInsulation"};

} // namespace

// Reports the first unreadable entry in the order of kElectricalEntries and reads no further.
std::variant<AdviserInput, std::string> AdviserInputOf(const DesignEntryTexts& texts, char separator)
{
    AdviserInput input{};
    const auto page = texts.find(kCalculationPageKey);
    for (const std::string_view key : kElectricalEntries) {
        // The search has no end test: each key in kElectricalEntries must also stand in
        // kCalculationEntries, or it would run past the table.
        std::size_t row = 0;
        while (kCalculationEntries[row].key != key)
            ++row;
        const CalculationEntry& entry = kCalculationEntries[row];
        // A page that is absent, or has fewer texts than rows, is read as if the entry were empty.
        const std::string text = page != texts.end() && row < page->second.size() ? page->second[row] : std::string();
        const EntryReading reading = EntryToNumber(text, separator);
        if (!std::holds_alternative<double>(reading))
            return "Для подбора нужно число в поле «" + std::string(entry.fullCaption) + "» на странице «Расчет»";
        input.electrical.*entry.member = std::get<double>(reading);
    }
    const std::array<const PageDeclaration*, 2> pages{&kCorePage, &kWindingPage};
    const std::map<std::string_view, PageView, std::less<>> worked;
    const PageInput pageInput{nullptr, texts, separator, false, pages, worked};
    input.core = ReadCoreParameters(pageInput.TextsOf(kCorePage), separator);
    input.wound = ReadWoundParameters(pageInput);
    return input;
}

// With 24 laminations and four stacks this judges 96 candidates, none of which depends on another.
CoreAdvice AdviseCore(const TransformerDesign& electrical, const CoreParameters& core, const WoundParameters& wound,
                      char separator)
{
    CoreAdvice advice;
    const CoreCandidate* largest = nullptr;
    std::vector<CoreCandidate> all;
    for (const Lamination& lamination : EiLaminations())
        for (const double times : kUsualStacks)
            all.push_back(Judge(lamination, times * lamination.a, electrical, core, wound));
    // A second loop, because largest points into the vector: adding candidates while it was held
    // could move them and leave it dangling.
    for (const CoreCandidate& c : all) {
        if (!c.shortfall)
            advice.fitting.push_back(c);
        // The steel grows as a² × b, whatever share of the stack it fills.
        const auto size = [](const CoreCandidate& x) { return x.lamination->a * x.lamination->a * x.stack; };
        // Equal sizes keep the earlier candidate. The largest by this measure is EI-192 at twice
        // its tongue, 64² × 128 = 524288 mm³.
        if (largest == nullptr || size(c) > size(*largest))
            largest = &c;
    }
    // A stable sort, so cores of equal steel mass stay in catalogue order with the thinner stack
    // first.
    std::stable_sort(advice.fitting.begin(), advice.fitting.end(),
                     [](const CoreCandidate& x, const CoreCandidate& y) { return x.steelMass < y.steelMass; });
    if (advice.fitting.empty() && largest != nullptr)
        advice.whyNone = "Ни один сердечник каталога не подходит. Самый большой, "
                         + CoreStackName(*largest->lamination, largest->stack, separator) + ": "
                         + WhyNot(*largest, electrical, separator);
    return advice;
}

std::string CandidateWords(const CoreCandidate& c, char separator)
{
    return CoreStackName(*c.lamination, c.stack, separator) + ": " + NumberToDisplayText(c.turns1, separator)
           + " вит., окно " + NumberToDisplayText(WholePerCent(c.windowShare), separator) + " %, fн "
           + Shown(c.lowCutoff, separator) + " Гц, " + SignificantText(c.steelMass + c.copperMass, 2, separator)
           + " кг";
}

// The twelve titles stand in the order of the twelve values in CandidateCells; a column added or
// moved in one must be changed in the other.
std::vector<std::string> CandidateColumns()
{
    return {"Сердечник", "Витков w1", "Провод 1, мм", "Провод 2, мм", "Окно, %",   "Зазор, мм",
            "L1, Гн",    "fн, Гц",    "fв, кГц",      "КПД, %",       "Сталь, кг", "Медь, кг"};
}

// The wires have three fixed decimals, so 0.2 reads as 0,200, while the masses have two
// significant digits.
std::vector<std::string> CandidateCells(const CoreCandidate& c, char separator)
{
    const auto shown = [&](double value, int digits = 3) { return SignificantText(value, digits, separator); };
    return {CoreStackName(*c.lamination, c.stack, separator),
            NumberToDisplayText(c.turns1, separator),
            FixedText(c.wire1, 3, separator),
            FixedText(c.wire2, 3, separator),
            NumberToDisplayText(WholePerCent(c.windowShare), separator),
            SignificantTextUp(c.gap, 3, separator),
            shown(c.inductance1),
            shown(c.lowCutoff),
            shown(c.highCutoff),
            shown(c.efficiency),
            shown(c.steelMass, 2),
            shown(c.copperMass, 2)};
}
