/*
 * Checks the page that lays out both windings from wire that can be bought, with its enamel, lay
 * factor and working temperature. A calculated design and the entry texts of the core's page and
 * this one go through WorkPages, and the tests read the shown texts, tool tips, verdicts and
 * marks. Where texts round too much or leave something out, WoundFiguresOf is asked directly for
 * the numbers or for the reason a number is absent. The two pages depend on each other: this one
 * takes insulation and interfaces from the core's, which takes the warm copper from here.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core_page.h"
#include "enamelled_wire.h"
#include "random_design.h"
#include "separated.h"
#include "winding_page.h"
#include "window_fill.h"
#include "worked_core_example.h"
#include "worked_example.h"
#include "wound_windings.h"

namespace {

using Texts = std::vector<std::string>;

// Returns a reference into the view, so a result kept in a variable needs a named view that
// outlives it.
const ShownFigure& ResultOf(const PageView& view, WindingResult which)
{
    return view.results[RowOf(which)];
}

const ShownFigure& VerdictOf(const PageView& view, WindingVerdict which)
{
    return view.verdicts[RowOf(which)];
}

// The page worked with the core's page and its own texts, as the window works
// it: after the core's page, which reads its entries in turn.
std::array<PageView, 2> Worked(const TransformerDesign& d, const Texts& core, const Texts& own = {},
                               char separator = ',')
{
    // The views come back in the order of this list, so index 0 is the core's page and index 1
    // this one throughout the tests.
    const std::array<const PageDeclaration*, 2> pages{&kCorePage, &kWindingPage};
    const DesignEntryTexts texts{{std::string(kCorePageKey), core}, {std::string(kWindingPageKey), own}};
    const std::vector<PageView> views = WorkPages(pages, &d, texts, separator, false);
    return {views[0], views[1]};
}

PageView WindingView(const TransformerDesign& d, const Texts& core, const Texts& own = {}, char separator = ',')
{
    return Worked(d, core, own, separator)[1];
}

// An empty string leaves an entry at its default, so a case can change one entry and keep the
// others. The vector takes its length from the page, as the rows index into it.
Texts Own(const char* grade, const char* layFactor, const char* temperature)
{
    Texts texts(kWindingPage.entries.size());
    texts[RowOf(WindingEntry::EnamelGrade)] = grade;
    texts[RowOf(WindingEntry::LayFactor)] = layFactor;
    texts[RowOf(WindingEntry::WorkingTemperature)] = temperature;
    return texts;
}

// Starts from valid core texts, so the one entry replaced is the only cause of a difference in the
// results.
Texts CoreWith(CoreEntry entry, const char* text)
{
    Texts texts = WorkedCoreTexts(',');
    texts[RowOf(entry)] = text;
    return texts;
}

struct Shown {
    WindingResult which;
    const char* text; // written with a comma
};

// The worked example wound from the wire bought, with the page left empty:
// grade 2 enamel, a lay factor of 1,05 and 70 °C in work.
TEST(WindingPage, WorkedExampleAsBought)
{
    // Winding 1 by hand: 0.239 mm with the lay factor takes 0.25095 mm a turn, so 43 mm hold 171.
    // Then 13 × 171 = 2223 leaves 13 turns for a 14th layer, and 14 × 0.25095 + 13 × 0.05 = 4.1633
    // mm of build.
    const Shown results[] = {
        {WindingResult::Wire1, "0,200 мм, в изоляции 0,239 мм"},
        {WindingResult::TurnsPerLayer1, "171"},
        {WindingResult::Layers1, "14 (13 по 171 + 13 вит.)"},
        // 4,1633 mm, rounded up: the window must hold no less.
        {WindingResult::Build1, "4,17 мм"},
        {WindingResult::Wire2, "0,630 мм, в изоляции 0,704 мм"},
        {WindingResult::TurnsPerLayer2, "58"},
        {WindingResult::Layers2, "2 (1 по 58 + 40 вит.)"},
        {WindingResult::Build2, "1,53 мм"},
        {WindingResult::ColdResistance1, "190 Ом"},
        {WindingResult::ColdResistance2, "0,941 Ом"},
        {WindingResult::Resistance1, "228 Ом"},
        {WindingResult::Resistance2, "1,13 Ом"},
        {WindingResult::Drop1, "13,7 В"},
        {WindingResult::AnodeLoadSeen, "4940 Ом"},
        {WindingResult::Efficiency, "83,6 %"},
        {WindingResult::CopperLoss, "0,777 дБ"},
        {WindingResult::LeakageInductance, "48,0 мГн"},
        {WindingResult::Capacitance1, "171 пФ"},
        // With a triode's ri the capacitance barely moves it: 21,4 кГц without.
        {WindingResult::HighCutoff, "21,5 кГц"},
        // 2236 × 155,1 mm of 0,2 mm and 98 × 173,6 mm of 0,63 mm at 8,89 g/cm³.
        {WindingResult::CopperMass, "0,144 кг"},
    };
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    for (const char separator : {',', '.'}) {
        SCOPED_TRACE(separator);
        // Entries are typed and results expected with the same separator, so this covers reading
        // the core's texts as well as writing the figures.
        const std::array<PageView, 2> views = Worked(d, WorkedCoreTexts(separator), {}, separator);
        const PageView& view = views[1];
        EXPECT_EQ(view.notice, "");
        for (const auto& r : results)
            EXPECT_EQ(ResultOf(view, r.which).text, Separated(r.text, separator))
                << kWindingPage.results[RowOf(r.which)].key;
        EXPECT_EQ(VerdictOf(view, WindingVerdict::Fits1).text, "Поместится");
        EXPECT_EQ(VerdictOf(view, WindingVerdict::Fits2).text, "Поместится");
        // 1.5 + 4.1633 + 1.5284 + 0.1 = 7.2917 mm, shown rounded up as 7.30. The share is 48.6 %
        // of 15 mm, shown as 49.
        EXPECT_EQ(VerdictOf(view, WindingVerdict::FitTogether).text,
                  Separated("Поместятся: 7,30 мм из 15 мм: 49 %", separator));
        for (const ShownFigure& verdict : view.verdicts)
            EXPECT_EQ(verdict.concern, Concern::None);
        for (const EntryMark& mark : view.entries)
            EXPECT_FALSE(mark.refused);
        // The core's low cutoff rests on this page's warm copper.
        EXPECT_EQ(views[0].results[RowOf(CoreResult::LowCutoff)].text, Separated("12,9 Гц", separator));
        // The response is optional and is dereferenced next, so the test must stop here without
        // it.
        ASSERT_TRUE(view.response);
        EXPECT_NEAR(view.response->lowCutoff, 12.8686, 1e-3);
        EXPECT_NEAR(view.response->highCutoff, 21.5e3, 0.05e3);
        EXPECT_EQ(view.responseDescription,
                  Separated("Нижняя частота −3 дБ: 12,9 Гц, верхняя частота −3 дБ: 21,5 кГц", separator));
    }
}

TEST(WindingPage, ToolTipsWorkTheFiguresThroughAndSayWhichSideTheyErrOn)
{
    const PageView view = WindingView(Calculated(WorkedExampleEntries()), WorkedCoreTexts(','));
    const struct {
        WindingResult which;
        const char* toolTip;
    } cases[] = {
        {WindingResult::TurnsPerLayer1, "wсл1 = ⌊bw ÷ (kу × dиз1)⌋ = ⌊43 ÷ (1,05 × 0,239)⌋ = 171\n"
                                        "bw = Lк − 2 × (δк + 2) = 50 − 2 × (1,5 + 2) = 43 мм\n"
                                        "Округлено вниз: слой не вместит витка больше"},
        {WindingResult::Build1, "h1 = nсл1 × kу × dиз1 + (nсл1 − 1) × δиз = 14 × 1,05 × 0,239 + (14 − 1) × 0,05 = "
                                "4,17 мм\nОкруглено вверх: высота не меньше расчетной"},
        {WindingResult::Resistance1, "R1 = R1(20) × (1 + 0,00393 × (T − 20)) = 190,304047210324 × (1 + 0,00393 × "
                                     "(70 − 20)) = 228 Ом\nМедь в работе теплее: сопротивление больше, чем на столе"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResultOf(view, c.which).toolTip, c.toolTip);
    // Only the condition that the capacitance rests on is looked for, the anode end lying at the
    // bobbin; the rest of the tip may change freely.
    EXPECT_NE(ResultOf(view, WindingResult::Capacitance1).toolTip.find("анодным концом у каркаса"), std::string::npos);
    // The sum uses builds to four decimals, not the 4.17 and 1.53 shown in the table, so the
    // rounding up happens once, at the end.
    EXPECT_EQ(VerdictOf(view, WindingVerdict::FitTogether).toolTip,
              "hΣ = δк + h1 + h2 + k × c = 1,5 + 4,1633 + 1,5284 + 1 × 0,1 = 7,30 мм\n"
              "Стенка каркаса, обмотки всех секций и изоляция на каждом переходе");
}

// Two interfaces: winding 1 in two sections of 1118 turns on either side of
// winding 2, each section from a new layer, sharing one mean turn.
TEST(WindingPage, SectionsStartOnNewLayers)
{
    const PageView view = WindingView(Calculated(WorkedExampleEntries()), CoreWith(CoreEntry::Interfaces, "2"));
    // Each half of 1118 turns fills 6 layers of 171 and puts 92 in a seventh. There are still 14
    // layers, but only 6 gaps inside each half, so the build is 14 × 0.25095 + 12 × 0.05 = 4.1133
    // mm, less than the 4.1633 of a single section.
    const Shown results[] = {
        {WindingResult::Layers1, "14 (6 по 171 + 92 вит.; 6 по 171 + 92 вит.)"},
        {WindingResult::Build1, "4,12 мм"},
        {WindingResult::Layers2, "2 (1 по 58 + 40 вит.)"},
        {WindingResult::ColdResistance1, "197 Ом"},
        {WindingResult::LeakageInductance, "12,2 мГн"},
        {WindingResult::Capacitance1, "177 пФ"},
        {WindingResult::HighCutoff, "85,1 кГц"},
    };
    for (const auto& r : results)
        EXPECT_EQ(ResultOf(view, r.which).text, r.text) << kWindingPage.results[RowOf(r.which)].key;
    // The thinner build is outweighed by the second interface: 1.5 + 4.1133 + 1.5284 + 2 × 0.1 =
    // 7.3417 mm.
    EXPECT_EQ(VerdictOf(view, WindingVerdict::FitTogether).text, "Поместятся: 7,35 мм из 15 мм: 49 %");
    EXPECT_NE(ResultOf(view, WindingResult::Layers1).toolTip.find("Секция 2: 6 по 171 + 92 вит."), std::string::npos);

    // The order of the sections and their mean turns are not in the texts checked above, so they
    // are read from the figures themselves.
    const WoundFigures s = WoundFiguresOf(Calculated(WorkedExampleEntries()),
                                          ReadCoreParameters(CoreWith(CoreEntry::Interfaces, "2"), ','), {});
    // Stops the test before sections are indexed that may not exist.
    ASSERT_EQ(s.sections.size(), 3u);
    EXPECT_EQ(s.sections[0].winding, Winding::First);
    EXPECT_EQ(s.sections[1].winding, Winding::Second);
    EXPECT_EQ(s.sections[2].turns, 1118);
    EXPECT_EQ(*s.windings[Winding::First].meanTurn.value, *s.windings[Winding::Second].meanTurn.value);
}

// From 1 mm up, page 1's pitch of 1,05 bare diameters is below even the
// thinner enamel: its turns could not lie side by side.
TEST(WindingPage, ThickWireLiesAtItsEnamelledDiameter)
{
    TransformerDesign e = WorkedExampleEntries();
    e.OutputPower = 40;
    e.LoadResistance = 4;
    e.CoreArea = 20;
    e.BobbinLength = 70;
    e.WindowHeight = 25;
    const TransformerDesign d = Calculated(e);
    // Guards the premise of the test: if the entries above stopped giving such a thick wire, the
    // cases below would prove nothing.
    ASSERT_LT(d.PitchFactor2 * d.WireDiameter2, *EnamelledDiameter(1.25, EnamelGrade::One));
    const struct {
        const char* grade;
        const char* wire;
        // The 63 mm are the 70 mm bobbin less 2 × (1.5 + 2). Grade 1 gives 63 ÷ 1.3818 = 45.6, and
        // the empty grade, which means 2, gives 63 ÷ 1.41645 = 44.5; both go down.
        const char* perLayer; // ⌊63 ÷ (1,05 × dиз)⌋
    } cases[] = {
        {"1", "1,250 мм, в изоляции 1,316 мм", "45"},
        {"", "1,250 мм, в изоляции 1,349 мм", "44"},
    };
    for (const auto& c : cases) {
        const PageView view = WindingView(d, WorkedCoreTexts(','), Own(c.grade, "", ""));
        EXPECT_EQ(ResultOf(view, WindingResult::Wire2).text, c.wire);
        EXPECT_EQ(ResultOf(view, WindingResult::TurnsPerLayer2).text, c.perLayer);
        // The first page's own count, taken down to whole turns, must be the higher one, which
        // shows that its pitch promised turns the enamel leaves no room for.
        EXPECT_LT(std::stod(c.perLayer), std::floor(d.TurnsPerLayer2));
    }
}

TEST(WindingPage, GradeAndLayFactorSetTheLayers)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    const struct {
        const char* grade;
        const char* layFactor;
        const char* perLayer;
        const char* layers;
    } cases[] = {
        {"2", "1,05", "171", "14 (13 по 171 + 13 вит.)"},
        // ⌊43 ÷ (1,05 × 0,226)⌋ = 181: 12 × 181 + 64.
        {"1", "", "181", "13 (12 по 181 + 64 вит.)"},
        // By hand: ⌊43 ÷ (1,1 × 0,239)⌋ = 163.
        {"", "1,1", "163", "14 (13 по 163 + 117 вит.)"},
    };
    // In each case the layers must account for the same 2236 turns, whatever fits in one: 12 × 181
    // + 64 and 13 × 163 + 117 both come to it.
    for (const auto& c : cases) {
        const PageView view = WindingView(d, WorkedCoreTexts(','), Own(c.grade, c.layFactor, ""));
        EXPECT_EQ(ResultOf(view, WindingResult::TurnsPerLayer1).text, c.perLayer) << c.grade << c.layFactor;
        EXPECT_EQ(ResultOf(view, WindingResult::Layers1).text, c.layers) << c.grade << c.layFactor;
    }
}

// R(T) = R20 × (1 + 0,00393 × (T − 20)), the bench's reading at 20 °C.
TEST(WindingPage, WarmCopperFollowsTheTemperatureRule)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    const struct {
        std::optional<double> temperature;
        // Worked by hand from the rule: 50 degrees above 20 give 1 + 0.00393 × 50 = 1.1965, and
        // 135 degrees give 1.53055.
        double factor;
    } cases[] = {{20, 1}, {70, 1.1965}, {155, 1.53055}};
    for (const auto& c : cases) {
        WoundParameters p;
        p.temperature = c.temperature;
        const WoundFigures s = WoundFiguresOf(d, ReadCoreParameters(WorkedCoreTexts(','), ','), p);
        for (const Winding winding : kWindings) {
            const WoundWinding& w = s.windings[winding];
            // The tolerance is relative, since the two windings' resistances differ by a factor of
            // about 200.
            EXPECT_NEAR(*w.resistance.value, *w.coldResistance.value * c.factor, 1e-9 * *w.resistance.value);
        }
        // The cold resistance must stay the same in each case; only the warm one may follow the
        // temperature.
        EXPECT_NEAR(*s.windings[Winding::First].coldResistance.value, 190.304, 1e-3);
    }
}

// A refused entry of this page takes away what rests on it here and on the
// core's page, each saying why; the other entries stay in use.
TEST(WindingPage, RefusedEntriesAreMarkedAndNamed)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    // Two entries are out of range at once, with the lay factor left empty between them to show
    // that an empty entry is not a refused one.
    const std::array<PageView, 2> views = Worked(d, WorkedCoreTexts(','), Own("3", "", "200"));
    const PageView& view = views[1];
    EXPECT_TRUE(view.entries[RowOf(WindingEntry::EnamelGrade)].refused);
    EXPECT_EQ(view.entries[RowOf(WindingEntry::EnamelGrade)].reason, "Должно быть 1 или 2");
    EXPECT_FALSE(view.entries[RowOf(WindingEntry::LayFactor)].refused);
    EXPECT_EQ(view.entries[RowOf(WindingEntry::WorkingTemperature)].reason, "Должно быть от 20 до 155 °C");
    // The bare diameter does not depend on the enamel, so it stays, and only the insulated part
    // turns into a dash.
    EXPECT_EQ(ResultOf(view, WindingResult::Wire1).text, "0,200 мм, в изоляции —");
    EXPECT_EQ(ResultOf(view, WindingResult::Layers1).toolTip, "Класс изоляции провода не принят: должно быть 1 или 2");
    EXPECT_EQ(ResultOf(view, WindingResult::Resistance1).text, "—");
    // Seen from the other page the reason must also name the page to go to; on this page the entry
    // alone is enough.
    EXPECT_EQ(views[0].results[RowOf(CoreResult::LowCutoff)].toolTip,
              "Нет данных: на странице «Намотка» класс изоляции провода не принят: должно быть 1 или 2");

    const PageView layFactor = WindingView(d, WorkedCoreTexts(','), Own("", "1,6", ""));
    EXPECT_EQ(layFactor.entries[RowOf(WindingEntry::LayFactor)].reason, "Должно быть от 1,00 до 1,50");
    EXPECT_EQ(ResultOf(layFactor, WindingResult::TurnsPerLayer2).toolTip,
              "Коэффициент укладки не принят: должно быть от 1,00 до 1,50");
    // Without the core's insulation the layers are there, the build waits.
    const PageView noInsulation = WindingView(d, CoreWith(CoreEntry::Interfaces, ""));
    // Turns per layer need only the length and the wire. The build also needs the number of
    // interfaces, because that sets the sections and so the gaps between layers.
    EXPECT_EQ(ResultOf(noInsulation, WindingResult::TurnsPerLayer1).text, "171");
    EXPECT_EQ(ResultOf(noInsulation, WindingResult::Build1).toolTip,
              "Нет данных: на странице «Магнитопровод» не задано число переходов между обмотками");
    EXPECT_EQ(WindingView(d, WorkedCoreTexts(','), {}).notice, "");
    // Calls the page directly without a design: it must answer with a notice and not touch the
    // null pointer.
    EXPECT_EQ(kWindingPage.Work(nullptr, {}, ',').notice, "Сначала выполните расчет на странице «Расчет».");
}

// The first page passes a window that the wire bought does not fit.
TEST(WindingPage, AWindowTheFirstPagePassesButTheWireBoughtOverfills)
{
    TransformerDesign e = WorkedExampleEntries();
    e.WindowHeight = 6.8;
    const TransformerDesign d = Calculated(e);
    // The test has a point only while the first page accepts this window, so that is asserted
    // first.
    ASSERT_TRUE(FitTogether(d));
    const PageView view = WindingView(d, WorkedCoreTexts(','));
    // The bought wire needs the same 7.2917 mm as in the worked example, which is 107 % of 6.8.
    // Winding 1 alone still fits, since 1.5 + 4.1633 = 5.6633.
    EXPECT_EQ(VerdictOf(view, WindingVerdict::FitTogether).text, "Не поместятся: 7,30 мм из 6,8 мм: 107 %");
    EXPECT_EQ(VerdictOf(view, WindingVerdict::FitTogether).concern, Concern::Alarm);
    EXPECT_EQ(VerdictOf(view, WindingVerdict::Fits1).text, "Поместится");

    e.WindowHeight = 5.5;
    const PageView low = WindingView(Calculated(e), WorkedCoreTexts(','));
    // 5.6633 − 5.5 = 0.1633 mm is missing, and it is rounded up so that the shortage is not
    // understated.
    EXPECT_EQ(VerdictOf(low, WindingVerdict::Fits1).text, "Не поместится: не хватает 0,164 мм");
    EXPECT_EQ(VerdictOf(low, WindingVerdict::Fits1).concern, Concern::Alarm);
}

// A pentode's ri leaves the leakage alone far up, where the capacitance pulls
// the cutoff down and lifts the response before it falls.
TEST(WindingPage, APentodesCutoffComesFromTheWholeCircuit)
{
    // Only the valve's resistance differs from the worked example, so the move from 21.5 kHz and
    // the lift both come from it.
    const PageView view =
        WindingView(Calculated(WorkedExampleEntries()), CoreWith(CoreEntry::ValveResistance, "30000"));
    const ShownFigure& cutoff = ResultOf(view, WindingResult::HighCutoff);
    EXPECT_EQ(cutoff.text, "82,6 кГц, подъем 2,8 дБ на 49,7 кГц");
    EXPECT_EQ(cutoff.concern, Concern::Caution);
    // The tool tip works out a figure of about 116 kHz, well above the 82.6 shown; the cutoff in
    // the table must not be that simpler one.
    EXPECT_NE(cutoff.toolTip.find("= 115,96302405078 кГц"), std::string::npos) << cutoff.toolTip;
}

TEST(WindingPage, WireBeyondTheTablesIsNamed)
{
    TransformerDesign d = Calculated(WorkedExampleEntries());
    // Overwrites the result after the calculation, which reaches a wire size directly without
    // looking for entries that would lead to it.
    d.WireDiameter2 = 2.1; // bought as 2,24 mm, beyond the enamel table
    const WoundFigures s = WoundFiguresOf(d, ReadCoreParameters(WorkedCoreTexts(','), ','), {});
    // The bought size is still known here; the shortfall first appears where the enamelled
    // diameter is needed. std::get throws if the reason is of another kind, which also fails the
    // test.
    EXPECT_EQ(*s.windings[Winding::Second].boughtDiameter.value, 2.24);
    EXPECT_EQ(std::get<WireShortfall>(s.windings[Winding::Second].turnsPerLayer.shortfall),
              WireShortfall::NoEnamelData);
    d.WireDiameter2 = 6; // beyond the R20 series
    EXPECT_EQ(std::get<WireShortfall>(WoundFiguresOf(d, ReadCoreParameters(WorkedCoreTexts(','), ','), {})
                                          .windings[Winding::Second]
                                          .boughtDiameter.shortfall),
              WireShortfall::NoStandardSize);
    // Calculates afresh so that the 6 mm wire set above does not carry over into this case.
    d = Calculated(WorkedExampleEntries());
    d.Turns1 = 1e300; // more turns than can be counted one by one
    EXPECT_TRUE(std::holds_alternative<OutOfRange>(
        WoundFiguresOf(d, ReadCoreParameters(WorkedCoreTexts(','), ','), {}).windings[Winding::First].turns.shortfall));
    d = Calculated(WorkedExampleEntries());
    d.BobbinLength = 7.2; // 0,2 mm between the cheeks
    const PageView narrow = WindingView(d, WorkedCoreTexts(','));
    // The cheeks leave 7.2 − 2 × (1.5 + 2) = 0.2 mm. The bare wire would just go in, but with
    // enamel it is 0.239 mm, so not one turn fits.
    EXPECT_EQ(ResultOf(narrow, WindingResult::TurnsPerLayer1).toolTip, "Не определяется: провод шире каркаса");
}

// Over a few hundred designs: no layer holds a turn more than its length takes
// at the overall diameter, and no build is below its layers of wire.
TEST(WindingPage, LayersNeverHoldMoreThanFitsOverRandomDesigns)
{
    RandomDraws draw(32);
    int laidOut = 0;
    for (int i = 0; i < 400; ++i) {
        const TransformerDesign e = RandomEntries(draw, i);
        const TransformerDesign d = Calculated(e);
        WoundParameters p;
        // Alternates the two grades, while k below cycles through 1 to 4, so the combinations are
        // spread evenly and do not hang on the draw.
        p.enamelGrade = 1 + i % 2;
        // Stays inside the range that the page accepts for the lay factor, 1.00 to 1.50.
        p.layFactor = draw.Between(1, 1.5);
        CoreParameters core;
        core.a = draw.Between(10, 40);
        core.c = draw.Between(0, 0.5);
        core.k = 1 + i % 4;
        const WoundFigures s = WoundFiguresOf(d, core, p);
        for (const Winding winding : kWindings) {
            const WoundWinding& w = s.windings[winding];
            // Some random designs cannot be laid out, and a winding without a build has nothing to
            // check. The count after the loop makes sure that this does not skip too many.
            if (!w.build.value)
                continue;
            ++laidOut;
            const double pitch = *p.layFactor * *w.overallDiameter.value;
            const double length = *s.windingLength.value;
            EXPECT_LE(*w.turnsPerLayer.value * pitch, length) << i;
            // Asks that one turn more would not have fitted, so the count is the largest possible.
            // It is asked only when the winding needs more than one layer; otherwise the number of
            // turns may be the limit, not the length.
            if (*w.turnsPerLayer.value < *w.turns.value) {
                EXPECT_GT((*w.turnsPerLayer.value + 1) * pitch, length) << i;
            }
            // Holds because the lay factor is at least 1 and the insulation between layers only
            // adds height.
            EXPECT_GE(*w.build.value, *w.layers.value * *w.overallDiameter.value) << i;
            // The layers together must have room for the whole winding, the last one being partly
            // filled at times.
            EXPECT_GE(*w.layers.value * *w.turnsPerLayer.value, *w.turns.value) << i;
        }
    }
    // 400 designs have 800 windings, so more than half must have been laid out; without this the
    // test could pass with its checks hardly run.
    EXPECT_GT(laidOut, 400);
}

} // namespace
