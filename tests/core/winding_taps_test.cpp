// The taps on the page "Намотка": a secondary for several loads, wound a
// segment at a time in wire for each, and the screen grid's tap on the primary.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calculation.h"
#include "core_page.h"
#include "separated.h"
#include "single_ended.h"
#include "winding_page.h"
#include "worked_core_example.h"
#include "worked_example.h"
#include "wound_windings.h"

namespace {

using Texts = std::vector<std::string>;

struct Given {
    WindingEntry entry;
    const char* text;
};

Texts Own(std::initializer_list<Given> given, char separator = ',')
{
    Texts texts(kWindingPage.entries.size());
    for (const Given& g : given)
        texts[RowOf(g.entry)] = Separated(g.text, separator);
    return texts;
}

std::array<PageView, 2> Worked(const TransformerDesign& d, const Texts& own, char separator = ',',
                               const Texts& core = WorkedCoreTexts(','))
{
    const std::array<const PageDeclaration*, 2> pages{&kCorePage, &kWindingPage};
    const DesignEntryTexts texts{{std::string(kCorePageKey), core}, {std::string(kWindingPageKey), own}};
    const std::vector<PageView> views = WorkPages(pages, &d, texts, separator, false);
    return {views[0], views[1]};
}

const ShownFigure& ResultOf(const PageView& view, WindingResult which)
{
    return view.results[RowOf(which)];
}

WoundParameters Tapped(std::vector<double> secondary, std::optional<double> share = std::nullopt,
                       std::optional<double> current = std::nullopt)
{
    WoundParameters p;
    p.taps.secondary = std::move(secondary);
    p.taps.screenShare = share;
    p.taps.screenCurrent = current;
    return p;
}

WoundFigures Wound(const WoundParameters& p, const Texts& core = WorkedCoreTexts(','))
{
    return WoundFiguresOf(Calculated(WorkedExampleEntries()), ReadCoreParameters(core, ','), p);
}

// Page 1's own rules size a segment's wire: for its own load they give its
// own wire, bit for bit.
TEST(WindingTaps, SegmentsTakePageOnesWireRule)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    EXPECT_EQ(LoadCurrent(d.OutputPower, d.LoadResistance), d.Current2);
    EXPECT_EQ(WireDiameterFor(Winding::Second, d.Current2), d.WireDiameter2);
    EXPECT_EQ(WireDiameterFor(Winding::First, d.AnodeCurrent), d.WireDiameter1);
}

// 5 W into 8 Ω with taps for 4 and 16 Ω: w(Z) = w2 × √(Z ÷ Rн) from the
// common end; each segment in wire for the lowest load that uses it, and from
// a new layer.
TEST(WindingTaps, WorkedExampleSecondary)
{
    const struct {
        const char* taps;
        std::vector<long long> turns;  // from the common end, by load
        std::vector<double> wires;     // by segment, as bought
        std::vector<long long> layers; // by segment
        const char *shownTaps, *shownWires, *build, *layers2;
    } cases[] = {
        {"4; 16",
         {70, 98, 139},
         {0.8, 0.63, 0.56},
         {2, 1, 1},
         "70 / 98 / 139 вит. от общего (4 / 8 / 16 Ом)",
         "0,800 / 0,630 / 0,560 мм",
         "3,41 мм",
         "4 (1 по 46 + 24 вит.; 1 по 28 вит.; 1 по 41 вит.)"},
        {"4",
         {70, 98},
         {0.8, 0.63},
         {2, 1},
         "70 / 98 вит. от общего (4 / 8 Ом)",
         "0,800 / 0,630 мм",
         "2,70 мм",
         "3 (1 по 46 + 24 вит.; 1 по 28 вит.)"},
        {"16",
         {98, 139},
         {0.63, 0.56},
         {2, 1},
         "98 / 139 вит. от общего (8 / 16 Ом)",
         "0,630 / 0,560 мм",
         "2,24 мм",
         "3 (1 по 58 + 40 вит.; 1 по 41 вит.)"},
        {"", {}, {0.63}, {2}, "нет", "нет", "1,53 мм", "2 (1 по 58 + 40 вит.)"},
    };
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    for (const char separator : {',', '.'})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.taps) + ", decimal symbol " + separator);
            const PageView view = Worked(d, Own({{WindingEntry::SecondaryTaps, c.taps}}, separator), separator,
                                         WorkedCoreTexts(separator))[1];
            EXPECT_FALSE(view.entries[RowOf(WindingEntry::SecondaryTaps)].refused);
            EXPECT_EQ(ResultOf(view, WindingResult::SecondaryTapTurns).text, Separated(c.shownTaps, separator));
            EXPECT_EQ(ResultOf(view, WindingResult::SegmentWires2).text, Separated(c.shownWires, separator));
            EXPECT_EQ(ResultOf(view, WindingResult::Build2).text, Separated(c.build, separator));
            EXPECT_EQ(ResultOf(view, WindingResult::Layers2).text, c.layers2);
            // Page 1's own wire and load stay as they were.
            EXPECT_EQ(ResultOf(view, WindingResult::Wire2).text, Separated("0,630 мм, в изоляции 0,704 мм", separator));
            EXPECT_EQ(view.verdicts[RowOf(WindingVerdict::FitTogether)].concern, Concern::None);
        }
    // Written in any order, the taps come out by load.
    const PageView ordered = Worked(d, Own({{WindingEntry::SecondaryTaps, "4; 16"}}))[1];
    const PageView reversed = Worked(d, Own({{WindingEntry::SecondaryTaps, " 16 ;4"}}))[1];
    for (const WindingResult which : {WindingResult::SecondaryTapTurns, WindingResult::SegmentWires2})
        EXPECT_EQ(ResultOf(reversed, which).text, ResultOf(ordered, which).text);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taps);
        const Texts own = Own({{WindingEntry::SecondaryTaps, c.taps}});
        WoundParameters p;
        p.taps.secondary = ReadEntry(kWindingPage.entries[RowOf(WindingEntry::SecondaryTaps)],
                                     own[RowOf(WindingEntry::SecondaryTaps)], ',')
                               .values;
        const WoundFigures s = Wound(p);
        std::vector<long long> turns;
        for (const SecondaryTap& tap : s.secondaryTaps)
            turns.push_back(tap.turns);
        EXPECT_EQ(turns, c.turns);
        std::vector<double> wires;
        std::vector<long long> layers;
        for (const WoundSection& part : s.sections)
            if (part.winding == Winding::Second) {
                wires.push_back(*s.segments[part.segment].boughtDiameter.value);
                layers.push_back(part.layout->layers);
            }
        EXPECT_EQ(wires, c.wires);
        EXPECT_EQ(layers, c.layers);
    }
}

// The taller secondary still fits beside the primary, and says how its
// build adds up.
TEST(WindingTaps, WorkedExampleStillFitsAndSaysWhy)
{
    const PageView view = Worked(Calculated(WorkedExampleEntries()), Own({{WindingEntry::SecondaryTaps, "4; 16"}}))[1];
    // 1,5 + 4,1633 + 3,4071 + 0,1.
    EXPECT_EQ(view.verdicts[RowOf(WindingVerdict::FitTogether)].text, "Поместятся: 9,18 мм из 15 мм: 61 %");
    const std::string& taps = ResultOf(view, WindingResult::SecondaryTapTurns).toolTip;
    EXPECT_NE(taps.find("4 Ом: w(Z) = w2 × √(Z ÷ Rн) = 98,3869910099908 × √(4 ÷ 8) = 70"), std::string::npos) << taps;
    EXPECT_NE(taps.find("только между общим концом и своим отводом"), std::string::npos);
    EXPECT_NE(taps.find("не работает"), std::string::npos);
    const std::string& wires = ResultOf(view, WindingResult::SegmentWires2).toolTip;
    EXPECT_NE(wires.find("0–70 вит. (4 Ом): I = 1,12 А, d = 0,7 × √I = 0,740 мм → 0,800 мм, в изоляции 0,884 мм"),
              std::string::npos)
        << wires;
    EXPECT_NE(ResultOf(view, WindingResult::Build2).toolTip.find("h2 = Σ nсл × kу × dиз + (nсл2 − 1) × δиз"),
              std::string::npos)
        << ResultOf(view, WindingResult::Build2).toolTip;
}

// x × N1 turns from B+, found on the layers as wound from the anode end; the
// stretch to B+ carries the screen current too.
TEST(WindingTaps, ScreenTapAtItsShare)
{
    const struct {
        const char *share, *current;
        const char *tap, *wire;
    } cases[] = {
        {"43", "6", "виток 961 от B+ = виток 1275 от начала (анод у каркаса): слой 8, виток 78",
         "0,224 мм, в изоляции 0,266 мм"},
        // Empty: a tenth of the anode current, the same 6 mA.
        {"43", "", "виток 961 от B+ = виток 1275 от начала (анод у каркаса): слой 8, виток 78",
         "0,224 мм, в изоляции 0,266 мм"},
        {"20", "", "виток 447 от B+ = виток 1789 от начала (анод у каркаса): слой 11, виток 79",
         "0,224 мм, в изоляции 0,266 мм"},
        {"50", "", "виток 1118 от B+ = виток 1118 от начала (анод у каркаса): слой 7, виток 92",
         "0,224 мм, в изоляции 0,266 мм"},
        // No screen current: the anode's own wire goes on to B+.
        {"50", "0", "виток 1118 от B+ = виток 1118 от начала (анод у каркаса): слой 7, виток 92",
         "0,200 мм, в изоляции 0,239 мм"},
        {"", "6", "нет", "нет"},
    };
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.share) + " %, " + c.current + " mA");
        const PageView view =
            Worked(d, Own({{WindingEntry::ScreenTap, c.share}, {WindingEntry::ScreenCurrent, c.current}}))[1];
        EXPECT_EQ(ResultOf(view, WindingResult::ScreenTapPlace).text, c.tap);
        EXPECT_EQ(ResultOf(view, WindingResult::ScreenWire).text, c.wire);
    }
    const WoundFigures s = Wound(Tapped({}, 0.43, 0.006));
    ASSERT_TRUE(s.screenTap);
    EXPECT_EQ(s.screenTap->fromSupply, 961);
    EXPECT_EQ(s.segments[1].computedDiameter, WireDiameterFor(Winding::First, 0.066));
    EXPECT_NEAR(s.segments[1].computedDiameter, 0.2055, 1e-4);
    // 1275 turns at 171 a layer, then 961 at 153 from a new layer.
    EXPECT_EQ(*s.windings[Winding::First].layers.value, 15);
}

// With two interfaces the primary is wound in two sections in series: the
// tap is found in the section that holds it.
TEST(WindingTaps, ScreenTapInASection)
{
    Texts core = WorkedCoreTexts(',');
    core[RowOf(CoreEntry::Interfaces)] = "2";
    const PageView view =
        Worked(Calculated(WorkedExampleEntries()), Own({{WindingEntry::ScreenTap, "43"}}), ',', core)[1];
    // 1118 turns a section: the tap's turn 1275 is the second section's 157th.
    EXPECT_EQ(ResultOf(view, WindingResult::ScreenTapPlace).text,
              "виток 961 от B+ = виток 1275 от начала (анод у каркаса): секция 2, слой 1, виток 157");
}

TEST(WindingTaps, RefusedEntriesSayWhy)
{
    const struct {
        WindingEntry entry;
        const char *text, *reason;
    } cases[] = {
        {WindingEntry::SecondaryTaps, "4;;8", "Пустое значение между «;»"},
        {WindingEntry::SecondaryTaps, "4;", "Пустое значение между «;»"},
        {WindingEntry::SecondaryTaps, "0", "Каждое значение должно быть от 1 до 600 Ом"},
        {WindingEntry::SecondaryTaps, "4; 700", "Каждое значение должно быть от 1 до 600 Ом"},
        {WindingEntry::SecondaryTaps, "4; 4", "Значение 4 повторяется"},
        {WindingEntry::SecondaryTaps, "4; x", "Не число: x"},
        {WindingEntry::SecondaryTaps, "2; 4; 16; 32", "Не больше 3 значений через «;»"},
        {WindingEntry::SecondaryTaps, "4; 8", "8 Ом — нагрузка со страницы «Расчет»: ее отвод есть всегда"},
        {WindingEntry::ScreenTap, "5", "Должно быть от 10 до 60 %"},
        {WindingEntry::ScreenCurrent, "61", "Должно быть от 0 до тока анода, 60 мА"},
    };
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Texts own =
            Own({{c.entry, c.text}, {WindingEntry::ScreenTap, c.entry == WindingEntry::ScreenTap ? c.text : "43"}});
        const PageView view = Worked(d, own)[1];
        const EntryMark& mark = view.entries[RowOf(c.entry)];
        EXPECT_TRUE(mark.refused);
        EXPECT_EQ(mark.reason, c.reason);
        // What rests on a refused tap is not laid out, and says why.
        const bool secondary = c.entry == WindingEntry::SecondaryTaps;
        const ShownFigure& build = ResultOf(view, secondary ? WindingResult::Build2 : WindingResult::Build1);
        EXPECT_EQ(build.text, "—");
        EXPECT_EQ(ResultOf(view, secondary ? WindingResult::SecondaryTapTurns : WindingResult::ScreenTapPlace).text,
                  "—");
        EXPECT_NE(build.toolTip.find(" не приня"), std::string::npos) << build.toolTip;
    }
    // A list with three values besides the load is taken.
    EXPECT_FALSE(Worked(d, Own({{WindingEntry::SecondaryTaps, "2; 4; 16"}}))[1]
                     .entries[RowOf(WindingEntry::SecondaryTaps)]
                     .refused);
}

// The screen current runs from B+ to the tap too: the quiescent ampere-turns
// N1 × Iа + x × N1 × Ig2 size the gap and give B= and the saturation verdict.
TEST(WindingTaps, ScreenCurrentMagnetisesTheCore)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    const CoreParameters core = ReadCoreParameters(WorkedCoreTexts(','), ',');
    const SingleEndedFigures plain = SingleEndedFiguresOf(d, core, {});
    // 43 % with a tenth of the anode current: 961 × 6 mA on 2236,07 × 60 mA.
    const SingleEndedFigures tapped = SingleEndedFiguresOf(d, core, Tapped({}, 0.43));
    EXPECT_NEAR(*tapped.ampereTurns.value / *plain.ampereTurns.value, 1.043, 0.0005);
    EXPECT_NEAR(*tapped.ampereTurns.value, 2236.06797749979 * 0.06 + 961 * 0.006, 1e-9);
    EXPECT_GT(*tapped.neededGap.value, *plain.neededGap.value);
    // Without a screen current the tap changes nothing.
    EXPECT_EQ(*SingleEndedFiguresOf(d, core, Tapped({}, 0.43, 0.0)).ampereTurns.value, *plain.ampereTurns.value);

    // Through a given gap the flux follows the ampere-turns.
    CoreParameters given = core;
    given.givenGap = 0.3;
    const SingleEndedFigures plainGiven = SingleEndedFiguresOf(d, given, {});
    const SingleEndedFigures tappedGiven = SingleEndedFiguresOf(d, given, Tapped({}, 0.43));
    EXPECT_NEAR(*tappedGiven.dcFlux.value / *plainGiven.dcFlux.value,
                *tapped.ampereTurns.value / *plain.ampereTurns.value, 1e-12);

    // The page of the core says so, and a refused screen current leaves the gap unsized.
    const std::array<PageView, 2> views = Worked(d, Own({{WindingEntry::ScreenTap, "43"}}));
    const ShownFigure& gap = views[0].results[RowOf(CoreResult::Gap)];
    EXPECT_NE(gap.toolTip.find("Iw = w1 × Iа + wэс × Ig2 = 2236,06797749979 × 0,06 + 961 × 0,006"), std::string::npos)
        << gap.toolTip;
    EXPECT_NE(gap.text, Worked(d, Own({}))[0].results[RowOf(CoreResult::Gap)].text);
    const PageView refused = Worked(d, Own({{WindingEntry::ScreenTap, "43"}, {WindingEntry::ScreenCurrent, "70"}}))[0];
    EXPECT_EQ(refused.results[RowOf(CoreResult::Gap)].text, "—");
    EXPECT_EQ(refused.results[RowOf(CoreResult::Gap)].toolTip,
              "Нет данных: на странице «Намотка» ток экранной сетки не принят: должно быть от 0 до тока анода, 60 мА");
}

} // namespace
