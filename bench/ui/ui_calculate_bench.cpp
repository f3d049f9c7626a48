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

namespace {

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
    QDir::setCurrent(dir.path());

    NoBoxes boxes;
    NoPrinter printer;
    TForm1 window(boxes, printer, [] { return QStringLiteral(","); });
    window.show();
    const char* entries[] = {"5", "8", "5000", "10", "30", "0,06", "50", "1,5", "0,05", "15"};
    for (int i = 0; i < 10; ++i)
        window.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(i + 1))->setText(QString::fromLatin1(entries[i]));
    auto* view = window.findChild<QPlainTextEdit*>(QStringLiteral("RichEdit1"));
    // With the page of the core shown and filled, each command computes it too.
    if (state.range(0) != 0) {
        window.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(2);
        const std::array<const char*, kCoreEntryCount> core{"25", "150", "1000", "1,2", "1500", "0,1", "1", ""};
        for (std::size_t i = 0; i < kCoreEntryRows.size(); ++i) {
            const std::string_view key = kCoreEntryRows[i].key;
            window.findChild<QLineEdit*>(QString::fromUtf8(key.data(), qsizetype(key.size())))
                ->setText(QString::fromLatin1(core[i]));
        }
    }

    for (auto _ : state) {
        window.Button1Click();
        benchmark::DoNotOptimize(view->document()->blockCount());
    }

    if (boxes.shown != 0 || view->document()->blockCount() != 24)
        state.SkipWithError("the command did not run cleanly");
    QDir::setCurrent(previous);
}
BENCHMARK(CalculateCommand)->ArgName("core_page")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
