/*
 * Tests printing at two levels. The first two tests trigger the window's Print action and look at
 * what reached the recording printer and boxes. The others call the real code directly:
 * DefaultReportPrinter with no printer to find, and PrintPlainText into a PDF file whose pages are
 * then counted.
 */
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include "report_printer.h"
#include "ui_test_support.h"

namespace {

// Pages of a PDF written by Qt: one page object each.
int PdfPageCount(const QString& path)
{
    QFile file(path);
    // The -1 lies below every minimum in the table, so an unreadable file fails the test.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString pdf = QString::fromLatin1(file.readAll());
    // Latin-1 maps each byte to one character, so the binary parts of the file do no harm. The
    // lookahead leaves out "/Type /Pages", the node of the page tree, which is not a page.
    return int(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

} // namespace

class PrintingTest : public UiTestCase {
    Q_OBJECT

public:
    // The constructor runs before any test function, so the variable is set before the tests ask
    // for a printer.
    PrintingTest()
    {
        // No print server to find: whatever spooler runs on the machine, this
        // run sees no default printer.
        qputenv("CUPS_SERVER", "/nonexistent/otcalc-test/cups.sock");
    }

private slots:
    void printsWhatTheViewShowsNow();
    void printFailureShowsErrorBox();
    void noDefaultPrinter();
    void pagesOfAJob_data();
    void pagesOfAJob();
};

void PrintingTest::printsWhatTheViewShowsNow()
{
    WindowUnderTest t;
    t.control<QAction>("Print")->trigger();
    t.typeEntries(WorkedExample());
    t.calculate();
    // A line added after the calculation shows that the job takes the view's present text, not the
    // report as calculated. It starts a new paragraph, hence the line break expected below.
    t.view()->appendPlainText(QStringLiteral("подпись"));
    t.control<QAction>("Print")->trigger();

    QCOMPARE(t.printer.jobs.size(), 2);
    // Before any calculation the view is one empty line.
    QCOMPARE(t.printer.jobs[0].text, QString());
    QCOMPARE(t.printer.jobs[1].text, t.view()->toPlainText());
    QVERIFY(t.printer.jobs[1].text.endsWith(QStringLiteral("Конец\nподпись")));
    QCOMPARE(t.printer.jobs[1].font.pointSize(), 12);
    QCOMPARE(t.printer.jobs[1].font.bold(), false);
    QCOMPARE(t.boxes.shown, QList<ShownBox>{});
}

void PrintingTest::printFailureShowsErrorBox()
{
    WindowUnderTest t;
    // The message has no full stop here, but the box is expected to show one.
    t.printer.answer = Failure{"Printer selected is not valid"};
    t.control<QAction>("Print")->trigger();
    QCOMPARE(t.boxes.shown, (QList<ShownBox>{{ShownBox::Error, QStringLiteral("Printer selected is not valid.")}}));
}

void PrintingTest::noDefaultPrinter()
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("a default printer is reachable despite CUPS_SERVER");
    DefaultReportPrinter printer;
    const MaybeFailure failure = printer.PrintReport(QString(), QFont());
    QVERIFY(failure.has_value());
    QCOMPARE(ErrorBoxText(failure->message), std::string("There is no default printer currently selected."));
}

void PrintingTest::pagesOfAJob_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minimumPages");
    QTest::addColumn<int>("maximumPages");

    // The bounds are wide because the lines that fit on a page depend on the font the machine
    // supplies.
    QTest::newRow("empty view: one blank page") << QString() << 1 << 1;
    QTest::newRow("one report") << QStringLiteral("Задаваемые\nКонец") << 1 << 1;
    QStringList many;
    for (int i = 0; i < 300; ++i)
        many.append(QStringLiteral("Строка %1").arg(i));
    QTest::newRow("300 lines run on") << many.join(QLatin1Char('\n')) << 3 << 20;
    // One unbroken word must wrap onto further lines, not run off the page.
    QTest::newRow("one long word wraps") << QString(40000, QLatin1Char('x')) << 2 << 40;
}

void PrintingTest::pagesOfAJob()
{
    QFETCH(QString, text);
    QFETCH(int, minimumPages);
    QFETCH(int, maximumPages);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The relative name puts the file into the working directory that UiTestCase::init makes for
    // each test.
    printer.setOutputFileName(QStringLiteral("job.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(12);

    // The printer object still exists when the file is read, so PrintPlainText must have ended its
    // painting by the time it returns.
    QVERIFY(PrintPlainText(printer, text, font));
    const int pages = PdfPageCount(QStringLiteral("job.pdf"));
    QVERIFY2(pages >= minimumPages && pages <= maximumPages, qPrintable(QString::number(pages)));
}

OTCALC_UI_TEST_MAIN(PrintingTest)
#include "printing_test.moc"
