// Each figure of the core beside the C library call it builds on, in one run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calculation.h"
#include "core_adviser.h"
#include "core_page.h"
#include "number_text.h"
#include "report_file.h"
#include "worked_core_example.h"

namespace {

// Both readers get these fourteen texts, so one iteration's time is for the whole set and not for
// one number. The first ten are the entries of the worked example; the rest add a long fraction, a
// sign and exponents in either case. They are written with a point because strtod reads the
// decimal symbol of the C locale.
const std::vector<std::string> kEntries{"5",   "8",    "5000", "10",          "30",     "0.06",       "50",
                                        "1.5", "0.05", "15",   "0.966771722", "-2.5e1", "123456.789", "1E-3"};

void BM_EntryToNumber(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::string& text : kEntries)
            benchmark::DoNotOptimize(EntryToNumber(text, '.'));
}
BENCHMARK(BM_EntryToNumber);

// Same texts and same loop as the entry reader's benchmark, so the difference between the two
// times is the reader's own cost over strtod.
void BM_Baseline_strtod(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::string& text : kEntries)
            benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
}
BENCHMARK(BM_Baseline_strtod);

// A text as long as a design file may hold: how the reader's time grows with
// the number of digits, which must stay about in proportion.
std::string LongEntryText(std::int64_t digits)
{
    std::string text = "0.";
    // A fixed seed, so both long-text benchmarks read the same digits in each run. The arithmetic
    // is unsigned and wraps at 32 bits by definition.
    std::uint32_t state = 12345;
    for (std::int64_t i = 0; i < digits; ++i) {
        state = state * 1103515245 + 12345;
        // The digit is taken from the upper 16 bits because the low bits of such a generator
        // repeat after short periods. From 12345 the first state is 3554416254; shifted it is
        // 54236, so the text starts "0.6".
        text += static_cast<char>('0' + (state >> 16) % 10);
    }
    return text;
}

// The text is built before the timed loop, so only reading counts. The digit count goes to
// SetComplexityN, which the complexity fit needs to relate time to length.
template <typename Read> void ReadLongText(benchmark::State& state, Read read)
{
    const std::string text = LongEntryText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(read(text));
    state.SetComplexityN(state.range(0));
}

void LongTexts(benchmark::internal::Benchmark* b)
{
    // The multiplier must be set before Range, which uses it to choose the lengths: 10,000,
    // 100,000 and 1,000,000 digits. Complexity without an argument lets the library pick the curve
    // that fits best.
    b->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond)->Complexity();
}

void BM_EntryToNumberLongText(benchmark::State& state)
{
    ReadLongText(state, [](const std::string& text) { return EntryToNumber(text, '.'); });
}
BENCHMARK(BM_EntryToNumberLongText)->Apply(LongTexts);

void BM_Baseline_strtoldLongText(benchmark::State& state)
{
    ReadLongText(state, [](const std::string& text) { return std::strtold(text.c_str(), nullptr); });
}
BENCHMARK(BM_Baseline_strtoldLongText)->Apply(LongTexts);

// Shared by the formatter and its snprintf baseline: plain fractions, a negative, and 1e20 and
// 1e-6, which "%.15g" writes with an exponent.
const std::vector<double> kValues{0.0438178046004133,
                                  223.606797749979,
                                  2236.06797749979,
                                  98.3869910099908,
                                  0.790569415042095,
                                  0.195959179422654,
                                  1e20,
                                  -2.5,
                                  1e-6,
                                  12.737733895469};

void BM_NumberToDisplayText(benchmark::State& state)
{
    for (auto _ : state)
        for (double v : kValues)
            benchmark::DoNotOptimize(NumberToDisplayText(v, ','));
}
BENCHMARK(BM_NumberToDisplayText);

// The baseline writes a point whatever the user's symbol, as no locale is set here. Passing the
// buffer to DoNotOptimize keeps the formatting from being dropped as unused.
void BM_Baseline_snprintf15g(benchmark::State& state)
{
    char buf[64];
    for (auto _ : state)
        for (double v : kValues) {
            std::snprintf(buf, sizeof buf, "%.15g", v);
            benchmark::DoNotOptimize(buf);
        }
}
BENCHMARK(BM_Baseline_snprintf15g);

// The calculation hands its results to an observer; this one discards them, so no receiver's work
// enters the times.
struct Silent : DesignObserver {
    void ResultReady(ShownResult, double) override {}
    void VerdictDecided(Winding, bool) override {}
};

TransformerDesign WorkedExample()
{
    return TransformerDesign{5, 8, 5000, 10, 30, 0.06, 50, 1.5, 0.05, 15};
}

void BM_CalculateDesign(benchmark::State& state)
{
    Silent observer;
    for (auto _ : state) {
        // The record is built anew in each iteration because the calculation writes its results
        // into it. Both the return value and the record are then kept alive for the optimiser.
        TransformerDesign d = WorkedExample();
        benchmark::DoNotOptimize(CalculateDesign(d, observer));
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_CalculateDesign);

void BM_WorkCorePage(benchmark::State& state)
{
    TransformerDesign d = WorkedExample();
    Silent observer;
    // Runs once, outside the timed loop, to fill in the results the page works from.
    CalculateDesign(d, observer);
    const std::vector<std::string> entries = WorkedCoreTexts(',');
    for (auto _ : state)
        benchmark::DoNotOptimize(kCorePage.Work(&d, entries, ','));
}
BENCHMARK(BM_WorkCorePage);

// A full calculation as the window makes one: the first page, then every
// declared page after those it reads, each with its defaults.
void BM_CalculateWithAllPages(benchmark::State& state)
{
    Silent observer;
    const DesignEntryTexts texts{{std::string(kCorePageKey), WorkedCoreTexts(',')}};
    for (auto _ : state) {
        TransformerDesign d = WorkedExample();
        CalculateDesign(d, observer);
        benchmark::DoNotOptimize(WorkPages(DeclaredPages(), &d, texts, ',', false));
    }
}
BENCHMARK(BM_CalculateWithAllPages);

// The whole catalogue at its four usual stacks, each core worked through the
// calculation, the core's page and the windings as wound.
void BM_AdviseCore(benchmark::State& state)
{
    const CoreParameters core = ReadCoreParameters(WorkedCoreTexts(','), ',');
    for (auto _ : state)
        benchmark::DoNotOptimize(AdviseCore(WorkedExample(), core, {}, ','));
}
BENCHMARK(BM_AdviseCore)->Unit(benchmark::kMillisecond);

// Gives a benchmark that writes files its own empty working directory, and restores the previous
// one at the end. It changes the directory of the whole process, so the object must outlive the
// file work done under relative names.
class InTempDir {
public:
    InTempDir()
    {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/otcalc-bench-XXXXXX";
        dir_ = mkdtemp(pattern);
        // Must come before chdir, or the way back is lost. With a null buffer getcwd allocates the
        // text itself, hence the free in the destructor.
        old_ = getcwd(nullptr, 0);
        if (chdir(dir_.c_str()) != 0)
            std::abort();
    }
    ~InTempDir()
    {
        if (chdir(old_) != 0)
            std::abort();
        std::free(old_);
        // rmdir removes only an empty directory, so both possible files go first. Each benchmark
        // writes just one of them; the failed removal of the other is ignored.
        std::remove((dir_ + "/" + kReportFileName).c_str());
        std::remove((dir_ + "/baseline.txt").c_str());
        rmdir(dir_.c_str());
    }

private:
    std::string dir_;
    char* old_;
};

// The calculation is done once beforehand; each iteration times a new ReportFile through creating
// and writing.
void BM_CreateAndWriteReport(benchmark::State& state)
{
    InTempDir dir;
    TransformerDesign d = WorkedExample();
    Silent observer;
    CalculateDesign(d, observer);
    for (auto _ : state) {
        ReportFile report;
        benchmark::DoNotOptimize(report.CreateReport());
        benchmark::DoNotOptimize(report.WriteReport(d));
    }
}
BENCHMARK(BM_CreateAndWriteReport);

void BM_Baseline_fopenFputsFclose(benchmark::State& state)
{
    InTempDir dir;
    TransformerDesign d = WorkedExample();
    Silent observer;
    CalculateDesign(d, observer);
    const std::string bytes = ReportBytes(d);
    std::vector<std::string> lines;
    for (size_t start = 0; start < bytes.size();) {
        // One past the newline, so each piece keeps its own. For "ab\ncd\n" the first end is 3 and
        // the piece "ab\n"; the second end is 6, the size, and the loop stops.
        const size_t end = bytes.find('\n', start) + 1;
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    for (auto _ : state) {
        // "wb" empties the file on each pass, so it does not grow. fclose belongs to the timed
        // work because it flushes what fputs left in the buffer.
        std::FILE* f = std::fopen("baseline.txt", "wb");
        for (const std::string& line : lines)
            std::fputs(line.c_str(), f);
        benchmark::DoNotOptimize(std::fclose(f));
    }
}
BENCHMARK(BM_Baseline_fopenFputsFclose);

} // namespace
