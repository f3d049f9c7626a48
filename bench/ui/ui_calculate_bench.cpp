// One whole Calculate command in the window: ten entries read, the calculation,
// thirteen labels, the report written and loaded into the view.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <array>

#include "Unit1.h"
#include "core_page.h"
#include "message_boxes.h"
#include "report_printer.h"
#include "worked_core_example.h"
#include "worked_example.h"

namespace {

// Answers at once, so that no modal box can halt the benchmark, and counts the calls. The count
// must still be 0 after the loop, since a box would mean the command took another path than the
// one to be timed.
class NoBoxes final : public MessageBoxes {
public:
    int shown = 0;
    void ShowNotice(const QString&) override { ++shown; }
    void ShowInformation(const QString&) override { ++shown; }
    void ShowError(const QString&) override { ++shown; }
    SaveAnswer AskToSave(const QString&) override
    {
        ++shown;
        return SaveAnswer::Cancel;
    }
};

// Stands in for the printer the window's constructor asks for: it prints nothing and reports no
// failure, or a cancelled dialog.
class NoPrinter final : public ReportPrinter {
public:
    MaybeFailure PrintReport(const QString&, const QFont&) override { return std::nullopt; }
    DialogPrint PrintThroughDialog(QWidget*, const QString&, const PrintPages&) override
    {
        return DialogPrint::Cancelled;
    }
};

void CalculateCommand(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // Files written under relative names land in the temporary directory.
    QDir::setCurrent(dir.path());

    NoBoxes boxes;
    NoPrinter printer;
    // The boxes and the printer are declared first and so outlive the window that uses them. The
    // last argument supplies the decimal symbol, a comma, and the entry texts below are made with
    // the same one.
    TForm1 window(boxes, printer, [] { return QStringLiteral(","); });
    window.show();
    const auto entries = WorkedExampleTexts(',');
    // The edits are numbered from 1 and the texts from 0: the first text goes into Edit1.
    for (std::size_t i = 0; i < entries.size(); ++i)
        window.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(i + 1))->setText(QString::fromStdString(entries[i]));
    auto* view = window.findChild<QPlainTextEdit*>(QStringLiteral("RichEdit1"));
    // With every declared page built, each shown once, and the core filled,
    // each command works them too, the frequency plot among them.
    if (state.range(0) != 0) {
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        for (const PageDeclaration* page : DeclaredPages())
            for (int tab = 0; tab < tabs->count(); ++tab)
                if (tabs->tabText(tab) == QString::fromUtf8(page->title.data(), qsizetype(page->title.size())))
                    tabs->setCurrentIndex(tab);
        const std::vector<std::string> core = WorkedCoreTexts(',');
        // Relies on the texts being in the order of the page's entries, and on each edit having
        // its entry's key as object name.
        for (std::size_t i = 0; i < kCorePage.entries.size(); ++i) {
            const std::string_view key = kCorePage.entries[i].key;
            window.findChild<QLineEdit*>(QString::fromUtf8(key.data(), qsizetype(key.size())))
                ->setText(QString::fromStdString(core[i]));
        }
    }

    for (auto _ : state) {
        // Called directly, so no mouse or event handling is timed.
        window.Button1Click();
        benchmark::DoNotOptimize(view->document()->blockCount());
    }

    // Checked once, after timing: any box shown, or a report of other than 24 blocks, makes the
    // run an error.
    if (boxes.shown != 0 || view->document()->blockCount() != 24)
        state.SkipWithError("the command did not run cleanly");
    // Leaves the temporary directory before its object removes it at the end of the function.
    QDir::setCurrent(previous);
}
BENCHMARK(CalculateCommand)->ArgName("core_page")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    // Must precede QApplication, which reads the variable when constructed. A platform already
    // chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication has by now taken its own options out of the arguments and this call takes out
    // the library's, so whatever remains is unknown and ends the program.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
