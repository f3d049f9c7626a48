#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "calculation.h"
#include "process_locale.h"
#include "report_file.h"
#include "worked_example.h"

namespace fs = std::filesystem;

namespace {

// The report's name as a path: the program's names are UTF-8 on every
// platform, which a plain string is not to Windows.
const fs::path kReport(u8"Результат.txt");

std::string Utf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int OpenDescriptors()
{
#ifdef _WIN32
    DWORD count = 0;
    GetProcessHandleCount(GetCurrentProcess(), &count);
    return static_cast<int>(count);
#else
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
#endif
}

TransformerDesign CalculatedWorkedExample()
{
    TransformerDesign d = WorkedExampleEntries();
    QuietObserver s;
    EXPECT_FALSE(CalculateDesign(d, s));
    return d;
}

// Each test works in a fresh directory, as the program does in its working directory.
class ReportFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        do
            dir_ = fs::temp_directory_path() / ("otcalc-report-" + std::to_string(random()));
        while (!fs::create_directory(dir_));
        previous_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }
    fs::path dir_;
    fs::path previous_;
};

// The report and the messages must read the same whatever locale the desktop
// has switched the process to.
class ReportFileInLocale : public ReportFileTest, public testing::WithParamInterface<const char*> {
protected:
    ProcessLocale locale_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Locales, ReportFileInLocale, testing::ValuesIn(kProcessLocales),
                         [](const auto& info) { return LocaleTestName(info.param); });

TEST_P(ReportFileInLocale, WorkedExampleMatchesTheFixtureByteForByte)
{
    OTCALC_ASSERT_LOCALE(locale_);
    ReportFile report;
    ASSERT_FALSE(report.CreateReport());
    EXPECT_EQ(0u, fs::file_size(kReport)) << "empty until written";
    ASSERT_FALSE(report.WriteReport(CalculatedWorkedExample()));
    EXPECT_EQ(ReadBytes(fs::path(OTCALC_FIXTURES) / "worked_example_report.txt"), ReadBytes(kReport));
}

TEST_F(ReportFileTest, ASecondReportReplacesTheFirst)
{
    TransformerDesign d = CalculatedWorkedExample();
    {
        ReportFile first;
        ASSERT_FALSE(first.CreateReport());
        d.OutputPower = 123456789;
        ASSERT_FALSE(first.WriteReport(d));
    }
    ReportFile second;
    ASSERT_FALSE(second.CreateReport());
    ASSERT_FALSE(second.WriteReport(CalculatedWorkedExample()));
    EXPECT_EQ(ReadBytes(fs::path(OTCALC_FIXTURES) / "worked_example_report.txt"), ReadBytes(kReport));
}

TEST_F(ReportFileTest, OpenFailuresGiveTheMappedMessage)
{
    fs::create_directory(kReport);
    fs::create_directory("dir");
    std::ofstream("plain") << "x";
    const std::pair<std::string, std::string> cases[] = {
        {"Результат.txt", "File access denied"},
        {"missing/Результат.txt", "Invalid filename"},
        {"plain/Результат.txt", "Invalid filename"},
        {std::string(5000, 'a'), "Invalid filename"},
    };
    const int before = OpenDescriptors();
    for (const auto& [path, message] : cases) {
        ReportFile report(path);
        const MaybeFailure failure = report.CreateReport();
        ASSERT_TRUE(failure) << path;
        EXPECT_EQ(message, failure->message) << path;
    }
    EXPECT_EQ(before, OpenDescriptors());
}

TEST_F(ReportFileTest, AWorkingDirectoryThatIsGoneIsAnInvalidFilename)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows does not remove a process's working directory";
#endif
    fs::create_directory("gone");
    fs::current_path("gone");
    fs::remove(dir_ / "gone");
    ReportFile report;
    const MaybeFailure failure = report.CreateReport();
    fs::current_path(dir_);
    ASSERT_TRUE(failure);
    EXPECT_EQ("Invalid filename", failure->message);
}

TEST_F(ReportFileTest, AFullDiskIsNoticedWhenTheFileIsClosed)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no always-full device such as /dev/full";
#endif
    fs::create_symlink("/dev/full", kReport);
    const int before = OpenDescriptors();
    {
        ReportFile report;
        ASSERT_FALSE(report.CreateReport());
        const MaybeFailure failure = report.WriteReport(CalculatedWorkedExample());
        ASSERT_TRUE(failure);
        EXPECT_EQ("I/O error 28", failure->message);
    }
    EXPECT_EQ(before, OpenDescriptors());
}

TEST_F(ReportFileTest, FailingCalculationsLeaveTheFileEmptyAndNoDescriptorOpen)
{
    const int before = OpenDescriptors();
    for (int i = 0; i < 10000; ++i) {
        ReportFile report;
        ASSERT_FALSE(report.CreateReport());
        TransformerDesign zeros;
        QuietObserver s;
        ASSERT_TRUE(CalculateDesign(zeros, s));
    }
    EXPECT_EQ(before, OpenDescriptors());
    EXPECT_EQ(0u, fs::file_size(kReport));
}

TEST_F(ReportFileTest, ReadBackDecodesAndSplitsAtEveryLineEnd)
{
    std::ofstream(kReport, std::ios::binary) << "\xC7\xE0\xE4\xE0\r\nab\rcd\nef\r\n\r\nlast";
    auto read = ReadReportText();
    ASSERT_TRUE(std::holds_alternative<ReportText>(read));
    const std::vector<std::string> expected{"Зада", "ab", "cd", "ef", "", "last"};
    EXPECT_EQ(expected, std::get<ReportText>(read).lines);
}

TEST_F(ReportFileTest, ReadBackOfManyUndefinedBytesTakesLinearTime)
{
    // 0x98 has no character in Windows-1251. A decoder that copies the rest of
    // the buffer at each one would not finish this within the test's time.
    const size_t count = size_t{1} << 20;
    std::ofstream(kReport, std::ios::binary) << "\xC0" + std::string(count, '\x98') + "\xFF";
    auto read = ReadReportText();
    ASSERT_TRUE(std::holds_alternative<ReportText>(read));
    const auto& lines = std::get<ReportText>(read).lines;
    ASSERT_EQ(1u, lines.size());
    std::string expected = "А";
    for (size_t i = 0; i < count; ++i)
        expected += "\xEF\xBF\xBD";
    expected += "я";
    EXPECT_TRUE(expected == lines[0]);
}

TEST_F(ReportFileTest, ReadBackOfTheWrittenReportGivesItsTwentyFourLines)
{
    ReportFile report;
    ASSERT_FALSE(report.CreateReport());
    ASSERT_FALSE(report.WriteReport(CalculatedWorkedExample()));
    auto read = ReadReportText();
    ASSERT_TRUE(std::holds_alternative<ReportText>(read));
    const auto& lines = std::get<ReportText>(read).lines;
    ASSERT_EQ(24u, lines.size());
    EXPECT_EQ("Задаваемые", lines[0]);
    EXPECT_EQ("Сопротивление анодной нагрузки (Ом)=5000.0000", lines[3]);
    EXPECT_EQ("Получаемые", lines[11]);
    EXPECT_EQ("Конец", lines[23]);
}

TEST_P(ReportFileInLocale, ReadBackOpenFailureNamesTheFullPathAndTheCauseInEnglish)
{
    OTCALC_ASSERT_LOCALE(locale_);
    auto read = ReadReportText();
    ASSERT_TRUE(std::holds_alternative<Failure>(read));
    EXPECT_EQ("Cannot open file \"" + Utf8(fs::current_path() / kReport) + "\". No such file or directory",
              std::get<Failure>(read).message);
}

} // namespace
