/*
 * Tests the page that works out a transformer's core: flux, air gap, spacer, inductance, low
 * cutoff and steel mass. Work takes the first page's calculated design, or null, with one text per
 * entry row and the decimal symbol, and returns a view holding entry marks, results, verdicts and
 * a notice. Most cases start from the worked example, change an entry or two and compare the words
 * shown. Expected texts are written with a comma and passed through Separated where both decimal
 * symbols are tried. Separate checks cover the reading of single entries and the decibel formula
 * of the frequency response.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "calculation.h"
#include "core_page.h"
#include "detail/response_db.h"
#include "response_plot.h"
#include "separated.h"
#include "worked_core_example.h"
#include "worked_example.h"

namespace {

// Looped over wherever a text must come out alike for both decimal symbols.
constexpr char kSeparators[] = {',', '.'};

using CoreTexts = std::vector<std::string>;

// RowOf turns the enumerator into an index, so the order of the enum and of the page's table have
// to agree. The same holds for the two helpers below.
const EntryRow& EntryRowOf(CoreEntry entry)
{
    return kCorePage.entries[RowOf(entry)];
}

// Gives a reference into the view, so the view must be a named variable that outlives it; one
// taken from a temporary would dangle after the statement.
const ShownFigure& ResultOf(const PageView& view, CoreResult which)
{
    return view.results[RowOf(which)];
}

// Tied to the view's lifetime in the same way as ResultOf.
const ShownFigure& VerdictOf(const PageView& view, CoreVerdict which)
{
    return view.verdicts[RowOf(which)];
}

TEST(CorePage, WorkedExampleTexts)
{
    // The figures hang together: 0,531 + 0,669 = 1,2 T, the limit Bmax, because the gap is sized
    // to use up the room left by the AC flux. The spacer is half the gap rounded up, 0,1405 to
    // 0,141 mm, as the magnetic line crosses it twice.
    const struct {
        CoreResult which;
        const char* text;
    } results[] = {
        {CoreResult::AcFlux, "0,531 Тл"}, {CoreResult::DcFlux, "0,669 Тл"},     {CoreResult::Gap, "0,281 мм"},
        {CoreResult::Spacer, "0,141 мм"}, {CoreResult::Inductance1, "15,6 Гн"}, {CoreResult::LowCutoff, "12,9 Гц"},
    };
    // Work reads the turns and the ratio from the design, so the entries have to go through
    // Calculated first. It is passed by address because null stands for no calculation yet.
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    for (const char separator : kSeparators) {
        const PageView view = kCorePage.Work(&d, WorkedCoreTexts(separator), separator);
        EXPECT_EQ(view.notice, "");
        for (const auto& r : results) {
            EXPECT_EQ(ResultOf(view, r.which).text, Separated(r.text, separator));
            EXPECT_EQ(ResultOf(view, r.which).concern, Concern::None);
        }
        EXPECT_EQ(VerdictOf(view, CoreVerdict::Core).text, "Не насыщается");
        EXPECT_EQ(VerdictOf(view, CoreVerdict::Inductance).text, "Достаточна");
        EXPECT_EQ(VerdictOf(view, CoreVerdict::Inductance).toolTip,
                  Separated("fн = 12,9 Гц не выше f = 30 Гц", separator));
        // The core page offers no response curve, even with all its figures worked out.
        EXPECT_FALSE(view.response);
    }
}

// Why this F, under each figure F works in.
const std::string kFringingSources =
    "\nF — выпучивание поля у зазора: зазор действует как lз ÷ F. Формула F подобрана по расчету поля Ш-образного "
    "сердечника методом конечных элементов, проверенному объемным расчетом: расхождение не больше 1,6 % при lз от "
    "0,006·a до 0,2·a. По Мак-Лайману (McLyman, Transformer and Inductor Design Handbook) F = 1 + (lз ÷ √S) × "
    "ln(2G ÷ lз), G — высота окна, на 5–25 % меньше: с ним B= вышла бы заниженной, а зазор тоньше нужного";

// F at the worked example's sized gap, and the ampere-turns.
const std::string kWorkedFringing =
    "F = 1 + 0,83 × lз × (a + b) ÷ (a × b) × ln(11,6 × Lк ÷ lз) = 1 + 0,83 × 0,280964556475768 × (25 + 40) ÷ "
    "(25 × 40) × ln(11,6 × 50 ÷ 0,280964556475768) = 1,11569455516476";
// The numbers inside a working are unrounded, and just the final result is cut to three figures.
// Changing the order of the arithmetic can alter the last digits and so these texts.
const std::string kWorkedAmpereTurns = "Iw = w1 × Iа = 2236,06797749979 × 0,06 = 134,164078649987 А";

TEST(CorePage, ToolTipsWorkEachFigureThroughWithTheNumbers)
{
    // F depends on the gap and the gap on F, so both workings must quote the same settled pair.
    // Without F the gap would be 4π·10⁻⁷ × 134,164 ÷ 0,6695 × 1000 = 0,252 mm; with F = 1,1157 it
    // is 0,281 mm. In L1 the gap is divided by F again, which gives 0,2518 + 0,15 mm in the
    // denominator and 15,6 H.
    const struct {
        CoreResult which;
        std::string toolTip;
    } cases[] = {
        {CoreResult::Gap, "lз = F × μ0 × Iw ÷ (Bmax − B~) × 1000 = 1,11569455516476 × 4π·10⁻⁷ × 134,164078649987 ÷ "
                          "(1,2 − 0,530516476972984) × 1000 = 0,281 мм\n"
                              + kWorkedFringing + "\n" + kWorkedAmpereTurns
                              + "\nОкруглено вверх: зазор не тоньше нужного"
                                "\nF растёт с зазором: зазор найден шагами, пока B= с выпучиванием не сошлась с "
                                "запасом\nЗазор один держит поток тока покоя в пределах запаса, какой бы ни была "
                                "сталь: сталь только снижает B="
                              + kFringingSources},
        {CoreResult::Spacer, "δп = lз ÷ 2 = 0,280964556475768 ÷ 2 = 0,141 мм\nОкруглено вверх: прокладка не тоньше "
                             "нужной\nШ- и I-пластины встык через прокладку: магнитная линия пересекает её дважды"},
        {CoreResult::DcFlux, "B= = F × μ0 × Iw ÷ lз × 1000 = 1,11569455516476 × 4π·10⁻⁷ × 134,164078649987 ÷ "
                             "0,280964556475768 × 1000 = 0,669 Тл\n"
                                 + kWorkedFringing + "\n" + kWorkedAmpereTurns
                                 + "\nСталь сердечника несёт ещё часть магнитного напряжения и только снижает B=: "
                                   "B= не занижена"
                                 + kFringingSources},
        {CoreResult::Inductance1, "L1 = μ0 × w1² × S ÷ (lз ÷ F + lm ÷ μΔ) ÷ 10 = 4π·10⁻⁷ × 2236,06797749979² × 10 ÷ "
                                  "(0,280964556475768 ÷ 1,11569455516476 + 150 ÷ 1000) ÷ 10 = 15,6 Гн\n"
                                      + kWorkedFringing
                                      + "\nμΔ меньше, L1 меньше: с осторожной μΔ индуктивность не завышена"
                                      + kFringingSources},
        {CoreResult::LowCutoff,
         "fн = Rэ ÷ (2 × π × L1) = 1264,30181892209 ÷ (2 × π × 15,6364546354075) = 12,9 Гц\n"
         "Rэ = (ri + R1) × Rн′ ÷ (ri + R1 + Rн′) = (1500 + 227,698792487152) × 4713,73973180327 ÷ "
         "(1500 + 227,698792487152 + 4713,73973180327) = 1264,30181892209 Ом\n"
         "Rн′ = (R2 + Rн) ÷ Kтр² = (1,12580012077113 + 8) ÷ 0,044² = 4713,73973180327 Ом\n"
         "Rэ: лампа с R1 параллельно нагрузке Rн′, приведённой к 1 об-ке\n"
         "R1 и R2: обмотки из купленного провода при температуре в работе, как на странице «Намотка»"},
    };
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    for (const char separator : kSeparators) {
        const PageView view = kCorePage.Work(&d, WorkedCoreTexts(separator), separator);
        for (const auto& c : cases)
            EXPECT_EQ(ResultOf(view, c.which).toolTip, Separated(c.toolTip, separator));
    }
}

TEST(CorePage, EntriesAreReadInTheUsersDecimalSymbolWithinTheirRanges)
{
    // Three outcomes are told apart by the refusal: a null for an empty entry, an empty string for
    // an accepted one, and words for a refused one. Spaces alone count as typed and are refused.
    // The limits themselves are accepted, so the cases come in pairs on either side: 3 passes and
    // 2,99 does not.
    const struct {
        CoreEntry entry;
        const char* text;    // written with a comma
        double value;        // when accepted
        const char* refusal; // empty when accepted, null when the entry is empty
    } cases[] = {
        {CoreEntry::TongueWidth, "25", 25, ""},
        {CoreEntry::TongueWidth, "abc", 0, "Не число"},
        {CoreEntry::TongueWidth, "  ", 0, "Не число"},
        {CoreEntry::TongueWidth, "", 0, nullptr},
        {CoreEntry::TongueWidth, "1e400", 0, "Слишком большое число"},
        // Beyond even the extended format, which page 1 calls not a number.
        {CoreEntry::TongueWidth, "1e4933", 0, "Слишком большое число"},
        {CoreEntry::TongueWidth, "-1e4999", 0, "Слишком большое число"},
        {CoreEntry::TongueWidth, "3", 3, ""},
        {CoreEntry::TongueWidth, "2,99", 0, "Должно быть от 3 до 200 мм"},
        {CoreEntry::TongueWidth, "200", 200, ""},
        {CoreEntry::TongueWidth, "200,01", 0, "Должно быть от 3 до 200 мм"},
        {CoreEntry::TongueWidth, "-1", 0, "Должно быть от 3 до 200 мм"},
        {CoreEntry::MagneticPathLength, "10", 10, ""},
        {CoreEntry::MagneticPathLength, "9,9", 0, "Должно быть от 10 до 3000 мм"},
        {CoreEntry::MagneticPathLength, "3000", 3000, ""},
        {CoreEntry::MagneticPathLength, "3001", 0, "Должно быть от 10 до 3000 мм"},
        {CoreEntry::Permeability, "10", 10, ""},
        {CoreEntry::Permeability, "9,99", 0, "Должно быть от 10 до 100 000"},
        {CoreEntry::Permeability, "100000", 100000, ""},
        {CoreEntry::Permeability, "100001", 0, "Должно быть от 10 до 100 000"},
        {CoreEntry::MaxFluxDensity, "0,6", 0.6, ""},
        {CoreEntry::MaxFluxDensity, "0,59", 0, "Должно быть от 0,6 до 2 Тл"},
        {CoreEntry::MaxFluxDensity, "2", 2, ""},
        {CoreEntry::MaxFluxDensity, "2,01", 0, "Должно быть от 0,6 до 2 Тл"},
        {CoreEntry::ValveResistance, "10", 10, ""},
        {CoreEntry::ValveResistance, "9", 0, "Должно быть от 10 Ом до 10 МОм"},
        {CoreEntry::ValveResistance, "10000000", 1e7, ""},
        {CoreEntry::ValveResistance, "10000001", 0, "Должно быть от 10 Ом до 10 МОм"},
        {CoreEntry::InterWindingInsulation, "0", 0, ""},
        {CoreEntry::InterWindingInsulation, "-0,1", 0, "Должно быть от 0 до 10 мм"},
        {CoreEntry::InterWindingInsulation, "10", 10, ""},
        {CoreEntry::InterWindingInsulation, "10,1", 0, "Должно быть от 0 до 10 мм"},
        {CoreEntry::Interfaces, "0", 0, "Должно быть целым числом от 1 до 8"},
        {CoreEntry::Interfaces, "1", 1, ""},
        {CoreEntry::Interfaces, "8", 8, ""},
        {CoreEntry::Interfaces, "9", 0, "Должно быть целым числом от 1 до 8"},
        {CoreEntry::Interfaces, "1,5", 0, "Должно быть целым числом от 1 до 8"},
        {CoreEntry::GivenGap, "", 0, nullptr},
        {CoreEntry::GivenGap, "0,001", 0.001, ""},
        {CoreEntry::GivenGap, "0,0009", 0, "Должно быть от 0,001 до 20 мм"},
        {CoreEntry::GivenGap, "20", 20, ""},
        {CoreEntry::GivenGap, "20,5", 0, "Должно быть от 0,001 до 20 мм"},
    };
    for (const char separator : kSeparators)
        for (const auto& c : cases) {
            const EntryValue reading = ReadEntry(EntryRowOf(c.entry), Separated(c.text, separator), separator);
            // An empty entry expects no words, like an accepted one; the two differ in whether a
            // value is present, checked below.
            const std::string refusal = c.refusal ? Separated(c.refusal, separator) : "";
            EXPECT_EQ(reading.mark.refused, !refusal.empty()) << c.text;
            EXPECT_EQ(reading.mark.reason, refusal) << c.text;
            // Needed beside the comparison of values: value_or(0) reads 0 both for an entry
            // without a value and for an insulation of 0, which is accepted.
            EXPECT_EQ(reading.value.has_value(), c.refusal && refusal.empty()) << c.text;
            EXPECT_EQ(reading.value.value_or(0), c.value) << c.text;
        }
    // The other decimal symbol is not a number.
    EXPECT_EQ(ReadEntry(EntryRowOf(CoreEntry::MaxFluxDensity), "1.2", ',').mark.reason, "Не число");
}

// A design file may hold a text of a million digits: it is read as its value.
TEST(CorePage, AnEntryOfAMillionDigitsIsReadAsItsValue)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    for (const char separator : kSeparators) {
        // The typed texts are kept as the yardstick before two of them are replaced by long ones
        // of the same value.
        CoreTexts texts = WorkedCoreTexts(separator);
        const PageView expected = kCorePage.Work(&d, texts, separator);
        texts[RowOf(CoreEntry::TongueWidth)] = "25" + std::string(1, separator) + std::string(1'000'000, '0');
        // 149 followed by a million nines lies so near 150 that the nearest double is 150 itself.
        // That is why the figures below can be compared exactly instead of within a tolerance.
        texts[RowOf(CoreEntry::MagneticPathLength)] = "149" + std::string(1, separator) + std::string(1'000'000, '9');
        const PageView view = kCorePage.Work(&d, texts, separator);
        EXPECT_FALSE(view.entries[RowOf(CoreEntry::TongueWidth)].refused);
        EXPECT_FALSE(view.entries[RowOf(CoreEntry::MagneticPathLength)].refused);
        EXPECT_EQ(view.figures, expected.figures);
    }
}

TEST(CorePage, APathShorterThanTwiceTheTongueIsRefused)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    // The mark is returned by value, since the view it comes from is gone when the lambda returns.
    const auto pathMark = [&](const char* a, const char* lm) {
        CoreTexts texts = WorkedCoreTexts(',');
        texts[RowOf(CoreEntry::TongueWidth)] = a;
        texts[RowOf(CoreEntry::MagneticPathLength)] = lm;
        return kCorePage.Work(&d, texts, ',').entries[RowOf(CoreEntry::MagneticPathLength)];
    };
    // Twice the tongue is still accepted: 2 × 75 = 150. At 75,5 the least path becomes 151 and the
    // same 150 is refused.
    EXPECT_FALSE(pathMark("75", "150").refused);
    EXPECT_EQ(pathMark("75,5", "150").reason, "Должно быть не меньше 2·a = 151 мм");
    // Without a tongue width to compare with, the path stands on its own range.
    EXPECT_FALSE(pathMark("", "150").refused);
    // A tongue of 250 mm is over its own limit of 200, so it is refused and gives nothing to
    // compare with; the path is not blamed for it.
    EXPECT_FALSE(pathMark("250", "150").refused);

    CoreTexts texts = WorkedCoreTexts(',');
    texts[RowOf(CoreEntry::TongueWidth)] = "100";
    // Here the path is refused because of another entry, 2 × 100 = 200 mm against 150. The
    // inductance that waits for it repeats that reason after the entry's name, with a small first
    // letter.
    const PageView view = kCorePage.Work(&d, texts, ',');
    EXPECT_EQ(ResultOf(view, CoreResult::Inductance1).toolTip,
              "Средняя длина магнитной линии не принята: должно быть не меньше 2·a = 200 мм");
}

TEST(CorePage, EntryTableHintsAndSavedNames)
{
    // The keys are also how other code addresses an entry, as the filled catalogue entries do with
    // TongueWidth and Stack. Renaming or reordering a row shows up here.
    std::string keys;
    for (const EntryRow& row : kCorePage.entries)
        keys += std::string(row.key) + " ";
    EXPECT_EQ(keys, "TongueWidth MagneticPathLength Permeability MaxFluxDensity ValveResistance "
                    "InterWindingInsulation Interfaces GivenGap Stack StackingFactor ");
    for (const char separator : kSeparators) {
        // Each placeholder is followed by a space, so the two empty ones, the given gap and the
        // stack, leave three spaces in a row before 0,95.
        std::string placeholders;
        for (const EntryRow& row : kCorePage.entries) {
            placeholders += EntryPlaceholder(row, separator) + " ";
        }
        // The given gap and the stack are left empty unless the builder has them.
        EXPECT_EQ(placeholders, Separated("25 150 1000 1,2 1500 0,1 1   0,95 ", separator));
        EXPECT_EQ(EntryHint(EntryRowOf(CoreEntry::MagneticPathLength), separator),
                  Separated("Для Ш-образных пластин без отходов (окно a/2 × 1,5a) сердечник ведёт себя как при lm ≈ "
                            "5·a; по средней линии lm = 6·a — осторожное значение: индуктивность 1 об-ки не окажется "
                            "завышенной",
                            separator));
    }
    // Just the advice that matters is looked for, so the rest of the hint can be reworded freely.
    // The tongue's hint is read with a point to see that numbers inside prose follow the decimal
    // symbol too.
    const std::string muDelta = EntryHint(EntryRowOf(CoreEntry::Permeability), ',');
    EXPECT_NE(muDelta.find("от 300 до 3000"), std::string::npos) << muDelta;
    EXPECT_NE(muDelta.find("Меньшее значение осторожнее"), std::string::npos) << muDelta;
    const std::string tongue = EntryHint(EntryRowOf(CoreEntry::TongueWidth), '.');
    EXPECT_NE(tongue.find("25.4 мм для EI-76.2"), std::string::npos) << tongue;
}

TEST(CorePage, WithoutACalculationOnlyTheEntriesAreMarked)
{
    CoreTexts texts = WorkedCoreTexts(',');
    texts[RowOf(CoreEntry::Permeability)] = "0,5";
    // Entries are judged against their ranges without a design, so a refused one is marked before
    // anything has been calculated.
    const PageView view = kCorePage.Work(nullptr, texts, ',');
    EXPECT_EQ(view.notice, "Сначала выполните расчет на странице «Расчет».");
    EXPECT_TRUE(view.entries[RowOf(CoreEntry::Permeability)].refused);
    EXPECT_FALSE(view.entries[RowOf(CoreEntry::TongueWidth)].refused);
    // The texts are empty here, not a dash: the dash stands for a figure that waits for an entry
    // or cannot be worked out.
    for (const ShownFigure& shown : view.results)
        EXPECT_EQ(shown.text, "");
    for (const ShownFigure& shown : view.verdicts)
        EXPECT_EQ(shown.text, "");
    EXPECT_FALSE(view.response);
}

TEST(CorePage, MissingFiguresSayWhatTheyWaitFor)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    CoreTexts texts = WorkedCoreTexts(',');
    texts[RowOf(CoreEntry::TongueWidth)] = "";
    // An empty entry gives the waiting figures a request to type it, whereas a refused one,
    // further down, gives them the reason for the refusal.
    const PageView view = kCorePage.Work(&d, texts, ',');
    // The copper rests on the tongue through the mean turn, the gap through
    // the field bulging round it.
    for (const CoreResult waits :
         {CoreResult::LowCutoff, CoreResult::Gap, CoreResult::DcFlux, CoreResult::Inductance1}) {
        EXPECT_EQ(ResultOf(view, waits).text, "—");
        EXPECT_EQ(ResultOf(view, waits).toolTip, "Введите ширину среднего стержня");
    }
    // The AC flux needs neither the tongue nor the gap, so it stays while the others wait.
    EXPECT_EQ(ResultOf(view, CoreResult::AcFlux).text, "0,531 Тл");

    // The tongue is put back first, so that the valve's resistance is the single thing amiss. It
    // enters the cutoff alone, and the gap keeps its figure.
    texts[RowOf(CoreEntry::TongueWidth)] = "25";
    texts[RowOf(CoreEntry::ValveResistance)] = "0";
    const PageView refused = kCorePage.Work(&d, texts, ',');
    EXPECT_TRUE(refused.entries[RowOf(CoreEntry::ValveResistance)].refused);
    EXPECT_EQ(refused.entries[RowOf(CoreEntry::ValveResistance)].reason, "Должно быть от 10 Ом до 10 МОм");
    EXPECT_EQ(ResultOf(refused, CoreResult::LowCutoff).toolTip,
              "Внутреннее сопротивление лампы не принято: должно быть от 10 Ом до 10 МОм");
    EXPECT_EQ(ResultOf(refused, CoreResult::Gap).text, "0,281 мм");
}

TEST(CorePage, VerdictsRaiseTheAlarm)
{
    // At 10 Hz the AC flux alone passes the steel's limit.
    TransformerDesign low = Calculated(WorkedExampleEntries());
    // Set after Calculated, so the turns remain those sized for 30 Hz. Flux at the same turns
    // grows as 1 ÷ f: 0,5305 × 30 ÷ 10 = 1,59 T, above Bmax = 1,2 T.
    low.LowestFrequency = 10;
    CoreTexts texts = WorkedCoreTexts(',');
    const PageView saturated = kCorePage.Work(&low, texts, ',');
    EXPECT_EQ(VerdictOf(saturated, CoreVerdict::Core).text, "Нет запаса: B~ ≥ Bmax");
    EXPECT_EQ(VerdictOf(saturated, CoreVerdict::Core).concern, Concern::Alarm);
    EXPECT_EQ(VerdictOf(saturated, CoreVerdict::Inductance).text, "—");
    // With no room left for the standing current there is no gap to size, and whatever is built on
    // the gap goes with it. The AC flux is still shown, as it is the cause.
    for (const CoreResult gone :
         {CoreResult::Gap, CoreResult::Spacer, CoreResult::DcFlux, CoreResult::Inductance1, CoreResult::LowCutoff}) {
        EXPECT_EQ(ResultOf(saturated, gone).text, "—");
        EXPECT_EQ(ResultOf(saturated, gone).toolTip, "Нет запаса по индукции: B~ ≥ Bmax");
    }
    EXPECT_NE(ResultOf(saturated, CoreResult::AcFlux).text, "—");

    // The least incremental permeability accepted: far too little inductance.
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    // At μΔ = 10 the steel's path counts as 150 ÷ 10 = 15 mm of air, which swamps the gap. L1
    // drops to about 0,41 H and the cutoff rises to about 490 Hz. The gap does not depend on μΔ,
    // so it and the core's verdict must not move.
    texts[RowOf(CoreEntry::Permeability)] = "10";
    const PageView poorSteel = kCorePage.Work(&d, texts, ',');
    EXPECT_EQ(VerdictOf(poorSteel, CoreVerdict::Inductance).text, "Мала для 30 Гц");
    EXPECT_EQ(VerdictOf(poorSteel, CoreVerdict::Inductance).concern, Concern::Alarm);
    EXPECT_EQ(ResultOf(poorSteel, CoreResult::Gap).text, "0,281 мм");
    EXPECT_EQ(VerdictOf(poorSteel, CoreVerdict::Core).concern, Concern::None);
}

TEST(CorePage, GivenGapOrIncrementalPermeabilityOfTheWorkedExample)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    // An empty givenGap has the page size the gap; a filled one is taken as it is, and the flux
    // follows from it. With 0,1 mm the DC flux alone is 1,76 T, so the core saturates. The limit
    // for a wide gap is a ÷ 10 = 2,5 mm: 2,5 passes and 2,6 brings the caution.
    const struct {
        const char* muDelta;
        const char* givenGap;
        const char* gap;
        const char* dcFlux;
        const char* inductance;
        const char* core;
        Concern concern;
    } cases[] = {
        {"500", "", "0,281 мм", "0,669 Тл", "11,4 Гн", "Не насыщается", Concern::None},
        {"1000", "0,1", "0,1 мм", "1,76 Тл", "25,6 Гн", "Насыщается: B= + B~ = 2,30 Тл > Bmax", Concern::Alarm},
        {"1000", "0,3", "0,3 мм", "0,631 Тл", "15,1 Гн", "Не насыщается", Concern::None},
        // Past a tenth of the tongue the gap is worth a larger core.
        {"1000", "2,6", "2,6 мм", "0,114 Тл", "3,86 Гн", "Зазор велик: расчет приблизителен, возьмите сердечник больше",
         Concern::Caution},
        {"1000", "2,5", "2,5 мм", "0,117 Тл", "3,95 Гн", "Не насыщается", Concern::None},
    };
    for (const auto& c : cases) {
        CoreTexts texts = WorkedCoreTexts(',');
        texts[RowOf(CoreEntry::Permeability)] = c.muDelta;
        texts[RowOf(CoreEntry::GivenGap)] = c.givenGap;
        const PageView view = kCorePage.Work(&d, texts, ',');
        EXPECT_EQ(ResultOf(view, CoreResult::Gap).text, c.gap) << c.givenGap;
        EXPECT_EQ(ResultOf(view, CoreResult::DcFlux).text, c.dcFlux) << c.givenGap;
        EXPECT_EQ(ResultOf(view, CoreResult::Inductance1).text, c.inductance) << c.givenGap;
        EXPECT_EQ(VerdictOf(view, CoreVerdict::Core).text, c.core) << c.givenGap;
        EXPECT_EQ(VerdictOf(view, CoreVerdict::Core).concern, c.concern) << c.givenGap;
    }

    // The given gap's line names the gap the design needs.
    CoreTexts texts = WorkedCoreTexts(',');
    // Too thin on purpose. The page must work with the 0,1 mm as typed and still tell the builder
    // the 0,281 mm that would hold the flux.
    texts[RowOf(CoreEntry::GivenGap)] = "0,1";
    const PageView given = kCorePage.Work(&d, texts, ',');
    const std::string needed = "Нужен зазор не меньше F × μ0 × Iw ÷ (Bmax − B~) × 1000 = 1,11569455516476 × "
                               "4π·10⁻⁷ × 134,164078649987 ÷ (1,2 − 0,530516476972984) × 1000 = 0,281 мм\n"
                               + kWorkedFringing + "\n" + kWorkedAmpereTurns
                               + "\nОкруглено вверх: зазор не тоньше нужного";
    EXPECT_EQ(ResultOf(given, CoreResult::Gap).toolTip, "Задан: lз = 0,1 мм\n" + needed);
    EXPECT_EQ(ResultOf(given, CoreResult::Spacer).text, "0,0500 мм");
    // F is worked out anew for the given gap, 1,0468 at 0,1 mm, while the needed gap in the other
    // tooltips keeps its own 1,1157.
    EXPECT_EQ(ResultOf(given, CoreResult::DcFlux).toolTip,
              "B= = F × μ0 × Iw ÷ lз × 1000 = 1,0467509831953 × 4π·10⁻⁷ × 134,164078649987 ÷ 0,1 × 1000 = 1,76 Тл\n"
              "F = 1 + 0,83 × lз × (a + b) ÷ (a × b) × ln(11,6 × Lк ÷ lз) = 1 + 0,83 × 0,1 × (25 + 40) ÷ (25 × 40) × "
              "ln(11,6 × 50 ÷ 0,1) = 1,0467509831953\n"
                  + kWorkedAmpereTurns
                  + "\nСталь сердечника несёт ещё часть магнитного напряжения и только снижает B=: B= не занижена"
                  + kFringingSources);
    EXPECT_EQ(VerdictOf(given, CoreVerdict::Core).toolTip,
              "B= + B~ = 1,76477561435562 + 0,530516476972984 = 2,30 Тл больше Bmax = 1,2 Тл\n" + needed);

    // A sized gap past a tenth of the tongue: a narrow tongue and a low limit.
    texts = WorkedCoreTexts(',');
    // The room for the standing current shrinks to 0,6 − 0,5305 = 0,0695 T, which drives the gap
    // to 6,59 mm, far past 20 ÷ 10 = 2 mm. The caution therefore applies to a gap the page has
    // sized itself, not just to a typed one.
    texts[RowOf(CoreEntry::TongueWidth)] = "20";
    texts[RowOf(CoreEntry::MaxFluxDensity)] = "0,6";
    const PageView sized = kCorePage.Work(&d, texts, ',');
    EXPECT_EQ(ResultOf(sized, CoreResult::Gap).text, "6,59 мм");
    EXPECT_EQ(VerdictOf(sized, CoreVerdict::Core).concern, Concern::Caution);

    // A refused given gap is not sized over.
    texts = WorkedCoreTexts(',');
    // Above the 20 mm limit. Falling back to a sized gap would show figures for a gap the builder
    // did not ask for, so the figure is withheld with the reason.
    texts[RowOf(CoreEntry::GivenGap)] = "25";
    const PageView refused = kCorePage.Work(&d, texts, ',');
    EXPECT_TRUE(refused.entries[RowOf(CoreEntry::GivenGap)].refused);
    EXPECT_EQ(ResultOf(refused, CoreResult::Gap).text, "—");
    EXPECT_EQ(ResultOf(refused, CoreResult::Gap).toolTip, "Заданный зазор не принят: должно быть от 0,001 до 20 мм");
    EXPECT_EQ(VerdictOf(refused, CoreVerdict::Core).text, "—");
}

// A 25 W design on a 40 mm tongue: 300 mA through 1691 turns, the stack
// 60,3 mm from 22,9 cm² of butt-stacked steel, a 59 mm bobbin. The gap alone,
// without its field bulging round it, would be 2,37 mm; the steel saturates
// through that gap, and needs 4,07 mm, past a tenth of the tongue.
TEST(CorePage, TheGapOfA25WattDesignCountsItsFringing)
{
    // Page 1's entries in their row order: 25 W into 8 Ω from 3 kΩ at 30 Hz.
    const TransformerDesign d = Calculated({25, 8, 3000, 22.9, 30, 0.3, 59, 1.5, 0.05, 20});
    // Works the page for one given gap, an empty text meaning that the page sizes it.
    const auto work = [&](const char* givenGap) {
        // The worked example's valve and windings; the steel fills 0,95 of the stack.
        const std::pair<CoreEntry, const char*> given[] = {
            {CoreEntry::TongueWidth, "40"},       {CoreEntry::MagneticPathLength, "240"},
            {CoreEntry::Permeability, "600"},     {CoreEntry::MaxFluxDensity, "0,8"},
            {CoreEntry::ValveResistance, "1500"}, {CoreEntry::InterWindingInsulation, "0,1"},
            {CoreEntry::Interfaces, "1"},         {CoreEntry::GivenGap, givenGap},
        };
        // One empty text per row, so rows not listed stay blank. The blank stacking factor counts
        // as 0,95, and the blank stack follows from the area: 100 × 22,9 ÷ (40 × 0,95) = 60,26 mm.
        CoreTexts texts(kCorePage.entries.size());
        for (const auto& [entry, text] : given)
            texts[RowOf(entry)] = text;
        return kCorePage.Work(&d, texts, ',');
    };
    // F is 1,72 here against 1,12 in the worked example, so leaving it out would make a gap
    // thinner by far more than rounding could hide.
    const std::string fringing =
        "F = 1 + 0,83 × lз × (a + b) ÷ (a × b) × ln(11,6 × Lк ÷ lз) = 1 + 0,83 × 4,06952024986037 × (40 + "
        "60,2631578947368) ÷ (40 × 60,2631578947368) × ln(11,6 × 59 ÷ 4,06952024986037) = 1,72002264355594";
    const std::string ampereTurns = "Iw = w1 × Iа = 1691,25910314734 × 0,3 = 507,377730944203 А";
    // Shared by the sized gap's working and by the verdicts on gaps that are too thin, since the
    // gap needed does not depend on the one typed.
    const std::string needed = "F × μ0 × Iw ÷ (Bmax − B~) × 1000 = 1,72002264355594 × 4π·10⁻⁷ × 507,377730944203 ÷ "
                               "(0,8 − 0,530516476972984) × 1000 = 4,07 мм\n"
                               + fringing + "\n" + ampereTurns;
    const std::string wide = "4,07 мм больше a ÷ 10 = 4 мм: выпучивание поля у зазора учтено (F = 1,72), но поле "
                             "далеко выходит из зазора в окно, к обмотке, и сталь используется плохо. У сердечника "
                             "больше зазор выйдет меньше";

    const PageView sized = work("");
    // The working holds the opening lines of each tooltip. The explanations that follow are pinned
    // in full by the worked example.
    const struct {
        const char* name;
        CoreResult which;
        const char* text;
        std::string working; // the tooltip's first lines
    } results[] = {
        {"gap", CoreResult::Gap, "4,07 мм", "lз = " + needed},
        {"spacer", CoreResult::Spacer, "2,04 мм", "δп = lз ÷ 2 = 4,06952024986037 ÷ 2 = 2,04 мм"},
        {"B=", CoreResult::DcFlux, "0,269 Тл",
         "B= = F × μ0 × Iw ÷ lз × 1000 = 1,72002264355594 × 4π·10⁻⁷ × 507,377730944203 ÷ 4,06952024986037 × 1000 = "
         "0,269 Тл\n"
             + fringing + "\n" + ampereTurns},
        {"L1", CoreResult::Inductance1, "2,98 Гн",
         "L1 = μ0 × w1² × S ÷ (lз ÷ F + lm ÷ μΔ) ÷ 10 = 4π·10⁻⁷ × 1691,25910314734² × 22,9 ÷ (4,06952024986037 ÷ "
         "1,72002264355594 + 240 ÷ 600) ÷ 10 = 2,98 Гн\n"
             + fringing},
    };
    for (const auto& r : results) {
        EXPECT_EQ(ResultOf(sized, r.which).text, r.text) << r.name;
        // The tooltip is cut to the length of the expected working. A shorter tooltip gives a
        // shorter string and simply fails to match.
        EXPECT_EQ(ResultOf(sized, r.which).toolTip.substr(0, r.working.size()), r.working) << r.name;
    }
    // It holds the flux, but past a tenth of the tongue.
    EXPECT_EQ(VerdictOf(sized, CoreVerdict::Core).text, "Зазор велик: расчет приблизителен, возьмите сердечник больше");
    EXPECT_EQ(VerdictOf(sized, CoreVerdict::Core).concern, Concern::Caution);
    EXPECT_EQ(VerdictOf(sized, CoreVerdict::Core).toolTip,
              "Запас для тока покоя: Bmax − B~ = 0,8 − 0,530516476972984 = 0,269 Тл\nЗазор выбран так, чтобы B= с "
              "выпучиванием поля у зазора не выходила за этот запас\nlз = "
                  + wide);

    // Given, the gap shown holds the flux and the next thinner one does not;
    // the gap that holds it without the fringing is far too thin.
    const struct {
        const char* gap;
        const char* dcFlux;
        const char* core;
        std::string toolTip;
        Concern concern;
    } given[] = {
        {"2,37", "0,394 Тл", "Насыщается: B= + B~ = 0,924 Тл > Bmax",
         "B= + B~ = 0,393734461645512 + 0,530516476972984 = 0,924 Тл больше Bmax = 0,8 Тл\nНужен зазор не меньше "
             + needed + "\nОкруглено вверх: зазор не тоньше нужного",
         Concern::Alarm},
        {"4,06", "0,270 Тл", "Насыщается: B= + B~ = 0,800 Тл > Bmax",
         "B= + B~ = 0,269902461148137 + 0,530516476972984 = 0,800 Тл больше Bmax = 0,8 Тл\nНужен зазор не меньше "
             + needed + "\nОкруглено вверх: зазор не тоньше нужного",
         Concern::Alarm},
        {"4,07", "0,269 Тл", "Зазор велик: расчет приблизителен, возьмите сердечник больше",
         "Не насыщается: B= + B~ = 0,26946246032652 + 0,530516476972984 = 0,800 Тл не больше Bmax = 0,8 Тл\nlз = "
             + wide,
         Concern::Caution},
    };
    // Typing a gap must not change the others, so each case is worked on a fresh set of texts from
    // the lambda.
    for (const auto& g : given) {
        const PageView view = work(g.gap);
        EXPECT_EQ(ResultOf(view, CoreResult::DcFlux).text, g.dcFlux) << g.gap;
        EXPECT_EQ(VerdictOf(view, CoreVerdict::Core).text, g.core) << g.gap;
        EXPECT_EQ(VerdictOf(view, CoreVerdict::Core).toolTip, g.toolTip) << g.gap;
        EXPECT_EQ(VerdictOf(view, CoreVerdict::Core).concern, g.concern) << g.gap;
    }
}

TEST(CorePage, ChangedFirstPageKeepsTheFiguresUnderOneLine)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    const PageView fresh = kCorePage.Work(&d, WorkedCoreTexts(','), ',');
    // The last argument says that the first page was edited after its calculation. The figures
    // still belong to the old design, so they stay as they were and the notice tells the builder
    // to calculate again.
    const PageView changed = kCorePage.Work(&d, WorkedCoreTexts(','), ',', true);
    EXPECT_EQ(changed.notice, "Данные на странице «Расчет» изменены: нажмите «Рассчитать»");
    for (std::size_t i = 0; i < changed.results.size(); ++i)
        EXPECT_EQ(changed.results[i].text, fresh.results[i].text);
    // With no design there are no old figures to keep, and the request to calculate wins over the
    // one about changes.
    EXPECT_EQ(kCorePage.Work(nullptr, WorkedCoreTexts(','), ',', true).notice,
              "Сначала выполните расчет на странице «Расчет».");
}

TEST(CorePage, BrokenRecordShowsNoImpossibleFigure)
{
    TransformerDesign entries = WorkedExampleEntries();
    // Too short for its own walls: 5 − 2 × (1,5 + 2) = −2 mm are left for the winding. The length
    // is above 0 all the same, so the gap can still be sized.
    entries.BobbinLength = 5;
    const TransformerDesign d = Calculated(entries);
    const PageView view = kCorePage.Work(&d, WorkedCoreTexts(','), ',');
    for (const ShownFigure& shown : view.results) {
        // A figure may be a dash or begin with a digit, which rules out a minus sign as well as
        // nan and inf. The cast is needed because the bytes of a UTF-8 text can be negative as
        // char, and isdigit is undefined for those.
        EXPECT_TRUE(shown.text == "—" || std::isdigit(static_cast<unsigned char>(shown.text[0]))) << shown.text;
        for (const char* bad : {"NAN", "INF", "nan", "inf"})
            EXPECT_EQ(shown.toolTip.find(bad), std::string::npos) << shown.toolTip;
    }
    EXPECT_EQ(ResultOf(view, CoreResult::LowCutoff).toolTip,
              "Не определяется: длина намотки bw = Lк − 2 × (δк + 2) = 5 − 2 × (1,5 + 2) не больше 0");
    // The flux needs no copper resistance, so the core's verdict survives a winding that cannot be
    // wound.
    EXPECT_EQ(VerdictOf(view, CoreVerdict::Core).text, "Не насыщается");

    // The field round the gap reaches as far as the bobbin is long.
    TransformerDesign noBobbin = d;
    // Zeroed on the calculated copy. F takes the logarithm of 11,6 × Lк ÷ lз, which has no value
    // at a length of 0, so the gap has to be withheld with a reason.
    noBobbin.BobbinLength = 0;
    const PageView gapless = kCorePage.Work(&noBobbin, WorkedCoreTexts(','), ',');
    EXPECT_EQ(ResultOf(gapless, CoreResult::Gap).text, "—");
    EXPECT_EQ(ResultOf(gapless, CoreResult::Gap).toolTip, "Не определяется: длина каркаса Lк = 0 мм не больше 0");
}

TEST(CorePage, ResponseFallsThreeDecibelsAtEachCutoffBelowTheCopperLoss)
{
    // The cutoffs are 10 Hz and 20 kHz and the copper loss is 0,5 dB. The third value, 30, plays
    // no part in the expected levels.
    const FrequencyResponse response{10, 20000, 30, 0.5};
    // Half the power, about −3,01 dB.
    const double halfPower = -10 * std::log10(2.0);
    // Each cutoff takes off 10 × lg(1 + r²), where r is 10 ÷ f at the low end and f ÷ 20000 at the
    // high end. At either cutoff the far one still adds r² = 1 ÷ 4 000 000. At 447,2 Hz, the
    // geometric mean, both give r² = 0,0005, hence the factor 20. At 1 Hz the low end gives 1 +
    // 100 = 101.
    const struct {
        double frequency;
        double db;
    } cases[] = {
        {10, halfPower - 0.5 - 10 * std::log10(1 + 1 / 4e6)},
        {20000, halfPower - 0.5 - 10 * std::log10(1 + 1 / 4e6)},
        {447.2, -0.5 - 20 * std::log10(1 + 0.0005)},
        {1, -10 * std::log10(101.0) - 0.5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ResponseDb(response, c.frequency), c.db, 1e-3) << c.frequency;
    // Zero frequency has to give minus infinity, not a NaN from dividing by it.
    EXPECT_EQ(ResponseDb(response, 0), -std::numeric_limits<double>::infinity());
}

} // namespace

namespace {

// The stack is the area's steel with the air between the sheets, unless the
// builder gives it; the steel's mass follows from it.
TEST(CorePage, StackFromTheAreaOrAsGivenAndTheSteelItWeighs)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    // A given stack of 50 mm weighs 6 × 2,5² × 5 × 0,95 × 7,65 = 1363 g. Its cutoff rises to 13,1
    // Hz through the longer turns' resistance: in a sized gap lз ÷ F depends on the ampere-turns
    // and the flux room alone, so L1 does not change with the stack.
    const struct {
        const char* stack;
        const char* stackingFactor;
        const char* steel;
        const char* lowCutoff;
    } cases[] = {
        // Solid steel: b = 100 × 10 ÷ 25 = 40 mm, 6 × 2,5² × 4 × 7,65 g.
        {"", "1", "1,15 кг", "12,9 Гц"},
        // Butt-stacked: b = 42,1 mm, the same steel, longer turns.
        {"", "", "1,15 кг", "12,9 Гц"},
        {"50", "", "1,36 кг", "13,1 Гц"},
    };
    for (const auto& c : cases) {
        // Both texts are set in every case, so an empty one here replaces whatever the worked
        // example has in that row.
        CoreTexts texts = WorkedCoreTexts(',');
        texts[RowOf(CoreEntry::Stack)] = c.stack;
        texts[RowOf(CoreEntry::StackingFactor)] = c.stackingFactor;
        const PageView view = kCorePage.Work(&d, texts, ',');
        EXPECT_EQ(ResultOf(view, CoreResult::SteelMass).text, c.steel) << c.stack << c.stackingFactor;
        EXPECT_EQ(ResultOf(view, CoreResult::LowCutoff).text, c.lowCutoff) << c.stack << c.stackingFactor;
    }
    CoreTexts refused = WorkedCoreTexts(',');
    // Below the least factor of 0,5. The mass must then wait with the reason and not fall back on
    // the 0,95 used for an empty entry.
    refused[RowOf(CoreEntry::StackingFactor)] = "0,3";
    const PageView view = kCorePage.Work(&d, refused, ',');
    EXPECT_EQ(view.entries[RowOf(CoreEntry::StackingFactor)].reason, "Должно быть от 0,5 до 1,0");
    EXPECT_EQ(ResultOf(view, CoreResult::SteelMass).toolTip,
              "Коэффициент заполнения сталью не принят: должно быть от 0,5 до 1,0");
}

} // namespace
