/*
 * Holds the catalogue of EI laminations against a CSV fixture, then tests the adviser that
 * searches it for the core with the least steel. FindLamination picks a lamination, FillOf turns
 * it and a stack into entry values, and FilledEntries writes those as texts for two pages.
 * AdviseCore takes electrical, core and winding inputs and gives either fitting cores or the words
 * saying why there are none. The tests share no variables, though one changes the working
 * directory of the whole process for a while.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "calculation_entries.h"
#include "core_adviser.h"
#include "core_choice.h"
#include "core_page.h"
#include "ei_laminations.h"
#include "number_text.h"
#include "worked_core_example.h"
#include "worked_example.h"

namespace {

// The fields of a line of a CSV file, a quoted field keeping its commas.
std::vector<std::string> Fields(const std::string& line)
{
    // Starting with one empty field means that appending to back() is valid from the first
    // character, and that a trailing comma leaves an empty last field.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : line) {
        // The quote itself is dropped and flips the state: a,"b,c",d gives a then b,c then d.
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The catalogue holds every row of the project's table of laminations as
// gathered, a copy of which stands beside the tests with its sources.
TEST(Catalogue, RowsAsTheTableGivesThem)
{
    std::ifstream table(OTCALC_FIXTURES "/ei_laminations.csv");
    ASSERT_TRUE(table) << "no table of laminations";
    // Looked up with at(), which throws on a word outside these three, so a new kind of source in
    // the table fails the test instead of passing as a default.
    const std::map<std::string, LaminationSource> sources{{"drawing", LaminationSource::Drawing},
                                                          {"table", LaminationSource::Table},
                                                          {"proportion", LaminationSource::Proportion}};
    std::string line;
    std::size_t rows = 0;
    std::vector<const Lamination*> found;
    while (std::getline(table, line)) {
        // The empty check has to come first, as line[0] is read next. Comment lines and the column
        // heading are not counted as rows.
        if (line.empty() || line[0] == '#' || line.starts_with("name,"))
            continue;
        const std::vector<std::string> f = Fields(line);
        ASSERT_EQ(f.size(), 7u) << line;
        ++rows;
        const double a = std::stod(f[2]);
        const Lamination* lamination = nullptr;
        // The table's name need only begin the catalogue's name, so the tongue width must match as
        // well. Exact comparison of doubles works when both sides come from the same decimal.
        for (const Lamination& l : EiLaminations())
            if (l.a == a && std::string(l.name).starts_with(f[0]))
                lamination = &l;
        ASSERT_NE(lamination, nullptr) << f[0];
        EXPECT_EQ(lamination->c, std::stod(f[3])) << f[0];
        EXPECT_EQ(lamination->h, std::stod(f[4])) << f[0];
        EXPECT_EQ(lamination->source, sources.at(f[5])) << f[0];
        found.push_back(lamination);
    }
    // Each row has found a lamination by now, so a larger catalogue would mean an entry the table
    // does not have.
    EXPECT_EQ(EiLaminations().size(), rows);
    // Each name stands for one core only.
    for (const Lamination& l : EiLaminations())
        EXPECT_EQ(FindLamination(l.name), &l) << l.name;
    EXPECT_EQ(FindLamination("EI-999"), nullptr);
}

// EI-100 at a square stack, butt-stacked.
TEST(Catalogue, ACoreFillsTheEntriesAsTyped)
{
    const Lamination& ei100 = *FindLamination("EI-100");
    const CoreFill fill = FillOf(ei100, ei100.a, kButtStackingFactor);
    EXPECT_DOUBLE_EQ(fill.coreArea, 6.129); // 25,4 × 25,4 × 0,95 ÷ 100 = 6,12902
    EXPECT_EQ(fill.windowHeight, 12.7);
    // 1 mm short of the 38,1 mm window.
    EXPECT_DOUBLE_EQ(fill.bobbinLength, 37.1);
    EXPECT_EQ(fill.bobbinWall, 1);
    EXPECT_EQ(fill.tongue, 25.4);
    EXPECT_DOUBLE_EQ(fill.path, 141.5); // (4 + π ÷ 2) × 25,4 = 141,50
    EXPECT_DOUBLE_EQ(fill.stack, 25.4);
    // 6 × 2,54² × 2,54 × 0,95 × 7,65 g = 714,6 g, as the core's page weighs it.
    CoreParameters filled;
    // Just the tongue, stack and stacking factor are set; the mass has to follow from these. It is
    // in kilograms, so the tolerance is 0,1 g.
    filled.a = fill.tongue;
    filled.stack = fill.stack;
    filled.stackingFactor = kButtStackingFactor;
    EXPECT_NEAR(*WoundFiguresOf(Calculated(WorkedExampleEntries()), filled, {}).steelMass.value, 0.7146, 1e-4);
    EXPECT_EQ(CoreStackName(ei100, 1.5 * ei100.a, ','), "EI-100, набор 38,1 мм");

    // Vectors compare element by element, so the order of the pages and entries is fixed here
    // along with the texts.
    const std::vector<FilledEntry> expected{
        {kCalculationPageKey, "CoreArea", "6,129"},    {kCalculationPageKey, "BobbinLength", "37,1"},
        {kCalculationPageKey, "BobbinWall", "1"},      {kCalculationPageKey, "WindowHeight", "12,7"},
        {kCorePageKey, "TongueWidth", "25,4"},         {kCorePageKey, "Stack", "25,4"},
        {kCorePageKey, "MagneticPathLength", "141,5"},
    };
    EXPECT_EQ(FilledEntries(fill, ','), expected);
    // Each text reads back to the very value the adviser worked with.
    for (const Lamination& l : EiLaminations())
        for (const double times : kUsualStacks) {
            const CoreFill f = FillOf(l, times * l.a, kButtStackingFactor);
            for (const char separator : {',', '.'})
                for (const FilledEntry& entry : FilledEntries(f, separator)) {
                    // The comparison below is exact, so FillOf has to give values already rounded
                    // to what the text can carry: a core area of 6,12902 kept in full but shown as
                    // 6,129 would fail.
                    const EntryReading read = EntryToNumber(entry.text, separator);
                    ASSERT_TRUE(std::holds_alternative<double>(read)) << entry.text;
                    const double value = std::get<double>(read);
                    EXPECT_TRUE(value == f.coreArea || value == f.bobbinLength || value == f.bobbinWall
                                || value == f.windowHeight || value == f.tongue || value == f.stack || value == f.path)
                        << l.name << " " << entry.entry << " " << entry.text;
                }
        }
}

TransformerDesign Electrical(double power, double anodeLoad, double current, double lowest)
{
    // What is not replaced, such as the load and the insulation, stays as in the worked example.
    // Power is in W, resistance in Ω, current in A and frequency in Hz.
    TransformerDesign e = WorkedExampleEntries();
    e.OutputPower = power;
    e.AnodeLoadResistance = anodeLoad;
    e.AnodeCurrent = current;
    e.LowestFrequency = lowest;
    return e;
}

// The least steel that works, for three designs into 8 Ω with the worked
// example's core page (μΔ 1000, 1,2 T, ri 1500 Ω, one interface).
TEST(CoreAdviser, PicksTheLeastSteelThatWorks)
{
    // The pick pins the whole line: 1,25 × 25,4 = 31,75 mm shows as a stack of 31,8 mm, followed
    // by turns, window share, cutoff and mass.
    const struct {
        const char* what;
        TransformerDesign electrical;
        const char* pick;
    } cases[] = {
        {"worked example", WorkedExampleEntries(), "EI-100, набор 31,8 мм: 2773 вит., окно 81 %, fн 12,0 Гц, 1,1 кг"},
        {"2 W", Electrical(2, 5000, 0.03, 40), "EI-60, набор 20 мм: 2652 вит., окно 84 %, fн 15,9 Гц, 0,43 кг"},
        {"25 W", Electrical(25, 3000, 0.12, 30), "EI-138, набор 43,7 мм: 2541 вит., окно 78 %, fн 10,2 Гц, 2,9 кг"},
    };
    const CoreParameters core = ReadCoreParameters(WorkedCoreTexts(','), ',');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CoreAdvice advice = AdviseCore(c.electrical, core, {}, ',');
        // Must stop the test, since front() on an empty list is undefined.
        ASSERT_FALSE(advice.fitting.empty());
        EXPECT_EQ(advice.whyNone, "");
        EXPECT_EQ(CandidateWords(advice.fitting.front(), ','), c.pick);
        double lastSteel = 0;
        for (const CoreCandidate& fit : advice.fitting) {
            EXPECT_FALSE(fit.shortfall);
            // A tenth of the window stays free, the same margin the refusal below quotes. The gap
            // limit of a ÷ 10 is where the core page starts to caution: 2,54 mm for EI-100.
            EXPECT_LE(fit.windowShare, 0.9);
            EXPECT_LE(fit.gap, fit.lamination->a / 10);
            EXPECT_LE(fit.lowCutoff, c.electrical.LowestFrequency);
            // Equal masses may follow one another; a lighter core after a heavier one may not.
            // This is what makes front() the least steel.
            EXPECT_GE(fit.steelMass, lastSteel);
            lastSteel = fit.steelMass;
        }
    }
}

TEST(CoreAdviser, SaysWhatStoppedTheLargestCoreWhenNoneWorks)
{
    // 300 W at 10 Hz with 0,6 A overfills even the largest core: 107 % of the window height
    // against the 90 % allowed.
    const CoreAdvice advice =
        AdviseCore(Electrical(300, 1000, 0.6, 10), ReadCoreParameters(WorkedCoreTexts(','), ','), {}, ',');
    EXPECT_TRUE(advice.fitting.empty());
    EXPECT_EQ(advice.whyNone, "Ни один сердечник каталога не подходит. Самый большой, EI-192, набор 128 мм: обмотки "
                              "из купленного провода занимают 107 % высоты окна, а нужен запас не меньше 10 %");
}

// The search works every core without a word to the report file.
TEST(CoreAdviser, WritesNoReport)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "otcalc-adviser-test";
    std::filesystem::create_directories(dir);
    // The working directory belongs to the process, so it is put back before the checks. A report
    // is noticed here if it is written under a relative path.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    AdviseCore(WorkedExampleEntries(), ReadCoreParameters(WorkedCoreTexts(','), ','), {}, ',');
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

// The search reads page 1's electrical entries as typed and the other pages'
// as their pages do; page 1's core entries are left to the catalogue.
TEST(CoreAdviser, ReadsTheEntriesOfEveryPage)
{
    DesignEntryTexts texts{{std::string(kCalculationPageKey), {}}, {std::string(kCorePageKey), WorkedCoreTexts(',')}};
    for (const std::string& text : WorkedExampleTexts(','))
        texts[std::string(kCalculationPageKey)].push_back(text);
    // Row 3 is the core area. Left blank it must not be refused, because the catalogue supplies
    // it.
    texts[std::string(kCalculationPageKey)][3] = "";
    const auto input = AdviserInputOf(texts, ',');
    ASSERT_TRUE(std::holds_alternative<AdviserInput>(input));
    const AdviserInput& read = std::get<AdviserInput>(input);
    EXPECT_EQ(read.electrical.OutputPower, 5);
    EXPECT_EQ(read.electrical.AnodeCurrent, 0.06);
    EXPECT_EQ(read.electrical.LayerInsulation, 0.05);
    EXPECT_EQ(read.core.bmax, 1.2);
    // No winding page was put into the texts, so this factor is what an absent page yields.
    EXPECT_EQ(read.wound.layFactor, 1.05);

    // Row 0 is the output power. Unlike the blank core area it is needed, and the refusal names
    // both the field and its page.
    texts[std::string(kCalculationPageKey)][0] = "пять";
    const auto refused = AdviserInputOf(texts, ',');
    ASSERT_TRUE(std::holds_alternative<std::string>(refused));
    EXPECT_EQ(std::get<std::string>(refused),
              "Для подбора нужно число в поле «Выходная мощность» на странице «Расчет»");
}

} // namespace

namespace {

// A list of candidates shows each figure as the pages do, under its column.
TEST(CoreAdviser, CandidateCellsUnderTheirColumns)
{
    const CoreAdvice advice =
        AdviseCore(WorkedExampleEntries(), ReadCoreParameters(WorkedCoreTexts(','), ','), {}, ',');
    ASSERT_FALSE(advice.fitting.empty());
    const std::vector<std::string> cells = CandidateCells(advice.fitting.front(), ',');
    ASSERT_EQ(cells.size(), CandidateColumns().size());
    // The same candidate as the worked example's pick above: stack, 2773 turns, 81 % and 12,0 Hz
    // agree with its line of words.
    EXPECT_EQ(cells, (std::vector<std::string>{"EI-100, набор 31,8 мм", "2773", "0,200", "0,630", "81", "0,360", "17,2",
                                               "12,0", "6,76", "80,8", "0,94", "0,17"}));
}

} // namespace

namespace {

TEST(Catalogue, ALaminationInWords)
{
    const Lamination& ei100 = *FindLamination("EI-100");
    EXPECT_EQ(LaminationWords(ei100, ','), "EI-100: a 25,4 мм, окно 12,7 × 38,1 мм");
    EXPECT_EQ(WindowText(ei100, '.'), "12.7 × 38.1");
    EXPECT_EQ(UsualStackText(ei100, 1, ','), "a = 25,4 мм");
    // The stack is given in full here, 1,25 × 25,4 = 31,75 mm, where a candidate's name rounds it
    // to 31,8. At a multiple of 1 the factor is left out.
    EXPECT_EQ(UsualStackText(ei100, 1.25, ','), "1,25a = 31,75 мм");
}

} // namespace
