/*
 * Exercises ReportFile and ReadReportText on the real file system: creating, writing, refusing,
 * failing part-way and reading back. The fixture moves the process into a fresh directory, so the
 * fixed report name resolves there, and CreateReport comes before WriteReport throughout. A
 * MaybeFailure is empty on success, which is why ASSERT_FALSE marks the good path. Several tests
 * count open descriptors before and after to catch leaks. The working directory, signal handling
 * and size limit belong to the whole process, so these tests cannot share it with others running
 * at the same time.
 */
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "calculation.h"
#include "fresh_directory.h"
#include "process_locale.h"
#include "report_file.h"
#include "worked_example.h"

namespace fs = std::filesystem;

namespace {

// The report's name as a path: the program's names are UTF-8 on every
// platform, which a plain string is not to Windows.
const fs::path kReport(u8"Результат.txt");

// u8string gives UTF-8 whatever the platform's own path encoding; the bytes are copied one by one
// because a char8_t string does not convert to std::string.
std::string Utf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string ReadBytes(const fs::path& path)
{
    // Binary mode stops Windows from turning CR LF into LF, which would hide a wrong line end.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Only the difference between two calls means anything: on the /proc branch the count takes in the
// descriptor that the directory iterator itself holds, and on Windows it covers handles of other
// kinds too.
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

// Each test works in a fresh directory, as the program does in its working directory.
class ReportFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = FreshDirectory("otcalc-report-");
        previous_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override
    {
        // Step out before deleting: Windows refuses to remove a process's working directory, and
        // the next test needs one that exists.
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
    // Built with the fixture, so the locale is already set when SetUp runs and is put back only
    // after TearDown.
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
    ASSERT_FALSE(report.WriteReport(Calculated(WorkedExampleEntries())));
    EXPECT_EQ(ReadBytes(fs::path(OTCALC_FIXTURES) / "worked_example_report.txt"), ReadBytes(kReport));
}

TEST_F(ReportFileTest, ASecondReportReplacesTheFirst)
{
    TransformerDesign d = Calculated(WorkedExampleEntries());
    {
        // The scope ends the first ReportFile before the second opens the same name.
        ReportFile first;
        ASSERT_FALSE(first.CreateReport());
        // A value unlike the worked example's, so that text left over from the first report can be
        // told from the fixture's.
        d.OutputPower = 123456789;
        ASSERT_FALSE(first.WriteReport(d));
    }
    ReportFile second;
    ASSERT_FALSE(second.CreateReport());
    ASSERT_FALSE(second.WriteReport(Calculated(WorkedExampleEntries())));
    EXPECT_EQ(ReadBytes(fs::path(OTCALC_FIXTURES) / "worked_example_report.txt"), ReadBytes(kReport));
}

TEST_F(ReportFileTest, OpenFailuresGiveTheMappedMessage)
{
    fs::create_directory(kReport);
    fs::create_directory("dir");
    std::ofstream("plain") << "x";
    // In turn: the name is taken by a directory, the parent does not exist, the parent is a
    // regular file, and the name is too long. The last three causes share one message.
    const std::pair<std::string, std::string> cases[] = {
        {"Результат.txt", "File access denied"},
        {"missing/Результат.txt", "Invalid filename"},
        {"plain/Результат.txt", "Invalid filename"},
        {std::string(5000, 'a'), "Invalid filename"},
    };
    const int before = OpenDescriptors();
    for (const auto& [path, message] : cases) {
#ifdef __EMSCRIPTEN__
        // The browser's file system sets no limit on a name's length.
        if (path.size() > 255)
            continue;
#endif
        ReportFile report(path);
        const MaybeFailure failure = report.CreateReport();
        ASSERT_TRUE(failure) << path;
        EXPECT_EQ(message, failure->message) << path;
    }
    EXPECT_EQ(before, OpenDescriptors());
}

// Anyone who can write to the working directory may have planted the name:
// the report is written only into a regular file, never through a link and
// never into a FIFO or a device, and trying must not block.
TEST_F(ReportFileTest, OnlyARegularFileIsWritten)
{
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the kinds of file planted here, FIFOs, links and devices, are POSIX's";
#else
    std::ofstream("target") << "kept";
    const fs::path missingTarget = dir_ / "nowhere";
    struct Case {
        const char* name;
        std::function<void()> plant;
        const char* message; // null when the report is written
    };
    const Case cases[] = {
        {"fifo", [] { ASSERT_EQ(0, mkfifo("Результат.txt", 0600)); }, "File access denied"},
        {"link", [] { fs::create_symlink("target", "Результат.txt"); }, "File access denied"},
        {"dangling link", [&] { fs::create_symlink(missingTarget, "Результат.txt"); }, "File access denied"},
        {"link to a device", [] { fs::create_symlink("/dev/null", "Результат.txt"); }, "File access denied"},
        {"directory", [] { fs::create_directory("Результат.txt"); }, "File access denied"},
        {"regular file", [] { std::ofstream("Результат.txt") << "earlier report"; }, nullptr},
    };
    const int before = OpenDescriptors();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's plant. For a link this removes the link and not what it
        // points to, so "target" survives to be checked at the end.
        fs::remove_all("Результат.txt");
        c.plant();
        // Opening a FIFO for writing normally waits for a reader, and here there is none. The time
        // limit covers only the constructor and CreateReport.
        const auto start = std::chrono::steady_clock::now();
        ReportFile report;
        const MaybeFailure created = report.CreateReport();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        if (c.message) {
            ASSERT_TRUE(created);
            EXPECT_EQ(c.message, created->message);
            // Reading back must refuse the same plants; following the first link, for instance,
            // would return "kept" as a report.
            ASSERT_TRUE(std::holds_alternative<Failure>(ReadReportText()));
        } else {
            ASSERT_FALSE(created);
            ASSERT_FALSE(report.WriteReport(Calculated(WorkedExampleEntries())));
            EXPECT_EQ(ReadBytes(fs::path(OTCALC_FIXTURES) / "worked_example_report.txt"), ReadBytes("Результат.txt"));
        }
    }
    EXPECT_EQ("kept", ReadBytes("target"));
    // symlink_status looks at the name itself. Had creation gone through the dangling link, a file
    // would now stand here.
    EXPECT_FALSE(fs::exists(fs::symlink_status(missingTarget)));
    EXPECT_EQ(before, OpenDescriptors());
#endif
}

// A FIFO with a reader opens at once; it is refused all the same, and the
// reader sees nothing.
TEST_F(ReportFileTest, AFifoWithAReaderIsRefused)
{
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "FIFOs are POSIX's";
#else
    ASSERT_EQ(0, mkfifo("Результат.txt", 0600));
    // Without O_NONBLOCK this open would itself wait for a writer.
    const int reader = ::open("Результат.txt", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ReportFile report;
    const MaybeFailure created = report.CreateReport();
    ASSERT_TRUE(created);
    EXPECT_EQ("File access denied", created->message);
    char byte = 0;
    // Zero means end of file: nothing was written and no writer holds the FIFO open, although the
    // ReportFile is still alive. An open writer would give -1 instead.
    EXPECT_EQ(0, ::read(reader, &byte, 1));
    ::close(reader);
#endif
}

TEST_F(ReportFileTest, AWorkingDirectoryThatIsGoneIsAnInvalidFilename)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows does not remove a process's working directory";
#endif
    fs::create_directory("gone");
    fs::current_path("gone");
    // POSIX lets a directory go while a process is in it; a relative name then has no directory to
    // be created in.
    fs::remove(dir_ / "gone");
    ReportFile report;
    const MaybeFailure failure = report.CreateReport();
    // Return to a directory that exists before an assertion can leave the test.
    fs::current_path(dir_);
    ASSERT_TRUE(failure);
    EXPECT_EQ("Invalid filename", failure->message);
}

// The process's file size limit stands in for a full disk: like one, it
// takes the bytes up to the limit and refuses the rest.
TEST_F(ReportFileTest, AFullDiskIsAnIoError)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file size limit to stand in for a full disk";
#elif defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the browser's file system has no file size limit to stand in for a full disk";
#else
    const int before = OpenDescriptors();
    rlimit previous{};
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &previous));
    // By default SIGXFSZ ends the process; once it is ignored, the write past the limit fails with
    // an error code instead.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    // Kept outside the scope so that the assertions on them run after the limit and the signal
    // handler are restored. An ASSERT returns at once and would skip the restoring.
    MaybeFailure created, written;
    {
        ReportFile report;
        created = report.CreateReport();
        rlimit tiny = previous;
        // Only the soft limit drops; with the hard limit untouched, an unprivileged process may
        // raise it again.
        tiny.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &tiny);
        if (!created)
            written = report.WriteReport(Calculated(WorkedExampleEntries()));
        setrlimit(RLIMIT_FSIZE, &previous);
    }
    std::signal(SIGXFSZ, previousSignal);
    ASSERT_FALSE(created);
    ASSERT_TRUE(written);
    // 27 is EFBIG on Linux, the error for a write past the size limit.
    EXPECT_EQ("I/O error 27", written->message);
    EXPECT_EQ(100u, fs::file_size("Результат.txt"));
    EXPECT_EQ(before, OpenDescriptors());
#endif
}

TEST_F(ReportFileTest, FailingCalculationsLeaveTheFileEmptyAndNoDescriptorOpen)
{
    const int before = OpenDescriptors();
    // Far more rounds than the 1024 descriptors a Linux process is commonly allowed, so a leak of
    // one per round would make CreateReport fail long before the end.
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
    // Covers CR LF, a lone CR and a lone LF. The doubled CR LF gives one empty line, and "last"
    // counts as a line without any line end.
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
    // Compared as a bool so that a failure does not print two strings of three megabytes.
    EXPECT_TRUE(expected == lines[0]);
}

TEST_F(ReportFileTest, ReadBackOfTheWrittenReportGivesItsTwentyFourLines)
{
    ReportFile report;
    ASSERT_FALSE(report.CreateReport());
    ASSERT_FALSE(report.WriteReport(Calculated(WorkedExampleEntries())));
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
    // No report was created, so the open fails. The C library's own error text can follow the
    // locale, yet the cause must stay in English.
    EXPECT_EQ("Cannot open file \"" + Utf8(fs::current_path() / kReport) + "\". No such file or directory",
              std::get<Failure>(read).message);
}

} // namespace
