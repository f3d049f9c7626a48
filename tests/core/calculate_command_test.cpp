#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "calculate_command.h"
#include "fresh_directory.h"
#include "number_text.h"
#include "spoken_words.h"
#include "worked_example.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Everything the command tells, in order, as a front end would act on it.
struct CommandRecorder final : CalculateObserver {
    std::vector<std::string> events;
    void EntryStored(std::size_t row) override { events.push_back(Key(row)); }
    void EntryRefused(std::size_t row, double keptValue) override
    {
        events.push_back(Key(row) + " refused, kept " + NumberToDisplayText(keptValue, ','));
    }
    void ResultReady(ShownResult, double) override { events.emplace_back("result"); }
    void VerdictDecided(Winding winding, bool fits) override
    {
        events.push_back("verdict " + std::to_string(WindingNumber(winding)) + (fits ? " fits" : " too big"));
    }
    static std::string Key(std::size_t row) { return std::string(kCalculationEntries[row].key); }
};

std::vector<std::string> Repeated(const char* event, std::size_t times)
{
    return std::vector<std::string>(times, event);
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::vector<std::string> kCalculationEvents =
    Joined({Repeated("result", 9), {"verdict 1 fits"}, Repeated("result", 2), {"verdict 2 fits"}});

const std::vector<std::string> kAllEntriesStored = {
    "OutputPower",  "LoadResistance", "AnodeLoadResistance", "CoreArea",        "LowestFrequency",
    "AnodeCurrent", "BobbinLength",   "BobbinWall",          "LayerInsulation", "WindowHeight"};

enum class Report { Fixture, Empty, NotThere };

struct CommandCase {
    const char* name;
    // Whether the record holds the worked example's calculation before the
    // command (else it is fresh), and what is typed.
    bool afterWorkedExample;
    std::function<void(CalculationTexts&)> typed;
    // A directory where the report is to go, so it cannot be created.
    bool reportBlocked;
    std::vector<std::string> events;
    std::optional<std::string> failure;
    bool designComplete;
    Report report;
};

// The records are worked inside each test: the extended type's constants are
// not yet set while the cases themselves are being built.
const CommandCase kCases[] = {
    {"WorkedExample", false, [](CalculationTexts&) {}, false, Joined({kAllEntriesStored, kCalculationEvents}),
     std::nullopt, true, Report::Fixture},
    // Each refused text keeps what the earlier calculation left, which here is
    // the worked example's own value, so its report comes out whole.
    {"NotANumberKeepsTheEarlierValueAndGoesOn", true,
     [](CalculationTexts& t) {
         t[1] = "8 Ом";
         t[9] = "";
     },
     false,
     Joined({{"OutputPower", "LoadResistance refused, kept 8", "AnodeLoadResistance", "CoreArea", "LowestFrequency",
              "AnodeCurrent", "BobbinLength", "BobbinWall", "LayerInsulation", "WindowHeight refused, kept 15"},
             kCalculationEvents}),
     std::nullopt, true, Report::Fixture},
    {"OverflowStopsBeforeTheLaterEntries",
     true,
     [](CalculationTexts& t) {
         t[0] = "6";
         t[2] = "1e400";
         t[3] = "12";
     },
     false,
     {"OutputPower", "LoadResistance"},
     "Floating point overflow",
     false,
     Report::Empty},
    {"ReportNotCreatableComesFirst",
     false,
     [](CalculationTexts& t) { t[0] = "x"; },
     true,
     {},
     "File access denied",
     false,
     Report::NotThere},
};

// Each test writes its report into a fresh directory.
class CommandInFreshDirectory : public testing::Test {
protected:
    void SetUp() override { dir_ = FreshDirectory("otcalc-command-"); }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

class CalculateCommandTest : public CommandInFreshDirectory, public testing::WithParamInterface<CommandCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, CalculateCommandTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(CalculateCommandTest, TellsReadsCalculatesAndReportsInOrder)
{
    const CommandCase& c = GetParam();
    const fs::path report = dir_ / "report.txt";
    if (c.reportBlocked)
        fs::create_directory(report);
    CalculationTexts texts = WorkedExampleTexts(',');
    c.typed(texts);
    const TransformerDesign earlier = c.afterWorkedExample ? Calculated(WorkedExampleEntries()) : TransformerDesign{};
    TransformerDesign design = earlier;
    CommandRecorder recorder;

    const CalculateOutcome outcome = RunCalculateCommand(design, texts, ',', recorder, report.string());

    EXPECT_EQ(c.events, recorder.events);
    EXPECT_EQ(c.failure, outcome.failure ? std::optional(outcome.failure->message) : std::nullopt);
    EXPECT_EQ(!c.reportBlocked, outcome.reportCreated);
    EXPECT_EQ(c.designComplete, outcome.designComplete);
    switch (c.report) {
    case Report::Fixture:
        EXPECT_EQ(ReadBytes(fs::path(OTCALC_FIXTURES) / "worked_example_report.txt"), ReadBytes(report));
        break;
    case Report::Empty: EXPECT_EQ(0u, fs::file_size(report)); break;
    case Report::NotThere: EXPECT_TRUE(fs::is_directory(report)); break;
    }
    // An entry the command did not store keeps what the record held.
    for (std::size_t row = 0; row < kCalculationEntries.size(); ++row) {
        const double now = design.*kCalculationEntries[row].member;
        const EntryReading typed = EntryToNumber(texts[row], ',');
        const bool stored = row < recorder.events.size() && recorder.events[row] == CommandRecorder::Key(row);
        EXPECT_EQ(stored ? std::get<double>(typed) : earlier.*kCalculationEntries[row].member, now)
            << kCalculationEntries[row].key;
    }
}

// The browser words the summary from the command's outcome alone, as the
// window does from the labels the same calculation filled in.
TEST_F(CommandInFreshDirectory, SummaryFromTheOutcomeSaysTheVerdictsAsShown)
{
    TransformerDesign design;
    CommandRecorder recorder;
    const CalculateOutcome outcome =
        RunCalculateCommand(design, WorkedExampleTexts(','), ',', recorder, (dir_ / "report.txt").string());
    ASSERT_TRUE(outcome.designComplete);
    EXPECT_EQ(SummaryOfCalculation(design, outcome.fits, ','),
              "Рассчитано. Витков 1 об-ки 2236, 2 об-ки 98. Для 1 об-ки: Поместится. Для 2 об-ки: Поместится. "
              "Для обеих об-ок: Поместятся.");

    PerWinding<bool> secondTooBig{};
    secondTooBig[Winding::First] = true;
    EXPECT_EQ(SummaryOfCalculation(design, secondTooBig, ','),
              "Рассчитано. Витков 1 об-ки 2236, 2 об-ки 98. Для 1 об-ки: Поместится. Для 2 об-ки: Нет. Поменяйте "
              "сердечник. Для обеих об-ок: Поместятся.");
}

} // namespace
